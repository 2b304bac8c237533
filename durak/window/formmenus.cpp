// The main window's menus and their commands: the menu bar and the table's context menu
// built, and what each item does (new match, champions, settings, looks, backgrounds,
// language, about, close).

#include "formparts.h"
#include "mainform.h"

#include "aboutdlg.h"
#include "btn3d.h"
#include "card.h"
#include "colbtn.h"
#include "folders.h"
#include "interdlg.h"
#include "menuicons.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "orbtrack.h"
#include "pixels.h"
#include "rubdlg.h"
#include "tabchemp.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace durak {

using namespace formparts;

void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    QMenu* file = bar->addMenu(QString::fromUtf8("Файл"));
    file->setObjectName("File1");
    QAction* n8 = add(file, "N8", "Новая игра");
    n8->setShortcut(Qt::Key_F2);
    QObject::connect(n8, &QAction::triggered, this, [this] { N8Click(); });
    QObject::connect(add(file, "N7", "Чемпионы"), &QAction::triggered, this, [this] { N7Click(); });
    QAction* hint = add(file, "Hint", "Подсказка");
    hint->setShortcut(Qt::Key_H);
    hint->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(hint, &QAction::triggered, this, [this] { ShowHint(); });
    file->addSeparator()->setObjectName("N1");
    QObject::connect(add(file, "N2", "Выход"), &QAction::triggered, this, [this] { Exit1Click(); });

    QMenu* opts = bar->addMenu(QString::fromUtf8("Параметры"));
    opts->setObjectName("Options1");
    QObject::connect(add(opts, "N3", "Настройки..."), &QAction::triggered, this,
                     [this] { N3Click(); });
    QObject::connect(add(opts, "Inter", "Интерфейс..."), &QAction::triggered, this,
                     [this] { InterClick(); });
    QMenu* n4 = opts->addMenu(QString::fromUtf8("Картинка"));
    n4->setObjectName("N4");
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    deskGroup_ = new QActionGroup(this);
    for (int i = 0; i <= 9; ++i) {
        const QString text = i == 0   ? QString::fromUtf8("Нет")
                             : i == 8 ? QString("Gradient")
                             : i == 9 ? QString("Rainbow")
                                      : QString::fromUtf8("Фон %1").arg(i);
        QAction* f = n4->addAction(text);
        f->setObjectName(QString("F%1").arg(i));
        f->setCheckable(true);
        f->setActionGroup(deskGroup_);
        QObject::connect(f, &QAction::triggered, this, [this, i] { N4Click(i); });
        QAction* pf = popup_->addAction(text);
        pf->setObjectName(QString("PF%1").arg(i));
        QObject::connect(pf, &QAction::triggered, this, [this, i] { PF0Click(i); });
    }
    QMenu* lang = opts->addMenu("Language");
    lang->setObjectName("Language1");
    langGroup_ = new QActionGroup(this);
    for (int i = 1; i <= 2; ++i) {
        QAction* l = lang->addAction(i == 1 ? "Russian" : "English");
        l->setObjectName(QString("L%1").arg(i));
        l->setCheckable(true);
        l->setActionGroup(langGroup_);
        QObject::connect(l, &QAction::triggered, this, [this, i] { L2Click(i); });
    }
    QMenu* strength = opts->addMenu(OwnText(1, StrengthText));
    strength->setObjectName("Strength");
    auto* strengthGroup = new QActionGroup(this);
    for (const bool strong : {false, true}) {
        QAction* a = strength->addAction(OwnText(1, strong ? StrongText : NormalText));
        a->setObjectName(strong ? "StrengthStrong" : "StrengthNormal");
        a->setCheckable(true);
        a->setActionGroup(strengthGroup);
        QObject::connect(a, &QAction::triggered, this, [this, strong] { SetStrong(strong); });
    }
    QAction* fit = opts->addAction(OwnText(1, FitWindowText));
    fit->setObjectName("FitWindow");
    fit->setCheckable(true);
    QObject::connect(fit, &QAction::toggled, this, [this](bool on) { SetFitWindow(on); });
    QMenu* help = bar->addMenu(QString::fromUtf8("Справка"));
    help->setObjectName("N6");
    QObject::connect(add(help, "N5", "О программе"), &QAction::triggered, this,
                     [this] { N5Click(); });
    QAction* exit1 = bar->addAction(QString::fromUtf8("Выход !!!"));
    exit1->setObjectName("Exit1");
    QObject::connect(exit1, &QAction::triggered, this, [this] { Exit1Click(); });

    for (const char* name : {"N8", "N7", "N2", "N3", "Inter"})
        Action(name)->setIcon(MenuIcon(name));
    for (QMenu* m : {n4, lang}) m->setIcon(MenuIcon(m->objectName()));
    Action("N5")->setIcon(MenuIcon("N5"));

    Panel3->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Panel3, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { popup_->popup(Panel3->mapToGlobal(p)); });
}

QAction* TForm1::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TForm1::N8Click() {
    // F2 can arrive through the message pump in the middle of a deal or a take; sweeping the
    // cards away then would tear them out of the running animation.
    if (Game.Busy || Game.TableLocked()) return;
    Game.MyScore = 0;
    Game.HerScore = 0;
    ColLed1->SetNumber(0);
    Game.ShowScore();
    Game.FirstMove = 100;
    // The running game ends here: a re-layout or a click afterwards finds nothing of it.
    Game.EndGame();
    applyChosenStrength();
    const int tableW = Panel3->width();
    for (int tag = 1; tag <= 36; ++tag) {
        THotCard& c = card(tag);
        if (c.Left() > tableW / 2) {
            c.MoveTo(tableW + 10, c.Top(), 0, 5 * Game.ASpeed, false);
            c.SetBounds(-100, c.Top(), c.Width(), c.Height());
        } else {
            c.MoveTo(-100, c.Top(), 0, 5 * Game.ASpeed, false);
        }
    }
    dropQueuedInput();
    SetButtonVisible(Button2, true);
    SetButtonVisible(Button1, false);
    SetButtonVisible(Button3, false);
    SetButtonVisible(Button4, false);
    SetButtonVisible(Button5, false);
    ShowSpeech(RemarkId::NewMatch);
    refreshFocus();
}

void TForm1::SetStrong(bool strong) {
    Action(strong ? "StrengthStrong" : "StrengthNormal")->setChecked(true);
    const bool change = strong != chosenStrong_;
    chosenStrong_ = strong;
    // As with the variant of the rules, a game under way is played out as it was dealt: a win
    // in it is scored in the table of the strength it was played against.
    if (Game.Dealt() && Game.Result() == 0) {
        if (change) say(message(199), true);
        return;
    }
    applyChosenStrength();
}

std::filesystem::path TForm1::championsFile(bool strong) const {
    const std::filesystem::path folder =
        options_.ChampionsFolder.empty() ? platform::Folders().Files : options_.ChampionsFolder;
    return folder / (strong ? "durak-strong.r" : "durak.r");
}

void TForm1::applyChosenStrength() {
    const Strength level = chosenStrong_ ? Strength::Strong : Strength::Normal;
    if (Game.Level == level || (Game.Dealt() && Game.Result() == 0)) return;
    Game.Level = level;
    chempForm_->Store.SetPath(championsFile(chosenStrong_));
    // A stand-in for the table (in tests) keeps its own players.
    if (options_.Champions) return;
    const ChempCarry carry = chempForm_->CarryOver(Game.CurChemp);
    if (carry == ChempCarry::Taken || carry == ChempCarry::NoPlayer) {
        // The name is another player's in this table (or the person closed such a choice
        // before): the person chooses or registers as at the start. Closing the table leaves
        // the games unscored until the next change of strength asks again.
        Game.ChempMode = 0;
        ShowChampions(Game, 0);
    }
    setPlayerCaption(playerName());
}

void TForm1::ShowHint() {
    lastHint_ = {};
    if (!Game.Dealt() || Game.Result() != 0 || Game.TableLocked() || Game.Busy) return;
    std::array<bool, 6> shown{};
    for (int b = 1; b <= 5; ++b)
        shown[static_cast<std::size_t>(b)] = !Buttons[static_cast<std::size_t>(b)]->isHidden();
    const PlayerMove hint = StrongHint(PlayerViewOf(Game, shown), HintBudget);
    clearHintedButton();
    if (hint.Tag != 0) {
        // The keyboard's frame goes to the card: Enter plays it.
        setFocusTag(hint.Tag);
    } else if (hint.Button != 0) {
        // The button's caption takes the hot cards' tint until the next move.
        setFocusTag(0);
        TBtn3d* btn = Buttons[static_cast<std::size_t>(hint.Button)];
        hintedButton_ = hint.Button;
        hintedColour_ = btn->FCol();
        btn->SetFCol(set_.HotColor);
        btn->setFocus(Qt::OtherFocusReason);
    }
    lastHint_ = hint;
}

void TForm1::clearHintedButton() {
    if (hintedButton_ == 0) return;
    Buttons[static_cast<std::size_t>(hintedButton_)]->SetFCol(hintedColour_);
    hintedButton_ = 0;
}

void TForm1::N7Click() {
    Game.ChempMode = 1;
    ShowChampions(Game, 1);
}

void TForm1::Exit1Click() {
    close();
}

bool TForm1::MenuClick(const QString& name) {
    QAction* a = Action(name);
    if (a == nullptr) return false;
    a->trigger();
    return true;
}

void TForm1::PF0Click(int tag) {
    MenuClick(QString("F%1").arg(tag));
}

void TForm1::N4Click(int tag) {
    if (QAction* a = Action(QString("F%1").arg(tag))) a->setChecked(true);
    set_.DeskTop = static_cast<std::uint8_t>(tag);
    deskSource_ = PictureSet();
    if (tag >= 1 && tag <= 7) {
        auto lib = openLibrary(set_.DTPath);
        deskSource_ = lib ? LibPicture(*lib, "DT" + std::to_string(tag), platform::kDeskPictureCap)
                          : PictureSet();
        if (!deskSource_.isNull()) {
            applyPictures(); // made for the present scale and screen
        } else {
            if (!lib) say(set_.DTPath + " " + message(197));
            Panel3->SetFillMode(0);
        }
    } else if (tag == 8) {
        Panel3->SetFillMode(1);
    } else if (tag == 9) {
        Panel3->SetFillMode(3);
    } else {
        Panel3->SetFillMode(0);
    }
}

void TForm1::L2Click(int tag) {
    if (QAction* a = Action(QString("L%1").arg(tag))) a->setChecked(true);
    set_.Language = tag;
    ChangeLang(tag);
    // Cards already dealt take the faces of the new language; a library that has gone
    // meanwhile leaves the faces as they are.
    if (cards_[36] != nullptr && !faces_[35].isNull())
        if (auto lib = openLibrary(set_.ColodaPath)) loadFaces(*lib, nullptr);
}

void TForm1::N3Click() {
    const int oldSort = Game.VidSort;
    const TColor oldHot = set_.HotColor;
    const std::uint16_t oldArul = Game.Arul;
    const bool device = options_.Sound != nullptr && options_.Sound->hasOutputDevice();
    TRubDlg& d = *rubDlg_;
    d.CheckBox1->setChecked((oldArul & 1) != 0);
    d.CheckBox2->setChecked((oldArul & 4) != 0);
    d.CheckBox3->setEnabled(device);
    d.CheckBox3->setChecked((oldArul & 8) != 0);
    d.DP->SetItemIndex((oldArul & 2) != 0 ? 1 : 0);
    d.ColBtn1->setEnabled(d.CheckBox1->isChecked());
    d.ColBtn1->SetBtnColor(set_.HotColor);
    if (runDialog(d) != QDialog::Accepted) return;

    auto setBit = [this](int bit, bool on) {
        const auto mask = static_cast<std::uint16_t>(1u << bit);
        Game.Arul = static_cast<std::uint16_t>(on ? (Game.Arul | mask) : (Game.Arul & ~mask));
    };
    set_.HotColor = d.ColBtn1->BtnColor();
    setBit(0, d.CheckBox1->isChecked());
    // Sound stays off where there is nothing to play it on.
    setBit(3, device && d.CheckBox3->isChecked());
    if (set_.HotColor != oldHot)
        for (int tag = 1; tag <= 36; ++tag) card(tag).SetHotMouseColor(set_.HotColor);
    if ((Game.Arul & 1) != (oldArul & 1)) Game.MarkPlayable(Game.Phase);
    Game.ASpeed = d.TrackBar1->Position();
    Game.VidSort = std::max(0, d.SG->ItemIndex());
    // The hand is sorted and spread again (the rest of the table stays where it lies).
    if (Game.VidSort != oldSort) ColodaPaint(Game);
    setBit(1, d.DP->ItemIndex() == 1);
    setBit(2, d.CheckBox2->isChecked());
    // The variant and the several-card lead are taken at each deal.
    if ((Game.Arul & 6) != (oldArul & 6) && Buttons[2]->isHidden()) say(message(199), true);
}

void TForm1::InterClick() {
    const std::uint8_t oldBack = set_.Rubaha;
    const int oldBright = Panel3->Bright();
    const TColor oldTop = Panel3->TopColor(), oldBottom = Panel3->BottomColor();
    const TColor oldColor = Panel3->Color();
    const std::string oldDesk = set_.DTPath, oldColoda = set_.ColodaPath;
    TInterDlg& d = *interDlg_;
    if (runDialog(d) != QDialog::Accepted) {
        // A click on a back was written in at once.
        set_.Rubaha = oldBack;
        return;
    }
    const std::string desk = d.Label1->text().toStdString();
    const std::string coloda = d.Label2->text().toStdString();
    if (set_.Rubaha != oldBack && coloda == oldColoda) SetBgAll(set_.Rubaha);
    if (closing_) return;
    if (d.OrbPanel3->Color() != oldColor) {
        Panel3->SetColor(d.OrbPanel3->Color());
        MakeMenuPictures(0);
    }
    if (d.OrbPanel2->Bright() != oldBright) {
        Panel3->SetBright(d.OrbPanel2->Bright());
        MakeMenuPictures(9);
    }
    if (d.OrbPanel1->TopColor() != oldTop || d.OrbPanel1->BottomColor() != oldBottom) {
        Panel3->SetTopColor(d.OrbPanel1->TopColor());
        Panel3->SetBottomColor(d.OrbPanel1->BottomColor());
        MakeMenuPictures(8);
    }
    if (desk != oldDesk) {
        set_.DTPath = desk;
        if (set_.DeskTop >= 1 && set_.DeskTop <= 7) MenuClick(QString("F%1").arg(set_.DeskTop));
        for (int i = 1; i <= 7; ++i) MakeMenuPictures(i);
    }
    if (coloda != oldColoda) {
        set_.ColodaPath = coloda;
        if (!SetFacesAll()) return;
    }
    setWordsColor(d.ColBtn4->BtnColor());
}

void TForm1::N5Click() {
    TOKDlg box(this, [this](int i) { return card(i + 1).Face(); });
    box.setWindowTitle(Q(texts_[28]));
    box.Label1->setText(Q(texts_[43]));
    box.Label2->setText(Q(texts_[44]));
    box.Label3->setText(Q(texts_[45]));
    box.OrbLabel1->SetAddres(Q(texts_[47]));
    box.OrbLabel1->setToolTip(PlainToolTip(Q(texts_[47])));
    box.OrbLabel2->SetAddres(Q(texts_[48]));
    box.OrbLabel2->setToolTip(PlainToolTip(Q(texts_[48])));
    box.OKBtn->setText(QStringLiteral("OK"));
    okDlg_ = &box;
    runDialog(box);
    okDlg_ = nullptr;
}

void TForm1::setWordsColor(TColor color) {
    set_.MyWords = color;
    QPalette pal = Label2->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    Label2->setPalette(pal);
}

} // namespace durak

#include "mainform.h"

#include "aboutdlg.h"
#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "cardcode.h"
#include "colbtn.h"
#include "covermenu.h"
#include "cp1251.h"
#include "folders.h"
#include "inputgate.h"
#include "interdlg.h"
#include "layout.h"
#include "menuicons.h"
#include "msgbox.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "orbstr.h"
#include "orbtrack.h"
#include "ownpics.h"
#include "passdlg.h"
#include "pixels.h"
#include "resformat.h"
#include "reslib.h"
#include "rubdlg.h"
#include "safefile.h"
#include "screenfit.h"
#include "tabchemp.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>

namespace durak {
namespace {

constexpr TColor BarColor = 0x0000588C;
// The bars' captions and button texts: dark ink on the pale wood of the bars, in the bold
// sans face of the remark line, the button captions engraved (a light line below and to the
// right), so all the writing on the bars reads alike and at a glance.
constexpr TColor BarInk = 0x00102A44;   // dark brown
constexpr TColor BarLight = 0x00D8F0FF; // the light of the engraving
const char* const BarFace = "DejaVu Sans";
const char* const BarCaptionFace = "DejaVu Sans Condensed";
constexpr int ButtonFontPx = 15; // the round buttons' captions, in logical units
constexpr int BarFontPx = 13;    // the side bar's captions and the remark line
constexpr int SideBarW = 62;
constexpr int BottomBarH = 45;
// The window's client area at its design size: fitting the window scales this up.
constexpr QSize DesignArea(630, 420);
constexpr int ButtonLefts[6] = {0, 7, 40, 73, 105, 138};

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QImage BmpImage(std::string_view name) {
    const auto bytes = ownPictureBmp(name);
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                     "BMP");
    return img;
}

QImage ToQ(const platform::Bitmap& b) {
    return ToQImage(b);
}

// Keeps a dialog over the middle of its owner while the owner moves or changes size, until
// the person moves the dialog.
class KeepCentred : public QObject {
public:
    KeepCentred(QWidget* owner, QWidget* dialog) : owner_(owner), dialog_(dialog) {
        owner_->installEventFilter(this);
    }
    ~KeepCentred() override { owner_->removeEventFilter(this); }
    KeepCentred(const KeepCentred&) = delete;
    KeepCentred& operator=(const KeepCentred&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ && dialog_->isVisible() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
             event->type() == QEvent::WindowStateChange)) {
            if (!placed_ || dialog_->pos() == *placed_) {
                QRect r = dialog_->frameGeometry();
                r.moveCenter(owner_->frameGeometry().center());
                dialog_->move(r.topLeft());
                placed_ = dialog_->pos();
            }
        }
        return false;
    }

private:
    QWidget* owner_;
    QWidget* dialog_;
    std::optional<QPoint> placed_;
};

// A picture of the program's own, with its larger versions where the program holds them.
PictureSet OwnPicture(const std::string& name) {
    std::vector<PictureSet::Larger> larger;
    for (const int scale : resformat::kPictureScales)
        if (scale > 1)
            larger.push_back({scale, BmpImage(resformat::PictureName(name, false, scale))});
    return PictureSet(BmpImage(name), larger);
}

// A bitmap of a library by name, with its larger versions where the library holds them, each
// refused beyond `cap`. With `english`, the name's twin with Latin letters comes first where
// the library holds one (the default deck writes its court cards and aces with Russian
// letters). Null when the library lacks the name itself; a library with the plain names only
// gives the pictures at their own size.
PictureSet LibPicture(const platform::ResLib& lib, const std::string& name,
                      platform::PictureCap cap, bool english = false) {
    for (const bool twin : {true, false}) {
        if (twin && !english) continue;
        const auto normal = lib.loadBitmap(resformat::PictureName(name, twin, 1), cap);
        if (!normal) continue;
        std::vector<PictureSet::Larger> larger;
        for (const int scale : resformat::kPictureScales)
            if (scale > 1)
                if (const auto big = lib.loadBitmap(resformat::PictureName(name, twin, scale), cap))
                    larger.push_back({scale, ToQ(*big)});
        return PictureSet(ToQ(*normal), larger);
    }
    return {};
}

// Texts of the window's own that the language library does not hold, by language 1 or 2.
enum OwnTextId { FitWindowText, SpaceKeyText, BackspaceKeyText };
QString OwnText(int language, OwnTextId id) {
    static const char* const texts[2][3] = {
        {"По размеру окна", "Клавиша: пробел", "Клавиша: Backspace"},
        {"Fit the window", "Key: Space", "Key: Backspace"},
    };
    return QString::fromUtf8(texts[language == 2 ? 1 : 0][id]);
}

} // namespace

TForm1::TForm1(Options options)
    : QMainWindow(nullptr), Game(*this, options.Random), options_(std::move(options)),
      speechRng_(
          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    setObjectName("Form1");
    Game.Busy = true;

    gate_ = new InputGate(this);
    gate_->OnCloseDropped = [this] { closeWhenStill(); };
    buildBars();
    buildMenus();

    // The settings, applied at once.
    const std::filesystem::path folder =
        options_.SettingsFolder.empty() ? platform::Folders().Files : options_.SettingsFolder;
    // What a write killed half-way left beside the settings is of no use and would pile up.
    platform::removeStaleTemporaries(SettingsPath(folder));
    set_ = ReadSettings(TIniFile(SettingsPath(folder)));
    setWordsColor(set_.MyWords);
    Game.VidSort = set_.VidSort;
    Game.ASpeed = set_.ASpeed;
    Panel3->SetBright(set_.RBright);
    Panel3->SetBottomColor(set_.FColor);
    Panel3->SetTopColor(set_.SColor);
    Panel3->SetColor(set_.Color);
    Game.Arul = set_.Arul;
    Action("FitWindow")->setChecked(set_.FitWindow);
    if (options_.Sound == nullptr || !options_.Sound->hasOutputDevice())
        Game.Arul = static_cast<std::uint16_t>(Game.Arul & ~8u);
    setMinimumSize(630, 450);
    // A place saved on a screen that is gone, or larger than the screen, is brought back.
    {
        constexpr int far = 1 << 20;
        QList<QRect> screens;
        for (QScreen* screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        const QRect place =
            FitOnScreen(QRect(std::clamp(set_.Left, -far, far), std::clamp(set_.Top, -far, far),
                              std::clamp(set_.Width, 630, far), std::clamp(set_.Height, 450, far)),
                        screens);
        move(place.topLeft());
        resize(std::max(place.width(), 630), std::max(place.height(), 450));
    }

    createCards();

    // The bars are tiled with the program's own bar texture, made for the screen whenever
    // the bars are laid out.
    barSource_ = OwnPicture("PBG");
    buildKeys();

    coverMenu_ = std::make_unique<CoverMenu>(this);
    passForm_ = new TPassForm(this);
    chempForm_ = new TChempForm(passForm_, this);
    if (!options_.ChampionsFolder.empty())
        chempForm_->Store.SetPath(options_.ChampionsFolder / "durak.r");
    interDlg_ = new TInterDlg(this);
    interDlg_->MainLooks = [this] {
        InterMainLooks m;
        m.TopColor = Panel3->TopColor();
        m.BottomColor = Panel3->BottomColor();
        m.Bright = Panel3->Bright();
        m.Color = Panel3->Color();
        m.Words = set_.MyWords;
        m.DTPath = Q(set_.DTPath);
        m.ColodaPath = Q(set_.ColodaPath);
        m.Rubaha = set_.Rubaha;
        return m;
    };
    interDlg_->SetMainRubaha = [this](int back) { set_.Rubaha = static_cast<std::uint8_t>(back); };
    interDlg_->OpenLibrary = [this](const std::string& name) { return openLibrary(name); };
    {
        const auto& data =
            options_.DataFolders.empty() ? platform::Folders().Data : options_.DataFolders;
        if (!data.empty()) interDlg_->StartFolder = QString::fromStdString(data.front().string());
    }
    rubDlg_ = new TRubDlg(this);
    rubDlg_->MainASpeed = [this] { return Game.ASpeed; };
    rubDlg_->MainVidSort = [this] { return Game.VidSort; };
    if (options_.Message) {
        auto fn = [this](QWidget*, MsgKind, const QString& text) {
            options_.Message(text.toStdString());
        };
        interDlg_->SetMessageFn(fn);
    }
    QObject::connect(chempForm_, &TChempForm::ScoresReset, this, [this] {
        Game.MyScore = 0;
        Game.HerScore = 0;
        Game.ShowScore();
    });
    Game.Busy = false;
}

TForm1::~TForm1() {
    // The lists go before the controls they name.
    Game.DeskKarts.clear();
    Game.MyKarts.clear();
    Game.HerKarts.clear();
    Game.Coloda.clear();
    Game.UnseenKarts.clear();
    Game.KnownKarts.clear();
    Game.BitoKarts.clear();
}

void TForm1::buildBars() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Panel3 = new TOrbPanel(central);
    Panel3->setObjectName("Panel3");
    Panel2 = new TOrbPanel(central);
    Panel2->setObjectName("Panel2");
    Panel2->SetColor(BarColor);
    Panel1 = new TOrbPanel(central);
    Panel1->setObjectName("Panel1");
    Panel1->SetColor(BarColor);

    auto makeLed = [this](int digits, int width) {
        auto* led = new TOrbLed(Panel2);
        led->SetNeg(false);
        led->SetDigits(digits);
        led->SetW1Digit(width);
        led->SetACol(0x0020FF20);
        led->SetNACol(0x00005000);
        led->SetBack(clBlack);
        led->SetHiNill(true);
        return led;
    };
    HerLed1 = makeLed(3, 17);
    ColLed1 = makeLed(2, 20);
    MyLed1 = makeLed(3, 17);
    auto makeLabel = [this](const char* text) {
        auto* l = new QLabel(Panel2);
        // Captions come from the language library and the champions file: plain text only.
        l->setTextFormat(Qt::PlainText);
        l->setText(QString::fromUtf8(text));
        QFont f(BarCaptionFace);
        f.setPixelSize(BarFontPx);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ToQColor(BarInk));
        l->setPalette(p);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->adjustSize();
        return l;
    };
    Label7 = makeLabel("Мое");
    Label1 = makeLabel("В колоде");
    Label6 = makeLabel("Твое");

    static const char* captions[6] = {"", "Беру", "Замесить", "Забирай", "Бито", "Бейся"};
    for (int b = 1; b <= 5; ++b) {
        auto* btn = new TBtn3d(QString::fromUtf8(captions[b]), Panel1);
        btn->setObjectName(QString("Button%1").arg(b));
        btn->setGeometry(ButtonLefts[b], 7, 92, 31);
        // The window's own keys press the buttons; a focused button would take Space twice.
        btn->setFocusPolicy(Qt::NoFocus);
        QFont f(BarFace);
        f.setPixelSize(ButtonFontPx);
        f.setBold(true);
        btn->setFont(f);
        btn->SetFCol(BarInk);
        btn->SetBCol(BarLight);
        btn->SetRad(1);
        btn->hide();
        Buttons[static_cast<std::size_t>(b)] = btn;
    }
    // The round buttons' handlers; after each the keyboard's focus is checked again.
    for (int b = 1; b <= 5; ++b)
        QObject::connect(Buttons[static_cast<std::size_t>(b)], &QPushButton::clicked, this,
                         [this, b] {
                             Game.PressButton(b);
                             refreshFocus();
                         });

    Label2 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label2->setTextFormat(Qt::PlainText); // remarks are language library texts
    Label2->setGeometry(241, 13, 343, 24);
    QFont rf(BarFace);
    rf.setPixelSize(BarFontPx);
    rf.setBold(true);
    Label2->setFont(rf);
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    Image2 = new QLabel(Panel3);
    Image2->setObjectName("Image2");
    Image2->hide();
}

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

void TForm1::createCards() {
    for (int i = 0; i < 36; ++i) {
        auto* c = new THotCard(Panel3);
        c->SetBounds(-100, 0, layout_.CardW, layout_.CardH);
        c->SetCard(static_cast<std::uint8_t>(i + 17), 1);
        c->setObjectName(QString("Card%1").arg(i + 1));
        c->SetHotMouseColor(set_.HotColor);
        c->show();
        cards_[static_cast<std::size_t>(i + 1)] = c;
    }
}

void TForm1::buildKeys() {
    // Window-wide keys: they work wherever the focus is inside the main window and never in
    // its dialogs or menus.
    auto key = [this](const char* name, std::initializer_list<QKeySequence> keys, auto handler) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcuts(QList<QKeySequence>(keys));
        a->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(a, &QAction::triggered, this, handler);
        addAction(a);
    };
    key("KeyLeft", {QKeySequence(Qt::Key_Left)}, [this] { FocusStep(-1); });
    key("KeyRight", {QKeySequence(Qt::Key_Right)}, [this] { FocusStep(1); });
    key("KeyHome", {QKeySequence(Qt::Key_Home)}, [this] { FocusFirst(); });
    key("KeyEnd", {QKeySequence(Qt::Key_End)}, [this] { FocusLast(); });
    key("KeyPlay", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
        [this] { PlayFocused(); });
    key("KeyGoOn", {QKeySequence(Qt::Key_Space)}, [this] { pressRoundButton(false); });
    key("KeyTake", {QKeySequence(Qt::Key_Backspace)}, [this] { pressRoundButton(true); });
}

THotCard& TForm1::card(int tag) const {
    if (tag < 1 || tag > 36) throw std::out_of_range("card tag " + std::to_string(tag));
    return *cards_[static_cast<std::size_t>(tag)];
}

QAction* TForm1::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

// Life cycle ----------------------------------------------------------------------------

void TForm1::FormActivate() {
    if (set_.State == 2) showMaximized();
    MenuClick(QString("F%1").arg(set_.DeskTop));
    MenuClick(QString("L%1").arg(set_.Language));
    if (closing_) return;
    if (!SetFacesAll()) return;
    MakeMenuPictures(100);
    N8Click();
    Game.ChempMode = 0;
    if (!ShowChampions(Game, 0)) {
        CloseMainWindow();
        return;
    }
    setPlayerCaption(playerName());
    sndLib_ = openLibrary("SND.DLL");
}

std::unique_ptr<platform::ResLib> TForm1::openLibrary(const std::string& fileName) const {
    return platform::ResLib::open(fileName, options_.DataFolders.empty() ? platform::Folders().Data
                                                                         : options_.DataFolders);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (Game.Busy) {
        event->ignore();
        return;
    }
    if (!closed_) FormClose();
    closed_ = true;
    event->accept();
}

void TForm1::FormClose() {
    sndLib_.reset();
    const std::filesystem::path folder =
        options_.SettingsFolder.empty() ? platform::Folders().Files : options_.SettingsFolder;
    TIniFile ini(SettingsPath(folder));
    Settings kept = CurrentSettings();
    // A language the library could not show is never the one the next start begins with.
    kept.Language = shownLanguage_;
    WriteSettings(ini, kept);
    std::string error;
    if (!ini.UpdateFile(&error)) {
        // The settings of this run are lost: say so rather than close as if they were kept.
        std::fprintf(stderr, "durak: the settings were not written: %s\n", error.c_str());
        settingsLost_ = true;
        if (!unattended_) say(error);
    }
}

const Settings& TForm1::CurrentSettings() {
    set_.VidSort = Game.VidSort;
    set_.ASpeed = Game.ASpeed;
    set_.RBright = Panel3->Bright();
    set_.FColor = Panel3->BottomColor();
    set_.SColor = Panel3->TopColor();
    set_.Color = Panel3->Color();
    set_.Arul = Game.Arul;
    set_.State = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    if (set_.State == 0) {
        set_.Left = x();
        set_.Top = y();
        set_.Width = width();
        set_.Height = height();
    }
    return set_;
}

void TForm1::closeWhenStill() {
    // The window system asked to close in the middle of a move (a slide, a deal): the window
    // closes as soon as the game is still again, settings written as on any close.
    if (closeWaiting_) return;
    closeWaiting_ = true;
    QTimer::singleShot(50, this, [this] {
        closeWaiting_ = false;
        if (Animating() || Game.Busy)
            closeWhenStill();
        else
            close();
    });
}

void TForm1::CloseMainWindow() {
    closing_ = true;
    close();
}

std::string TForm1::message(int id) const {
    // Before the first texts arrive (the language library itself is missing) the messages
    // about a missing library would be empty; these say the same in Russian.
    if (!texts_[id].empty()) return texts_[id];
    if (id == 203) return "Библиотека";
    if (id == 197) return "не найдена или повреждена.";
    return {};
}

void TForm1::say(const std::string& text, bool info) {
    if (options_.Message) {
        options_.Message(text);
        return;
    }
    ShowMessageBox(this, info ? MsgKind::Information : MsgKind::Warning, Q(text));
}

void TForm1::fail(const std::string& shown, const std::string& line) {
    say(shown);
    failure_ = line;
    Game.Busy = false;
    CloseMainWindow();
}

// Menu commands ---------------------------------------------------------------------------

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
    ShowSpeech(RemarkNewMatch);
    refreshFocus();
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

int TForm1::runDialog(QDialog& dialog) {
    return options_.RunDialog ? options_.RunDialog(dialog) : dialog.exec();
}

void TForm1::setWordsColor(TColor color) {
    set_.MyWords = color;
    QPalette pal = Label2->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    Label2->setPalette(pal);
}

// Language and looks ----------------------------------------------------------------------

void TForm1::ChangeLang(int language) {
    auto lib = openLibrary("durlang.dll");
    if (!lib) {
        fail(message(203) + " durlang.dll " + message(197),
             "cannot open the language library durlang.dll");
        return;
    }
    auto holdsNone = [](const LangTexts& t) {
        return std::all_of(t.Text.begin(), t.Text.end(),
                           [](const std::string& text) { return text.empty(); });
    };
    LangTexts texts = LoadLangTexts(*lib, language);
    if (holdsNone(texts)) {
        const int other = language == 2 ? 1 : 2;
        LangTexts otherTexts = LoadLangTexts(*lib, other);
        if (!textsLoaded_) {
            // At start a library without a single text of either language is as damaged as
            // one that does not open: the game would run with blank menus and buttons. One
            // that lacks only the stored language starts in the other.
            if (holdsNone(otherTexts)) {
                fail(message(203) + " durlang.dll " + message(197),
                     "the language library durlang.dll holds no texts");
                return;
            }
            language = other;
            set_.Language = other;
            if (QAction* a = Action(QString("L%1").arg(other))) a->setChecked(true);
            texts = std::move(otherTexts);
        }
        // Switched to while the game runs, a language the library lacks leaves its captions
        // empty and the game goes on.
    }
    lib.reset();
    textsLoaded_ = true;
    // Only a language the library shows is kept as the one to start with.
    if (!holdsNone(texts)) shownLanguage_ = language;
    texts_ = std::move(texts);
    useQtTexts(language);
    applyTexts();
    ShowSpeech(lastSpeech_);
}

void TForm1::useQtTexts(int language) {
    // Qt's own dialogs (files, colours, the buttons of message boxes) speak the game's
    // language: Russian from Qt's translations where they are installed, English as built.
    if (qtTexts_) {
        QCoreApplication::removeTranslator(qtTexts_.get());
        qtTexts_.reset();
    }
    QLocale::setDefault(QLocale(language == 2 ? QLocale::English : QLocale::Russian));
    if (language == 2) return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        qtTexts_ = std::move(translator);
    }
}

void TForm1::applyTexts() {
    auto t = [this](int id) { return Q(texts_[id]); };
    auto setAction = [&](const char* name, int id) {
        if (QAction* a = Action(name)) a->setText(t(id));
    };
    auto setMenu = [&](const char* name, int id) {
        if (auto* m = findChild<QMenu*>(name)) m->setTitle(t(id));
    };
    setMenu("File1", 1);
    setAction("N8", 2);
    setAction("N7", 3);
    setAction("N2", 4);
    setMenu("Options1", 5);
    setAction("N3", 6);
    setAction("Inter", 7);
    setMenu("N4", 8);
    for (int i = 0; i <= 9; ++i) {
        Action(QString("F%1").arg(i))->setText(t(9 + i));
        Action(QString("PF%1").arg(i))->setText(t(9 + i));
    }
    // The way back to a language stays visible even when the library lacks the texts of the
    // one shown: the language menu keeps its built-in names where a text is missing.
    auto setLangName = [&](QAction* a, int id, const char* builtIn) {
        if (a != nullptr) a->setText(texts_[id].empty() ? QString(builtIn) : t(id));
    };
    if (auto* m = findChild<QMenu*>("Language1")) setLangName(m->menuAction(), 19, "Language");
    setLangName(Action("L1"), 20, "Russian");
    setLangName(Action("L2"), 21, "English");
    setMenu("N6", 22);
    setAction("N5", 23);
    setAction("Exit1", 24);
    setWindowTitle(t(25));
    // Every message box bears the program's name in the language shown.
    SetMessageTitle(t(25));
    static const int buttonIds[6] = {0, 68, 66, 69, 67, 70};
    for (int b = 1; b <= 5; ++b) {
        TBtn3d* btn = Buttons[static_cast<std::size_t>(b)];
        btn->setText(t(buttonIds[b]));
        btn->setToolTip(OwnText(set_.Language, b == Button1 ? BackspaceKeyText : SpaceKeyText));
    }
    Action("FitWindow")->setText(OwnText(set_.Language, FitWindowText));
    setPlayerCaption(playerName());
    Label7->setText(t(72));
    Label1->setText(t(73));

    ChempTexts chemp = ChempTextsFrom(t);
    SetOwnChempTexts(chemp, set_.Language);
    chempForm_->SetTexts(chemp);
    rubDlg_->SetTexts(t);
    interDlg_->SetTexts(t);
    passForm_->SetTexts(PassTextsFrom(t));
    Res();
}

QString TForm1::playerName() const {
    const TChempRec& r = Game.CurChemp;
    const int len = std::min<int>(r.NameLen, 25);
    if (len == 0) return playerCaption_.isEmpty() ? Label6->text() : playerCaption_;
    const auto u = Cp1251ToUnicode(std::string_view(r.Name, static_cast<std::size_t>(len)));
    return u ? QString::fromStdU16String(*u) : playerCaption_;
}

void TForm1::setPlayerCaption(const QString& name) {
    playerCaption_ = name;
    Res(); // shortens it to the side bar
}

bool TForm1::SetFacesAll() {
    auto lib = openLibrary(set_.ColodaPath);
    PictureSet backSet;
    if (lib)
        backSet = LibPicture(*lib, "BK" + std::to_string(set_.Rubaha), platform::kCardPictureCap);
    if (backSet.isNull()) {
        fail(set_.ColodaPath + " not found !\nProgram terminated",
             "cannot open the card library " + set_.ColodaPath);
        return false;
    }
    // The card size is the back's logical size, whichever of its pictures is drawn.
    const QSize cardSize = backSet.Logical();
    layout_.CardW = cardSize.width();
    layout_.CardH = cardSize.height();
    loadFaces(*lib, &backSet);
    Res();
    return true;
}

void TForm1::loadFaces(const platform::ResLib& lib, const PictureSet* back) {
    if (back != nullptr) back_ = *back;
    for (int i = 0; i < 36; ++i) {
        PictureSet face =
            LibPicture(lib, CardResName(i + 17), platform::kCardPictureCap, set_.Language == 2);
        if (!face.isNull())
            faces_[static_cast<std::size_t>(i)] = std::move(face);
        else if (back != nullptr)
            faces_[static_cast<std::size_t>(i)] = *back;
    }
    skinCards(back != nullptr);
}

void TForm1::skinCards(bool backs) {
    const double ratio = devicePixelRatioF();
    const QImage backImg = ForView(back_, view_.S, ratio);
    for (int i = 0; i < 36; ++i) {
        THotCard& c = card(i + 1);
        const PictureSet& face = faces_[static_cast<std::size_t>(i)];
        if (!face.isNull()) c.SetFace(ForView(face, view_.S, ratio));
        if (backs && !backImg.isNull()) c.SetBack(backImg);
        c.ShowSide();
    }
    cardsMadeFor_ = {view_.S, ratio};
}

void TForm1::SetBgAll(int n) {
    if (cards_[36] == nullptr) return;
    auto lib = openLibrary(set_.ColodaPath);
    if (!lib) {
        fail(message(203) + " " + set_.ColodaPath + " " + message(197),
             "cannot open the card library " + set_.ColodaPath);
        return;
    }
    PictureSet backSet = LibPicture(*lib, "bk" + std::to_string(n), platform::kCardPictureCap);
    if (backSet.isNull()) return;
    back_ = std::move(backSet);
    const QImage img = ForView(back_, view_.S, devicePixelRatioF());
    for (int tag = 1; tag <= 36; ++tag) {
        card(tag).SetBack(img);
        card(tag).ShowSide();
    }
}

void TForm1::MakeMenuPictures(int n) {
    const bool all = n == 100;
    auto lib = openLibrary(set_.DTPath);
    if (!lib) {
        say(set_.DTPath + " " + message(197));
        return;
    }
    for (int i = all ? 0 : n; i <= (all ? 9 : n); ++i) {
        QImage pic(32, 32, QImage::Format_RGB888);
        if (i == 0) {
            pic.fill(ToQColor(Panel3->Color()));
        } else if (i >= 1 && i <= 7) {
            const auto bmp = lib->loadBitmap("DT" + std::to_string(i), platform::kDeskPictureCap);
            if (bmp)
                pic = ToQ(*bmp).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            else
                pic.fill(Qt::black);
        } else if (i == 8) {
            TOrbPanel::FillGradient(Panel3->TopColor(), Panel3->BottomColor(), pic);
        } else if (i == 9) {
            TOrbPanel::FillRainbow(Panel3->Bright(), pic);
        } else {
            continue;
        }
        const QIcon icon(QPixmap::fromImage(pic));
        if (QAction* f = Action(QString("F%1").arg(i))) f->setIcon(icon);
        if (QAction* pf = Action(QString("PF%1").arg(i))) pf->setIcon(icon);
    }
}

// Layout ----------------------------------------------------------------------------------

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutBars();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The pictures are made for the screen's pixel ratio: a window moved to a screen with
    // another ratio gets pictures made for that one (the layout in logical units stays).
    if (QWindow* w = windowHandle(); w != nullptr && !watchingScreen_) {
        watchingScreen_ = true;
        connect(w, &QWindow::screenChanged, this, [this] { applyPictures(); });
    }
}

void TForm1::SetFitWindow(bool fit) {
    if (QAction* a = Action("FitWindow"); a != nullptr && a->isChecked() != fit) {
        a->setChecked(fit); // comes back here through the item's toggle
        return;
    }
    if (set_.FitWindow == fit) return;
    set_.FitWindow = fit;
    layoutBars();
}

void TForm1::layoutBars() {
    QWidget* c = centralWidget();
    const int w = c->width(), h = c->height();
    view_.S = set_.FitWindow ? FitScale(c->size(), DesignArea) : 1.0;
    const int barH = view_.Px(BottomBarH), sideW = view_.Px(SideBarW);
    Panel1->setGeometry(0, h - barH, w, barH);
    Panel2->setGeometry(w - sideW, 0, sideW, h - barH);
    Panel3->setGeometry(0, 0, w - sideW, h - barH);

    // The bars' controls at their design places and sizes times the view scale.
    for (int b = 1; b <= 5; ++b) {
        TBtn3d* btn = Buttons[static_cast<std::size_t>(b)];
        btn->setGeometry(view_.Rect(ButtonLefts[b], 7, 92, 31));
        QFont f = btn->font();
        f.setPixelSize(view_.Px(ButtonFontPx));
        btn->setFont(f);
    }
    Label2->setGeometry(view_.Rect(241, 13, 343, 24));
    QFont rf = Label2->font();
    rf.setPixelSize(view_.Px(BarFontPx));
    Label2->setFont(rf);
    HerLed1->SetW1Digit(view_.Px(17));
    ColLed1->SetW1Digit(view_.Px(20));
    MyLed1->SetW1Digit(view_.Px(17));
    for (QLabel* l : {Label1, Label6, Label7}) {
        QFont f = l->font();
        f.setPixelSize(view_.Px(BarFontPx));
        l->setFont(f);
    }
    for (int tag = 1; tag <= 36; ++tag)
        if (cards_[static_cast<std::size_t>(tag)] != nullptr) card(tag).SetScale(view_.S);
    applyPictures();
    Res();
}

void TForm1::applyPictures() {
    // The pictures are resampled once for the present scale and screen, so that painting
    // stays a plain copy; the panels cut them at their present size.
    const double ratio = devicePixelRatioF();
    if (!barSource_.isNull()) {
        const QImage bar = ForScreen(barSource_, view_.S, ratio);
        Panel1->SetPicture(bar);
        Panel2->SetPicture(bar);
    }
    if (!deskSource_.isNull()) Panel3->SetPicture(ForScreen(deskSource_, view_.S, ratio));
    placeTrumpPicture();
    // The cards take pictures made for the new scale or screen (a window resized at the same
    // scale keeps them).
    if (cards_[36] != nullptr && !back_.isNull() &&
        cardsMadeFor_ != std::pair<double, double>(view_.S, ratio))
        skinCards(true);
}

void TForm1::placeTrumpPicture() {
    if (trumpSource_.isNull()) return;
    const QSize p = trumpSource_.Logical();
    const double ratio = devicePixelRatioF();
    Image2->setPixmap(QPixmap::fromImage(ForScreen(trumpSource_, view_.S, ratio)));
    const TableLayout& L = layout_;
    Image2->setGeometry(view_.Rect(L.ColodaX - (p.width() - L.CardW) / 2,
                                   L.ColodaY - (p.height() - L.CardH) / 2, p.width(), p.height()));
}

void TForm1::Res() {
    layout_ = ComputeLayout(view_.Logical(Panel3->width()), view_.Logical(Panel3->height()),
                            layout_.CardW, layout_.CardH);
    ColodaPaint(Game);
    PlaceRow(Game, 0);
    PlaceRow(Game, 1);

    // The side bar in widget pixels: its controls centred, 2 units apart.
    const int bw = Panel2->width(), bh = Panel2->height();
    const int gap = view_.Px(2);
    auto centre = [bw](QWidget* wdg, int top) { wdg->move((bw - wdg->width()) / 2, top); };
    for (QLabel* l : {Label1, Label7}) l->adjustSize();
    centre(HerLed1, gap);
    centre(Label7, HerLed1->y() + HerLed1->height() + gap);
    centre(MyLed1, bh - gap - MyLed1->height());
    // A name too wide for the bar is shortened with an ellipsis and shown whole in a tooltip;
    // the caption keeps its size, so it stays readable.
    const QString full = playerCaption_.isEmpty() ? Label6->text() : playerCaption_;
    const int room = bw - 2 * gap - 2;
    const QString shown = Label6->fontMetrics().elidedText(full, Qt::ElideRight, room);
    Label6->setText(shown);
    Label6->setToolTip(shown != full ? PlainToolTip(full) : QString());
    Label6->adjustSize();
    centre(Label6, MyLed1->y() - gap - Label6->height());
    ColLed1->move((bw - ColLed1->width()) / 2, (bh - ColLed1->height()) / 2);
    // The talon caption shrinks to fit, as its text depends on the language.
    QFont f1 = Label1->font();
    f1.setPixelSize(view_.Px(BarFontPx));
    Label1->setFont(f1);
    Label1->adjustSize();
    while ((bw - Label1->width()) / 2 <= gap && f1.pixelSize() > 1) {
        f1.setPixelSize(f1.pixelSize() - 1);
        Label1->setFont(f1);
        Label1->adjustSize();
    }
    centre(Label1, ColLed1->y() + ColLed1->height() + gap);
}

void TForm1::ColodaPaint(durak::Game& game) {
    const TableLayout& L = layout_;
    placeTrumpPicture();
    ColLed1->SetNumber(static_cast<int>(game.Coloda.size()));
    // The cards under the talon's top show their edges as the side of a stack; every other
    // card is plain.
    std::array<int, 37> depth{};
    for (std::size_t k = 1; k + 1 < game.Coloda.size(); ++k)
        depth[static_cast<std::size_t>(game.Coloda[k].Tag)] = static_cast<int>(k);
    for (int tag = 1; tag <= 36; ++tag)
        if (cards_[static_cast<std::size_t>(tag)] != nullptr)
            card(tag).SetPileDepth(depth[static_cast<std::size_t>(tag)]);
    for (const CardPlace& p : HandAndTalonPlaces(game, L)) {
        THotCard& c = card(p.Tag);
        switch (p.Spot) {
        case CardSpot::TalonTrump:
            // The trump card comes forward only when it is first turned across.
            if (c.CardState() != 1) c.SetCardState(1);
            if (!c.Turned()) {
                c.Rotate();
                BringToFront(p.Tag);
            }
            c.SetBounds(p.Left, p.Top, c.Width(), c.Height());
            continue;
        case CardSpot::Talon:
            c.SetBounds(p.Left, p.Top, L.CardW, L.CardH);
            if (c.CardState() == 1) c.SetCardState(0);
            break;
        default:
            c.SetBounds(p.Left, p.Top, c.Width(), c.Height());
            break;
        }
        BringToFront(p.Tag);
    }
}

void TForm1::PlaceRow(const durak::Game& game, int row) {
    for (const CardPlace& p : RowPlaces(game, layout_, row))
        card(p.Tag).SetBounds(p.Left, p.Top, layout_.CardW, layout_.CardH);
}

// Card table ------------------------------------------------------------------------------

int TForm1::CardState(int tag) const {
    return card(tag).CardState();
}
void TForm1::SetCardState(int tag, int state) {
    card(tag).SetCardState(static_cast<std::uint8_t>(state));
}
bool TForm1::Turned(int tag) const {
    return card(tag).Turned();
}
void TForm1::Rotate(int tag) {
    card(tag).Rotate();
}
int TForm1::CardLeft(int tag) const {
    return card(tag).Left();
}
int TForm1::CardTop(int tag) const {
    return card(tag).Top();
}
void TForm1::SetLeft(int tag, int left) {
    THotCard& c = card(tag);
    c.SetBounds(left, c.Top(), c.Width(), c.Height());
}
void TForm1::SetBounds(int tag, int left, int top, int width, int height) {
    card(tag).SetBounds(left, top, width, height);
}
void TForm1::BringToFront(int tag) {
    card(tag).raise();
}
void TForm1::MoveTo(int tag, int x, int y, int delay, int step, bool flip) {
    card(tag).MoveTo(x, y, delay, step, flip);
    dropQueuedInput();
}
void TForm1::MoveTurning(int tag, int x, int y, int delay, int step) {
    card(tag).MoveTurning(x, y, delay, step);
    dropQueuedInput();
}
void TForm1::TurnOver(int tag, int delay, bool horizontal) {
    card(tag).TurnOver(delay, horizontal);
    dropQueuedInput();
}
bool TForm1::HotMouse(int tag) const {
    return card(tag).HotMouse();
}
void TForm1::SetHotMouse(int tag, bool hot) {
    card(tag).SetHotMouse(hot);
}

void TForm1::SetClickable(int tag, bool clickable) {
    THotCard& c = card(tag);
    if (clickable) {
        c.setCursor(Qt::PointingHandCursor);
        c.OnClick = [this, tag](TCustomCard*) {
            Game.Card1Click(tag);
            refreshFocus();
        };
    } else {
        c.unsetCursor();
        c.OnClick = nullptr;
    }
}

// Keyboard ------------------------------------------------------------------------------------

void TForm1::PlayableMarked() {
    FocusFirst();
}

std::vector<int> TForm1::playableInOrder() const {
    // Only cards that answer a click: a card being dealt or already played has no handler.
    std::vector<int> tags;
    for (int tag : Game.PlayableTags())
        if (card(tag).OnClick) tags.push_back(tag);
    std::stable_sort(tags.begin(), tags.end(),
                     [this](int a, int b) { return card(a).Left() < card(b).Left(); });
    return tags;
}

void TForm1::setFocusTag(int tag) {
    if (focusTag_ == tag) return;
    if (focusTag_ != 0) card(focusTag_).SetKeyFocus(false);
    focusTag_ = tag;
    if (tag != 0) card(tag).SetKeyFocus(true);
}

void TForm1::refreshFocus() {
    // A move may end with the phase changed and no new mark (the game over, the computer
    // to defend): the focus never stays on a card that cannot be played now.
    const std::vector<int> tags = playableInOrder();
    if (std::find(tags.begin(), tags.end(), focusTag_) == tags.end())
        setFocusTag(tags.empty() ? 0 : tags.front());
}

void TForm1::FocusFirst() {
    const std::vector<int> tags = playableInOrder();
    setFocusTag(tags.empty() ? 0 : tags.front());
}

void TForm1::FocusLast() {
    const std::vector<int> tags = playableInOrder();
    setFocusTag(tags.empty() ? 0 : tags.back());
}

void TForm1::FocusStep(int delta) {
    const std::vector<int> tags = playableInOrder();
    if (tags.empty()) {
        setFocusTag(0);
        return;
    }
    const auto at = std::find(tags.begin(), tags.end(), focusTag_);
    if (at == tags.end()) {
        // The focused card is gone or no longer playable: start again at an end.
        setFocusTag(delta < 0 ? tags.back() : tags.front());
        return;
    }
    const auto i = static_cast<int>(at - tags.begin()) + delta;
    setFocusTag(
        tags[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(tags.size()) - 1))]);
}

void TForm1::PlayFocused() {
    const std::vector<int> tags = playableInOrder();
    if (std::find(tags.begin(), tags.end(), focusTag_) == tags.end()) return;
    THotCard& c = card(focusTag_);
    c.OnClick(&c); // exactly what a click on the card does
}

void TForm1::pressRoundButton(bool take) {
    // Backspace is the one way to take the table; Space goes on with whichever of the other
    // buttons is shown (the round flow shows one at a time).
    static constexpr int goOn[] = {Button2, Button4, Button3, Button5};
    static constexpr int takeOnly[] = {Button1};
    const std::span<const int> buttons = take ? std::span<const int>(takeOnly) : goOn;
    for (int b : buttons) {
        TBtn3d* btn = Buttons[static_cast<std::size_t>(b)];
        if (!btn->isHidden()) {
            btn->click();
            return;
        }
    }
}

void TForm1::ShowSpeech(int id) {
    // The variant is drawn afresh each time, so the same remark reads differently.
    const int r = static_cast<int>(speechRng_() % 5);
    if (id == 0)
        Label2->clear();
    else if (id >= 1 && id <= 19)
        Label2->setText(Q(texts_.Remark(id, r)));
    lastSpeech_ = id;
    Label2->repaint();
}

void TForm1::SetButtonVisible(int button, bool visible) {
    if (button < 1 || button > 5) throw std::out_of_range("button " + std::to_string(button));
    Buttons[static_cast<std::size_t>(button)]->setVisible(visible);
}

void TForm1::ShowTrumpPicture(int suit) {
    static const char* names[5] = {"", "BS", "BC", "BD", "BH"};
    trumpSuit_ = suit;
    if (suit < 1 || suit > 4) {
        Image2->hide();
        return;
    }
    trumpSource_ = OwnPicture(names[suit]);
    placeTrumpPicture();
    Image2->lower();
    Image2->show();
}

void TForm1::ShowScore(int myScore, int herScore) {
    MyLed1->SetNumber(myScore);
    HerLed1->SetNumber(herScore);
}

void TForm1::PlaySound(int n) {
    if (options_.Sound == nullptr || !sndLib_) return;
    options_.Sound->playWave(*sndLib_, "SND" + std::to_string(n));
}

bool TForm1::ShowChampions(durak::Game& game, int mode) {
    bool ok = false;
    if (options_.Champions) {
        ok = options_.Champions(game, mode);
    } else {
        // At start the window may still be growing to its maximized size when the table
        // opens; the table keeps to the window's middle until the person moves it.
        KeepCentred keep(this, chempForm_);
        ok = chempForm_->ShowModal(game.CurChemp, mode) == QDialog::Accepted;
    }
    setPlayerCaption(playerName());
    return ok;
}

void TForm1::Sleep(int ms) {
    CurrentAnimClock().Sleep(ms);
    dropQueuedInput();
}

void TForm1::ProcessMessages() {
    // The game lets messages through in the middle of its moves so the window keeps painting;
    // what the person clicked meanwhile is not a move.
    dropQueuedInput();
}

void TForm1::dropQueuedInput() {
    gate_->Shut([] { CurrentAnimClock().ProcessMessages(); });
}

bool TForm1::Animating() const {
    return gate_->IsShut();
}

std::string TForm1::ShortText(int id) const {
    if (id < 1 || id > LangTextCount) return {};
    return texts_[id];
}

int TForm1::ShowCoverMenu(int clickedTag, const std::vector<CoverMenuItem>& items) {
    THotCard& c = card(clickedTag);
    int choice = -1;
    if (options_.CoverMenuAnswer) {
        choice = options_.CoverMenuAnswer(clickedTag, items);
    } else {
        choice = coverMenu_->Ask(
            items, [this](int tag) { return card(tag).Face(); },
            c.mapToGlobal(QPoint(0, view_.Px(layout_.CardH))));
    }
    c.ShowFace();
    return choice;
}

} // namespace durak

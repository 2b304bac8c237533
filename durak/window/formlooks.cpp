// The main window's language and pictures: the texts of the language library on every
// control, Qt's own texts, the player's name, the card faces and backs from the card library
// made for the present scale and screen, and the pictures of the background menu.

#include "formparts.h"
#include "mainform.h"

#include "btn3d.h"
#include "card.h"
#include "cardcode.h"
#include "cp1251.h"
#include "interdlg.h"
#include "msgbox.h"
#include "orbpanel.h"
#include "ownpics.h"
#include "passdlg.h"
#include "pixels.h"
#include "resformat.h"
#include "rubdlg.h"
#include "tabchemp.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <algorithm>

namespace durak {

namespace formparts {
namespace {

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

} // namespace

PictureSet OwnPicture(const std::string& name) {
    std::vector<PictureSet::Larger> larger;
    for (const int scale : resformat::kPictureScales)
        if (scale > 1)
            larger.push_back({scale, BmpImage(resformat::PictureName(name, false, scale))});
    return PictureSet(BmpImage(name), larger);
}

PictureSet LibPicture(const platform::ResLib& lib, const std::string& name,
                      platform::PictureCap cap, bool english) {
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

QString OwnText(int language, OwnTextId id) {
    static const char* const texts[2][8] = {
        {"По размеру окна", "Клавиша: пробел", "Клавиша: Backspace", "Противник", "Обычный",
         "Сильный", "Подсказка", "игра с сильным противником"},
        {"Fit the window", "Key: Space", "Key: Backspace", "Opponent", "Normal", "Strong", "Hint",
         "playing the strong opponent"},
    };
    return QString::fromUtf8(texts[language == 2 ? 1 : 0][id]);
}

} // namespace formparts

using namespace formparts;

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
    if (auto* strength = findChild<QMenu*>("Strength"))
        strength->setTitle(OwnText(set_.Language, StrengthText));
    Action("StrengthNormal")->setText(OwnText(set_.Language, NormalText));
    Action("StrengthStrong")->setText(OwnText(set_.Language, StrongText));
    Action("Hint")->setText(OwnText(set_.Language, HintText));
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

} // namespace durak

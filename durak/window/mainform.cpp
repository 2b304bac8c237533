// The main window's life: building it (controls, settings, dialogs), the start once it shows,
// closing with the settings written, and the messages and failures it reports. The menus,
// the looks and texts, the layout, the card table and the keyboard have units of their own
// (formmenus, formlooks, formlayout, formtable, formkeys), all members of TForm1.

#include "mainform.h"
#include "formparts.h"

#include "card.h"
#include "covermenu.h"
#include "folders.h"
#include "inputgate.h"
#include "interdlg.h"
#include "msgbox.h"
#include "orbpanel.h"
#include "passdlg.h"
#include "rubdlg.h"
#include "safefile.h"
#include "screenfit.h"
#include "tabchemp.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace durak {

using namespace formparts;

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
    // The strong computer thinks beside the window, which keeps painting and answering.
    Game.ThinkAside = true;
    chosenStrong_ = set_.OpponentStrength == 1;
    Action(chosenStrong_ ? "StrengthStrong" : "StrengthNormal")->setChecked(true);
    Game.Level = chosenStrong_ ? Strength::Strong : Strength::Normal;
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
    chempForm_->Store.SetPath(championsFile(chosenStrong_));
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

THotCard& TForm1::card(int tag) const {
    if (tag < 1 || tag > 36) throw std::out_of_range("card tag " + std::to_string(tag));
    return *cards_[static_cast<std::size_t>(tag)];
}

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
    set_.OpponentStrength = chosenStrong_ ? 1 : 0;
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

int TForm1::runDialog(QDialog& dialog) {
    return options_.RunDialog ? options_.RunDialog(dialog) : dialog.exec();
}

} // namespace durak

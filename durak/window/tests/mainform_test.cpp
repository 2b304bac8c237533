// The main window over the real generated libraries, on the offscreen platform with a clock
// that never waits: start-up, whole games played by clicks on the card controls and the round
// buttons, the language switch, the table backgrounds and the missing-library failures.

#include "aboutdlg.h"
#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "cardcode.h"
#include "colbtn.h"
#include "interdlg.h"
#include "langtexts.h"
#include "mainform.h"
#include "msgbox.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "orbtrack.h"
#include "passhash.h"
#include "pixels.h"
#include "reslib.h"
#include "reswriter.h"
#include "rubdlg.h"
#include "screenfit.h"
#include "selfplay.h"
#include "settings.h"
#include "signalend.h"
#include "sound.h"
#include "tabchemp.h"
#include "testapp.h"
#include "viewscale.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace durak {
namespace {

namespace fs = std::filesystem;

// The shared application object, there before the first test.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { test::EnsureApp(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// A folder holding copies of the chosen libraries, where the window looks for them.
class Folder {
public:
    explicit Folder(const std::vector<const char*>& libs) {
        path_ = fs::temp_directory_path() /
                ("durak_window_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const char* lib : libs) fs::copy_file(fs::path(DURAK_LIBS_DIR) / lib, path_ / lib);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Writes a library image the test built into a file.
void WriteImage(const fs::path& to, const std::vector<std::uint8_t>& image) {
    std::ofstream(to, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

#define ALL_LIBS "durlang.dll", "c36.dll", "coloda1.col", "dtop.dll", "dtop2.dll", "SND.DLL"

struct Harness {
    HeadlessAnimClock clock;
    ScopedAnimClock useClock{clock};
    platform::RecordingSoundPlayer sound;
    std::vector<std::string> messages;
    int championShows = 0;
    bool championsAnswer = true;
    std::mt19937 rng{7};
    // Answers the settings, looks and about dialogs; empty: cancel them.
    std::function<int(QDialog&)> dialog;
    std::unique_ptr<TForm1> form;

    explicit Harness(const fs::path& folder, bool soundDevice = true, bool realChampions = false) {
        TForm1::Options o;
        o.SettingsFolder = folder;
        o.ChampionsFolder = folder;
        o.DataFolders = {folder};
        o.Message = [this](const std::string& m) { messages.push_back(m); };
        if (!realChampions)
            o.Champions = [this](Game& g, int) {
                ++championShows;
                const char name[] = "Tester";
                g.CurChemp.NameLen = sizeof name - 1;
                std::memcpy(g.CurChemp.Name, name, sizeof name - 1);
                return championsAnswer;
            };
        o.CoverMenuAnswer = [](int, const std::vector<CoverMenuItem>& items) {
            return items.empty() ? -1 : items.front().Tag;
        };
        o.Sound = soundDevice ? &sound : nullptr;
        o.RunDialog = [this](QDialog& d) { return dialog ? dialog(d) : int(QDialog::Rejected); };
        o.Random = [this](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        form = std::make_unique<TForm1>(o);
        form->resize(800, 600);
        form->show();
    }
};

// How a test's window starts: the libraries copied into its folder, the settings file's text
// (empty: no file), further files the test writes there, the stand-ins the harness gives, and
// whether the window is activated as the program activates it once it shows.
struct WindowStart {
    std::vector<const char*> libs{ALL_LIBS};
    std::string ini{};
    std::function<void(const fs::path&)> prepare{};
    bool soundDevice = true;
    bool realChampions = false;
    bool activate = true;
};

// The set-up most tests share: the folder made as `WindowStart` says, then the harness and its
// window over it. The folder is a base so that it is there before the window reads it and
// outlives the window.
struct Window : Folder, Harness {
    explicit Window(const WindowStart& s = {})
        : Folder(s.libs), Harness(Prepared(*this, s), s.soundDevice, s.realChampions) {
        if (s.activate) form->FormActivate();
    }
    const fs::path& folder() const { return path(); }

private:
    static const fs::path& Prepared(const Folder& folder, const WindowStart& s) {
        if (!s.ini.empty()) std::ofstream(folder.path() / "durak.ini") << s.ini;
        if (s.prepare) s.prepare(folder.path());
        return folder.path();
    }
};

std::string lang(int id) {
    auto lib = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "durlang.dll");
    return lib ? lib->loadStringUtf8(static_cast<unsigned>(id)) : std::string();
}

// Where every card must lie after each action: hands face up and down along their lines,
// the talon counter right, the table cards in their slots.
void CheckTable(TForm1& f) {
    const Game& g = f.Game;
    const TableLayout L = f.Layout();
    for (const TKart& k : g.MyKarts) {
        EXPECT_EQ(f.CardTop(k.Tag), L.MyY);
        EXPECT_EQ(f.CardState(k.Tag), 1);
    }
    for (const TKart& k : g.HerKarts) {
        EXPECT_EQ(f.CardTop(k.Tag), L.HerY);
        if (g.Result() == 0) {
            EXPECT_EQ(f.CardState(k.Tag), 0);
        }
    }
    EXPECT_EQ(f.ColLed1->Number(), static_cast<int>(g.Coloda.size()));
    for (int col = 0; col < 6; ++col) {
        if (SlotUsed(g.MyRow, col)) {
            const int tag = g.MyRow[static_cast<std::size_t>(col)].Tag;
            EXPECT_EQ(f.CardLeft(tag), L.SlotPos[static_cast<std::size_t>(col + 1)].X);
            EXPECT_EQ(f.CardTop(tag), L.SlotPos[static_cast<std::size_t>(col + 1)].Y);
        }
        if (SlotUsed(g.HerRow, col)) {
            const int tag = g.HerRow[static_cast<std::size_t>(col)].Tag;
            EXPECT_EQ(f.CardLeft(tag), L.SlotPos[static_cast<std::size_t>(col + 7)].X);
        }
    }
}

// Plays one game by clicks: a legal card when there is one (half the time), else a shown
// round button. The result, or 0 when it stood still.
int PlayOn(Harness& h, std::mt19937& pick);

int PlayGame(Harness& h, std::mt19937& pick) {
    TForm1& f = *h.form;
    EXPECT_FALSE(f.Buttons[2]->isHidden());
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    EXPECT_TRUE(f.Game.Dealt());
    CheckTable(f);
    return PlayOn(h, pick);
}

// Plays the game under way to its end by clicks, as PlayGame does after the deal.
int PlayOn(Harness& h, std::mt19937& pick) {
    TForm1& f = *h.form;
    for (int step = 0; step < 400 && f.Game.Result() == 0; ++step) {
        std::vector<int> legal;
        for (const TKart& k : f.Game.MyKarts)
            if (ClickIsLegal(f.Game, k.Tag)) legal.push_back(k.Tag);
        std::vector<int> shown;
        for (int b : {1, 3, 4, 5})
            if (!f.Buttons[static_cast<std::size_t>(b)]->isHidden()) shown.push_back(b);
        if (!legal.empty() && (shown.empty() || pick() % 2 == 0)) {
            const int tag = legal[pick() % legal.size()];
            // Playable cards of the hand answer clicks and, with hot cards on, are marked.
            EXPECT_TRUE(f.HotMouse(tag));
            QTest::mouseClick(f.CardControl(tag), Qt::LeftButton);
        } else if (!shown.empty()) {
            QTest::mouseClick(f.Buttons[static_cast<std::size_t>(shown[pick() % shown.size()])],
                              Qt::LeftButton);
        } else {
            return 0;
        }
        CheckTable(f);
    }
    return f.Game.Result();
}

TEST(MainWindow, StartsWithADealtTableAndPlaysWholeGamesByClicks) {
    Window h({.ini = "[Settings]\nArul=11\nLanguage=7\n"});
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    EXPECT_EQ(h.championShows, 1);
    EXPECT_EQ(f.Label6->text(), "Tester");
    EXPECT_EQ(f.Layout().CardW, f.CardControl(1)->Width());
    EXPECT_GT(f.Layout().TableW, 0);
    EXPECT_EQ(f.LastSpeech(), RemarkId::NewMatch);
    EXPECT_FALSE(f.Label2->text().isEmpty());

    std::mt19937 pick(3);
    int wins = 0, losses = 0;
    for (int game = 0; game < 4; ++game) {
        const int result = PlayGame(h, pick);
        ASSERT_NE(result, 0) << "game " << game << " stood still";
        wins += result == -1;
        losses += result == 1;
        EXPECT_EQ(f.MyLed1->Number(), f.Game.MyScore);
        EXPECT_EQ(f.HerLed1->Number(), f.Game.HerScore);
        EXPECT_FALSE(f.Buttons[2]->isHidden());
        // The transfer variant from the settings is on for every deal.
        EXPECT_TRUE(f.Game.TransferOn);
    }
    EXPECT_EQ(f.Game.MyScore, wins);
    EXPECT_EQ(f.Game.HerScore, losses);
    EXPECT_EQ(h.championShows, 1 + 4);
    // Sound was on in the settings and the device exists: the table sounds were played.
    EXPECT_FALSE(h.sound.requests.empty());
    for (const auto& r : h.sound.requests) EXPECT_TRUE(r.found) << r.name;

    // A new match sweeps every card off the table and zeroes the score.
    f.N8Click();
    for (int tag = 1; tag <= 36; ++tag) EXPECT_EQ(f.CardLeft(tag), -100);
    EXPECT_EQ(f.MyLed1->Number(), 0);

    // Closing writes the settings; the unknown language was read as Russian.
    f.close();
    const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
    EXPECT_EQ(s.Language, 1);
    EXPECT_EQ(s.Arul, 11);
    std::ifstream in(h.folder() / "durak.ini");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Language=1"), std::string::npos);
}

TEST(MainWindow, ResizingMovesEverythingAtOnce) {
    Window h;
    TForm1& f = *h.form;
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    const int before = f.Layout().TableW;
    const long long sleeps = h.clock.sleeps;
    f.resize(1000, 700);
    EXPECT_GT(f.Layout().TableW, before);
    EXPECT_EQ(h.clock.sleeps, sleeps); // no animation
    CheckTable(f);
    const TablePoint trump{f.Layout().ColodaX - f.Layout().CardH / 3, 0};
    EXPECT_EQ(f.CardLeft(f.Game.Coloda[0].Tag), trump.X);
}

TEST(MainWindow, ClosingAndNewMatchAreRefusedWhileDealing) {
    Window h;
    TForm1& f = *h.form;
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    const int dealtLeft = f.CardLeft(f.Game.MyKarts[0].Tag);
    f.Game.Busy = true;
    f.N8Click();
    EXPECT_EQ(f.CardLeft(f.Game.MyKarts[0].Tag), dealtLeft);
    EXPECT_TRUE(f.Buttons[2]->isHidden());
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(fs::exists(h.folder() / "durak.ini"));
    f.Game.Busy = false;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(fs::exists(h.folder() / "durak.ini"));
}

// The player protected the settings file: it stays as it is, and the close says so. A close by
// the person shows the message; one that a signal asked for has nobody to answer a box, so the
// failed write is said on standard error only and the window closes at once.
TEST(MainWindow, SettingsThatCannotBeWrittenAreReportedAndTheFileKept) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "closed by SIGTERM" : "closed by the person");
        const std::string kept = "[Settings]\nASpeed=50\n";
        const fs::perms readOnly =
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        Window h({.ini = kept, .prepare = [&](const fs::path& folder) {
                      fs::permissions(folder / "durak.ini", readOnly);
                  }});
        const fs::path ini = h.folder() / "durak.ini";
        TForm1& f = *h.form;
        h.messages.clear();
        SignalEnd end(
            &f, [&f] { return f.Game.Busy || f.Animating(); }, [&f] { f.CloseWithoutAsking(); });
        ASSERT_TRUE(end.Installed());
        testing::internal::CaptureStderr();
        if (bySignal) {
            std::raise(SIGTERM);
            for (int i = 0; i < 200 && f.isVisible(); ++i) QTest::qWait(5);
        } else {
            EXPECT_TRUE(f.close());
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.SettingsLost());
        EXPECT_NE(err.find("durak: the settings were not written: "), std::string::npos) << err;
        EXPECT_NE(err.find("durak.ini"), std::string::npos) << err;
        if (bySignal) {
            EXPECT_TRUE(h.messages.empty()) << h.messages.front();
        } else {
            ASSERT_EQ(h.messages.size(), 1u);
            EXPECT_NE(h.messages[0].find("durak.ini"), std::string::npos) << h.messages[0];
        }
        std::ifstream in(ini);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, readOnly);
    }
}

TEST(MainWindow, AMaximizedWindowKeepsTheStoredNormalBounds) {
    Window h({.ini = "[Position]\nLeft=11\nTop=12\nWidth=700\nHeight=500\nState=2\n"});
    TForm1& f = *h.form;
    EXPECT_TRUE(f.isMaximized());
    f.close();
    const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
    EXPECT_EQ(s.State, 2);
    EXPECT_EQ(s.Left, 11);
    EXPECT_EQ(s.Top, 12);
    EXPECT_EQ(s.Width, 700);
    EXPECT_EQ(s.Height, 500);
}

TEST(MainWindow, LanguageSwitchChangesEveryTextAndKeepsTheName) {
    Window h;
    TForm1& f = *h.form;
    ASSERT_FALSE(lang(2).empty());
    EXPECT_EQ(f.Action("N8")->text().toStdString(), lang(2));
    EXPECT_EQ(f.windowTitle().toStdString(), lang(25));
    EXPECT_EQ(f.Buttons[2]->text().toStdString(), lang(66));

    ASSERT_TRUE(f.MenuClick("L2"));
    EXPECT_TRUE(f.Action("L2")->isChecked());
    EXPECT_FALSE(f.Action("L1")->isChecked());
    struct Check {
        const char* action;
        int id;
    };
    for (const Check& c : {Check{"N8", 302}, Check{"N7", 303}, Check{"N2", 304}, Check{"F9", 318},
                           Check{"PF9", 318}, Check{"N5", 323}, Check{"Exit1", 324}}) {
        EXPECT_EQ(f.Action(c.action)->text().toStdString(), lang(c.id)) << c.action;
        EXPECT_FALSE(lang(c.id).empty()) << c.id;
    }
    EXPECT_EQ(f.windowTitle().toStdString(), lang(325));
    EXPECT_EQ(f.Buttons[1]->text().toStdString(), lang(368));
    EXPECT_EQ(f.Label7->text().toStdString(), lang(372));
    EXPECT_EQ(f.Label6->text(), "Tester");
    EXPECT_EQ(f.ChempForm()->Texts().Caption.toStdString(), lang(329));
    EXPECT_EQ(f.ChempForm()->Texts().HeadName.toStdString(), lang(395).substr(0, 10));
    EXPECT_EQ(f.ShortText(75), lang(375).substr(0, 10));
    // The remark on show is shown again in English.
    bool english = false;
    for (int v = 0; v < 5; ++v)
        english = english || f.Label2->text().toStdString() == lang(300 + 102 + 5 * 13 + v);
    EXPECT_TRUE(english) << f.Label2->text().toStdString();

    ASSERT_TRUE(f.MenuClick("L1"));
    EXPECT_EQ(f.Action("N8")->text().toStdString(), lang(2));
    f.close();
    EXPECT_EQ(ReadSettings(TIniFile(h.folder() / "durak.ini")).Language, 1);
}

// A library picture as the window shows it on a card: NAME with its NAME_2X and NAME_4X
// versions, drawn for the window's view scale and screen.
QImage AsDrawn(TForm1& f, const platform::ResLib& lib, const std::string& name) {
    auto load = [&](const std::string& n) {
        const auto bmp = lib.loadBitmap(n, platform::kCardPictureCap);
        return bmp ? ToQImage(*bmp) : QImage();
    };
    const PictureSet set(load(name), {{2, load(name + "_2X")}, {4, load(name + "_4X")}});
    EXPECT_FALSE(set.isNull()) << name;
    return ForView(set, f.View().S, f.devicePixelRatioF()).convertToFormat(QImage::Format_RGB32);
}

QImage Rgb32(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32);
}

TEST(MainWindow, EnglishShowsTheDefaultDeckWithLatinLetters) {
    // The default deck's court cards and aces have twins NAME_EN with Latin letters: the
    // English interface shows them, at start and when switched to, and Russian the plain
    // ones. Number cards read alike in both languages. Either face comes with its larger
    // versions (NAME_2X, NAME_4X, NAME_EN_2X, NAME_EN_4X), which the library holds too.
    Window h({.ini = "[Settings]\nLanguage=2\n"});
    TForm1& f = *h.form;
    const auto lib = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "c36.dll");
    ASSERT_TRUE(lib);
    auto expectFaces = [&](const char* suffix) {
        SCOPED_TRACE(suffix);
        // Jack of spades, queen of clubs, king of diamonds, the aces of hearts and spades, and
        // two number cards.
        for (const int code : {37, 42, 47, 52, 49, 19, 34}) {
            const THotCard& c = *f.CardControl(code - 16);
            if (c.Turned()) continue; // the trump lies turned
            const std::string want = CardResName(code) + (code >= 37 ? suffix : "");
            EXPECT_EQ(LogicalSize(c.Face()), QSize(59, 80)) << want;
            EXPECT_EQ(Rgb32(c.Face()), AsDrawn(f, *lib, want)) << want;
        }
    };
    expectFaces("_EN");
    ASSERT_TRUE(f.MenuClick("L1"));
    expectFaces("");
    ASSERT_TRUE(f.MenuClick("L2"));
    expectFaces("_EN");
}

TEST(MainWindow, ATextMissingFromTheLanguageLibraryLeavesItsCaptionEmpty) {
    Window h({.libs = {"c36.dll", "dtop.dll"}, .prepare = [](const fs::path& folder) {
                  // The real texts, less the Russian caption of the new-match item.
                  auto real = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "durlang.dll");
                  ASSERT_TRUE(real);
                  respack::ResWriter w;
                  for (unsigned id = 1; id <= 506; ++id)
                      if (id != 2) w.addString(id, real->loadString(id, 4096));
                  WriteImage(folder / "durlang.dll", w.build());
              }});
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    EXPECT_TRUE(f.Action("N8")->text().isEmpty());
    EXPECT_EQ(f.Action("N7")->text().toStdString(), lang(3));
    f.MenuClick("L2");
    EXPECT_EQ(f.Action("N8")->text().toStdString(), lang(302));
}

TEST(MainWindow, ALongPlayerNameIsShortenedWithTheFullNameInATooltip) {
    Window h;
    TForm1& f = *h.form;
    EXPECT_EQ(f.Label6->text(), "Tester");
    EXPECT_TRUE(f.Label6->toolTip().isEmpty());
    const int normal = f.Label6->font().pixelSize();

    const char name[] = "Wwwwwwwwwwwwwwwwwwwwwwwww"; // 25 wide letters
    f.Game.CurChemp.NameLen = sizeof name - 1;
    std::memcpy(f.Game.CurChemp.Name, name, sizeof name - 1);
    for (const char* language : {"L1", "L2"}) {
        f.MenuClick(language); // the texts are loaded again and the caption takes the name
        EXPECT_EQ(f.PlayerCaption(), QString(name));
        EXPECT_NE(f.Label6->text(), QString(name));
        EXPECT_TRUE(f.Label6->text().endsWith(QChar(0x2026))) << f.Label6->text().toStdString();
        EXPECT_TRUE(QString(name).startsWith(f.Label6->text().chopped(1)));
        EXPECT_EQ(f.Label6->toolTip(), QString(name));
        // Readable: the caption keeps its size and fits the bar with 2 pixels to spare.
        EXPECT_EQ(f.Label6->font().pixelSize(), normal);
        EXPECT_GT(f.Label6->x(), 2);
        EXPECT_LE(f.Label6->x() + f.Label6->width(), f.Panel2->width() - 2);
    }
    // Fitted to a larger window, bar and caption grow together and still fit.
    f.resize(1400, 1000);
    EXPECT_EQ(f.Label6->font().pixelSize(), f.View().Px(13));
    EXPECT_LE(f.Label6->x() + f.Label6->width(), f.Panel2->width() - 2);
    EXPECT_EQ(f.Label6->toolTip(), QString(name));
}

// Each card widget lies at its logical bounds times the view scale.
void CheckScaled(TForm1& f) {
    const ViewScale& v = f.View();
    for (int tag = 1; tag <= 36; ++tag) {
        const THotCard* c = f.CardControl(tag);
        ASSERT_EQ(c->geometry(), v.Rect(c->Left(), c->Top(), c->Width(), c->Height())) << tag;
    }
    EXPECT_EQ(f.Panel1->height(), v.Px(45));
    EXPECT_EQ(f.Panel2->width(), v.Px(62));
    EXPECT_EQ(f.Buttons[2]->geometry(), v.Rect(40, 7, 92, 31));
    EXPECT_EQ(f.Label2->geometry(), v.Rect(241, 13, 343, 24));
    EXPECT_EQ(f.Layout().TableW, v.Logical(f.Panel3->width()));
    EXPECT_EQ(f.Layout().TableH, v.Logical(f.Panel3->height()));
}

TEST(MainWindow, FittingTheWindowScalesEverythingAndActualSizeKeepsIt) {
    Folder folder({ALL_LIBS});
    {
        Harness h(folder.path());
        TForm1& f = *h.form;
        f.FormActivate();
        ASSERT_TRUE(f.FitWindow()); // the default
        EXPECT_TRUE(f.Action("FitWindow")->isChecked());
        QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
        f.resize(630, 450); // the design size: scale 1
        EXPECT_DOUBLE_EQ(f.View().S, 1.0);
        CheckScaled(f);
        f.resize(1400, 1000);
        const double big = f.View().S;
        EXPECT_DOUBLE_EQ(big, FitScale(f.centralWidget()->size(), QSize(630, 420)));
        EXPECT_GT(big, 2.0);
        CheckScaled(f);
        CheckTable(f); // the layout of the units holds at any scale
        EXPECT_EQ(f.Layout().CardW, 59);
        EXPECT_NEAR(f.CardControl(f.Game.MyKarts[0].Tag)->width(), 59 * big, 1.0);

        // Actual size: the table just gets more room.
        f.MenuClick("FitWindow");
        EXPECT_FALSE(f.FitWindow());
        EXPECT_DOUBLE_EQ(f.View().S, 1.0);
        CheckScaled(f);
        CheckTable(f);
        EXPECT_EQ(f.CardControl(f.Game.MyKarts[0].Tag)->width(), 59);
        f.close();
    }
    EXPECT_FALSE(ReadSettings(TIniFile(folder.path() / "durak.ini")).FitWindow);
    Harness again(folder.path());
    again.form->FormActivate();
    EXPECT_FALSE(again.form->FitWindow());
    EXPECT_FALSE(again.form->Action("FitWindow")->isChecked());
}

// A copy of the real card library in which some names have larger versions, each of one
// colour, so that a card on the table tells which version it was drawn from:
//   BK1  the real back at 2x and 4x;
//   6S   2x green, 4x blue;
//   6C   a "2x" at three times the size (to be left alone), 4x blue;
//   6D and every other face: the plain picture only, as a library made with the plain names.
const QColor kGreen2x(0, 160, 0), kBlue4x(0, 0, 160);
void WriteCardLibraryWithLargerPictures(const fs::path& to) {
    auto real = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "c36.dll");
    ASSERT_TRUE(real);
    auto dib = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
        return std::vector<std::uint8_t>(bytes.begin() + 14, bytes.end()); // no file header
    };
    auto solid = [](QSize size, QColor colour) {
        QImage img(size, QImage::Format_RGB888);
        img.fill(colour);
        return img;
    };
    respack::ResWriter w;
    std::vector<std::string> names = {"BK1", "BK2", "BK3", "BK4", "BK5"};
    for (int code = 17; code <= 52; ++code) names.push_back(CardResName(code));
    for (const std::string& name : names) {
        const auto bmp = real->loadBitmap(name);
        ASSERT_TRUE(bmp) << name;
        const QImage image = ToQImage(*bmp);
        const QSize size = image.size();
        w.addBitmap(name, dib(image));
        if (name == "BK1") {
            w.addBitmap("BK1_2X", dib(image.scaled(size * 2)));
            w.addBitmap("BK1_4X", dib(image.scaled(size * 4)));
        }
        if (name == "6S") w.addBitmap("6S_2X", dib(solid(size * 2, kGreen2x)));
        if (name == "6C") w.addBitmap("6C_2X", dib(solid(size * 3, kGreen2x)));
        if (name == "6S" || name == "6C") w.addBitmap(name + "_4X", dib(solid(size * 4, kBlue4x)));
    }
    WriteImage(to, w.build());
}

TEST(MainWindow, CardsAreDrawnFromTheSmallestPictureThatCoversTheirSizeOnTheScreen) {
    Window h({.libs = {"durlang.dll", "dtop.dll"},
              .ini = "[Settings]\nLanguage=2\n",
              .prepare = [](const fs::path& folder) {
                  WriteCardLibraryWithLargerPictures(folder / "c36.dll");
              }});
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    const auto real = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "c36.dll");
    ASSERT_TRUE(real);
    auto plain = [&](const std::string& name) { return ToQImage(*real->loadBitmap(name)); };
    // Which picture a face at the window's scale shows: "plain" is the library's plain picture
    // (resampled to the size), else the colour of the version it came from.
    struct Case {
        QSize window;
        double minS, maxS; // the view scale the window gives
        QColor six[3];     // 6S, 6C, 6D; invalid: the plain picture
    } const cases[] = {
        {{630, 450}, 1.0, 1.0, {QColor(), QColor(), QColor()}},
        {{945, 675}, 1.3, 2.0, {kGreen2x, kBlue4x, QColor()}},
        {{1400, 1000}, 2.01, 4.0, {kBlue4x, kBlue4x, QColor()}},
        {{2700, 1860}, 4.01, 5.0, {kBlue4x, kBlue4x, QColor()}}, // beyond 4x: 4x enlarged
    };
    // The library has no English twins: it serves the English interface with the same faces
    // as the Russian one.
    for (const char* language : {"L2", "L1"}) {
        ASSERT_TRUE(f.MenuClick(language));
        for (const Case& c : cases) {
            f.resize(c.window);
            const double s = f.View().S;
            SCOPED_TRACE(testing::Message() << language << " at scale " << s);
            ASSERT_GE(s, c.minS);
            ASSERT_LE(s, c.maxS);
            // The layout keeps the normal card size whichever picture is drawn.
            EXPECT_EQ(f.Layout().CardW, 59);
            EXPECT_EQ(f.Layout().CardH, 80);
            const double ratio = f.devicePixelRatioF();
            const QSize device(static_cast<int>(std::lround(59 * s * ratio)),
                               static_cast<int>(std::lround(80 * s * ratio)));
            const char* names[3] = {"6S", "6C", "6D"};
            for (int i = 0; i < 3; ++i) {
                const THotCard& card = *f.CardControl(i + 1); // tags 1..3: 6S, 6C, 6D
                SCOPED_TRACE(names[i]);
                if (card.Turned()) continue;
                const QImage& face = card.Face();
                EXPECT_EQ(face.size(), device);
                EXPECT_EQ(LogicalSize(face), QSize(59, 80));
                if (c.six[i].isValid()) {
                    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), c.six[i]);
                } else {
                    EXPECT_EQ(Rgb32(face),
                              Rgb32(plain(names[i]).scaled(device, Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation)));
                }
            }
            // The back comes from its 4x picture beyond twice the size.
            EXPECT_EQ(f.CardControl(4)->Back().size(), device);
        }
    }
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    CheckTable(f);
    CheckScaled(f);
}

// Sends a key to the window as a person would press it.
void Press(TForm1& f, Qt::Key key) {
    QTest::keyClick(&f, key);
}

TEST(MainWindow, EveryMoveCanBeMadeWithTheKeyboard) {
    Window h({.ini = "[Settings]\nArul=6\n"}); // no hot cards
    TForm1& f = *h.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(f.Buttons[1]->toolTip().contains("Backspace"));
    for (int b : {2, 3, 4, 5})
        EXPECT_FALSE(f.Buttons[static_cast<std::size_t>(b)]->toolTip().isEmpty());

    std::mt19937 pick(5);
    for (int game = 0; game < 3; ++game) {
        ASSERT_FALSE(f.Buttons[2]->isHidden());
        Press(f, Qt::Key_Space); // deal
        ASSERT_TRUE(f.Game.Dealt());
        int steps = 0;
        for (; steps < 400 && f.Game.Result() == 0; ++steps) {
            // The focus is on a playable card exactly when there is one, and after a mark it
            // starts on the leftmost.
            std::vector<int> playable = f.Game.PlayableTags();
            std::sort(playable.begin(), playable.end(),
                      [&](int a, int b) { return f.CardLeft(a) < f.CardLeft(b); });
            if (playable.empty()) {
                EXPECT_EQ(f.FocusTag(), 0);
            } else {
                ASSERT_NE(std::find(playable.begin(), playable.end(), f.FocusTag()),
                          playable.end());
                EXPECT_TRUE(f.CardControl(f.FocusTag())->KeyFocus());
                // Its ring lies around it on the table, nothing over its face.
                const QWidget* ring = f.CardControl(f.FocusTag())->KeyFocusRing();
                ASSERT_NE(ring, nullptr);
                EXPECT_TRUE(ring->geometry().contains(f.CardControl(f.FocusTag())->geometry()));
            }
            const bool takeShown = !f.Buttons[1]->isHidden();
            bool otherShown = false;
            for (int b : {2, 3, 4, 5})
                otherShown |= !f.Buttons[static_cast<std::size_t>(b)]->isHidden();
            if (!playable.empty() && (!(takeShown || otherShown) || pick() % 3 != 0)) {
                // Walk to a card: Home, then Right a few times, checking each step.
                Press(f, Qt::Key_Home);
                ASSERT_EQ(f.FocusTag(), playable.front());
                const std::size_t k = pick() % playable.size();
                for (std::size_t i = 0; i < k; ++i) Press(f, Qt::Key_Right);
                ASSERT_EQ(f.FocusTag(), playable[k]);
                if (k > 0) {
                    Press(f, Qt::Key_Left);
                    Press(f, Qt::Key_Right);
                }
                if (pick() % 4 == 0) {
                    Press(f, Qt::Key_End);
                    ASSERT_EQ(f.FocusTag(), playable.back());
                    Press(f, Qt::Key_Right); // stays at the end
                    ASSERT_EQ(f.FocusTag(), playable.back());
                }
                const int tag = f.FocusTag();
                const bool legal = ClickIsLegal(f.Game, tag);
                Press(f, pick() % 2 ? Qt::Key_Return : Qt::Key_Enter);
                // Enter does what a click does: a legal card leaves the hand.
                const bool inHand = std::any_of(f.Game.MyKarts.begin(), f.Game.MyKarts.end(),
                                                [tag](const TKart& k) { return k.Tag == tag; });
                EXPECT_EQ(inHand, !legal) << "tag " << tag;
            } else if (takeShown) {
                Press(f, Qt::Key_Backspace);
            } else if (otherShown) {
                Press(f, Qt::Key_Space);
            } else {
                FAIL() << "nothing to do in game " << game;
            }
            CheckTable(f);
        }
        ASSERT_NE(f.Game.Result(), 0) << "game " << game << " stood still";
    }
}

// A new match (F2) in the middle of a game ends that game in the rules: after it, a resize
// and the champions table, no card of the old game lies on the table or answers a click or
// a key, and the next deal is a whole new game.
TEST(MainWindow, ANewMatchEndsTheRunningGame) {
    struct Case {
        const char* name;
        std::function<bool(const TForm1&)> reached;
    };
    const Case cases[] = {
        {"after the deal", [](const TForm1& f) { return f.Game.DeskKarts.empty(); }},
        {"mid-attack",
         [](const TForm1& f) {
             return !f.Game.DeskKarts.empty() && f.Buttons[3]->isHidden() &&
                    f.Buttons[1]->isHidden();
         }},
        {"mid-take (the computer takes)",
         [](const TForm1& f) { return !f.Buttons[3]->isHidden(); }},
        {"mid-take (the player may take)",
         [](const TForm1& f) { return !f.Buttons[1]->isHidden() && !f.Game.DeskKarts.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window h({.ini = "[Settings]\nArul=3\n"});
        TForm1& f = *h.form;
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

        // Random play until the game stands where the case wants it.
        std::mt19937 pick(11);
        bool reached = false;
        for (int step = 0; step < 3000 && !reached; ++step) {
            if (!f.Buttons[2]->isHidden()) {
                QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
                continue;
            }
            if (f.Game.Result() == 0 && c.reached(f)) {
                reached = true;
                break;
            }
            std::vector<int> legal;
            for (const TKart& k : f.Game.MyKarts)
                if (ClickIsLegal(f.Game, k.Tag)) legal.push_back(k.Tag);
            std::vector<int> shown;
            for (int b : {1, 3, 4, 5})
                if (!f.Buttons[static_cast<std::size_t>(b)]->isHidden()) shown.push_back(b);
            if (!legal.empty() && (shown.empty() || pick() % 2 == 0))
                QTest::mouseClick(f.CardControl(legal[pick() % legal.size()]), Qt::LeftButton);
            else if (!shown.empty())
                QTest::mouseClick(f.Buttons[static_cast<std::size_t>(shown[pick() % shown.size()])],
                                  Qt::LeftButton);
        }
        ASSERT_TRUE(reached);
        const bool hadTable = !f.Game.DeskKarts.empty();

        Press(f, Qt::Key_F2);
        auto checkNothingOfTheOldGame = [&](const char* after) {
            SCOPED_TRACE(after);
            const Game& g = f.Game;
            for (const TKarts* list : {&g.MyKarts, &g.HerKarts, &g.Coloda, &g.DeskKarts,
                                       &g.BitoKarts, &g.UnseenKarts, &g.KnownKarts})
                EXPECT_TRUE(list->empty());
            for (int col = 0; col < 6; ++col) {
                EXPECT_FALSE(SlotUsed(g.MyRow, col));
                EXPECT_FALSE(SlotUsed(g.HerRow, col));
            }
            EXPECT_EQ(g.Phase, PhaseId::Wait);
            EXPECT_EQ(g.HerNext, HerMove::None);
            EXPECT_FALSE(g.Dealt());
            EXPECT_TRUE(f.Image2->isHidden()) << "the old trump";
            EXPECT_EQ(f.ColLed1->Number(), 0);
            EXPECT_EQ(f.FocusTag(), 0);
            const QRect table = f.Panel3->rect();
            for (int tag = 1; tag <= 36; ++tag) {
                const THotCard* card = f.CardControl(tag);
                EXPECT_FALSE(card->geometry().intersects(table)) << "card " << tag;
                EXPECT_FALSE(card->OnClick) << "card " << tag;
                EXPECT_FALSE(card->HotMouse()) << "card " << tag;
            }
            for (int b : {1, 3, 4, 5})
                EXPECT_TRUE(f.Buttons[static_cast<std::size_t>(b)]->isHidden()) << b;
            EXPECT_FALSE(f.Buttons[2]->isHidden());
        };
        checkNothingOfTheOldGame("F2");
        f.resize(f.width() + 123, f.height() + 45);
        QCoreApplication::processEvents();
        checkNothingOfTheOldGame("a resize");
        f.N7Click();
        checkNothingOfTheOldGame("the champions table");
        // The keys of a game find nothing to play or press but the deal.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Return, Qt::Key_Backspace}) Press(f, key);
        checkNothingOfTheOldGame("the game's keys");
        EXPECT_TRUE(hadTable || c.name == cases[0].name);

        Press(f, Qt::Key_Space); // the next deal
        ASSERT_TRUE(f.Game.Dealt());
        EXPECT_EQ(f.Game.Coloda.size() + f.Game.MyKarts.size() + f.Game.HerKarts.size() +
                      f.Game.DeskKarts.size(),
                  36u);
        EXPECT_TRUE(f.Game.BitoKarts.empty());
        EXPECT_EQ(f.Game.MyKarts.size(), 6u);
        EXPECT_TRUE(f.Buttons[2]->isHidden());
        EXPECT_FALSE(f.Buttons[1]->isHidden() && f.Game.Phase != PhaseId::Lead)
            << "one way on is shown";
        CheckTable(f);
    }
}

TEST(MainWindow, BackgroundsFromBothMenus) {
    Window h;
    TForm1& f = *h.form;
    f.PopupMenu1()->findChild<QAction*>("PF9")->trigger();
    EXPECT_TRUE(f.Action("F9")->isChecked());
    EXPECT_EQ(f.Panel3->FillMode(), 3);
    ASSERT_TRUE(f.MenuClick("F3"));
    EXPECT_EQ(f.Panel3->FillMode(), 2);
    EXPECT_FALSE(f.Action("F3")->icon().isNull());
    EXPECT_TRUE(h.messages.empty());
    f.close();
    EXPECT_EQ(ReadSettings(TIniFile(h.folder() / "durak.ini")).DeskTop, 3);
}

TEST(MainWindow, MissingDeskLibraryFallsBackToThePlainColour) {
    Window h({.libs = {"durlang.dll", "c36.dll"}, .ini = "[Settings]\nDeskTop=2\n"});
    TForm1& f = *h.form;
    EXPECT_FALSE(f.Closing());
    EXPECT_EQ(f.Panel3->FillMode(), 0);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.front().find("dtop.dll"), std::string::npos);
}

TEST(MainWindow, MissingLibrariesCloseTheWindowWithAMessage) {
    struct Case {
        std::vector<const char*> libs;
        const char* named;
    };
    const Case cases[] = {
        {{"c36.dll", "dtop.dll"}, "durlang.dll"},
        {{"durlang.dll", "dtop.dll"}, "c36.dll"},
    };
    for (const Case& c : cases) {
        Window h({.libs = c.libs});
        TForm1& f = *h.form;
        EXPECT_TRUE(f.Closing()) << c.named;
        EXPECT_FALSE(f.isVisible()) << c.named;
        EXPECT_NE(f.FailureText().find(c.named), std::string::npos) << f.FailureText();
        ASSERT_EQ(h.messages.size(), 1u) << c.named;
        EXPECT_NE(h.messages[0].find(c.named), std::string::npos) << h.messages[0];
        EXPECT_EQ(h.championShows, 0) << c.named;
    }
}

TEST(MainWindow, ALanguageLibraryWithoutTextsIsADamagedOne) {
    Window h({.libs = {"c36.dll", "dtop.dll"}, .prepare = [](const fs::path& folder) {
                  // A library that opens, with a text outside the game's ids only.
                  respack::ResWriter w;
                  w.addString(900, u"stray");
                  WriteImage(folder / "durlang.dll", w.build());
              }});
    TForm1& f = *h.form;
    EXPECT_TRUE(f.Closing());
    EXPECT_NE(f.FailureText().find("durlang.dll"), std::string::npos) << f.FailureText();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].find("durlang.dll"), std::string::npos) << h.messages[0];
    EXPECT_EQ(h.championShows, 0);
}

// Writes a language library holding the real texts of the given ids only.
void WriteLangLibrary(const fs::path& path, unsigned first, unsigned last) {
    auto real = platform::ResLib::open(fs::path(DURAK_LIBS_DIR) / "durlang.dll");
    ASSERT_TRUE(real);
    respack::ResWriter w;
    for (unsigned id = first; id <= last; ++id) w.addString(id, real->loadString(id, 4096));
    WriteImage(path, w.build());
}

// A library that holds the texts of one language only: switching to the other leaves the
// captions empty and the game goes on; a language it cannot show is never written as the
// one to start with, and a stored one it cannot show starts in the other.
TEST(MainWindow, ALanguageTheLibraryLacksLeavesCaptionsEmptyAndIsNeverStoredToStartWith) {
    struct Case {
        const char* name;
        unsigned first, last; // the ids the library holds
        int stored;           // the language in durak.ini
        int startsIn;         // the language shown at start
    };
    const Case cases[] = {
        {"Russian only, Russian stored", 1, 206, 1, 1},
        {"Russian only, English stored", 1, 206, 2, 1},
        {"English only, Russian stored", 301, 506, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window h({.libs = {"c36.dll", "dtop.dll"},
                  .ini = "[Settings]\nLanguage=" + std::to_string(c.stored) + "\n",
                  .prepare = [&c](const fs::path& folder) {
                      WriteLangLibrary(folder / "durlang.dll", c.first, c.last);
                  }});
        TForm1& f = *h.form;
        ASSERT_FALSE(f.Closing()) << f.FailureText();
        const int base = c.startsIn == 2 ? 300 : 0;
        EXPECT_TRUE(f.Action(QString("L%1").arg(c.startsIn))->isChecked());
        EXPECT_EQ(f.Action("N8")->text().toStdString(), lang(base + 2));
        EXPECT_EQ(f.Buttons[2]->text().toStdString(), lang(base + 66));

        // Switched to the language the library lacks: empty captions, the way back still
        // named, and the game goes on.
        const int missing = c.startsIn == 2 ? 1 : 2;
        f.MenuClick(QString("L%1").arg(missing));
        ASSERT_FALSE(f.Closing()) << f.FailureText();
        EXPECT_TRUE(h.messages.empty());
        EXPECT_TRUE(f.Action("N8")->text().isEmpty());
        EXPECT_TRUE(f.Buttons[2]->text().isEmpty());
        EXPECT_EQ(f.Action("L1")->text(), "Russian");
        EXPECT_EQ(f.Action("L2")->text(), "English");
        QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
        ASSERT_TRUE(f.Game.Dealt());
        EXPECT_EQ(f.Game.MyKarts.size(), 6u);
        CheckTable(f);

        // Closed in it: the language written is the one the library shows.
        EXPECT_TRUE(f.close());
        const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
        EXPECT_EQ(s.Language, c.startsIn);

        // And the next start begins in it.
        Harness again(h.folder());
        again.form->FormActivate();
        ASSERT_FALSE(again.form->Closing()) << again.form->FailureText();
        EXPECT_EQ(again.form->Action("N8")->text().toStdString(), lang(base + 2));
    }
}

// What a tooltip shows, decided as Qt decides it.
QString ShownToolTip(const QString& tip) {
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    return shown.toPlainText();
}

// Every label with a text under `root` shows it as plain text.
void ExpectPlainLabels(const QWidget& root) {
    for (const QLabel* l : root.findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        EXPECT_EQ(l->textFormat(), Qt::PlainText)
            << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_FALSE(l->openExternalLinks()) << l->objectName().toStdString();
    }
}

TEST(MainWindow, MarkupInTheLanguageLibraryIsShownAsPlainTextAndOpensNothing) {
    // Every text of the first language is markup: a link to a local file where the room
    // allows it, bold otherwise.
    auto hostile = [](int id) {
        return LangTextLimit(id) >= 40
                   ? "<a href='file:///etc/shadow'>" + std::to_string(id) + "</a>"
                   : "<b>" + std::to_string(id) + "</b>";
    };
    Window h({.libs = {"c36.dll", "coloda1.col", "dtop.dll", "dtop2.dll", "SND.DLL"},
              .prepare = [&hostile](const fs::path& folder) {
                  respack::ResWriter w;
                  for (int id = 1; id <= LangTextCount; ++id) {
                      const std::string text = id == 47 ? "file:///etc/shadow" : hostile(id);
                      w.addString(static_cast<unsigned>(id),
                                  std::u16string(text.begin(), text.end()));
                  }
                  WriteImage(folder / "durlang.dll", w.build());
              }});
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    ExpectPlainLabels(f);

    int shows = 0;
    h.dialog = [&](QDialog& d) {
        ++shows;
        d.show();
        ExpectPlainLabels(d);
        if (auto* b = dynamic_cast<TOKDlg*>(&d)) {
            EXPECT_EQ(b->Label1->text().toStdString(), hostile(43));
            EXPECT_EQ(ShownToolTip(b->OrbLabel1->toolTip()).toStdString(), "file:///etc/shadow");
            EXPECT_EQ(ShownToolTip(b->OrbLabel2->toolTip()).toStdString(), hostile(48));
            // The two links open only through the check, which refuses both addresses.
            EXPECT_FALSE(b->Open(b->OrbLabel1->Addres()));
            EXPECT_FALSE(b->Open(b->OrbLabel2->Addres()));
        }
        if (auto* i = dynamic_cast<TInterDlg*>(&d)) {
            EXPECT_EQ(ShownToolTip(i->GRB->toolTip()).toStdString(), hostile(35));
        }
        d.hide();
        return int(QDialog::Rejected);
    };
    f.MenuClick("N5");
    f.MenuClick("Inter");
    EXPECT_EQ(shows, 2);
}

TEST(MainWindow, CancellingTheChampionsTableAtStartEndsWithoutFailure) {
    Window h({.activate = false});
    h.championsAnswer = false;
    h.form->FormActivate();
    EXPECT_TRUE(h.form->Closing());
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_TRUE(h.form->FailureText().empty());
}

// The game settings dialog: what the window puts in, what it takes after OK, and nothing
// after Cancel.
// Settings beyond what the dialogs offer are kept as they are: the game runs with them, the
// settings dialog shows a sort of 5 as "by rank", and closing writes every one back.
TEST(MainWindow, SettingsBeyondTheDialogsAreKeptAndWrittenBack) {
    Window h({.ini = "[Settings]\nVidSort=5\nDeskTop=12\nArul=32779\nASpeed=7\n"});
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    ASSERT_TRUE(f.Game.Dealt());
    EXPECT_TRUE(f.Game.TransferOn) << "bit 1 of 32779";
    int sortShown = -1;
    h.dialog = [&](QDialog& d) {
        auto& r = dynamic_cast<TRubDlg&>(d);
        r.show();
        sortShown = r.SG->ItemIndex();
        r.hide();
        return int(QDialog::Rejected);
    };
    f.MenuClick("N3");
    EXPECT_EQ(sortShown, 2);
    f.close();
    const TIniFile ini(h.folder() / "durak.ini");
    EXPECT_EQ(ini.ReadString("Settings", "VidSort", ""), "5");
    EXPECT_EQ(ini.ReadString("Settings", "DeskTop", ""), "12");
    EXPECT_EQ(ini.ReadString("Settings", "Arul", ""), "32779");
    EXPECT_EQ(ini.ReadString("Settings", "ASpeed", ""), "7");
}

TEST(MainWindow, SettingsDialogIsFilledAndReadBack) {
    Window h({.ini = "[Settings]\nArul=9\nASpeed=30\nVidSort=1\n"});
    TForm1& f = *h.form;
    ASSERT_TRUE(f.Action("N3")->isEnabled());
    ASSERT_TRUE(f.Action("Inter")->isEnabled());
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    ASSERT_TRUE(f.Game.Dealt());

    // What goes in; a cancelled dialog changes nothing.
    int shows = 0;
    h.dialog = [&](QDialog& d) {
        auto& r = dynamic_cast<TRubDlg&>(d);
        ++shows;
        r.show();
        EXPECT_TRUE(r.CheckBox1->isChecked());
        EXPECT_FALSE(r.CheckBox2->isChecked());
        EXPECT_TRUE(r.CheckBox3->isChecked());
        EXPECT_TRUE(r.CheckBox3->isEnabled());
        EXPECT_EQ(r.DP->ItemIndex(), 0);
        EXPECT_EQ(r.SG->ItemIndex(), 1);
        EXPECT_EQ(r.TrackBar1->Position(), 30);
        EXPECT_EQ(r.ColBtn1->BtnColor(), 65535);
        r.TrackBar1->SetPosition(90);
        r.CheckBox1->setChecked(false);
        r.hide();
        return int(QDialog::Rejected);
    };
    f.MenuClick("N3");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(f.Game.ASpeed, 30);
    EXPECT_EQ(f.Game.Arul, 9);
    EXPECT_TRUE(h.messages.empty());

    // After OK: hot cards off (no card stays tinted), faster, sorted by rank, the transfer
    // variant (which waits for the next deal, as the message says), a new hot colour.
    h.dialog = [&](QDialog& d) {
        auto& r = dynamic_cast<TRubDlg&>(d);
        r.show();
        r.CheckBox1->setChecked(false);
        r.TrackBar1->SetPosition(85);
        r.SG->SetItemIndex(2);
        r.DP->SetItemIndex(1);
        r.ColBtn1->SetBtnColor(clRed);
        r.hide();
        return int(QDialog::Accepted);
    };
    f.N3Click();
    EXPECT_EQ(f.Game.ASpeed, 85);
    EXPECT_EQ(f.Game.VidSort, 2);
    EXPECT_EQ(f.Game.Arul, 8 | 2);
    EXPECT_FALSE(f.Game.TransferOn);
    for (int tag = 1; tag <= 36; ++tag) {
        EXPECT_FALSE(f.HotMouse(tag)) << tag;
        EXPECT_EQ(f.CardControl(tag)->HotMouseColor(), clRed);
    }
    // left, then rank with the trumps after the rest
    std::vector<std::pair<int, int>> hand;
    for (const TKart& k : f.Game.MyKarts)
        hand.emplace_back(f.CardLeft(k.Tag), k.Rank + (k.Suit == f.Game.Trump ? 100 : 0));
    std::sort(hand.begin(), hand.end());
    for (std::size_t i = 1; i < hand.size(); ++i)
        EXPECT_LE(hand[i - 1].second, hand[i].second) << "the hand is spread by rank";
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0], lang(199));

    // Between games a change of variant needs no message.
    f.N8Click();
    h.dialog = [&](QDialog& d) {
        auto& r = dynamic_cast<TRubDlg&>(d);
        r.DP->SetItemIndex(0);
        r.CheckBox2->setChecked(true);
        return int(QDialog::Accepted);
    };
    f.N3Click();
    EXPECT_EQ(f.Game.Arul, 8 | 4);
    EXPECT_EQ(h.messages.size(), 1u);
    f.close();
    const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
    EXPECT_EQ(s.Arul, 12);
    EXPECT_EQ(s.ASpeed, 85);
    EXPECT_EQ(s.VidSort, 2);
    EXPECT_EQ(s.HotColor, clRed);
}

TEST(MainWindow, WithoutASoundDeviceSoundCannotBeSwitchedOn) {
    Window h({.soundDevice = false});
    TForm1& f = *h.form;
    h.dialog = [&](QDialog& d) {
        auto& r = dynamic_cast<TRubDlg&>(d);
        EXPECT_FALSE(r.CheckBox3->isEnabled());
        r.CheckBox3->setChecked(true);
        return int(QDialog::Accepted);
    };
    f.N3Click();
    EXPECT_FALSE(f.Game.SoundOn());
}

// The looks dialog: a cancelled choice of back is undone; after OK the table, the backs, the
// libraries and the remark colour follow the dialog, and the settings file keeps them.
// Every caption of the looks dialog shows whole in both languages, at every brightness the
// caption can show: group titles within their groups, colour buttons' captions beside their
// swatches, the buttons' captions within the buttons, and the buttons read as pressable
// (dark ink, not the white of a disabled look). The sizes are logical pixels, so a screen
// of twice the pixels shows the same.
TEST(MainWindow, TheLooksDialogShowsEveryCaptionWholeInBothLanguages) {
    Window h;
    TForm1& f = *h.form;
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        f.MenuClick(QString("L%1").arg(language));
        TInterDlg& d = *f.InterDlg();
        d.show();
        for (const int bright : {-10, -3, 0, 10}) {
            d.TrackBar1->SetPosition(bright);
            for (const QGroupBox* g : d.findChildren<QGroupBox*>()) {
                ASSERT_FALSE(g->title().isEmpty()) << g->objectName().toStdString();
                EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 4, g->width())
                    << g->objectName().toStdString() << ": " << g->title().toStdString();
            }
        }
        // The buttons' classes have no meta-object of their own: told apart by their type.
        std::vector<const TColBtn*> colBtns;
        std::vector<const TBtn3d*> btns;
        for (const QWidget* w : d.findChildren<QWidget*>()) {
            if (auto* c = dynamic_cast<const TColBtn*>(w)) colBtns.push_back(c);
            if (auto* b = dynamic_cast<const TBtn3d*>(w)) btns.push_back(b);
        }
        EXPECT_EQ(colBtns.size(), 4u);
        EXPECT_EQ(btns.size(), 4u);
        for (const TColBtn* b : colBtns) {
            const QRect caption =
                TColBtn::LayoutFor(b->width(), b->height(), false, b->LorR()).caption;
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), caption.width())
                << b->objectName().toStdString() << ": " << b->text().toStdString();
        }
        for (const TBtn3d* b : btns) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width())
                << b->objectName().toStdString() << ": " << b->text().toStdString();
            EXPECT_LT(ToQColor(b->FCol()).lightness(), 100) << b->objectName().toStdString();
        }
        d.hide();
    }
}

// Qt's own dialogs speak the game's language, and the library dialogs' filters offer every
// library the game reads: the default deck c36.dll beside the coloda*.col decks.
TEST(MainWindow, FileDialogsSpeakTheGamesLanguageAndOfferEveryCardLibrary) {
    Window h;
    TForm1& f = *h.form;
    struct Case {
        int language;
        bool russian;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.language);
        f.MenuClick(QString("L%1").arg(c.language));
        QFileDialog dialog(&f);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
        ASSERT_NE(lookIn, nullptr);
        const QString shown = lookIn->text();
        const bool cyrillic = std::any_of(shown.begin(), shown.end(), [](QChar ch) {
            return ch.script() == QChar::Script_Cyrillic;
        });
        EXPECT_EQ(cyrillic, c.russian) << shown.toStdString();
    }

    // The filters the library buttons give the file dialog.
    TInterDlg& d = *f.InterDlg();
    QStringList filters;
    d.ChooseFile = [&](const QString&, const QString& filter) {
        filters.append(filter);
        return QString();
    };
    d.Button1Click();
    d.Button2Click();
    ASSERT_EQ(filters.size(), 2);
    auto offered = [](const QString& filter, const QString& file) {
        // The first of the filters is the one the dialog opens with.
        const QString first = filter.split(";;").front();
        const QString patterns = first.section('(', 1).section(')', 0, 0);
        return QDir::match(patterns.split(' ', Qt::SkipEmptyParts).join(';'), file);
    };
    for (const char* file : {"dtop.dll", "dtop2.dll"})
        EXPECT_TRUE(offered(filters[0], file)) << file;
    for (const char* file : {"c36.dll", "coloda1.col", "coloda7.col"})
        EXPECT_TRUE(offered(filters[1], file)) << file;
    EXPECT_FALSE(offered(filters[1], "durlang.dll"));
}

TEST(MainWindow, LooksDialogChangesTheTableAndTheCards) {
    Window h({.ini = "[Settings]\nDeskTop=3\n"});
    TForm1& f = *h.form;
    const auto c36 = platform::ResLib::open("c36.dll", {h.folder()});
    const auto coloda1 = platform::ResLib::open("coloda1.col", {h.folder()});
    ASSERT_TRUE(c36 && coloda1);

    h.dialog = [&](QDialog& d) {
        auto& i = dynamic_cast<TInterDlg&>(d);
        i.show();
        EXPECT_EQ(i.Label2->text(), "c36.dll");
        EXPECT_TRUE(i.Bevel2->isVisible());
        EXPECT_EQ(i.Bevel2->geometry(), i.Image[1]->geometry().adjusted(-5, -5, 5, 5));
        QTest::mouseClick(i.Image[4], Qt::LeftButton);
        EXPECT_EQ(f.CurrentSettings().Rubaha, 4);
        i.hide();
        return int(QDialog::Rejected);
    };
    f.MenuClick("Inter");
    EXPECT_EQ(f.CurrentSettings().Rubaha, 1);
    // The backs are the library's pictures, drawn from the larger versions it holds.
    EXPECT_EQ(Rgb32(f.CardControl(1)->Back()), AsDrawn(f, *c36, "BK1"));

    // Another back of the same library, the colours, the brightness and the remark colour.
    h.dialog = [&](QDialog& d) {
        auto& i = dynamic_cast<TInterDlg&>(d);
        i.show();
        i.Image1Click(3);
        i.ColBtn1->SetBtnColor(clRed);
        i.ColBtn1ColorChange();
        i.ColBtn3->SetBtnColor(clNavy);
        i.ColBtn3ColorChange();
        i.TrackBar1->SetPosition(-3);
        i.ColBtn4->SetBtnColor(clYellow);
        i.hide();
        return int(QDialog::Accepted);
    };
    f.InterClick();
    EXPECT_EQ(Rgb32(f.CardControl(7)->Back()), AsDrawn(f, *c36, "BK3"));
    EXPECT_EQ(f.Panel3->TopColor(), clRed);
    EXPECT_EQ(f.Panel3->Color(), clNavy);
    EXPECT_EQ(f.Panel3->Bright(), -3);
    EXPECT_EQ(f.Label2->palette().color(QPalette::WindowText), QColor(255, 255, 0));

    // The other libraries: faces and back come from the new card library in one pass, the
    // table picture from the new desk library.
    h.dialog = [&](QDialog& d) {
        auto& i = dynamic_cast<TInterDlg&>(d);
        i.show();
        i.Image1Click(2);
        i.Label1->setText("dtop2.dll");
        i.Label2->setText("coloda1.col");
        i.hide();
        return int(QDialog::Accepted);
    };
    f.InterClick();
    EXPECT_FALSE(f.Closing()) << f.FailureText();
    EXPECT_EQ(Rgb32(f.CardControl(1)->Back()), AsDrawn(f, *coloda1, "BK2"));
    EXPECT_EQ(f.Layout().CardW, ToQImage(*coloda1->loadBitmap("BK2")).width());
    EXPECT_EQ(f.Panel3->FillMode(), 2);
    EXPECT_TRUE(h.messages.empty());
    f.close();
    const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
    EXPECT_EQ(s.Rubaha, 2);
    EXPECT_EQ(s.ColodaPath, "coloda1.col");
    EXPECT_EQ(s.DTPath, "dtop2.dll");
    EXPECT_EQ(s.MyWords, clYellow);
    EXPECT_EQ(s.RBright, -3);
    EXPECT_EQ(s.SColor, clRed);
    EXPECT_EQ(s.Color, clNavy);
}

TEST(MainWindow, AboutBoxIsFilledFromTheLanguageTexts) {
    Window h;
    TForm1& f = *h.form;
    int shows = 0;
    h.dialog = [&](QDialog& d) {
        auto& b = dynamic_cast<TOKDlg&>(d);
        ++shows;
        EXPECT_EQ(f.OKDlg(), &b);
        EXPECT_EQ(b.windowTitle().toStdString(), lang(28));
        EXPECT_EQ(b.Label1->text().toStdString(), lang(43));
        EXPECT_EQ(b.Label3->text().toStdString(), lang(45));
        EXPECT_EQ(b.OrbLabel1->Addres().toStdString(), lang(47));
        EXPECT_EQ(b.OrbLabel2->toolTip().toStdString(), lang(48));
        b.show();
        EXPECT_FALSE(b.Captured().isNull());
        for (const QImage& face : b.Faces())
            EXPECT_EQ(face.size(), QSize(f.Layout().CardW, f.Layout().CardH));
        return int(QDialog::Accepted);
    };
    f.MenuClick("N5");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(f.OKDlg(), nullptr);
}

// A clock that never waits, lets queued events run where the game pumps them, and lets a test
// act once in the middle of a move, as a person clicking while the cards fly.
struct PumpingClock : AnimClock {
    std::function<void()> midMove;
    void Sleep(int) override {
        if (!midMove) return;
        auto act = std::move(midMove);
        midMove = nullptr;
        act();
    }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// A left click queued for a widget, as the window system queues one.
void QueueClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST(MainWindow, ClicksMadeWhileCardsFlyAreDroppedNotPlayedAfterwards) {
    struct Table {
        std::vector<int> mine, hers, bito;
        PhaseId phase;
        std::vector<bool> buttons;
        bool operator==(const Table&) const = default;
    };
    // The same game from the same seed, twice: once left alone while the cards fly after the
    // first move, once with clicks on every card and button meanwhile.
    auto play = [](bool clickMeanwhile) {
        Window h({.ini = "[Settings]\nArul=1\n"});
        TForm1& f = *h.form;
        QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
        PumpingClock clock;
        ScopedAnimClock use(clock);
        if (clickMeanwhile) {
            clock.midMove = [&f] {
                for (int tag = 1; tag <= 36; ++tag) QueueClick(f.CardControl(tag));
                for (int b = 1; b <= 5; ++b) QueueClick(f.Buttons[static_cast<std::size_t>(b)]);
            };
        }
        int hot = 0;
        for (const TKart& k : f.Game.MyKarts)
            if (f.HotMouse(k.Tag)) hot = k.Tag;
        if (hot != 0) {
            QTest::mouseClick(f.CardControl(hot), Qt::LeftButton);
        } else {
            for (int b : {1, 4, 3, 5})
                if (!f.Buttons[static_cast<std::size_t>(b)]->isHidden()) {
                    QTest::mouseClick(f.Buttons[static_cast<std::size_t>(b)], Qt::LeftButton);
                    break;
                }
        }
        EXPECT_FALSE(clock.midMove) << "the first move moved no card";
        QCoreApplication::processEvents();
        Table t;
        for (const TKart& k : f.Game.MyKarts) t.mine.push_back(k.Tag);
        for (const TKart& k : f.Game.HerKarts) t.hers.push_back(k.Tag);
        for (const TKart& k : f.Game.BitoKarts) t.bito.push_back(k.Tag);
        t.phase = f.Game.Phase;
        for (int b = 1; b <= 5; ++b)
            t.buttons.push_back(!f.Buttons[static_cast<std::size_t>(b)]->isHidden());
        return t;
    };
    const Table alone = play(false);
    const Table clicked = play(true);
    EXPECT_EQ(clicked.mine, alone.mine);
    EXPECT_EQ(clicked.hers, alone.hers);
    EXPECT_EQ(clicked.bito, alone.bito);
    EXPECT_EQ(clicked.phase, alone.phase);
    EXPECT_EQ(clicked.buttons, alone.buttons);
}

// Closing the window while the cards fly: the move ends as it would (the deal is whole), and
// then the window closes with its settings written, rather than the close being lost.
TEST(MainWindow, AWindowClosedWhileCardsFlyClosesOnceTheyLie) {
    Window h({.ini = "[Settings]\nASpeed=33\n"});
    TForm1& f = *h.form;
    PumpingClock clock;
    ScopedAnimClock use(clock);
    clock.midMove = [&f] {
        // As the window system delivers it: at the next message pumping, as a spontaneous
        // event (sent the way the test library sends its input, so it stays spontaneous).
        QTimer::singleShot(0, &f, [&f] {
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QApplication::instance()->notify(&f, &close);
        });
    };
    QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
    EXPECT_FALSE(clock.midMove) << "no card moved";
    ASSERT_TRUE(f.Game.Dealt());
    EXPECT_EQ(f.Game.MyKarts.size(), 6u);
    EXPECT_EQ(f.Game.Coloda.size(), 24u);
    EXPECT_TRUE(f.isVisible()) << "not in the middle of the deal";
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 2000));
    const Settings s = ReadSettings(TIniFile(h.folder() / "durak.ini"));
    EXPECT_EQ(s.ASpeed, 33);
    EXPECT_TRUE(fs::exists(h.folder() / "durak.ini"));
}

TEST(ScreenFit, AStoredPlaceComesBackOntoTheNearestScreen) {
    const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    struct Case {
        const char* what;
        QRect wanted;
        QList<QRect> screens;
        QRect placed;
    };
    const Case cases[] = {
        {"whole on the first screen", {100, 50, 600, 450}, two, {100, 50, 600, 450}},
        {"whole on the second screen", {1500, 100, 800, 600}, two, {1500, 100, 800, 600}},
        {"far to the left", {-5000, 50, 600, 450}, two, {0, 50, 600, 450}},
        {"far to the right and below", {9000, 5000, 600, 450}, two, {2600, 630, 600, 450}},
        {"wider than any screen", {100, 50, 99999, 450}, two, {1280, 50, 1920, 450}},
        {"wider than its only screen", {100, 50, 99999, 450}, {two[0]}, {0, 50, 1280, 450}},
        {"mostly on the second", {1200, 10, 600, 450}, two, {1280, 10, 600, 450}},
        {"taller than its screen", {10, -200, 600, 5000}, two, {10, 0, 600, 1024}},
        {"no screens", {-5000, 0, 10, 10}, {}, {-5000, 0, 10, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitOnScreen(c.wanted, c.screens), c.placed) << c.what;
}

TEST(MainWindow, AWindowStoredOffEveryScreenOpensOnOne) {
    Window h(
        {.ini = "[Position]\nLeft=-5000\nTop=-3000\nWidth=99999\nHeight=450\n", .activate = false});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(h.form->x(), screen.left());
    EXPECT_GE(h.form->y(), screen.top());
    EXPECT_LE(h.form->x() + h.form->width(), screen.left() + screen.width());
}

TEST(MainWindow, TheChampionsTableAtStartKeepsToTheMiddleOfAGrowingWindow) {
    Window h({.realChampions = true, .activate = false});
    TForm1& f = *h.form;
    bool seen = false;
    QTimer::singleShot(0, &f, [&] {
        TChempForm* table = f.ChempForm();
        ASSERT_TRUE(table->isVisible());
        // The window system makes the window larger only after the table opened.
        f.setGeometry(20, 30, 780, 560);
        QCoreApplication::processEvents();
        EXPECT_EQ(table->frameGeometry().center(), f.frameGeometry().center());
        seen = true;
        table->reject();
    });
    f.FormActivate();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(f.Closing());
    // Message boxes bear the program's name as the window's caption does.
    EXPECT_EQ(MessageTitle().toStdString(), lang(25));
}

TEST(MainWindow, SigtermClosesTheOpenDialogAsCancelledThenTheWindowWithItsSettings) {
    Window h;
    TForm1& f = *h.form;
    SignalEnd end(&f, [&f] { return f.Game.Busy || f.Animating(); });
    ASSERT_TRUE(end.Installed());
    h.dialog = [&](QDialog& d) {
        auto& i = dynamic_cast<TInterDlg&>(d);
        QTimer::singleShot(0, &i, [&i] {
            i.Image1Click(4);
            std::raise(SIGTERM);
        });
        return i.exec();
    };
    f.InterClick();
    for (int i = 0; i < 200 && f.isVisible(); ++i) QTest::qWait(5);
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(fs::exists(h.folder() / "durak.ini"));
    EXPECT_EQ(ReadSettings(TIniFile(h.folder() / "durak.ini")).Rubaha, 1);
}

// Runs with two screens of pixel ratios 1 and 2 (registered a second time for that, as
// durak_window_screens_test); with one screen there is nothing to move to.
TEST(Screens, AWindowMovedToAScreenOfAnotherPixelRatioGetsPicturesMadeForIt) {
    QScreen* plain = nullptr;
    QScreen* sharp = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->devicePixelRatio() == 1.0) plain = s;
        if (s->devicePixelRatio() == 2.0) sharp = s;
    }
    if (plain == nullptr || sharp == nullptr) GTEST_SKIP() << "needs screens of ratio 1 and 2";
    Window h;
    TForm1& f = *h.form;
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    ASSERT_NE(f.windowHandle(), nullptr);
    // Each screen in turn, and back: no resize, only the move.
    for (QScreen* screen : {plain, sharp, plain, sharp}) {
        f.windowHandle()->setScreen(screen);
        const double ratio = screen->devicePixelRatio();
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        ASSERT_EQ(f.devicePixelRatioF(), ratio);
        const double s = f.View().S;
        const QSize device(static_cast<int>(std::lround(59 * s * ratio)),
                           static_cast<int>(std::lround(80 * s * ratio)));
        for (int tag = 1; tag <= 36; ++tag) {
            const THotCard& card = *f.CardControl(tag);
            SCOPED_TRACE(tag);
            EXPECT_EQ(card.Face().size(), device);
            EXPECT_EQ(LogicalSize(card.Face()), QSize(59, 80));
            EXPECT_EQ(card.Back().size(), device);
        }
    }
}

// ---- the computer's strength and hints ------------------------------------------------

TEST(MainWindow, TheOpponentsStrengthIsChosenInTheOptionsMenuAndKept) {
    const struct {
        const char* ini;
        Strength start;
        const char* choose;
        Strength after;
        const char* kept;
    } cases[] = {
        {"", Strength::Normal, "StrengthStrong", Strength::Strong, "1"},
        {"[Settings]\nStrength=1\n", Strength::Strong, "StrengthNormal", Strength::Normal, "0"},
        {"[Settings]\nStrength=7\n", Strength::Normal, nullptr, Strength::Normal, "0"},
    };
    for (const auto& c : cases) {
        Window h({.ini = c.ini});
        TForm1& f = *h.form;
        ASSERT_FALSE(f.Closing()) << f.FailureText();
        EXPECT_EQ(f.Game.Level, c.start) << c.ini;
        EXPECT_TRUE(f.Action(c.start == Strength::Strong ? "StrengthStrong" : "StrengthNormal")
                        ->isChecked())
            << c.ini;
        if (c.choose != nullptr) {
            ASSERT_TRUE(f.MenuClick(c.choose));
        }
        EXPECT_EQ(f.Game.Level, c.after) << c.ini;
        f.close();
        EXPECT_EQ(TIniFile(h.folder() / "durak.ini").ReadString("Settings", "Strength", ""), c.kept)
            << c.ini;
    }

    Window h;
    TForm1& f = *h.form;
    f.L2Click(2);
    EXPECT_EQ(f.findChild<QMenu*>("Strength")->title(), "Opponent");
    EXPECT_EQ(f.Action("StrengthNormal")->text(), "Normal");
    EXPECT_EQ(f.Action("StrengthStrong")->text(), "Strong");
    EXPECT_EQ(f.Action("Hint")->text(), "Hint");
    f.L2Click(1);
    EXPECT_EQ(f.Action("StrengthStrong")->text(), QString::fromUtf8("Сильный"));
    EXPECT_EQ(f.Action("Hint")->text(), QString::fromUtf8("Подсказка"));
}

// Answers every champions table the window shows with its way on ("Дальше"): at the start
// that chooses the player the table selects. Keeps the title each showing had.
class ChampionsAnswerer {
public:
    explicit ChampionsAnswerer(TForm1& f) {
        QObject::connect(&timer_, &QTimer::timeout, [this, &f] {
            TChempForm* table = f.ChempForm();
            if (!table->isVisible()) return;
            Titles.push_back(table->windowTitle());
            table->BOK->click();
        });
        timer_.start(5);
    }
    QStringList Titles;

private:
    QTimer timer_;
};

TEST(MainWindow, EachStrengthScoresIntoItsOwnChampionsTable) {
    TChempRec tester;
    SetChempName(tester, "Tester");
    Window h({.ini = "[Settings]\nArul=1\n", // hot cards, which the clicks look for
              .prepare = [&](const fs::path& dir) { WriteChempFile(dir / "durak.r", {tester}); },
              .realChampions = true,
              .activate = false});
    TForm1& f = *h.form;
    const fs::path normalFile = h.folder() / "durak.r", strongFile = h.folder() / "durak-strong.r";
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The player's one record in a table file: its games, wins and losses.
    auto record = [](const fs::path& p) {
        const ChempFileResult r = ReadChempFile(p);
        EXPECT_EQ(r.State, ChempFileState::Read) << p;
        EXPECT_EQ(r.Tab.size(), 1u) << p;
        if (r.Tab.size() != 1) return std::array<int, 3>{-1, -1, -1};
        EXPECT_EQ(ChempName(r.Tab[0]), "Tester");
        return std::array<int, 3>{r.Tab[0].Games, r.Tab[0].Wins, r.Tab[0].Losses};
    };
    auto counted = [](std::array<int, 3> before, int result) {
        ++before[0];
        if (result == -1) ++before[1];
        if (result == 1) ++before[2];
        return before;
    };
    const QString strongTitle = QString::fromUtf8("сильным");
    ChempFileResult start;
    {
        ChampionsAnswerer answer(f);
        f.FormActivate();
        ASSERT_FALSE(f.Closing()) << f.FailureText();
        ASSERT_EQ(ChempName(f.Game.CurChemp), "Tester");
        const std::string normalBytes = bytes(normalFile);

        // No game under way: the strong table is the one scored into at once, the player
        // carried over with no games yet.
        ASSERT_TRUE(f.MenuClick("StrengthStrong"));
        EXPECT_EQ(f.Game.Level, Strength::Strong);
        EXPECT_EQ(record(strongFile), (std::array<int, 3>{0, 0, 0}));
        f.Game.Budget.Samples = 4; // the same moves to choose from, quickly
        std::mt19937 pick(5);
        const int first = PlayGame(h, pick);
        ASSERT_NE(first, 0);
        EXPECT_EQ(record(strongFile), counted({0, 0, 0}, first));
        EXPECT_EQ(bytes(normalFile), normalBytes) << "the normal table is untouched";
        ASSERT_FALSE(answer.Titles.empty());
        EXPECT_TRUE(answer.Titles.back().contains(strongTitle))
            << answer.Titles.back().toStdString();

        // Normal chosen in the middle of a game: the game is played out strong, and scored so.
        QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
        const std::size_t said = h.messages.size();
        ASSERT_TRUE(f.MenuClick("StrengthNormal"));
        EXPECT_FALSE(f.StrongChosen());
        EXPECT_EQ(f.Game.Level, Strength::Strong);
        EXPECT_EQ(h.messages.size(), said + 1) << "the person is told when it applies";
        const int second = PlayOn(h, pick);
        ASSERT_NE(second, 0);
        const std::array<int, 3> strongAfter = counted(counted({0, 0, 0}, first), second);
        EXPECT_EQ(record(strongFile), strongAfter);
        EXPECT_EQ(bytes(normalFile), normalBytes);
        EXPECT_TRUE(answer.Titles.back().contains(strongTitle));

        // From the next deal on the game is normal and scored in the normal table.
        const std::string strongBytes = bytes(strongFile);
        const int third = PlayGame(h, pick);
        EXPECT_EQ(f.Game.Level, Strength::Normal);
        ASSERT_NE(third, 0);
        EXPECT_EQ(record(normalFile), counted({0, 0, 0}, third));
        EXPECT_EQ(bytes(strongFile), strongBytes);
        EXPECT_FALSE(answer.Titles.back().contains(strongTitle));
        EXPECT_EQ(ChempName(f.Game.CurChemp), "Tester");
    }
    f.close();
    EXPECT_EQ(TIniFile(h.folder() / "durak.ini").ReadString("Settings", "Strength", ""), "0");
}

TEST(MainWindow, AStrongTableWhoseNameIsAnothersAsksForThePlayer) {
    // The strong table holds a "Tester" with a password: the one chosen from the normal
    // table (without one) is not taken for that player.
    TChempRec tester, other;
    SetChempName(tester, "Tester");
    SetChempName(other, "Tester");
    SetPassword(other, "secret");
    other.Games = 5;
    other.Wins = 5;
    other.Rating = ChempRating(other);
    Window h({.prepare =
                  [&](const fs::path& dir) {
                      WriteChempFile(dir / "durak.r", {tester});
                      WriteChempFile(dir / "durak-strong.r", {other});
                  },
              .realChampions = true,
              .activate = false});
    TForm1& f = *h.form;
    const std::string strongBefore = [&] {
        std::ifstream in(h.folder() / "durak-strong.r", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    int shows = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TChempForm* table = f.ChempForm();
        if (!table->isVisible()) return;
        ++shows;
        if (shows == 2)
            table->BClose->click(); // the strong table asks; the person closes it
        else
            table->BOK->click(); // Tester of the normal table
    });
    timer.start(5);
    f.FormActivate();
    ASSERT_FALSE(f.Closing()) << f.FailureText();
    ASSERT_TRUE(f.MenuClick("StrengthStrong"));
    EXPECT_EQ(shows, 2) << "the strong table was shown for a choice";
    EXPECT_FALSE(f.Closing()) << "closing that choice does not end the program";
    EXPECT_EQ(f.Game.CurChemp.NameLen, 0);
    const ChempFileResult strong = ReadChempFile(h.folder() / "durak-strong.r");
    ASSERT_EQ(strong.Tab.size(), 1u);
    EXPECT_EQ(strong.Tab[0].Games, 5);
    EXPECT_TRUE(HasPassword(strong.Tab[0]));
    // Back to normal with nobody chosen: the normal table asks again.
    ASSERT_TRUE(f.MenuClick("StrengthNormal"));
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(ChempName(f.Game.CurChemp), "Tester");
}

TEST(MainWindow, TheStrongComputerPlaysWholeGamesByClicks) {
    Window h({.ini = "[Settings]\nArul=3\n"}); // hot cards, transfer
    TForm1& f = *h.form;
    ASSERT_TRUE(f.MenuClick("StrengthStrong"));
    f.Game.Budget.Samples = 4; // the same moves to choose from, quickly
    std::mt19937 pick(11);
    for (int game = 0; game < 2; ++game) EXPECT_NE(PlayGame(h, pick), 0) << "game " << game;
}

TEST(MainWindow, TheHintKeyFramesTheCardOrMarksTheButtonOfTheStrongPlayersMove) {
    Window h({.ini = "[Settings]\nArul=1\n"});
    TForm1& f = *h.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.HintBudget.Samples = 6;
    int cardHints = 0, buttonHints = 0;
    for (int game = 0; game < 2; ++game) {
        Press(f, Qt::Key_Space); // deal
        ASSERT_TRUE(f.Game.Dealt());
        for (int step = 0; step < 400 && f.Game.Result() == 0; ++step) {
            Press(f, Qt::Key_H);
            const PlayerMove hint = f.LastHint();
            if (hint.Tag != 0) {
                ++cardHints;
                const std::vector<int> playable = f.Game.PlayableTags();
                ASSERT_NE(std::find(playable.begin(), playable.end(), hint.Tag), playable.end());
                ASSERT_EQ(f.FocusTag(), hint.Tag) << "the frame is on the hinted card";
                Press(f, Qt::Key_Return); // play it
            } else {
                ASSERT_NE(hint.Button, 0) << "no hint while the person has a move";
                ++buttonHints;
                TBtn3d* btn = f.Buttons[static_cast<std::size_t>(hint.Button)];
                ASSERT_FALSE(btn->isHidden());
                const TColor plain = f.Buttons[2]->FCol();
                EXPECT_NE(btn->FCol(), plain) << "the hinted button stands out";
                QTest::mouseClick(btn, Qt::LeftButton);
                EXPECT_EQ(btn->FCol(), plain) << "and looks as before once pressed";
            }
        }
        EXPECT_NE(f.Game.Result(), 0);
    }
    EXPECT_GT(cardHints, 5);
    EXPECT_GT(buttonHints, 0);
    // With no game running there is nothing to hint.
    f.N8Click();
    Press(f, Qt::Key_H);
    EXPECT_EQ(f.LastHint(), PlayerMove{});
}

} // namespace
} // namespace durak

// Card slides in a real window on a virtual X display (run under xvfb-run): every step of a
// slide waits for the display's next frame, so the screen shows the cards on their way, and a
// deal, a lead and a discard last longer the slower the animation speed. The figures are
// printed; the README quotes them.

#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "mainform.h"
#include "testapp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <unistd.h>

namespace durak {
namespace {

namespace fs = std::filesystem;

// The real clock, watched: before each frame wait, the card that moved is looked at on the
// screen itself.
struct WatchingClock : AnimClock {
    AnimClock& real;
    std::function<void(const QWidget*)> onFrame;
    explicit WatchingClock(AnimClock& r) : real(r) {}
    void Sleep(int ms) override { real.Sleep(ms); }
    void ProcessMessages() override { real.ProcessMessages(); }
    void NextFrame(const QWidget* shownOn) override {
        if (onFrame) onFrame(shownOn);
        real.NextFrame(shownOn);
    }
};

struct Figures {
    double dealMs = 0, leadMs = 0, discardMs = 0;
    int dealFrames = 0, dealShown = 0, dealPlaces = 0;
};

// One run at a speed: a deal by the deal button, then the player's first card onto the table,
// the computer's card onto it, and the discard of both with the refill that follows.
Figures RunAtSpeed(int speed) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("durak_slide_" + std::to_string(::getpid()) + "_" + std::to_string(speed));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* lib : {"durlang.dll", "c36.dll", "dtop.dll"})
        fs::copy_file(fs::path(DURAK_LIBS_DIR) / lib, folder / lib);
    // A plain table of the default green, so a card on the screen is told from the table.
    std::ofstream(folder / "durak.ini")
        << "[Settings]\nDeskTop=0\nColor=32768\nASpeed=" << speed << "\n";

    std::mt19937 rng(5);
    TForm1::Options o;
    o.SettingsFolder = o.ChampionsFolder = folder;
    o.DataFolders = {folder};
    o.Message = [](const std::string& m) { ADD_FAILURE() << m; };
    o.Champions = [](Game& g, int) {
        g.CurChemp.NameLen = 6;
        std::memcpy(g.CurChemp.Name, "Tester", 6);
        return true;
    };
    o.RunDialog = [](QDialog&) { return 0; };
    o.Random = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Figures fig;
    {
        TForm1 f(o);
        f.resize(900, 700);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.FormActivate();
        EXPECT_FALSE(f.Closing()) << f.FailureText();
        QTest::qWait(100);
        EXPECT_EQ(f.Game.ASpeed, speed);

        WatchingClock clock(CurrentAnimClock());
        ScopedAnimClock use(clock);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QColor table(0, 128, 0);
        std::set<std::pair<int, int>> places;
        clock.onFrame = [&](const QWidget* card) {
            ++fig.dealFrames;
            const QPoint centre = card->mapToGlobal(card->rect().center());
            places.insert({centre.x(), centre.y()});
            const QColor seen =
                screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
            if (seen != table) ++fig.dealShown;
        };
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(f.Buttons[2], Qt::LeftButton);
        fig.dealMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        clock.onFrame = nullptr;
        fig.dealPlaces = static_cast<int>(places.size());
        EXPECT_TRUE(f.Game.Dealt());

        // The lead and the cover straight through the game's steps, whoever was to lead.
        const int mine = f.Game.MyKarts.front().Tag;
        const int hers = f.Game.HerKarts.front().Tag;
        t.restart();
        f.Game.COnDesk(mine, Side::Player, 0);
        fig.leadMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        f.Game.COnDesk(hers, Side::Computer, 0);
        t.restart();
        f.Game.Bito(Side::Player);
        fig.discardMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        EXPECT_EQ(f.Game.BitoKarts.size(), 2u);
        f.close();
    }
    fs::remove_all(folder);
    return fig;
}

TEST(Slides, EveryStepIsAFrameOnTheScreenAndSlowerSpeedsTakeLonger) {
    test::EnsureApp();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X display";
    const int speeds[] = {10, 40, 100};
    Figures figs[3];
    for (int i = 0; i < 3; ++i) {
        figs[i] = RunAtSpeed(speeds[i]);
        const Figures& g = figs[i];
        std::printf("speed %3d: deal %6.0f ms (%d frames), lead %5.0f ms, discard %5.0f ms\n",
                    speeds[i], g.dealMs, g.dealFrames, g.leadMs, g.discardMs);
        // The cards are seen on their way: at nearly every frame the screen shows the moving
        // card where it is, at many places between the pile and the hands.
        EXPECT_GT(g.dealFrames, 0) << speeds[i];
        EXPECT_GE(g.dealShown, g.dealFrames * 9 / 10) << speeds[i];
        EXPECT_GE(g.dealPlaces, g.dealFrames * 9 / 10) << speeds[i];
    }
    for (int i = 0; i + 1 < 3; ++i) {
        EXPECT_GT(figs[i].dealFrames, figs[i + 1].dealFrames);
        EXPECT_GT(figs[i].dealMs, figs[i + 1].dealMs);
        EXPECT_GT(figs[i].leadMs, figs[i + 1].leadMs);
        EXPECT_GT(figs[i].discardMs, figs[i + 1].discardMs);
    }
    // A frame lasts about 1/60 s, not nothing: the deal at the default speed takes a visible
    // while.
    EXPECT_GT(figs[1].dealMs, figs[1].dealFrames * 10.0);
}

} // namespace
} // namespace durak

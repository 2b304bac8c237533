// Games recorded from the program replay through its own frame loop and key-state table to
// the same world; what it records of a game played here replays too; a recording that parts
// from the game says at which frame.
#include "app.h"
#include "files.h"
#include "fixture.h"
#include "playback.h"
#include "random.h"
#include "settings.h"
#include "tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace petarda {
namespace {

using namespace testing;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Recording kept(const char* name) {
    Recording r;
    std::string error;
    EXPECT_TRUE(
        parseRecording(readText(std::string(PETARDA_SHELL_RECORDINGS_DIR) + "/" + name), r, error))
        << name << ": " << error;
    return r;
}

std::vector<std::string> keptFiles() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(PETARDA_SHELL_RECORDINGS_DIR))
        if (e.path().extension() == ".rec") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The dummy video driver without the copy of each frame the tests here never look at.
class BlindDisplay : public HeadlessDisplay {
public:
    void present(const Surface&) override { ++presented; }
};

// The program on the dummy drivers, with time that passes only when waited on.
template <typename Base> class Program : public Base {
protected:
    void SetUp() override {
        resetWorld();
        app.start(5);
    }
    void TearDown() override { resetWorld(); }

    // Plays a recording back to its end; what differed, or nothing.
    std::string replay(const Recording& r) {
        std::string error;
        if (!app.startReplay(r, error)) return "not started: " + error;
        for (long guard = 0; app.replaying(); ++guard) {
            app.step();
            if (guard > r.frames + 10L) return "the replay does not end";
        }
        return app.replayError();
    }
    void key(std::uint8_t k, bool down) {
        display.pushKey(k, down);
        app.step();
    }
    void tap(std::uint8_t k) {
        display.pushKey(k, true);
        display.pushKey(k, false);
        app.step();
    }
    void click(int id) {
        const Rect b = app.menu.control(id)->rect;
        display.push({InputEvent::MouseDown, 0, false, MenuDialog::kFrame.left + 1 + b.left + 4,
                      MenuDialog::kFrame.top + 1 + b.top + 4});
        app.step();
    }
    // Random keys of both players' key sets for a number of frames.
    void play(int frames, std::mt19937& gen) {
        for (int f = 0; f < frames && world().gameMode != ModeMenu; ++f) {
            if (gen() % 6 == 0) {
                const int p = static_cast<int>(gen() % 2), k = static_cast<int>(gen() % 8);
                display.pushKey(world().players[p].keys.key[k], gen() % 2 == 0);
            }
            app.step();
        }
    }
    Recording lastGame() {
        Recording r;
        std::string error;
        EXPECT_TRUE(parseRecording(readText(folder.file(kLastGameFile)), r, error)) << error;
        return r;
    }

    GameFolder folder;
    BlindDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app{display, audio, clock, folder.path(), folder.path()};
};

using Shell = Program<::testing::Test>;
class KeptGame : public Program<::testing::TestWithParam<std::string>> {};

// The games kept beside this test were played in the program's window from scripted keys: a
// campaign to its first completed level (a bonus taken, lives lost), the start of one with god
// mode adding experience in the pause, two players on random levels, and a duel.
TEST_P(KeptGame, ReplaysToTheRecordedWorld) {
    const Recording r = kept(GetParam().c_str());
    ASSERT_GE(r.frames, 900);
    EXPECT_EQ(replay(r), "");
    // A replay never stands in for the player's own progress.
    EXPECT_FALSE(folder.exists("campaign.sav"));
    EXPECT_FALSE(folder.exists("random.sav"));
}

// Where two pictures first differ, or nothing.
std::string firstDifference(const Surface& expected, const Surface& got) {
    if (expected.width() != got.width() || expected.height() != got.height()) return "sizes";
    if (expected.pixels() == got.pixels()) return "";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != got.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// The program draws each frame in steps and draws again only the tiles whose steps changed.
// Every frame of a kept game must equal the frame drawn whole from the same world: a tile
// left out of a redraw shows here.
TEST_P(KeptGame, EachFrameEqualsTheFrameDrawnWhole) {
    const Recording r = kept(GetParam().c_str());
    std::string error;
    ASSERT_TRUE(app.startReplay(r, error)) << error;
    Renderer whole;
    whole.sheets = app.renderer.sheets;
    for (long frame = 0; app.replaying() && frame < r.frames + 10L; ++frame) {
        app.step();
        whole.drawFrame();
        app.menu.draw(whole);
        const std::string difference = firstDifference(whole.back, app.renderer.back);
        ASSERT_EQ(difference, "") << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KeptGame, ::testing::ValuesIn(keptFiles()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(Shell, AChangedRecordingNamesTheFrameWhereTheGamePartsFromIt) {
    // The first 600 frames of a kept game: its hash at frame 600 is the end it must reach.
    const Recording whole = kept("random_two_players.rec");
    constexpr long long kEnd = 2 * kCheckFrames;
    Recording good = whole;
    good.keys.clear();
    for (long long f = 0; const KeyRun& run : whole.keys) {
        if (f >= kEnd) break;
        good.keys.push_back(run);
        good.keys.back().frames = static_cast<int>(std::min<long long>(run.frames, kEnd - f));
        f += good.keys.back().frames;
    }
    good.frames = static_cast<int>(kEnd);
    std::erase_if(good.marks, [](const Mark& m) { return m.frame > kEnd; });
    ASSERT_EQ(good.marks.back().kind, Mark::Check);
    ASSERT_EQ(good.marks.back().frame, kEnd);
    good.hash = good.marks.back().hash;
    ASSERT_EQ(replay(good), "");

    // A stored hash changed: that very check fails, the one before it held.
    Recording r = good;
    for (Mark& m : r.marks)
        if (m.frame == 2 * kCheckFrames) m.hash ^= 1;
    EXPECT_EQ(replay(r), "the game differs from the recording at frame 600 (it matched at frame "
                         "300)");

    // Other keys held by both players from frame 20 on: the next check finds the difference,
    // and names the one before it, which held.
    r = good;
    for (long long f = 0; KeyRun & run : r.keys) {
        if (f > 20 && f < kCheckFrames)
            for (std::uint8_t& mask : run.mask) mask = static_cast<std::uint8_t>(mask ^ 0x1F);
        f += run.frames;
    }
    EXPECT_EQ(replay(r), "the game differs from the recording at frame 300 (it matched at frame "
                         "0)");

    // Only the final hash changed.
    r = good;
    r.hash ^= 1;
    EXPECT_EQ(replay(r), "the game differs from the recording at its end, frame 600");
}

// Marks piled at one frame, up to what a recording holds, are carried out in a moment and the
// replay goes on frame by frame; one more is refused by the reader with the line it is on.
TEST_F(Shell, MarksPiledAtOneFrameReplayInAMomentAndOneMoreIsRefused) {
    const std::string text =
        readText(std::string(PETARDA_SHELL_RECORDINGS_DIR) + "/campaign_first_level.rec");
    // After the check at frame 0, which the program writes first.
    const std::size_t at = text.find('\n', text.find("\nkeys\ncheck ") + 7) + 1;
    const struct {
        const char* mark;
        int count;
        const char* outcome; // how the replay ends, or the reader's refusal
    } cases[] = {
        // On the first level there is no level before it: the world stays as recorded.
        {"previous\n", kMaxMarksPerFrame - 1, ""},
        {"next\n", kMaxMarksPerFrame - 1, "the game differs from the recording at frame 300"},
        {"previous\nnext\n", (kMaxMarksPerFrame - 1) / 2, ""},
        {"previous\n", kMaxMarksPerFrame, "line 77: more marks at one frame"},
        {"check 0\n", 1, "line 14: a second check at one frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " x" + std::to_string(c.count));
        std::string piled = text;
        for (int i = 0; i < c.count; ++i) piled.insert(at, c.mark);
        Recording r;
        std::string error;
        if (!parseRecording(piled, r, error)) {
            EXPECT_EQ(error.rfind(c.outcome, 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(app.startReplay(r, error)) << error;
        // The frame that holds them all is over in far less than a second.
        const auto start = std::chrono::steady_clock::now();
        app.step();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(app.replaying());
        for (long guard = 0; app.replaying() && guard < r.frames + 10L; ++guard) app.step();
        EXPECT_FALSE(app.replaying());
        EXPECT_EQ(app.replayError().rfind(c.outcome, 0), 0u) << app.replayError();
        resetWorld();
        app.start(5);
    }
}

// The program ends a recording before a frame would hold more marks than a recording may, so
// that what it writes always reads back: a god-mode key held down in the pause.
TEST_F(Shell, AGodModeKeyHeldInThePauseEndsTheRecordingBeforeItOverflows) {
    app.recordPath = folder.file(kLastGameFile);
    key(vk::Space, true);
    key(vk::Space, false);
    click(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    for (int i = 0; i < 10; ++i) app.step();
    tap(vk::Pause);
    ASSERT_TRUE(world().paused);
    world().godMode = 1;
    for (int i = 0; i < kMaxMarksPerFrame + 10; ++i) {
        display.pushKey(vk::function(5), true);
        display.pushKey(vk::function(5), false);
    }
    app.step();
    // The recording ended where the frame was full, and replays to the world it ended in.
    ASSERT_TRUE(std::filesystem::exists(folder.file(kLastGameFile)));
    const Recording r = lastGame();
    EXPECT_GE(r.frames, 10);
    int here = 0;
    for (const Mark& m : r.marks) here += m.frame == r.frames;
    EXPECT_EQ(here, kMaxMarksPerFrame);
    EXPECT_EQ(replay(r), "");
}

// The same on the title, in the menu as its focus moves and a key is captured, in a game
// played with random keys, in the pause and back on the title after leaving the game.
TEST_F(Shell, FramesEqualTheFramesDrawnWholeAroundTheMenuAndThePause) {
    Renderer whole;
    whole.sheets = app.renderer.sheets;
    auto same = [&](const std::string& what) {
        whole.drawFrame();
        app.menu.draw(whole);
        EXPECT_EQ(firstDifference(whole.back, app.renderer.back), "") << what;
    };
    app.step();
    same("title");
    tap(vk::Space);
    same("menu");
    for (int i = 0; i < 4; ++i) {
        tap(vk::Down);
        same("focus moved " + std::to_string(i));
    }
    click(MenuDialog::IdKeys1);
    same("a key button waiting for its key");
    tap('J');
    same("the key taken");
    click(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    same("game");
    std::mt19937 gen(11);
    for (int f = 0; f < 300 && world().gameMode != ModeMenu; ++f) {
        play(1, gen);
        same("frame " + std::to_string(f));
    }
    tap(vk::Escape);
    same("pause");
    tap(vk::Escape);
    same("resumed");
    tap(vk::Escape);
    tap('Q');
    ASSERT_EQ(world().gameMode, ModeMenu);
    same("title again");
}

// A game played here with every key that changes the world (god mode, experience, the next
// level, the debris switch in the pause), left with Q; then a game loaded from its save.
// Each recording replays to the same world in a program started afresh.
TEST_F(Shell, RecordsTheGamesItPlaysSoThatTheyReplay) {
    app.recordPath = folder.file(kLastGameFile);
    std::mt19937 gen(3);
    tap(vk::Space);
    click(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    play(200, gen);
    tap(vk::Escape); // pause
    for (std::uint8_t k : {'K', 'I', 'T'}) key(k, true);
    for (std::uint8_t k : {'K', 'I', 'T'}) key(k, false);
    ASSERT_TRUE(world().godMode);
    tap(vk::function(5));
    tap(vk::function(8));
    tap(vk::function(11));
    tap(vk::Escape);
    play(200, gen);
    tap(vk::Escape);
    tap('Q');
    ASSERT_EQ(world().gameMode, ModeMenu);

    const Recording first = lastGame();
    std::vector<Mark::Kind> kinds;
    for (const Mark& m : first.marks)
        if (m.kind != Mark::Check) kinds.push_back(m.kind);
    EXPECT_EQ(kinds, (std::vector{Mark::Experience, Mark::NextLevel, Mark::Debris}));
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.frames, 402); // the frames after the click and after the pause tick too
    EXPECT_TRUE(first.save.empty());

    // A save of the level the first game reached, loaded from the menu.
    ASSERT_TRUE(
        writeFileAtomically(folder.file("campaign.sav"), encodeSaveFile(world().players, 1, 1)));
    tap(vk::Space);
    click(MenuDialog::IdLoadGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    EXPECT_EQ(world().levelIndex, 1);
    play(300, gen);
    display.push({InputEvent::Quit}); // the window closed during the game
    app.step();
    const Recording second = lastGame();
    EXPECT_EQ(second.save.size(), kSaveFileSize);
    EXPECT_EQ(second.frames, 301);

    resetWorld();
    GameFolder other;
    App fresh{display, audio, clock, other.path(), other.path()};
    fresh.start(99);
    for (const Recording* r : {&first, &second}) {
        std::string error;
        ASSERT_TRUE(fresh.startReplay(*r, error)) << error;
        while (fresh.replaying()) fresh.step();
        EXPECT_EQ(fresh.replayError(), "");
    }
}

// The computer as player 2, chosen in the menu and kept in our settings file: it moves its
// player through the key table like a person's keys, and the program's recording of the game
// replays without it in a program where player 2 is a person.
TEST_F(Shell, AComputerPartnerPlaysThroughTheKeysAndItsGameReplays) {
    app.recordPath = folder.file(kLastGameFile);
    tap(vk::Space);
    click(MenuDialog::IdPlayers);
    for (int i = 0; i < 3; ++i) click(MenuDialog::IdSecond);
    EXPECT_EQ(loadSettings(folder.path()).second, SecondPlayer::Strong);
    click(MenuDialog::IdNewGame);
    ASSERT_EQ(world().playerCount, 2);
    ASSERT_TRUE(app.botPlays(1));
    ASSERT_FALSE(app.botPlays(0));
    for (int f = 0; f < 900 && world().gameMode != ModeMenu; ++f) app.step();
    tap(vk::Escape);
    tap('Q');
    ASSERT_EQ(world().gameMode, ModeMenu);
    EXPECT_FALSE(app.botPlays(1)) << "the computer leaves with the game";

    const Recording r = lastGame();
    EXPECT_GE(r.frames, 900);
    int secondKeys = 0, firstKeys = 0;
    for (const KeyRun& run : r.keys) {
        secondKeys += run.mask[1] != 0 ? run.frames : 0;
        firstKeys += run.mask[0] != 0 ? run.frames : 0;
    }
    EXPECT_GT(secondKeys, 100) << "player 2 held keys";
    EXPECT_EQ(firstKeys, 0) << "nobody touched player 1's keys";

    resetWorld();
    GameFolder other;
    App fresh{display, audio, clock, other.path(), other.path()};
    fresh.start(99);
    std::string error;
    ASSERT_TRUE(fresh.startReplay(r, error)) << error;
    while (fresh.replaying()) fresh.step();
    EXPECT_EQ(fresh.replayError(), "");
}

// After a minute on the title with nothing pressed, two computer players show a duel; a key
// ends it at once, back on the title with no victory screen, and the key does nothing else.
TEST_F(Shell, TheTitleShowsAComputerDuelAfterAMinuteUntilAKey) {
    app.recordPath = folder.file(kLastGameFile);
    app.step();
    clock.advance(App::kDemoIdleMs - 1000);
    app.step();
    EXPECT_FALSE(app.demoRunning());
    clock.advance(1000);
    app.step();
    ASSERT_TRUE(app.demoRunning());
    EXPECT_TRUE(world().duelMode);
    EXPECT_TRUE(app.botPlays(0) && app.botPlays(1));
    const float x0 = world().players[0].x, x1 = world().players[1].x;
    const float y0 = world().players[0].y, y1 = world().players[1].y;
    for (int f = 0; f < 300 && app.demoRunning(); ++f) app.step();
    EXPECT_TRUE(world().players[0].x != x0 || world().players[0].y != y0 ||
                world().players[1].x != x1 || world().players[1].y != y1)
        << "the computers play";
    tap(vk::Space);
    EXPECT_FALSE(app.demoRunning());
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_EQ(world().duelWon, 0);
    EXPECT_FALSE(app.menu.isOpen()) << "the key that ended the duel opens nothing";
    EXPECT_FALSE(app.botPlays(0) || app.botPlays(1));
    EXPECT_FALSE(std::filesystem::exists(folder.file(kLastGameFile))) << "not the player's game";
    // The title waits a whole minute again.
    clock.advance(App::kDemoIdleMs / 2);
    app.step();
    EXPECT_FALSE(app.demoRunning());
}

TEST_F(Shell, AReplayTakesNoKeysButEscapeWhichEndsIt) {
    const Recording r = kept("random_two_players.rec");
    std::string error;
    ASSERT_TRUE(app.startReplay(r, error)) << error;
    for (int f = 0; f < 200; ++f) {
        // Keys of the players, the menu, the pause, leaving the game and the god-mode keys.
        for (std::uint8_t k :
             {vk::Up, std::uint8_t{'F'}, vk::Space, vk::Pause, std::uint8_t{'Q'}, vk::function(8)})
            display.pushKey(k, f % 2 == 0);
        app.step();
        ASSERT_TRUE(app.replaying()) << app.replayError();
    }
    EXPECT_FALSE(app.menu.isOpen());
    EXPECT_FALSE(world().paused);
    tap(vk::Escape);
    EXPECT_FALSE(app.replaying());
    EXPECT_EQ(app.replayError(), "");
    EXPECT_EQ(world().gameMode, ModeMenu);

    // Keys go back to the game once the replay is over.
    tap(vk::Space);
    EXPECT_TRUE(app.menu.isOpen());
}

TEST_F(Shell, ARecordingWhoseSaveWouldNotLoadIsRefused) {
    Recording r = kept("campaign_god_mode.rec");
    r.save =
        encodeSaveFile(world().players, 7, 1); // players of no game (level 0): the checks refuse it
    std::string error;
    const std::uint64_t before = worldHash();
    EXPECT_FALSE(app.startReplay(r, error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_FALSE(app.replaying());
    EXPECT_EQ(worldHash(), before);
}

} // namespace
} // namespace petarda

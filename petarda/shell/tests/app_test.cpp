#include "app.h"
#include "files.h"
#include "fixture.h"
#include "level.h"
#include "player.h"
#include "random.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sched.h>
#include <set>
#include <sstream>
#include <sys/mount.h>

namespace petarda {
namespace {

using namespace testing;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        app.start(11);
    }
    void TearDown() override { resetWorld(); }

    void key(std::uint8_t k) {
        display.pushKey(k, true);
        display.pushKey(k, false);
        app.step();
    }
    static int glyphOf(const char* utf8) {
        return static_cast<unsigned char>(toCp1251(utf8)[0]) - 32;
    }
    int soundCount(int slot) const {
        int n = 0;
        for (const auto& s : audio.starts) n += s.slot == slot;
        return n;
    }
    // Opens the menu and clicks "new game".
    void newGame() {
        key(vk::Space);
        ASSERT_TRUE(app.menu.isOpen());
        const Rect b = app.menu.control(MenuDialog::IdNewGame)->rect;
        display.push({InputEvent::MouseDown, 0, false, MenuDialog::kFrame.left + 1 + b.left + 4,
                      MenuDialog::kFrame.top + 1 + b.top + 4});
        app.step();
        ASSERT_FALSE(app.menu.isOpen());
        ASSERT_EQ(world().gameMode, ModeCampaign);
    }

    GameFolder folder;
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app{display, audio, clock, folder.path(), folder.path()};
};

// The shell's draws (pause sound, hurt variants, the picture between levels) come from its own
// source: the world's random state, and so the game a seed and the keys give, stays the same.
TEST_F(Program, TheShellNeverDrawsFromTheWorldsRandomSource) {
    newGame();
    world().transitionsOn = 1;
    const std::uint64_t before = randomState();
    std::set<int> hurtSlots;
    for (int i = 0; i < 30; ++i) {
        app.togglePause(true);
        app.togglePause(false);
        audio.starts.clear();
        app.playSound(SoundHurt, 100);
        for (const auto& start : audio.starts) hurtSlots.insert(start.slot);
        if (i < 6) app.levelTransition(); // both kinds of picture, most likely
    }
    EXPECT_EQ(randomState(), before);
    EXPECT_EQ(hurtSlots.size(), 3u) << "the hurt sound still takes its three variants";
}

TEST_F(Program, StartsOnTheTitleScreenAndPacesFrames) {
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_EQ(world().paused, 1);
    EXPECT_EQ(world().playerControls[0].key[KeyBomb], vk::numpad(5));
    EXPECT_EQ(world().playerControls[1].key[KeyUp], 'W');
    EXPECT_FALSE(display.cursorShown);
    const std::uint32_t t0 = clock.ticks();
    app.run(10);
    EXPECT_EQ(display.presented, 10);
    EXPECT_EQ(display.last.pixel(300, 100), kTitleColour);
    EXPECT_EQ(clock.ticks() - t0, 10u * 15u);
    EXPECT_EQ(world().frameCount, 0); // no game: the world is not ticked
}

TEST_F(Program, WindowKeysOnTheTitleScreen) {
    key(vk::Escape);
    key(vk::Pause);
    EXPECT_EQ(soundCount(SoundPause), 0); // no game to pause
    EXPECT_EQ(world().paused, 1);
    key(vk::function(11)); // paused is set at start-up, so the switches act
    EXPECT_EQ(world().particlesOn, 0);
    key(vk::function(12));
    EXPECT_EQ(world().transitionsOn, 0);
    key(vk::function(7));
    EXPECT_EQ(world().levelIndex, 0);

    for (int i = 0; i < 201; ++i) key(vk::function(1));
    EXPECT_EQ(app.sound.soundVolume, -10000);
    key(vk::function(1));
    EXPECT_EQ(app.sound.soundVolume, -10000);
    for (int i = 0; i < 300; ++i) key(vk::function(2));
    EXPECT_EQ(app.sound.soundVolume, 0);
    for (int i = 0; i < 30; ++i) key(vk::function(3));
    EXPECT_EQ(world().frameDelayMs, 30);
    for (int i = 0; i < 30; ++i) key(vk::function(4));
    EXPECT_EQ(world().frameDelayMs, 7);
}

// The music has a volume of its own on keys the window handles; it is heard at once, under the
// effects by the mix's balance, and each volume key shows the level for a moment.
TEST_F(Program, MusicVolumeKeysAndTheVolumeNotice) {
    EXPECT_EQ(audio.musicVolume, GameSound::kMusicBalance);
    for (std::uint8_t k : {vk::Subtract, vk::PageDown}) key(k);
    EXPECT_EQ(app.sound.musicVolume, -200);
    EXPECT_EQ(audio.musicVolume, -200 + GameSound::kMusicBalance);
    // The notice is the line on a dark band at the top left.
    const std::uint32_t shown = display.last.pixel(9, 4);
    EXPECT_EQ(shown, glyphColour(glyphOf("М")));
    clock.advance(1600);
    app.step();
    EXPECT_EQ(display.last.pixel(9, 4), kTitleColour);

    for (int i = 0; i < 120; ++i) key(vk::PageDown);
    EXPECT_EQ(app.sound.musicVolume, -10000);
    EXPECT_EQ(audio.musicVolume, -10000); // off, not merely the balance below off
    for (std::uint8_t k : {vk::Add, vk::PageUp}) key(k);
    EXPECT_EQ(app.sound.musicVolume, -9800);
    key(vk::function(1));
    EXPECT_EQ(display.last.pixel(9, 4), glyphColour(glyphOf("З")));
    EXPECT_EQ(app.sound.musicVolume, -9800); // F1 and F2 stay with the effects
}

TEST(VolumeText, ShowsDecibelsAndOff) {
    struct Case {
        std::int32_t level;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "ЗВУК: 0.0 ДБ"}, Case{-50, "ЗВУК: -0.5 ДБ"}, Case{-350, "ЗВУК: -3.5 ДБ"},
          Case{-9950, "ЗВУК: -99.5 ДБ"}, Case{-10000, "ЗВУК: ВЫКЛ"}})
        EXPECT_EQ(volumeText(toCp1251("ЗВУК"), c.level), toCp1251(c.text)) << c.level;
}

// Missing data is named, each file once, whatever number of slots it fills.
TEST(MissingData, StartNamesTheFilesItCouldNotRead) {
    resetWorld();
    GameFolder folder;
    std::filesystem::remove_all(folder.file("BMP"));
    std::filesystem::remove(folder.file("WAV/EXPL1.wav"));
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app(display, audio, clock, folder.path(), folder.path());
    app.start(1);
    const std::vector<std::string>& missing = app.missingFiles();
    EXPECT_EQ(missing.size(), 29u); // 28 picture files (LEVEL1 fills three sheets), one sound
    EXPECT_EQ(missing.front(), folder.file("BMP/BOMBER1.BMP"));
    EXPECT_EQ(missing.back(), folder.file("WAV/EXPL1.wav"));
    EXPECT_EQ(std::count(missing.begin(), missing.end(), folder.file("BMP/LEVEL1.BMP")), 1);
    resetWorld();
}

TEST_F(Program, MenuTakesTheKeysWhileOpen) {
    key(vk::Space);
    EXPECT_TRUE(app.menu.isOpen());
    EXPECT_TRUE(display.cursorShown);
    EXPECT_EQ(soundCount(SoundMenuOpens), 1);
    const int before = display.presented;
    key(vk::function(3)); // goes to the menu, not to the window
    EXPECT_EQ(world().frameDelayMs, 15);
    EXPECT_EQ(display.presented, before + 1); // frames go on behind the menu
    EXPECT_EQ(display.last.pixel(MenuDialog::kFrame.left, 200), 0x000000u); // the dialog's border
    EXPECT_EQ(display.last.pixel(10, 200), kTitleColour);
    // A key button waits for a fresh press: the auto-repeat of the key that pressed it is not one.
    app.menu.command(MenuDialog::IdKeys1 + 4);
    display.push({InputEvent::KeyDown, vk::Space, false, 0, 0, true});
    app.step();
    EXPECT_TRUE(app.menu.capturing());
    key('B');
    EXPECT_FALSE(app.menu.capturing());
    EXPECT_EQ(world().playerControls[0].key[KeyBomb], 'B');

    key(vk::Escape); // the exit button
    EXPECT_TRUE(app.quit);
    EXPECT_FALSE(app.step());
}

TEST_F(Program, PlayPauseAndLeave) {
    newGame();
    EXPECT_FALSE(display.cursorShown);
    EXPECT_EQ(world().paused, 0);
    const int start = world().frameCount;
    app.run(app.frames + 100);
    EXPECT_EQ(world().frameCount, start + 100);

    key(vk::Escape); // handled before its frame: that frame is already paused
    EXPECT_EQ(world().paused, 1);
    EXPECT_EQ(soundCount(SoundPause), 1);
    app.run(app.frames + 20);
    EXPECT_EQ(world().frameCount, start + 100);
    key(vk::Pause);
    EXPECT_EQ(world().paused, 0);
    EXPECT_EQ(soundCount(SoundPause), 2);

    key('Q'); // only in the pause
    EXPECT_EQ(world().gameMode, ModeCampaign);
    key(vk::Escape);
    key('Q');
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_EQ(audio.musicPlaying, "");
}

// What the screens over the game and the title picture draw: a one-player frame nothing of
// player 2 (the second player's box is the panel picture as it stands), the pause and the end
// screens their texts and nothing else. With the font's glyphs all transparent those screens
// show exactly the frame or the picture under them; with the font, their texts are there.
TEST_F(Program, ScreensOverTheGameAndTheTitleDrawOnlyTheirTexts) {
    auto differing = [](const Surface& a, const Surface& b, Rect area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    const Surface panel = app.renderer.sheets[kPanelSheet];
    const Surface font = app.renderer.sheets[kFontSheet];
    const Surface blankFont(font.width(), font.height(), kColourKey);
    auto useFont = [&](const Surface& f) {
        app.renderer.sheets[kFontSheet] = f;
        app.renderer.invalidate();
    };
    const Rect field{0, 0, 480, 480}, screen{0, 0, kScreenWidth, kScreenHeight};

    newGame();
    app.run(app.frames + 5);
    int notPanel = 0;
    for (int y = kSecondPanel.top; y < kSecondPanel.bottom; ++y)
        for (int x = kSecondPanel.left; x < kSecondPanel.right; ++x)
            notPanel += display.last.pixel(x, y) != panel.pixel(x - 480, y);
    EXPECT_EQ(notPanel, 0) << "pixels of the second player's box that are not the panel's";
    const Surface playing = display.last;

    key(vk::Escape); // the world stands still from here on
    ASSERT_EQ(world().paused, 1);
    EXPECT_EQ(display.last.pixel(211, 226), glyphColour(glyphOf("П")));
    EXPECT_GT(differing(display.last, playing, field), 1000);
    useFont(blankFont);
    app.step();
    EXPECT_EQ(differing(display.last, playing, field), 0) << "pixels the pause drew besides text";
    useFont(font);

    key('Q');
    ASSERT_EQ(world().gameMode, ModeMenu);
    const Surface& title = app.renderer.sheets[kTitleSheet];
    for (std::int32_t* flag : {&world().gameWon, &world().duelWon}) {
        *flag = 1;
        app.step();
        EXPECT_GT(differing(display.last, title, screen), 1000);
        useFont(blankFont);
        app.step();
        EXPECT_EQ(differing(display.last, title, screen), 0) << "pixels drawn besides text";
        useFont(font);
        *flag = 0;
    }
}

TEST_F(Program, GodModeKeysInThePause) {
    newGame();
    key(vk::Escape);
    for (std::uint8_t k : {std::uint8_t('K'), std::uint8_t('I'), std::uint8_t('T')})
        display.pushKey(k, true);
    app.run(app.frames + 10); // 150 ms of holding: one switch
    EXPECT_EQ(world().godMode, 1);
    app.run(app.frames + 30); // past half a second: the held keys switch again
    EXPECT_EQ(world().godMode, 0);
    for (std::uint8_t k : {std::uint8_t('K'), std::uint8_t('I'), std::uint8_t('T')})
        display.pushKey(k, false);
    app.run(app.frames + 40);
    EXPECT_EQ(world().godMode, 0);

    world().godMode = 1;
    key(vk::function(8));
    EXPECT_EQ(world().levelIndex, 1);
    key(vk::function(7));
    key(vk::function(7));
    EXPECT_EQ(world().levelIndex, 0);
    world().levelIndex = 43;
    key(vk::function(8));
    EXPECT_EQ(world().levelIndex, 43);
    const int experience = world().players[0].experience;
    key(vk::function(5));
    EXPECT_EQ(world().players[0].experience, experience + 1000);
}

TEST_F(Program, InactiveWindowRunsNoFrames) {
    newGame();
    display.pushKey(vk::Left, true);
    display.push({InputEvent::Deactivate});
    const int frames = display.presented;
    app.step();
    app.step();
    EXPECT_EQ(display.presented, frames);
    EXPECT_FALSE(app.isKeyDown(vk::Left)); // the release would have been missed
    display.push({InputEvent::Activate});
    app.step();
    EXPECT_EQ(display.presented, frames + 1);
}

TEST_F(Program, CompletingALevelSavesAndShowsTheTransition) {
    newGame();
    for (std::uint8_t on :
         {std::uint8_t(0), std::uint8_t(1), std::uint8_t(1), std::uint8_t(1), std::uint8_t(1)}) {
        world().transitionsOn = on;
        const int presented = display.presented;
        const std::uint32_t t0 = clock.ticks();
        completeLevel(world().players[0]);
        EXPECT_GE(display.presented - presented, on ? 77 : 1);
        EXPECT_GE(clock.ticks() - t0, on ? 100u : 400u);
        // The field ends covered by the clear-screen picture; the panel is left alone.
        EXPECT_EQ(display.last.pixel(5, 5), kClearColour);
        EXPECT_EQ(display.last.pixel(479, 479), kClearColour);
        EXPECT_EQ(display.last.pixel(600, 5), kPanelColour);
        app.runFrame();
    }
    const auto saved = readSmallFile(folder.file("campaign.sav"), kSaveFileSize);
    ASSERT_TRUE(saved);
    const auto game = decodeSaveFile(*saved, ModeCampaign, world().players);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->levelIndex, world().levelIndex);
    EXPECT_EQ(world().levelIndex, 5);
}

// Thousands of frames of a two-player random game with keys pressed at random: the loop,
// the drawing and the sounds keep going, and every frame is shown.
TEST_F(Program, LongScriptedRun) {
    std::vector<ScriptStep> script;
    std::mt19937 keys(5);
    const std::uint8_t pool[] = {vk::Up,        vk::Down,      vk::Left,      vk::Right,
                                 vk::numpad(5), vk::numpad(0), vk::numpad(2), vk::numpad(1),
                                 'W',           'Z',           'A',           'S',
                                 'F',           'D',           vk::Space,     'G'};
    for (long f = 10; f < 4000; f += 7) {
        const std::uint8_t k = pool[keys() % std::size(pool)];
        script.push_back({f, ScriptStep::Down, k, 0, 0, {}});
        script.push_back({f + 5 + static_cast<long>(keys() % 20), ScriptStep::Up, k, 0, 0, {}});
    }
    std::stable_sort(script.begin(), script.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    key(vk::Space);
    app.menu.command(MenuDialog::IdLevels);
    app.menu.command(MenuDialog::IdPlayers);
    app.menu.command(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeRandom);
    app.frames = 0;
    display.presented = 0;
    app.setScript(script);
    app.run(4000);
    EXPECT_EQ(display.presented, 4000);
    EXPECT_GT(audio.starts.size(), 10u);
    EXPECT_TRUE(world().gameMode == ModeMenu || world().frameCount > 3000);
}

TEST(RealDrivers, RunsFramesThroughTheSdlWindowAndMixer) {
    resetWorld();
    GameFolder folder;
    std::string error;
    auto display = openSdlDisplay("test", WindowMode{false, Scaling::Whole}, error);
    ASSERT_TRUE(display) << error;
    auto audio = openSdlAudio(error);
    ASSERT_TRUE(audio) << error;
    RealClock clock;
    {
        App app(*display, *audio, clock, folder.path(), folder.path());
        app.start(1);
        EXPECT_TRUE(audio->loaded(0)); // the stand-in sounds are real WAVE files
        app.sound.playSound(SoundChargeLoop, 100);
        EXPECT_TRUE(app.sound.isSoundPlaying(SoundChargeLoop));
        app.sound.stopBuffer(SoundChargeLoop, false);
        EXPECT_FALSE(app.sound.isSoundPlaying(SoundChargeLoop)); // held, not playing
        app.sound.playSound(SoundChargeLoop, 400);
        EXPECT_TRUE(app.sound.isSoundPlaying(SoundChargeLoop));
        app.sound.stopBuffer(SoundChargeLoop, true);
        EXPECT_FALSE(app.sound.isSoundPlaying(SoundChargeLoop));
        world().frameDelayMs = 7;
        app.run(20);
        EXPECT_EQ(app.frames, 20);
        app.openMenu();
        app.menu.command(MenuDialog::IdNewGame);
        app.run(40);
        EXPECT_EQ(world().frameCount, 20);
    }
    resetWorld();
}

// Every file the game writes, when it cannot be written: a protected file, and a full disk (a
// small file system mounted in a mount namespace of this test's own, where that is allowed).
// Each failure is said once on standard error and once on screen (the menu's message line, or
// the top of the screen), and the old file stays whole.
class FilesThatCannotBeWritten : public ::testing::Test {
public: // the cases' steps reach the display and the helpers
    void TearDown() override { resetWorld(); }

    // Mounts a file system of 64 KiB at `files`; false when this process may not.
    bool mountSmallDisk() {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return privateMounts && ::mount("tmpfs", files.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    // Fills the disk to the last byte.
    void fill() {
        std::FILE* f = std::fopen((files + "/filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(512, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        for (char c = 'x'; std::fwrite(&c, 1, 1, f) == 1;) {
        }
        std::fclose(f);
    }
    void newGame(App& app) {
        display.pushKey(vk::Space, true);
        display.pushKey(vk::Space, false);
        app.step();
        click(app, MenuDialog::IdNewGame);
        ASSERT_EQ(world().gameMode, ModeCampaign);
    }
    void click(App& app, int id) {
        const Rect b = app.menu.control(id)->rect;
        display.push({InputEvent::MouseDown, 0, false, MenuDialog::kFrame.left + 1 + b.left + 4,
                      MenuDialog::kFrame.top + 1 + b.top + 4});
        app.step();
    }

    GameFolder folder;
    std::string files = folder.path() + "/files";
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
};

TEST_F(FilesThatCannotBeWritten, EachFailureIsSaidOnceOnScreenAndOnStandardErrorAndTheOldFileKept) {
    const struct {
        const char* file;
        // What the player does that writes it; gives the line the screen shows then.
        std::function<std::string(FilesThatCannotBeWritten&, App&)> act;
    } cases[] = {
        {"controls.dat",
         [](FilesThatCannotBeWritten& t, App& app) {
             t.display.pushKey(vk::Space, true);
             t.display.pushKey(vk::Space, false);
             app.step();
             t.click(app, MenuDialog::IdSaveControls);
             return app.menu.message();
         }},
        {"window.cfg",
         [](FilesThatCannotBeWritten& t, App& app) {
             t.display.pushKey(vk::LMenu, true);
             t.display.pushKey(vk::Return, true);
             app.step();
             return app.notice();
         }},
        {"campaign.sav",
         [](FilesThatCannotBeWritten& t, App& app) {
             t.newGame(app);
             completeLevel(world().players[0]);
             app.runFrame();
             return app.notice();
         }},
        {"lastgame.rec",
         [](FilesThatCannotBeWritten& t, App& app) {
             app.recordPath = t.files + "/lastgame.rec";
             t.newGame(app);
             for (int i = 0; i < 5; ++i) app.step();
             t.display.pushKey(vk::Pause, true);
             t.display.pushKey(vk::Pause, false);
             t.display.pushKey('Q', true);
             t.display.pushKey('Q', false);
             app.step();
             EXPECT_EQ(world().gameMode, ModeMenu);
             return app.notice();
         }},
    };
    for (const bool fullDisk : {false, true}) {
        std::filesystem::create_directory(files);
        if (fullDisk && !mountSmallDisk()) {
            std::printf("no mount namespace for this user: the full disk is not tried\n");
            break;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (fullDisk ? " on a full disk" : " protected"));
            const std::string path = files + "/" + c.file;
            const std::string old = "the old file, kept whole";
            folder.write(("files/" + std::string(c.file)).c_str(), old);
            if (fullDisk)
                fill();
            else
                std::filesystem::permissions(path, std::filesystem::perms::owner_read);
            resetWorld();
            App app(display, audio, clock, folder.path(), files);
            app.start(11);
            ::testing::internal::CaptureStderr();
            const std::string shown = c.act(*this, app);
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(shown, notWrittenLine(path));
            std::vector<std::string> lines;
            std::istringstream in(err);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("petarda: ", 0) == 0) lines.push_back(line);
            ASSERT_EQ(lines.size(), 1u) << err;
            EXPECT_EQ(lines[0].rfind("petarda: cannot write " + path + ": ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(fullDisk ? std::strerror(ENOSPC) : "write-protected"),
                      std::string::npos)
                << lines[0];
            std::ifstream kept(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), old);
            std::filesystem::remove(path);
            std::filesystem::remove(files + "/filler");
        }
        if (fullDisk) ::umount(files.c_str());
        std::filesystem::remove_all(files);
    }
}

} // namespace
} // namespace petarda

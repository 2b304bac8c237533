// Presses as a person makes them, through the program's own event handling: the press that
// starts a game from the menu (keyboard or pad) reaches no frame of it, a tap between two
// frames is held for exactly one frame and recorded so, and our own window keys leave a key a
// player was given to that player while a game runs.
#include "app.h"
#include "fixture.h"
#include "recording.h"
#include "safefile.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace petarda {
namespace {

using namespace testing;

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        app.recordPath = folder.file("game.rec");
        app.start(5);
    }
    void TearDown() override { resetWorld(); }

    void key(std::uint8_t k, bool down) {
        display.pushKey(k, down);
        app.step();
    }
    void padButton(int b, bool down) {
        InputEvent e{InputEvent::PadButton};
        e.pad = 3;
        e.button = b;
        e.value = down ? 1 : 0;
        display.push(e);
        app.step();
    }
    // The menu opened with Space and the focus moved to "new game" with the arrows.
    void menuOnNewGame() {
        key(vk::Space, true);
        key(vk::Space, false);
        ASSERT_TRUE(app.menu.isOpen());
        for (int i = 0; i < 40 && app.menu.focusedId() != MenuDialog::IdNewGame; ++i) {
            key(vk::Down, true);
            key(vk::Down, false);
        }
        ASSERT_EQ(app.menu.focusedId(), MenuDialog::IdNewGame);
    }
    int bombs() const {
        int n = 0;
        for (const Bomb& b : ::petarda::world().bombs) n += b.active;
        return n;
    }
    // Leaves the game and reads back what was recorded of it.
    Recording recorded() {
        app.togglePause(true);
        key('Q', true);
        key('Q', false);
        EXPECT_EQ(world().gameMode, ModeMenu);
        std::ifstream in(folder.file("game.rec"));
        std::stringstream text;
        text << in.rdbuf();
        Recording r;
        std::string error;
        EXPECT_TRUE(parseRecording(text.str(), r, error)) << error;
        return r;
    }
    // The frames of a recording in which player 1 held the bomb key.
    static std::vector<int> bombFrames(const Recording& r) {
        std::vector<int> frames;
        int at = 0;
        for (const KeyRun& run : r.keys) {
            for (int f = 0; f < run.frames; ++f)
                if (run.mask[0] & (1u << KeyBomb)) frames.push_back(at + f);
            at += run.frames;
        }
        return frames;
    }

    GameFolder folder;
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app{display, audio, clock, folder.path(), folder.path()};
};

// The key or button that presses "new game" is also player 1's bomb key, and is held on into
// the game: the game must not see it until it is let go and pressed again.
TEST_F(Input, ThePressThatStartsAGameReachesNoFrameOfIt) {
    struct Case {
        const char* what;
        std::uint8_t key; // 0: the pad's A
    };
    for (const Case c : {Case{"Enter", vk::Return}, Case{"Space", vk::Space}, Case{"pad A", 0}}) {
        SCOPED_TRACE(c.what);
        resetWorld();
        app.start(5);
        if (c.key == 0) {
            InputEvent plug{InputEvent::PadAdded};
            plug.pad = 3;
            display.push(plug);
            app.step();
        }
        menuOnNewGame();
        if (c.key != 0) world().playerControls[0].key[KeyBomb] = c.key;
        if (c.key != 0)
            key(c.key, true);
        else
            padButton(pad::A, true);
        ASSERT_EQ(world().gameMode, ModeCampaign) << "the press did not start a game";
        if (c.key != 0) {
            ASSERT_EQ(world().players[0].keys.key[KeyBomb], c.key);
        }
        app.run(app.frames + 20); // held on into the game
        EXPECT_EQ(bombs(), 0);
        // Let go and pressed again: now it is a press of the game.
        if (c.key != 0) {
            key(c.key, false);
            key(c.key, true);
            key(c.key, false);
        } else {
            padButton(pad::A, false);
            padButton(pad::A, true);
            padButton(pad::A, false);
        }
        EXPECT_EQ(bombs(), 1);
        const Recording r = recorded();
        const std::vector<int> frames = bombFrames(r);
        ASSERT_FALSE(frames.empty());
        EXPECT_GE(frames.front(), 20) << "the starting press was recorded as the game's";
    }
}

TEST_F(Input, ATapBetweenTwoFramesIsHeldForExactlyOneFrame) {
    menuOnNewGame();
    key(vk::Return, true);
    key(vk::Return, false);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    app.run(app.frames + 5);
    const int before = bombs();
    // Down and up before the next frame: the frame sees it held, the one after does not.
    display.pushKey(vk::numpad(5), true);
    display.pushKey(vk::numpad(5), false);
    app.step();
    EXPECT_EQ(bombs(), before + 1);
    EXPECT_FALSE(app.isKeyDown(vk::numpad(5)));
    app.run(app.frames + 5);
    const Recording r = recorded();
    const std::vector<int> frames = bombFrames(r);
    ASSERT_EQ(frames.size(), 1u);
    // The frame right after the tap: five more ran after it.
    int total = 0;
    for (const KeyRun& run : r.keys) total += run.frames;
    EXPECT_EQ(frames[0], total - 6);
}

// Alt+S and Alt+Enter are our own keys: with Alt, S or Enter given to a player they act for
// the player while a game runs, and switch the window on the title and in the pause.
TEST_F(Input, OurWindowKeysLeaveAPlayersKeysToThePlayer) {
    struct Case {
        const char* what;
        int slot;             // the player's key that is given
        std::uint8_t given;   // what it is given
        std::uint8_t pressed; // S or Enter, with left Alt
    };
    const Case cases[] = {
        {"Alt as the bomb, Alt+S", KeyBomb, vk::Menu, 'S'},
        {"Alt as the bomb, Alt+Enter", KeyBomb, vk::LMenu, vk::Return},
        {"S as right, Alt+S", KeyRight, 'S', 'S'},
        {"Enter as the bomb, Alt+Enter", KeyBomb, vk::Return, vk::Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetWorld();
        app.start(5);
        display.setMode(WindowMode{});
        menuOnNewGame();
        world().playerControls[0].key[static_cast<std::size_t>(c.slot)] = c.given;
        app.menu.command(MenuDialog::IdNewGame);
        ASSERT_EQ(world().gameMode, ModeCampaign);
        ASSERT_EQ(world().players[0].keys.key[static_cast<std::size_t>(c.slot)], c.given);
        const float x = world().players[0].x;
        key(vk::LMenu, true);
        key(c.pressed, true);
        app.run(app.frames + 30);
        EXPECT_EQ(display.mode(), WindowMode{}) << "the window switched during play";
        if (c.slot == KeyBomb) {
            EXPECT_EQ(bombs(), 1);
        } else {
            EXPECT_GT(world().players[0].x, x);
        }
        key(c.pressed, false);
        key(vk::LMenu, false);

        // In the pause the same keys are the window's.
        app.togglePause(true);
        key(vk::LMenu, true);
        key(c.pressed, true);
        key(c.pressed, false);
        key(vk::LMenu, false);
        EXPECT_NE(display.mode(), WindowMode{}) << "the window did not switch in the pause";
        app.togglePause(false);
        app.run(app.frames + 3);
        if (c.slot == KeyBomb) {
            EXPECT_EQ(bombs(), 1) << "the pause's press reached the game";
        }
    }
    // On the title screen too.
    resetWorld();
    app.start(5);
    display.setMode(WindowMode{});
    key(vk::LMenu, true);
    key('S', true);
    EXPECT_EQ(display.mode().scaling, Scaling::Fill);
}

// The music keys are our own as well: a player given keypad minus walks with it.
TEST_F(Input, MusicKeysGivenToAPlayerAreThePlayers) {
    menuOnNewGame();
    world().playerControls[0].key[KeyRight] = vk::Subtract;
    app.menu.command(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    const int volume = app.sound.musicVolume;
    const float x = world().players[0].x;
    key(vk::Subtract, true);
    app.run(app.frames + 30);
    key(vk::Subtract, false);
    EXPECT_EQ(app.sound.musicVolume, volume);
    EXPECT_GT(world().players[0].x, x);
    // Page Down, not given to anyone, still turns the music down.
    key(vk::PageDown, true);
    key(vk::PageDown, false);
    EXPECT_LT(app.sound.musicVolume, volume);
}

} // namespace
} // namespace petarda

// Game pads and window modes through the program's own event handling: pads come in as the
// window hands them over (plugged in, buttons, stick), and the world must see them as keys.
#include "app.h"
#include "fixture.h"
#include "settings.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

using namespace testing;

class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        app.start(3);
    }
    void TearDown() override { resetWorld(); }

    void plug(int pad, bool in = true) {
        InputEvent e{in ? InputEvent::PadAdded : InputEvent::PadRemoved};
        e.pad = pad;
        display.push(e);
        app.step();
    }
    void button(int pad, int b, bool down) {
        InputEvent e{InputEvent::PadButton};
        e.pad = pad;
        e.button = b;
        e.value = down ? 1 : 0;
        display.push(e);
    }
    void tap(int pad, int b) {
        button(pad, b, true);
        button(pad, b, false);
        app.step();
    }
    void stick(int pad, int axis, int value) {
        InputEvent e{InputEvent::PadAxis};
        e.pad = pad;
        e.button = axis;
        e.value = value;
        display.push(e);
    }
    // Opens the menu with Start and starts a two-player game, all with the pad.
    void twoPlayerGameByPad(int pad) {
        tap(pad, pad::Start);
        ASSERT_TRUE(app.menu.isOpen());
        tap(pad, pad::DpadDown);
        ASSERT_EQ(app.menu.focusedId(), MenuDialog::IdPlayers);
        tap(pad, pad::A);
        ASSERT_EQ(app.menu.menuPlayers, 2);
        for (int i = 0; i < 40 && app.menu.focusedId() != MenuDialog::IdNewGame; ++i)
            tap(pad, pad::DpadDown);
        tap(pad, pad::A);
        ASSERT_FALSE(app.menu.isOpen());
        ASSERT_EQ(world().gameMode, ModeCampaign);
        ASSERT_EQ(world().playerCount, 2);
    }
    int bombsOf(int player) const {
        int n = 0;
        for (const Bomb& b : world().bombs) n += b.active && b.owner == player;
        return n;
    }

    GameFolder folder;
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app{display, audio, clock, folder.path(), folder.path()};
};

TEST_F(Pads, TwoPadsDriveTwoPlayers) {
    plug(7);
    plug(9);
    EXPECT_EQ(app.pads.seatOf(7), 0);
    EXPECT_EQ(app.pads.seatOf(9), 1);
    twoPlayerGameByPad(7);

    const float x1 = world().players[0].x, x2 = world().players[1].x, y2 = world().players[1].y;
    button(7, pad::DpadRight, true);
    stick(9, pad::LeftX, -30000); // the stick works as the D-pad does
    app.run(app.frames + 40);
    EXPECT_GT(world().players[0].x, x1);
    EXPECT_LT(world().players[1].x, x2);
    // The world read the keys of the players' own key sets, as from the keyboard.
    EXPECT_TRUE(app.isKeyDown(world().players[0].keys.key[KeyRight]));
    EXPECT_TRUE(app.isKeyDown(world().players[1].keys.key[KeyLeft]));
    button(7, pad::DpadRight, false);
    stick(9, pad::LeftX, 3000); // inside the dead zone: no direction
    app.step();
    EXPECT_FALSE(app.isKeyDown(world().players[0].keys.key[KeyRight]));
    EXPECT_FALSE(app.isKeyDown(world().players[1].keys.key[KeyLeft]));
    EXPECT_EQ(world().players[1].y, y2);

    tap(7, pad::A);
    app.step();
    EXPECT_EQ(bombsOf(0), 1);
    EXPECT_EQ(bombsOf(1), 0);
    tap(9, pad::A);
    app.step();
    EXPECT_EQ(bombsOf(1), 1);

    tap(9, pad::Start); // either pad pauses and resumes
    EXPECT_EQ(world().paused, 1);
    const int frame = world().frameCount;
    app.run(app.frames + 5);
    EXPECT_EQ(world().frameCount, frame);
    tap(7, pad::Start);
    EXPECT_EQ(world().paused, 0);

    tap(7, pad::Back); // leaves the game
    EXPECT_EQ(world().gameMode, ModeMenu);
}

TEST_F(Pads, UnpluggingPausesAndANewPadTakesTheFreeSeat) {
    plug(7);
    plug(9);
    plug(12); // both seats taken: waits
    EXPECT_FALSE(app.pads.seatOf(12));
    twoPlayerGameByPad(7);

    button(7, pad::DpadLeft, true);
    app.step();
    ASSERT_TRUE(app.isKeyDown(world().players[0].keys.key[KeyLeft]));
    plug(7, false);
    EXPECT_EQ(world().paused, 1);
    EXPECT_FALSE(app.isKeyDown(world().players[0].keys.key[KeyLeft])); // nothing left held
    EXPECT_EQ(app.pads.seatOf(12), 0); // the waiting pad took the seat at once

    tap(12, pad::Start);
    EXPECT_EQ(world().paused, 0);
    const float y = world().players[0].y;
    button(12, pad::DpadDown, true);
    app.run(app.frames + 30);
    EXPECT_NE(world().players[0].y, y);

    // Pulling out a pad while paused, or one without a seat, changes nothing else.
    tap(12, pad::Start);
    plug(9, false);
    EXPECT_EQ(world().paused, 1);
    plug(40, false);
    EXPECT_EQ(app.pads.seated(), 1);
}

TEST_F(Pads, KeyboardAndPadHoldTheSameKeyApart) {
    plug(7);
    tap(7, pad::Start);
    app.menu.command(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    display.pushKey(vk::Up, true);
    button(7, pad::DpadUp, true);
    app.step();
    button(7, pad::DpadUp, false);
    app.step();
    EXPECT_TRUE(app.isKeyDown(vk::Up)); // the keyboard still holds it
    display.pushKey(vk::Up, false);
    app.step();
    EXPECT_FALSE(app.isKeyDown(vk::Up));
}

TEST_F(Pads, AltEnterAndAltSSwitchTheWindowAndKeepTheChoice) {
    ASSERT_EQ(display.mode(), WindowMode{});
    display.pushKey(vk::LMenu, true);
    display.pushKey(vk::Return, true);
    app.step();
    EXPECT_FALSE(display.mode().fullScreen);
    display.pushKey('S', true);
    app.step();
    EXPECT_EQ(display.mode().scaling, Scaling::Fill);
    EXPECT_EQ(loadWindowMode(folder.path()), (WindowMode{false, Scaling::Fill}));
    display.pushKey(vk::Return, false);
    display.pushKey(vk::Return, true);
    app.step();
    EXPECT_TRUE(display.mode().fullScreen);
    EXPECT_EQ(loadWindowMode(folder.path()), (WindowMode{true, Scaling::Fill}));
    // With the menu open Alt+Enter is still the window's, not a press of the focused button.
    display.pushKey(vk::LMenu, false);
    display.pushKey(vk::Space, true);
    app.step();
    ASSERT_TRUE(app.menu.isOpen());
    display.pushKey(vk::LMenu, true);
    display.pushKey(vk::Return, true);
    app.step();
    EXPECT_TRUE(app.menu.isOpen());
    EXPECT_FALSE(display.mode().fullScreen);
}

TEST(WindowSettings, RoundTripAndDamagedFiles) {
    for (const WindowMode mode :
         {WindowMode{true, Scaling::Whole}, WindowMode{false, Scaling::Whole},
          WindowMode{true, Scaling::Fill}, WindowMode{false, Scaling::Fill}})
        EXPECT_EQ(decodeWindowMode(encodeWindowMode(mode)), mode);
    struct Case {
        const char* text;
        WindowMode expected;
    };
    const Case cases[] = {
        {"", {}},
        {"fullscreen 0\n", {false, Scaling::Whole}},
        {"scaling fill", {true, Scaling::Fill}},
        {"fullscreen 2\nscaling stretch\n", {}},
        {"fullscreen 0 1\nscaling\n", {}},
        {"\x01\xff garbage\nfullscreen 0\n", {false, Scaling::Whole}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeWindowMode(c.text), c.expected) << c.text;

    GameFolder folder;
    EXPECT_EQ(loadWindowMode(folder.path()), WindowMode{}); // no file yet
    folder.write(kWindowFile, std::string(100000, 'x'));    // not ours
    EXPECT_EQ(loadWindowMode(folder.path()), WindowMode{});
    ASSERT_TRUE(saveWindowMode(folder.path(), {false, Scaling::Fill}));
    EXPECT_EQ(loadWindowMode(folder.path()), (WindowMode{false, Scaling::Fill}));
}

// Who plays player 2 lives in the same file: each setting is saved without losing the other,
// and a damaged line leaves a person there.
TEST(WindowSettings, SecondPlayerIsKeptBesideTheWindow) {
    struct Case {
        const char* text;
        SecondPlayer expected;
    };
    const Case cases[] = {
        {"", SecondPlayer::Person},
        {"second strong\n", SecondPlayer::Strong},
        {"fullscreen 0\nsecond weak\nscaling fill\n", SecondPlayer::Weak},
        {"second medium extra\n", SecondPlayer::Person},
        {"second Strong\n", SecondPlayer::Person},
        {"second 3\n", SecondPlayer::Person},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeSettings(c.text).second, c.expected) << c.text;
    for (int i = 0; i < kSecondPlayerChoices; ++i) {
        const OwnSettings s{
            {false, Scaling::Fill}, static_cast<SecondPlayer>(i), i % 2 ? "game-box.lan:4000" : ""};
        EXPECT_EQ(decodeSettings(encodeSettings(s)), s) << i;
    }

    GameFolder folder;
    ASSERT_TRUE(saveSecondPlayer(folder.path(), SecondPlayer::Medium));
    ASSERT_TRUE(saveWindowMode(folder.path(), {false, Scaling::Whole}));
    EXPECT_EQ(loadSettings(folder.path()),
              (OwnSettings{{false, Scaling::Whole}, SecondPlayer::Medium, ""}));
    ASSERT_TRUE(saveJoinAddress(folder.path(), "10.0.0.2:4000"));
    ASSERT_TRUE(saveSecondPlayer(folder.path(), SecondPlayer::Person));
    EXPECT_EQ(loadSettings(folder.path()),
              (OwnSettings{{false, Scaling::Whole}, SecondPlayer::Person, "10.0.0.2:4000"}));
}

// The address the menu last joined for network play: kept when it can be one, left out when
// the file holds anything else there.
TEST(WindowSettings, JoinAddressIsKeptWhenItCanBeOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"join 192.168.1.20\n", "192.168.1.20"},
        {"join game-box.lan:4000\n", "game-box.lan:4000"},
        {"join a/b\n", ""},
        {"join $(x)\n", ""},
        {"join 1 2\n", ""},
        {"join 12345678901234567890123456789012345678901\n", ""},
    };
    for (const auto& [textIn, kept] : cases)
        EXPECT_EQ(decodeSettings(textIn).joinAddress, kept) << textIn;
}

} // namespace
} // namespace petarda

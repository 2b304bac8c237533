/*
 * Drives the main menu dialog directly, without the app's event loop, against a headless audio
 * device and a temporary game folder. Each test opens the menu, then presses buttons by id, by key
 * or by mouse, and checks captions, the world's settings, the sounds started and the files in the
 * folder. The fixture resets the shared world before and after each test and seeds the random
 * source, so the tests do not depend on one another's state. Captions are compared in CP1251,
 * converted from the Russian literals with toCp1251.
 */
#include "files.h"
#include "fixture.h"
#include "keys.h"
#include "menu.h"
#include "random.h"
#include "text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace petarda {
namespace {

using Id = MenuDialog;

// The members are built in declaration order: sound needs folder, audio and random, and menu needs
// sound, so reordering them would hand a constructor an unbuilt member.
class Menu : public ::testing::Test {
protected:
    // Player 1 starts on preset 0 and player 2 on preset 1, which the key-name checks below rely
    // on.
    void SetUp() override {
        resetWorld();
        seedRandom(3);
        sound.loadSounds();
        menu.controlPresets = MenuDialog::startingPresets();
        world().playerControls = {menu.controlPresets[0], menu.controlPresets[1]};
    }
    void TearDown() override { resetWorld(); }

    std::string caption(int id) const {
        const auto* c = menu.control(id);
        return c ? c->caption : "<none>";
    }
    bool has(int id) const { return menu.control(id) != nullptr; }
    void press(std::uint8_t key, bool shift = false) { menu.keyDown(key, shift); }
    // -1 when no sound has started yet.
    int lastSound() const { return audio.starts.empty() ? -1 : audio.starts.back().slot; }

    testing::GameFolder folder;
    HeadlessAudio audio;
    RandomSource random{1};
    GameSound sound{audio, folder.path(), random};
    MenuDialog menu{sound, folder.path()};
};

// The settings are set before opening to show which ones an opening resets (the won flag, the
// player count) and which one it keeps (duel wins).
TEST_F(Menu, OpeningShowsTheFirstChoicesAndPlayersOneKeys) {
    world().gameWon = 1;
    menu.menuPlayers = 3;
    menu.menuDuelWins = 2;
    menu.open();
    EXPECT_TRUE(menu.isOpen());
    EXPECT_EQ(world().gameWon, 0);
    EXPECT_EQ(caption(Id::IdLevels), toCp1251("Кампания"));
    EXPECT_EQ(caption(Id::IdPlayers), toCp1251("1 игрок"));
    EXPECT_EQ(caption(Id::IdClass1), toCp1251("1ый игрок: Минёр"));
    EXPECT_EQ(caption(Id::IdPreset1), toCp1251("Управление 1"));
    EXPECT_EQ(menu.menuDuelWins, 2); // kept between openings
    EXPECT_FALSE(has(Id::IdClass2));
    EXPECT_FALSE(has(Id::IdStart));
    EXPECT_FALSE(has(Id::IdLoadGame));     // no saved campaign
    EXPECT_FALSE(has(Id::IdLoadControls)); // no key file
    EXPECT_TRUE(has(Id::IdSaveControls));
    EXPECT_EQ(audio.musicPlaying, folder.file("MIDI/mainmenu.mid"));
    EXPECT_EQ(lastSound(), 37);

    const char* names[] = {"Вверх: Вверх",   "Вниз: Вниз",        "Влево: Влево", "Вправо: Вправо",
                           "Бомба: NUMPAD5", "Взорвать: NUMPAD0", "Шок: NUMPAD1", "Щит: NUMPAD2"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(caption(Id::IdKeys1 + i), toCp1251(names[i])) << i;
}

// Tab skips the line between the players button and class 1; Shift+Tab from the first button wraps
// to the last, and Down from the last wraps to the first.
TEST_F(Menu, KeyboardMovesTheFocusPressesButtonsAndEscapeExits) {
    menu.open();
    EXPECT_EQ(menu.focusedId(), Id::IdLevels);
    press(vk::Tab);
    EXPECT_EQ(menu.focusedId(), Id::IdPlayers);
    press(vk::Tab); // the line is skipped
    EXPECT_EQ(menu.focusedId(), Id::IdClass1);
    press(vk::Tab, true);
    press(vk::Tab, true);
    EXPECT_EQ(menu.focusedId(), Id::IdLevels);
    press(vk::Tab, true); // wraps to the last button
    EXPECT_EQ(menu.focusedId(), Id::IdSaveControls);
    press(vk::Down);
    EXPECT_EQ(menu.focusedId(), Id::IdLevels);

    press(vk::Tab);
    // Return and Space both press the focused button: the players count goes 1 to 2, then 2 to 3,
    // and the focus stays where it was.
    press(vk::Return);
    EXPECT_EQ(menu.menuPlayers, 2);
    press(vk::Space);
    EXPECT_EQ(menu.menuPlayers, 3);
    EXPECT_EQ(menu.focusedId(), Id::IdPlayers);

    // Escape closes the menu and leaves a quit request for the caller to read.
    press(vk::Escape);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_TRUE(menu.quitRequested());
    EXPECT_EQ(lastSound(), 31);
}

// The players button cycles one player, two players, a duel of two, then one again.
TEST_F(Menu, PlayersButtonCyclesAndRemovesPlayerTwo) {
    menu.open();
    menu.command(Id::IdPlayers);
    EXPECT_EQ(caption(Id::IdPlayers), toCp1251("2 игрока"));
    EXPECT_EQ(caption(Id::IdClass2), toCp1251("2ой игрок: Стрелок"));
    EXPECT_EQ(caption(Id::IdKeys2 + 0), toCp1251("Вверх: W"));
    EXPECT_EQ(caption(Id::IdKeys2 + 6), toCp1251("Шок: G"));
    EXPECT_EQ(caption(Id::IdKeys2 + 7), toCp1251("Щит: SPACE"));
    EXPECT_FALSE(has(Id::IdDuelWins));
    menu.command(Id::IdPlayers);
    EXPECT_EQ(caption(Id::IdPlayers), toCp1251("2 игрока - Поединок"));
    EXPECT_EQ(caption(Id::IdDuelWins), toCp1251("до 3 побед"));
    // The focus sits on a button that goes away: it moves to the first one.
    while (menu.focusedId() != Id::IdKeys2 + 3) press(vk::Tab);
    menu.command(Id::IdPlayers);
    EXPECT_EQ(caption(Id::IdPlayers), toCp1251("1 игрок"));
    for (int id : {int(Id::IdClass2), int(Id::IdPreset2), int(Id::IdDuelWins), int(Id::IdKeys2),
                   Id::IdKeys2 + 7})
        EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(menu.focusedId(), Id::IdLevels);
}

// Our choice of who plays player 2 comes and goes with player 2's buttons, cycles through a
// person and the three strengths, and sits where it covers no other control in any state.
TEST_F(Menu, SecondPlayerChoiceSitsBesideTheOthers) {
    menu.open();
    EXPECT_FALSE(has(Id::IdSecond));
    menu.command(Id::IdPlayers);
    ASSERT_TRUE(has(Id::IdSecond));
    EXPECT_EQ(caption(Id::IdSecond), toCp1251("2ой игрок: человек"));
    const char* const names[] = {"2ой: компьютер, слабый", "2ой: компьютер, средний",
                                 "2ой: компьютер, сильный", "2ой игрок: человек"};
    for (const char* name : names) {
        menu.command(Id::IdSecond);
        EXPECT_EQ(caption(Id::IdSecond), toCp1251(name));
        EXPECT_EQ(lastSound(), SoundMenuChange);
        EXPECT_TRUE(menu.takeSecondChanged());
        EXPECT_FALSE(menu.takeSecondChanged());
    }
    // One press from "person" chooses the weak computer; the levels and players presses then bring
    // in the start and wins buttons, so every top button is present for the overlap check.
    menu.command(Id::IdSecond);
    menu.command(Id::IdLevels);  // random levels: the start button too
    menu.command(Id::IdPlayers); // the duel: the wins button too
    ASSERT_TRUE(has(Id::IdSecond));
    ASSERT_TRUE(has(Id::IdDuelWins));
    const Rect mine = menu.control(Id::IdSecond)->rect;
    for (int id : {Id::IdLevels, Id::IdPlayers, Id::IdStart, Id::IdDuelWins, Id::IdClass1,
                   Id::IdClass2, Id::IdPreset1, Id::IdPreset2}) {
        const Rect r = menu.control(id)->rect;
        // Rectangles are half-open: two overlap only when each one starts before the other ends,
        // on both axes.
        const bool overlaps = r.left < mine.right && mine.left < r.right && r.top < mine.bottom &&
                              mine.top < r.bottom;
        EXPECT_FALSE(overlaps) << id;
    }
    EXPECT_LE(mine.bottom, 80) << "above the line under the top buttons";
    // The menu was never closed, so this opening shows that the second player's choice survives it
    // while the player count goes back to one.
    menu.open();
    EXPECT_EQ(menu.menuSecond, SecondPlayer::Weak) << "kept between openings";
    // Three presses from one player: two, the duel, then one again.
    menu.command(Id::IdPlayers);
    menu.command(Id::IdPlayers);
    menu.command(Id::IdPlayers); // back to one player
    EXPECT_FALSE(has(Id::IdSecond));
}

// Network play is chosen beside player 2's choice: off, host, then join with an address typed
// on the spot; the program is told of each choice made.
TEST_F(Menu, NetworkChoiceSitsBesidePlayerTwoAndTakesAnAddress) {
    menu.open();
    EXPECT_FALSE(has(Id::IdNetwork));
    menu.command(Id::IdPlayers);
    menu.command(Id::IdLevels);
    menu.command(Id::IdPlayers); // the duel, random levels: every top button is there
    ASSERT_TRUE(has(Id::IdNetwork));
    const Rect mine = menu.control(Id::IdNetwork)->rect;
    for (int id : {Id::IdLevels, Id::IdPlayers, Id::IdStart, Id::IdDuelWins, Id::IdSecond,
                   Id::IdClass1, Id::IdClass2, Id::IdPreset1, Id::IdPreset2}) {
        const Rect r = menu.control(id)->rect;
        EXPECT_FALSE(r.left < mine.right && mine.left < r.right && r.top < mine.bottom &&
                     mine.top < r.bottom)
            << id;
    }
    EXPECT_LE(mine.bottom, 80) << "above the line under the top buttons";
    EXPECT_EQ(caption(Id::IdNetwork), toCp1251("Сеть: нет"));

    // Join: the address is typed first, and the keys go nowhere else meanwhile.
    menu.joinAddress = "10.0.0.1";
    menu.command(Id::IdNetwork);
    EXPECT_TRUE(menu.capturing());
    EXPECT_EQ(caption(Id::IdNetwork), toCp1251("Адрес: 10.0.0.1_"));
    EXPECT_FALSE(menu.takeNetworkChanged());
    for (int i = 0; i < 8; ++i) press(vk::Back);
    const std::pair<std::uint8_t, bool> typed[] = {
        {'G', false},  {'A', false},     {0xBD, false},           {'M', false}, {0xBE, false},
        {'1', false},  {0x6E, false},    {vk::numpad(2), false},  {0xBA, true}, {'4', false},
        {0xBA, false}, {vk::Tab, false}, {vk::function(1), false}};
    // Thirteen presses give ten characters, so three of them add nothing; letters come out in
    // lower case and the keypad's 2 types a 2.
    for (const auto& [key, shift] : typed) press(key, shift);
    EXPECT_EQ(menu.joinAddress, "ga-m.1.2:4");
    // While typing, other buttons are ignored: menuLevels stays at the 1 set earlier.
    menu.command(Id::IdLevels); // other buttons wait
    EXPECT_EQ(menu.menuLevels, 1);
    press(vk::Return);
    EXPECT_FALSE(menu.capturing());
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Join);
    EXPECT_EQ(caption(Id::IdNetwork), toCp1251("Сеть: к ga-m.1.2:4"));
    EXPECT_TRUE(menu.takeNetworkChanged());
    EXPECT_FALSE(menu.takeNetworkChanged());

    // Each press moves join to host and host to off, reporting a change each time.
    menu.command(Id::IdNetwork);
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Host);
    EXPECT_EQ(caption(Id::IdNetwork), toCp1251("Сеть: ждём игрока"));
    EXPECT_TRUE(menu.takeNetworkChanged());
    menu.command(Id::IdNetwork);
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Off);
    EXPECT_EQ(caption(Id::IdNetwork), toCp1251("Сеть: нет"));
    EXPECT_TRUE(menu.takeNetworkChanged());

    // To host from off: the button twice, the second time while the address is typed.
    menu.command(Id::IdNetwork);
    menu.command(Id::IdNetwork);
    EXPECT_FALSE(menu.capturing());
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Host);
    EXPECT_TRUE(menu.takeNetworkChanged());
    // Back to off, with the pending change read so the Escape check below starts clean.
    menu.command(Id::IdNetwork);
    menu.takeNetworkChanged();
    // Escape while typing leaves network play off; the menu stays open.
    menu.command(Id::IdNetwork);
    ASSERT_TRUE(menu.capturing());
    press(vk::Escape);
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Off);
    EXPECT_TRUE(menu.isOpen());
    EXPECT_TRUE(menu.takeNetworkChanged());
    // An empty address is not taken.
    menu.command(Id::IdNetwork);
    while (!menu.joinAddress.empty()) press(vk::Back);
    press(vk::Return);
    EXPECT_EQ(menu.menuNetwork, MenuDialog::Network::Off);
    EXPECT_FALSE(menu.takeNetworkChanged());
}

// Capture waits through keys it cannot assign and ends only on one it can, storing it in that
// player's slot.
TEST_F(Menu, CaptureAssignsTheNextAssignableKey) {
    menu.open();
    menu.command(Id::IdKeys1 + 6); // the shock key is byte 7
    EXPECT_TRUE(menu.capturing());
    EXPECT_EQ(lastSound(), 31);
    press(vk::Return); // not assignable: still waiting
    press(vk::function(1));
    EXPECT_TRUE(menu.capturing());
    press(vk::RShift); // a right shift is SHIFT
    EXPECT_FALSE(menu.capturing());
    EXPECT_EQ(world().playerControls[0].key[KeyShock], vk::Shift);
    EXPECT_EQ(caption(Id::IdKeys1 + 6), toCp1251("Шок: SHIFT"));
    EXPECT_EQ(lastSound(), 32);

    // One press gives two players, so player 2's key buttons exist.
    menu.command(Id::IdPlayers);
    menu.command(Id::IdKeys2 + 7);
    press(vk::Delete);
    EXPECT_EQ(world().playerControls[1].key[KeyShield], vk::Delete);
    EXPECT_EQ(caption(Id::IdKeys2 + 7), toCp1251("Щит: DEL"));

    // A code that no name belongs to shows the label alone.
    world().playerControls[0].key[KeyUp] = 0x91;
    // Any command here serves to show that the key caption follows the changed code.
    menu.command(Id::IdClass1);
    EXPECT_EQ(caption(Id::IdKeys1), toCp1251("Вверх: "));
}

// The preset button overwrites a key the player changed by hand with the whole preset.
TEST_F(Menu, PresetButtonAlternatesAndReplacesCapturedKeys) {
    menu.open();
    world().playerControls[0].key[KeyBomb] = 'X';
    menu.command(Id::IdPreset1);
    EXPECT_EQ(caption(Id::IdPreset1), toCp1251("Управление 2"));
    EXPECT_EQ(world().playerControls[0], menu.controlPresets[1]);
    menu.command(Id::IdPreset1);
    EXPECT_EQ(caption(Id::IdPreset1), toCp1251("Управление 1"));
    EXPECT_EQ(world().playerControls[0], menu.controlPresets[0]);
}

// The load button appears only for the mode whose save file exists: random.sav counts in random
// mode and not in the campaign.
TEST_F(Menu, LevelsButtonSavesKeysAndShowsTheRightLoadButton) {
    folder.write("random.sav", "x");
    menu.open();
    EXPECT_FALSE(has(Id::IdLoadGame));
    menu.command(Id::IdLevels);
    EXPECT_EQ(caption(Id::IdLevels), toCp1251("Случайные уровни"));
    EXPECT_TRUE(has(Id::IdStart));
    EXPECT_TRUE(has(Id::IdLoadGame));
    EXPECT_TRUE(folder.exists("controls.dat"));
    // 18 is the most that is read back, enough for the encoded controls of both players.
    const auto bytes = readSmallFile(folder.file("controls.dat"), 18);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, encodeControls(world().playerControls));

    // Two presses move the start choice from the first stop to the third, the one
    // NewGameSetsTheGameUp turns into level index 20.
    menu.command(Id::IdStart);
    menu.command(Id::IdStart);
    EXPECT_EQ(caption(Id::IdStart), toCp1251("с 21го уровня"));
    menu.command(Id::IdLevels);
    EXPECT_FALSE(has(Id::IdStart));
    EXPECT_FALSE(has(Id::IdLoadGame));
    // The start button goes away in the campaign but its choice is kept for the next switch to
    // random levels.
    menu.command(Id::IdLevels);
    EXPECT_EQ(caption(Id::IdStart), toCp1251("с 21го уровня")); // the choice survives
}

TEST_F(Menu, KeyFileIsLoadedAtOpeningAndSavedOnRequest) {
    Controls stored{};
    stored[0].key = {'I', 'K', 'J', 'L', 'U', 'O', 'P', 'N', 0};
    stored[1] = menu.controlPresets[0];
    const auto bytes = encodeControls(stored);
    // A stored file differing from both presets shows that opening the menu loads it over the
    // presets.
    folder.write("controls.dat", std::string(bytes.begin(), bytes.end()));
    menu.open();
    EXPECT_EQ(world().playerControls, stored);
    EXPECT_TRUE(has(Id::IdLoadControls));
    EXPECT_EQ(caption(Id::IdKeys1), toCp1251("Вверх: I"));

    // A short file changes nothing.
    folder.write("controls.dat", "short");
    // Controls that differ from the short file, so any change would show.
    world().playerControls = {menu.controlPresets[1], menu.controlPresets[1]};
    menu.command(Id::IdLoadControls);
    EXPECT_EQ(world().playerControls[0], menu.controlPresets[1]);
    menu.command(Id::IdSaveControls);
    EXPECT_EQ(readSmallFile(folder.file("controls.dat"), 18),
              encodeControls(world().playerControls));
}

TEST_F(Menu, AProtectedOrStrangeKeyFileIsLeftAlone) {
    // Read-only: it counts as missing, and saving the keys does not replace it (also for root).
    const auto stored = encodeControls({menu.controlPresets[1], menu.controlPresets[1]});
    folder.write("controls.dat", std::string(stored.begin(), stored.end()));
    ::chmod(folder.file("controls.dat").c_str(), 0444);
    world().playerControls = {menu.controlPresets[0], menu.controlPresets[0]};
    menu.open();
    EXPECT_FALSE(has(Id::IdLoadControls));
    EXPECT_EQ(world().playerControls[0], menu.controlPresets[0]);
    menu.command(Id::IdSaveControls);
    EXPECT_EQ(readSmallFile(folder.file("controls.dat"), 18), stored);
    // The mode bits stay 0444, so saving did not change the permissions either.
    struct stat st {};
    ASSERT_EQ(::stat(folder.file("controls.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // A FIFO in its place neither blocks the menu nor is written over.
    ::unlink(folder.file("controls.dat").c_str());
    ASSERT_EQ(::mkfifo(folder.file("controls.dat").c_str(), 0644), 0);
    menu.open();
    EXPECT_FALSE(has(Id::IdLoadControls));
    menu.command(Id::IdSaveControls);
    // lstat checks the entry itself, so a FIFO still there means it was not replaced.
    ASSERT_EQ(::lstat(folder.file("controls.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Menu, NewGameSetsTheGameUp) {
    struct Case {
        int levels, start, players, duelWins;
        std::int32_t mode, level, count, duel, needed;
    };
    // Each case is the levels, start, players and duel-wins choices, then the expected world: {1,
    // 2, 2, 0} gives random levels from index 20 with two players and no duel; a players choice of
    // 3 gives two players in a duel.
    const Case cases[] = {
        {0, 3, 1, 0, ModeCampaign, 0, 1, 0, 0}, // a campaign always starts at level 1
        {1, 0, 1, 0, ModeRandom, 0, 1, 0, 0},   {1, 2, 2, 0, ModeRandom, 20, 2, 0, 0},
        {1, 3, 1, 0, ModeRandom, 40, 1, 0, 0},  {0, 0, 3, 2, ModeCampaign, 0, 2, 1, 11},
        {1, 1, 3, 3, ModeRandom, 10, 2, 1, 20},
    };
    for (const Case& c : cases) {
        resetWorld();
        menu.open();
        if (c.levels) menu.command(Id::IdLevels);
        menu.menuStart = c.start;
        menu.menuDuelWins = c.duelWins;
        for (int p = 1; p < c.players; ++p) menu.command(Id::IdPlayers);
        // Set paused first to show that a new game clears it.
        world().paused = 1;
        menu.command(Id::IdNewGame);
        EXPECT_FALSE(menu.isOpen());
        EXPECT_EQ(world().gameMode, c.mode);
        EXPECT_EQ(world().levelIndex, c.level);
        EXPECT_EQ(world().playerCount, c.count);
        EXPECT_EQ(world().duelMode, c.duel);
        if (c.duel) {
            EXPECT_EQ(world().duelWinsNeeded, c.needed);
        }
        EXPECT_EQ(world().paused, 0);
        EXPECT_TRUE(world().players[0].alive);
        EXPECT_GT(world().timeLeft, 0); // the level was built
        EXPECT_EQ(audio.musicPlaying, folder.file("MIDI/music4.mid"));
    }
    // The last case leaves two players, and player 2 gets the shooter class.
    EXPECT_EQ(world().players[1].playerClass, ClassShooter);
}

TEST_F(Menu, LoadStartsTheSavedGameOrStaysOpen) {
    // A broken file: the load fails and the menu stays.
    folder.write("campaign.sav", std::string(272, '\0'));
    menu.open();
    ASSERT_TRUE(has(Id::IdLoadGame));
    menu.command(Id::IdLoadGame);
    EXPECT_TRUE(menu.isOpen());
    EXPECT_EQ(world().gameMode, ModeMenu);
    // ... and says so in one line, drawn above the bottom buttons, gone with the next command.
    EXPECT_EQ(menu.message(), toCp1251("Сохранённая игра повреждена и не загружена"));
    {
        // Draws the menu with the message and without it, then counts the pixels that differ
        // inside the message band.
        Renderer renderer;
        renderer.loadSprites(folder.path());
        renderer.back.fill(0);
        menu.draw(renderer);
        const Surface with = renderer.back;
        menu.command(Id::IdMusic);
        EXPECT_EQ(menu.message(), "");
        renderer.back.fill(0);
        menu.draw(renderer);
        int changed = 0;
        const Rect band = MenuDialog::kMessageBand;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x) {
                // The band is relative to the dialog's inside, which starts one pixel in from
                // kFrame, so it is shifted into screen coordinates.
                const int sx = MenuDialog::kFrame.left + 1 + x, sy = MenuDialog::kFrame.top + 1 + y;
                changed += with.pixel(sx, sy) != renderer.back.pixel(sx, sy) ? 1 : 0;
            }
        EXPECT_GT(changed, 100) << "the line is drawn";
        // The second music press puts the music flag back.
        menu.command(Id::IdMusic);
    }

    // A good one: the game starts at the saved level.
    menu.command(Id::IdNewGame);
    world().levelIndex = 7;
    saveGame(folder.path());
    world().gameMode = ModeMenu;
    menu.open();
    menu.command(Id::IdLoadGame);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(world().gameMode, ModeCampaign);
    EXPECT_EQ(world().levelIndex, 7);

    // After a duel the load is refused, since the duel flag stays.
    world().duelMode = 1;
    world().gameMode = ModeMenu;
    menu.open();
    menu.command(Id::IdLoadGame);
    EXPECT_TRUE(menu.isOpen());
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_NE(menu.message(), "");
}

// Turning music off leaves the menu's tune playing; the flag only keeps the next game's music from
// starting.
TEST_F(Menu, MusicButtonSwitchesOnlyTheFlag) {
    menu.open();
    menu.command(Id::IdMusic);
    EXPECT_EQ(caption(Id::IdMusic), toCp1251("Выкл"));
    EXPECT_FALSE(sound.musicEnabled);
    EXPECT_EQ(audio.musicPlaying, folder.file("MIDI/mainmenu.mid"));
    menu.command(Id::IdNewGame);
    EXPECT_EQ(audio.musicPlaying, "");
    menu.open(); // every opening switches music on again
    EXPECT_TRUE(sound.musicEnabled);
}

// Control rectangles are relative to the dialog's inside, which starts one pixel in from kFrame,
// so the click is moved into screen coordinates, five pixels inside the players button.
TEST_F(Menu, MouseClicksPressTheButtonUnderThePointer) {
    menu.open();
    const Rect players = menu.control(Id::IdPlayers)->rect;
    const int x = MenuDialog::kFrame.left + 1 + players.left + 5,
              y = MenuDialog::kFrame.top + 1 + players.top + 5;
    menu.mouseDown(x, y);
    EXPECT_EQ(menu.menuPlayers, 2);
    EXPECT_EQ(menu.focusedId(), Id::IdPlayers);
    // A click outside every button changes nothing.
    menu.mouseDown(5, 5); // outside the dialog
    EXPECT_EQ(menu.menuPlayers, 2);
}

} // namespace
} // namespace petarda

/*
 * Tests the per-frame world rules: the clock and its time-up wave, the grid pass that burns walls
 * and turns the door, and door opening. They also cover bonus pickup, level completion with its
 * extra lives and forced level-ups, the end of a game or duel, lost games, looping sounds,
 * god-mode keys and periodic level-ups. TickTest builds a one-player campaign on an empty walled
 * field, with both players created, fixed controls, random seed 5 and a RecordingHost whose counts
 * of sounds, saves and transitions the tests read. Table tests call SetUp again for each case to
 * start from that same state.
 */
#include "bomb.h"
#include "field.h"
#include "level.h"
#include "monster.h"
#include "player.h"
#include "random.h"
#include "recording_host.h"
#include "tick.h"
#include "world.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

// A campaign game of one player on an empty walled field whose exit lies under a wall in
// the middle; the clock starts just after one of its ticks.
class TickTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        seedRandom(5);
        world().playerControls[0].key = {0x26, 0x28, 0x25, 0x27, 0x20, 0x0D, 0x10, 0x11, 0};
        world().playerControls[1].key = {'W', 'S', 'A', 'D', 'Q', 'E', '1', '2', 0};
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassArmour, 0);
        world().gameMode = ModeCampaign;
        world().playerCount = 1;
        world().levelIndex = 0;
        emptyWalledField();
        world().exitCol = world().exitRow = 7;
        // A wall over the exit hides the door until the wall burns.
        setCell(7, 7, CellWall);
        world().timeLeft = 120;
        // frameCount 1 puts the clock just after one of its ticks, so each of the 120 units takes
        // a full 66 frames.
        world().frameCount = 1;
        // Drops anything recorded during setup, so every count starts at zero.
        host.clear();
    }

    static int activeMonsters() {
        int n = 0;
        for (const Monster& m : world().monsters) n += m.active ? 1 : 0;
        return n;
    }

    // Ticks without touching the keys, which stay as the host holds them.
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) tickWorld();
    }

    RecordingHost host;
};

TEST_F(TickTest, ClockRuns120Times66FramesThenTheWaveComesOnce) {
    // 7919 frames are 119 full clock steps of 66 frames, leaving 1 of 120; 20 tick sounds have
    // played so far.
    run(120 * 66 - 1);
    EXPECT_EQ(world().timeLeft, 1);
    EXPECT_EQ(activeMonsters(), 0);
    EXPECT_EQ(host.soundCount(SoundClockTick), 20);
    run(1); // frame 7920: the last unit runs out
    EXPECT_EQ(world().timeLeft, 0);
    EXPECT_EQ(host.soundCount(SoundClockTick), 21);
    // Reaching 0 brings the wave at once: five monsters, all of tag 11 on level index 0.
    EXPECT_EQ(activeMonsters(), 5);
    for (const Monster& m : world().monsters) {
        if (m.active) {
            EXPECT_EQ(m.tag, 11);
        }
    }
    // One more step takes the clock to -1, where it stays; no second wave follows and no further
    // tick sound plays.
    run(66);
    EXPECT_EQ(world().timeLeft, -1);
    run(66 * 3);
    EXPECT_EQ(world().timeLeft, -1);
    EXPECT_EQ(activeMonsters(), 5);
    EXPECT_EQ(host.soundCount(SoundClockTick), 21);
}

TEST_F(TickTest, ClockStoppedAtMinusOneBringsNoWave) {
    // As after a monster ate the time bonus with less than a minute left.
    world().timeLeft = -1;
    run(66 * 5);
    EXPECT_EQ(world().timeLeft, -1);
    EXPECT_EQ(activeMonsters(), 0);
    EXPECT_EQ(host.soundCount(SoundClockTick), 0);
}

TEST_F(TickTest, NothingMovesWhilePausedOrWithoutAGame) {
    // Case 0 pauses a campaign and case 1 is the menu with no game. In both, frameCount, the
    // clock, the monster's x and the guard timer spawnMonster gave it stay as set, so the whole
    // tick is skipped.
    for (int mode : {0, 1}) {
        world().paused = mode == 0;
        world().gameMode = mode == 0 ? ModeCampaign : ModeMenu;
        Monster& m = world().monsters[0];
        spawnMonster(m, 16, 1);
        m.x = m.y = 240;
        run(100);
        EXPECT_EQ(world().frameCount, 1);
        EXPECT_EQ(world().timeLeft, 120);
        EXPECT_EQ(m.x, 240);
        EXPECT_EQ(m.guardTimer, 130);
    }
}

TEST_F(TickTest, WallsBurnAndTheDoorOpensOnlyEveryEighthFrame) {
    // Code 5 is a burning wall whose steps are checked below.
    setCell(3, 3, 5);
    run(6); // frames 1..6
    EXPECT_EQ(cellAt(3, 3), 5);
    EXPECT_EQ(world().doorOpen, 0);
    run(1); // frame 7
    EXPECT_EQ(cellAt(3, 3), 5);
    run(1); // frame 8
    // The burning wall advances only on frames divisible by 8: unchanged through frame 7, 6 at
    // frame 8 and 7 at frame 16.
    EXPECT_EQ(cellAt(3, 3), 6);
    EXPECT_EQ(world().doorOpen, 1); // no monsters on this field
    run(8);
    EXPECT_EQ(cellAt(3, 3), 7);
}

TEST_F(TickTest, GridPassStepsEveryCellKind) {
    struct Case {
        int code;
        bool atExit;
        int doorOpen;
        int after;
    };
    // Away from the exit, burning 5 and 8 step on, 9 ends as 1, 14 to 17 cycle (17 back to 14),
    // and 10 and 13 become 1. At the exit, 0, 1, 9 and codes from 12 up become the door, 10 when
    // shut and 11 when open, while an open door steps 10 to 11 and 13 back to 10. Codes 2 to 4
    // stay everywhere.
    const Case cases[] = {
        {0, false, 0, 0},   {1, false, 0, 1},   {2, false, 0, 2},   {3, false, 0, 3},
        {4, false, 0, 4},   {5, false, 0, 6},   {8, false, 0, 9},   {9, false, 0, 1},
        {10, false, 1, 1},  {13, false, 0, 1},  {14, false, 0, 15}, {17, false, 0, 14},
        {25, false, 0, 25}, {40, false, 0, 40}, {0, true, 0, 10},   {1, true, 1, 11},
        {4, true, 0, 4},    {9, true, 0, 10},   {9, true, 1, 11},   {10, true, 1, 11},
        {13, true, 1, 10},  {12, true, 0, 10},  {14, true, 0, 10},  {17, true, 0, 10},
        {22, true, 0, 10},  {40, true, 0, 10},  {2, true, 1, 2},    {3, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << (c.atExit ? " at the exit" : ""));
        emptyWalledField();
        world().exitCol = world().exitRow = c.atExit ? 4 : 9;
        world().doorOpen = c.doorOpen;
        setCell(4, 4, static_cast<std::uint8_t>(c.code));
        gridPass();
        EXPECT_EQ(cellAt(4, 4), c.after);
        // The pass must leave the solid border untouched.
        EXPECT_EQ(cellAt(0, 4), CellSolid);
    }
}

TEST_F(TickTest, BurntWallRevealsTheLastMatchingActiveHiddenBonus) {
    // Records are row, col, active, code: the first two match cell (5, 3), and of those the later
    // active one, 26, wins over 22.
    world().hiddenBonuses[0] = {3, 5, 1, 22};
    world().hiddenBonuses[1] = {3, 5, 1, 26};
    world().hiddenBonuses[2] = {3, 5, 0, 27}; // inactive: ignored
    world().hiddenBonuses[3] = {5, 3, 1, 28}; // row and column the other way round
    setCell(5, 3, 9);
    gridPass();
    EXPECT_EQ(cellAt(5, 3), 26);
}

TEST_F(TickTest, DoorUnderAWallAppearsWhenBurntAndOpensWhenTheMonstersAreGone) {
    Monster& m = world().monsters[0];
    spawnMonster(m, 16, 1);
    m.x = m.y = 400;
    m.direction = DirStuck;
    setCell(7, 7, 5); // the wall over the exit has caught fire
    std::vector<int> exitCodes;
    for (int pass = 0; pass < 6; ++pass) {
        gridPass();
        doorCheck();
        exitCodes.push_back(cellAt(7, 7));
    }
    // The fire runs 6, 7, 8, 9 and then the shut door 10 shows, staying shut while a monster is
    // active.
    EXPECT_EQ(exitCodes, (std::vector<int>{6, 7, 8, 9, 10, 10}));
    EXPECT_EQ(world().doorOpen, 0);
    EXPECT_EQ(host.soundCount(SoundDoorOpens), 0);

    m.active = 0;
    // With no active monster left, doorCheck opens the door and plays the opening sound.
    doorCheck();
    EXPECT_EQ(world().doorOpen, 1);
    EXPECT_EQ(host.soundCount(SoundDoorOpens), 1);
    std::vector<int> turning;
    for (int pass = 0; pass < 5; ++pass) {
        gridPass();
        doorCheck();
        turning.push_back(cellAt(7, 7));
    }
    // An open door cycles 11, 12, 13 and back to 10.
    EXPECT_EQ(turning, (std::vector<int>{11, 12, 13, 10, 11}));
    EXPECT_EQ(host.soundCount(SoundDoorOpens), 1); // only on opening

    // A blast on the door brings monsters out and closes it again.
    doorHit();
    EXPECT_GT(activeMonsters(), 0);
    EXPECT_EQ(world().doorOpen, 0);
    doorCheck();
    EXPECT_EQ(world().doorOpen, 0);
    gridPass();
    // Once shut again, the door shows 10 on the next pass.
    EXPECT_EQ(cellAt(7, 7), 10);
}

TEST_F(TickTest, DuelDoorStaysShutWhileBothPlayersLive) {
    // With no monsters at all, only the players being alive keeps the door shut.
    world().duelMode = 1;
    world().playerCount = 2;
    world().players[0].alive = world().players[1].alive = 1;
    doorCheck();
    EXPECT_EQ(world().doorOpen, 0);
    world().players[1].alive = 0;
    doorCheck();
    EXPECT_EQ(world().doorOpen, 1);
}

TEST_F(TickTest, TimeUpWaveByLevel) {
    struct Case {
        int levelIndex, kind, variant, count;
    };
    // In these cases levels up to 13 bring five monsters of variant 1, from 14 three of variant 2,
    // and from 24 two; each lands on the centre of a free cell, and the door closes.
    const Case cases[] = {
        {0, 11, 1, 5},  {1, 11, 1, 5},  {2, 12, 1, 5},  {12, 17, 1, 5}, {13, 17, 1, 5},
        {14, 10, 2, 3}, {20, 13, 2, 3}, {22, 14, 2, 3}, {24, 15, 2, 2}, {43, 17, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        for (Monster& m : world().monsters) m.active = 0;
        world().levelIndex = c.levelIndex;
        world().doorOpen = 1;
        timeUp();
        EXPECT_EQ(world().doorOpen, 0);
        EXPECT_EQ(activeMonsters(), c.count);
        for (int i = 0; i < c.count; ++i) {
            const Monster& m = world().monsters[i];
            EXPECT_EQ(m.tag, c.kind);
            EXPECT_EQ(m.variant, c.variant);
            const int col = cellOf(m.x), row = cellOf(m.y);
            EXPECT_EQ(m.x, cellCentre(col));
            EXPECT_EQ(m.y, cellCentre(row));
            EXPECT_TRUE(isFreeCell(col, row));
        }
    }
}

TEST_F(TickTest, TimeUpFillsOnlyFreeRecordsAndFreeCells) {
    // 48 records in use leave room for two more; a second timeUp with all 50 taken adds none.
    for (int i = 0; i < 48; ++i) {
        spawnMonster(world().monsters[i], 11, 1);
        world().monsters[i].x = world().monsters[i].y = 300;
    }
    timeUp();
    EXPECT_EQ(activeMonsters(), 50);
    timeUp();
    EXPECT_EQ(activeMonsters(), 50);

    // No free cell at all: nothing is spawned and nothing hangs.
    for (Monster& m : world().monsters) m.active = 0;
    // A grid of walls offers no free cell, so timeUp spawns nothing and still returns.
    world().grid.fill(CellWall);
    timeUp();
    EXPECT_EQ(activeMonsters(), 0);
}

TEST_F(TickTest, PlayerTakesOrLeavesEachBonus) {
    struct Case {
        int code;
        bool taken;
        int sound;
    };
    // Players as createPlayer left them: bombs 1 of 9, range 2 of 13, no abilities.
    const Case cases[] = {{20, true, SoundBonus},
                          {21, true, SoundBonus},
                          {22, true, SoundBonusRare},
                          {23, true, SoundBonusPassing},
                          {24, true, SoundBonusPassing},
                          {25, true, SoundBonus},
                          {26, false, 0},
                          {27, true, SoundBonus},
                          {28, true, SoundBonusRare},
                          {29, true, SoundBonus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        // A monster in slot 2 shows the freeze bonus reaching active monsters only: inactive slot
        // 3 stays unfrozen.
        spawnMonster(world().monsters[2], 12, 1);
        Player& p = world().players[0];
        setCell(1, 1, static_cast<std::uint8_t>(c.code));
        const Player before = p;
        takeBonus(p, 1, 1);
        EXPECT_EQ(cellAt(1, 1), c.taken ? 0 : c.code);
        if (c.taken) {
            ASSERT_EQ(host.sounds.size(), 1u);
            // Each taken bonus plays exactly one sound, of the kind the table names; code 26 is
            // left at full health and plays none.
            EXPECT_EQ(host.sounds[0], (RecordingHost::Sound{static_cast<SoundId>(c.sound), 48}));
        } else {
            EXPECT_TRUE(host.sounds.empty());
        }
        switch (c.code) {
        case 20:
            EXPECT_EQ(p.bombs, before.bombs + 1);
            break;
        case 21:
            EXPECT_EQ(p.range, before.range + 1);
            break;
        case 22:
            EXPECT_EQ(p.speedBoost, 1);
            EXPECT_EQ(p.speedBoostTimer, 1800);
            // The speed bonus multiplies speed by 1.35 and sets its timer to 1800.
            EXPECT_FLOAT_EQ(p.speed, before.speed * 1.35f);
            break;
        case 23:
            EXPECT_EQ(p.passBombs, 1);
            break;
        case 24:
            EXPECT_EQ(p.passWalls, 1);
            break;
        case 25:
            EXPECT_EQ(p.remote, 1);
            break;
        case 27:
            // The time bonus raises the clock from 120 to 180.
            EXPECT_EQ(world().timeLeft, 180);
            break;
        case 28:
            EXPECT_EQ(world().monsters[2].frozen, 1);
            EXPECT_EQ(world().monsters[2].frozenTimer, 1200);
            EXPECT_EQ(world().monsters[3].frozen, 0);
            break;
        default:
            break;
        }
    }
}

TEST_F(TickTest, PlayerRefusesBonusesItCannotUse) {
    struct Case {
        int code;
        void (*setup)(Player&);
    };
    // Each case makes its bonus useless: count at maximum, ability already owned, health at 95 %
    // of maximum, or the clock at 0 or stopped at -1. The bonus must stay on the floor with no
    // sound and no change.
    const Case cases[] = {
        {20, [](Player& p) { p.bombs = p.bombsMax; }},
        {21, [](Player& p) { p.range = p.rangeMax; }},
        {22, [](Player& p) { p.speedBoost = 1; }},
        {23, [](Player& p) { p.passBombs = 1; }},
        {24, [](Player& p) { p.passWalls = 1; }},
        {25, [](Player& p) { p.remote = 1; }},
        {26, [](Player& p) { p.health = static_cast<int>(p.healthMax * 0.95f); }},
        {27, [](Player&) { world().timeLeft = 0; }},
        {27, [](Player&) { world().timeLeft = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        Player& p = world().players[0];
        c.setup(p);
        const float speed = p.speed;
        const int bombsHeld = p.bombs, range = p.range, time = world().timeLeft;
        setCell(1, 1, static_cast<std::uint8_t>(c.code));
        takeBonus(p, 1, 1);
        EXPECT_EQ(cellAt(1, 1), c.code);
        EXPECT_TRUE(host.sounds.empty());
        EXPECT_EQ(p.speed, speed);
        EXPECT_EQ(p.bombs, bombsHeld);
        EXPECT_EQ(p.range, range);
        EXPECT_EQ(world().timeLeft, time);
    }
    // Health is refilled only below 94 % of the maximum.
    SetUp();
    world().players[0].health = 1;
    setCell(1, 1, 26);
    takeBonus(world().players[0], 1, 1);
    // From 1 health, code 26 refills to the maximum.
    EXPECT_EQ(world().players[0].health, static_cast<int>(world().players[0].healthMax));
}

TEST_F(TickTest, EveryFifthLevelGivesTheFinisherALife) {
    struct Case {
        int levelIndex;
        bool life;
    };
    // In these cases a life comes exactly when levelIndex + 1 is a multiple of 5 (4, 9, 14, 39),
    // and only to the finisher; index 42 gives none.
    const Case cases[] = {{0, false}, {3, false}, {4, true},   {5, false},
                          {9, true},  {14, true}, {42, false}, {39, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        SetUp();
        world().playerCount = 2;
        world().levelIndex = c.levelIndex;
        const int lives0 = world().players[0].lives, lives1 = world().players[1].lives;
        completeLevel(world().players[1]);
        EXPECT_EQ(world().levelIndex, c.levelIndex + 1);
        EXPECT_EQ(world().players[1].lives, lives1 + (c.life ? 1 : 0));
        EXPECT_EQ(world().players[0].lives, lives0);
        EXPECT_EQ(host.soundCount(SoundExtraLife), c.life ? 1 : 0);
        // The extra-life sound replaces the level-done sound rather than adding to it.
        EXPECT_EQ(host.soundCount(SoundLevelDone), c.life ? 0 : 1);
        EXPECT_EQ(host.transitionCount, 1);
        EXPECT_EQ(host.saveCount, 1);
        EXPECT_EQ(world().gameMode, ModeCampaign);
        EXPECT_EQ(world().timeLeft, 120); // the next level was built
    }
}

TEST_F(TickTest, TimeLeftGivesForcedLevelUpsToPlayersInPlay) {
    struct Case {
        int players;
        int timeLeft;
        int levelUps;
    };
    // In these cases each player in play gets one level-up per whole 60 units left: 130 and 179
    // give two, 60 one, 59 none, and the stopped clock -1 none.
    const Case cases[] = {{2, 130, 2}, {2, 59, 0}, {2, 60, 1}, {1, 179, 2}, {2, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << " players, " << c.timeLeft);
        SetUp();
        world().gameMode = ModeRandom;
        world().levelIndex = 10;
        world().playerCount = c.players;
        world().timeLeft = c.timeLeft;
        completeLevel(world().players[0]);
        EXPECT_EQ(world().players[0].level, 1 + c.levelUps);
        EXPECT_EQ(world().players[1].level, c.players == 2 ? 1 + c.levelUps : 1);
    }
    // A player who is out gets nothing.
    SetUp();
    world().gameMode = ModeRandom;
    world().playerCount = 2;
    world().players[1].alive = 0;
    completeLevel(world().players[0]);
    // The default 120 left gives the finisher two level-ups; the player who is out stays at level
    // 1.
    EXPECT_EQ(world().players[0].level, 3);
    EXPECT_EQ(world().players[1].level, 1);
}

TEST_F(TickTest, TheLastLevelWinsTheGame) {
    struct Case {
        int mode, levelIndex;
        bool won;
    };
    // The campaign ends after index 43 and random mode after 99; index 43 in random mode is an
    // ordinary level.
    const Case cases[] = {{ModeCampaign, 43, true},
                          {ModeCampaign, 42, false},
                          {ModeRandom, 99, true},
                          {ModeRandom, 98, false},
                          {ModeRandom, 43, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << "/" << c.levelIndex);
        SetUp();
        world().gameMode = c.mode;
        world().levelIndex = c.levelIndex;
        completeLevel(world().players[0]);
        EXPECT_EQ(world().gameWon, c.won ? 1 : 0);
        EXPECT_EQ(world().duelWon, 0);
        // Winning stops all sounds and the music, plays the game-done sound and returns to the
        // menu without a save or a transition.
        EXPECT_EQ(world().gameMode, c.won ? ModeMenu : c.mode);
        EXPECT_EQ(host.stopAllCount, c.won ? 1 : 0);
        EXPECT_EQ(host.stopMusicCount, c.won ? 1 : 0);
        EXPECT_EQ(host.soundCount(SoundGameDone), c.won ? 1 : 0);
        EXPECT_EQ(host.saveCount, c.won ? 0 : 1);
        EXPECT_EQ(host.transitionCount, c.won ? 0 : 1);
    }
}

TEST_F(TickTest, BothPlayersInTheDoorOfTheLastLevelWinOnce) {
    world().playerCount = 2;
    world().levelIndex = 43;
    world().doorOpen = 1;
    setCell(7, 7, 11);
    // Both players stand on the open door at the exit, so a single tick completes the last level.
    for (Player& p : world().players) p.x = p.y = p.prevX = p.prevY = 240;
    tickWorld();
    EXPECT_EQ(world().gameWon, 1);
    EXPECT_EQ(world().gameMode, ModeMenu);
    // The level is completed once: the index moves from 43 to 44 only, and the game-done sound
    // plays once.
    EXPECT_EQ(world().levelIndex, 44);
    EXPECT_EQ(host.soundCount(SoundGameDone), 1);
    EXPECT_EQ(host.transitionCount, 0);
    EXPECT_EQ(host.saveCount, 0);
}

TEST_F(TickTest, DuelToThreeEndsWhenAPlayerWithTwoWinsReachesTheExit) {
    world().gameMode = ModeRandom;
    world().duelMode = 1;
    world().playerCount = 2;
    world().duelWinsNeeded = 3;
    buildLevel();
    completeLevel(world().players[1]);
    completeLevel(world().players[0]);
    completeLevel(world().players[1]);
    // Completions by players 1, 0 and 1 give wins 1 to 2; each round is rebuilt through a
    // transition without saving.
    EXPECT_EQ(world().duelWins[0], 1);
    EXPECT_EQ(world().duelWins[1], 2);
    EXPECT_EQ(world().duelWon, 0);
    EXPECT_EQ(host.saveCount, 0); // nothing is saved in a duel
    EXPECT_EQ(host.transitionCount, 3);
    EXPECT_EQ(world().players[0].lives, 3);
    EXPECT_EQ(world().players[1].lives, 3); // the duel rebuild resets lives

    completeLevel(world().players[1]);
    // Player 1, already at two wins, ends the duel on the next completion; the third win is not
    // added to duelWins.
    EXPECT_EQ(world().duelWon, 1);
    EXPECT_EQ(world().gameWon, 0);
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_EQ(world().duelWins[1], 2);
}

TEST_F(TickTest, DuelRoundWithBothPlayersOutIsReplayedWithoutAScore) {
    world().gameMode = ModeCampaign;
    world().duelMode = 1;
    world().playerCount = 2;
    world().duelWinsNeeded = 5;
    world().levelIndex = 6;
    buildLevel();
    world().players[0].alive = world().players[1].alive = 0;
    // With both players out, the duel replays the same level: one transition, no score, and both
    // players alive again with 3 lives.
    tickWorld();
    EXPECT_EQ(world().levelIndex, 6);
    EXPECT_EQ(host.transitionCount, 1);
    EXPECT_EQ(world().duelWins[0] + world().duelWins[1], 0);
    EXPECT_EQ(world().players[0].alive, 1);
    EXPECT_EQ(world().players[1].alive, 1);
    EXPECT_EQ(world().players[0].lives, 3);
    EXPECT_EQ(world().gameMode, ModeCampaign);
}

TEST_F(TickTest, GameIsLostWhenThePlayersAreOut) {
    struct Case {
        int players;
        int alive0, alive1;
        bool lost;
    };
    // The game is lost when every player in play is out; in one-player mode player 1 being out
    // does not count.
    const Case cases[] = {
        {1, 0, 1, true}, {1, 1, 0, false}, {2, 0, 1, false}, {2, 1, 0, false}, {2, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << ": " << c.alive0 << c.alive1);
        SetUp();
        world().playerCount = c.players;
        world().players[0].alive = c.alive0;
        world().players[1].alive = c.alive1;
        tickWorld();
        EXPECT_EQ(world().gameMode, c.lost ? ModeMenu : ModeCampaign);
        EXPECT_EQ(world().gameWon, 0);
        EXPECT_EQ(host.transitionCount, 0);
    }
}

TEST_F(TickTest, LoopingSoundsStopWhenNobodyUsesThem) {
    world().playerCount = 2;
    tickWorld();
    // With no shield on and no shock key held, the tick stops both looping sounds.
    EXPECT_EQ(host.stops, (std::vector<RecordingHost::Stop>{{SoundShieldLoop, true},
                                                            {SoundChargeLoop, false}}));

    // A shield on keeps sound 9; a shock key held keeps sound 11.
    host.clear();
    world().players[1].shieldOn = 1;
    world().players[0].shockKey = 1;
    host.setKey(world().players[0].keys.key[KeyShock], true);
    tickWorld();
    // A shield on and a shock key held keep both loops, so nothing is stopped.
    EXPECT_TRUE(host.stops.empty());

    // A player who is out holds no key any more.
    host.clear();
    world().players[0].alive = 0;
    world().players[0].shockKey = 1;
    tickWorld();
    // The out player's shock key is cleared even though it was set, so the charge loop is stopped
    // again.
    EXPECT_EQ(world().players[0].shockKey, 0);
    EXPECT_EQ(host.stops, (std::vector<RecordingHost::Stop>{{SoundChargeLoop, false}}));
}

TEST_F(TickTest, GodModeKeysAndLevelJumps) {
    // Without god mode the keys do nothing.
    EXPECT_FALSE(godNextLevel());
    godGainExperience(0);
    EXPECT_EQ(world().players[0].experience, 0);

    host.setKey('K', true);
    host.setKey('I', true);
    EXPECT_FALSE(checkGodModeKeys());
    host.setKey('T', true);
    EXPECT_TRUE(checkGodModeKeys());
    EXPECT_EQ(world().godMode, 1);
    EXPECT_EQ(host.soundCount(SoundMenuSelect), 1);

    godGainExperience(1);
    EXPECT_EQ(world().players[1].level, 2);
    godGainExperience(7); // no such player: nothing

    EXPECT_FALSE(godPreviousLevel()); // already at the first level
    world().levelIndex = 42;
    world().players[0].health = -30;
    EXPECT_TRUE(godNextLevel());
    EXPECT_EQ(world().levelIndex, 43);
    EXPECT_EQ(world().players[0].health, static_cast<int>(world().players[0].healthMax));
    EXPECT_FALSE(godNextLevel()); // the campaign has 44 levels
    EXPECT_TRUE(godPreviousLevel());
    EXPECT_EQ(world().levelIndex, 42);

    // Random mode allows jumps up to index 99 and no further.
    world().gameMode = ModeRandom;
    world().levelIndex = 98;
    EXPECT_TRUE(godNextLevel());
    EXPECT_FALSE(godNextLevel());
    EXPECT_EQ(world().levelIndex, 99);

    // In the menu neither jump applies and the level stays as set.
    world().gameMode = ModeMenu;
    world().levelIndex = 5;
    EXPECT_FALSE(godPreviousLevel());
    EXPECT_FALSE(godNextLevel());
    EXPECT_EQ(world().levelIndex, 5);

    EXPECT_TRUE(checkGodModeKeys());
    EXPECT_EQ(world().godMode, 0);
}

TEST_F(TickTest, LevelUpsThatAreDueHappenEveryTwentyFrames) {
    world().players[0].experience = world().players[0].nextLevelAt;
    world().frameCount = 1;
    // Due level-ups are applied only on frames divisible by 20: 19 ticks pass without one, and the
    // 20th brings it.
    run(19);
    EXPECT_EQ(world().players[0].level, 1);
    run(1); // frame 20
    EXPECT_EQ(world().players[0].level, 2);
}

} // namespace
} // namespace petarda

/*
 * Tests the player rules: creation per class and grade, levelling, key reading, the shock charge
 * and shot, blocking and sliding movement, laying and detonating bombs, hurts from flames,
 * monsters, hazards and shots, the shield, stun, speed boost, death and revival. The fixture
 * resets the shared world and seeds the random generator. It then installs two key sets and
 * creates both players as grade-0 miners in a one-player campaign on an empty walled field. Keys
 * are held through RecordingHost::setKey and read by readPlayerKeys, which tickPlayer also uses.
 * Tests call tickPlayer, checkPlayerHits, gainExperience and tickBomb directly and inspect the
 * player, bomb and shot records. TearDown resets the world again so no state reaches other suites.
 */
#include "bomb.h"
#include "field.h"
#include "player.h"
#include "random.h"
#include "recording_host.h"
#include "world.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

// Virtual-key codes of the test key set.
constexpr std::uint8_t kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;
constexpr std::uint8_t kBomb = 0x65, kDetonate = 0x60, kShield = 0x62, kShock = 0x61;

// An open field inside the border, one player of the given class at the centre of a cell.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        seedRandom(3);
        // The controls must be in place before createPlayer, which copies the player's control set
        // into its keys.
        world().playerControls[0].key = {kUp,       kDown,   kLeft,  kRight, kBomb,
                                         kDetonate, kShield, kShock, 0};
        world().playerControls[1].key = {'W', 'Z', 'A', 'S', 'F', 'D', ' ', 'G', 0};
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassMiner, 0);
        world().gameMode = ModeCampaign;
        world().playerCount = 1;
        emptyWalledField();
        world().exitCol = world().exitRow = 13; // out of the way
    }
    void TearDown() override { resetWorld(); }

    Player& p() { return world().players[0]; }
    // Writes the previous position along with the current one, so both match after a jump.
    void placeAt(Player& player, float x, float y) {
        player.x = player.prevX = x;
        player.y = player.prevY = y;
    }
    void hold(std::uint8_t key, bool down = true) { host.setKey(key, down); }

    RecordingHost host;
};

// nextLevelAt is experience + 30 × level: grade 2 gives 6000 + 630 = 6630, and grade 3 gives 25000
// + 1230 = 26230. Player index 1 is placed at 430 and index 0 at 48.
TEST_F(PlayerTest, CreatePlayerGivesEachClassAndGradeItsNumbers) {
    struct Case {
        int cls, grade;
        float healthMax, speed;
        int power, range, bombs, remote, level, experience, nextLevelAt;
        int rangeMax, bombsMax, sheet;
    };
    const Case cases[] = {
        {0, 0, 35, 1.6f, 14, 2, 1, 0, 1, 0, 30, 13, 9, 0},
        {0, 2, 280, 1.8f, 90, 4, 3, 1, 21, 6000, 6630, 13, 9, 0},
        {0, 3, 550, 2.0f, 150, 6, 5, 1, 41, 25000, 26230, 13, 9, 0},
        {1, 0, 20, 1.5f, 12, 2, 1, 0, 1, 0, 30, 6, 5, 1},
        {1, 1, 85, 1.69f, 25, 3, 2, 0, 11, 2000, 2330, 6, 5, 1},
        {1, 2, 140, 1.78f, 30, 4, 3, 0, 21, 6000, 6630, 6, 5, 1},
        {1, 3, 260, 1.95f, 50, 6, 5, 1, 41, 25000, 26230, 6, 5, 1},
        {2, 0, 25, 1.4f, 10, 2, 1, 0, 1, 0, 30, 8, 7, 27},
        {2, 2, 180, 1.74f, 50, 4, 3, 0, 21, 6000, 6630, 8, 7, 27},
        {2, 3, 350, 1.9f, 90, 6, 5, 1, 41, 25000, 26230, 8, 7, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.cls << " grade " << c.grade);
        Player& player = world().players[1];
        // Leftover bombsOut and shieldOn show that creating clears them.
        player.bombsOut = 4;
        player.shieldOn = 1;
        EXPECT_TRUE(createPlayer(player, 1, c.cls, c.grade));
        EXPECT_EQ(player.healthMax, c.healthMax);
        EXPECT_EQ(player.health, static_cast<int>(c.healthMax));
        EXPECT_EQ(player.speed, c.speed);
        EXPECT_EQ(player.power, c.power);
        EXPECT_EQ(player.range, c.range);
        EXPECT_EQ(player.bombs, c.bombs);
        EXPECT_EQ(player.remote, c.remote);
        EXPECT_EQ(player.level, c.level);
        EXPECT_EQ(player.experience, c.experience);
        EXPECT_EQ(player.nextLevelAt, c.nextLevelAt);
        EXPECT_EQ(player.rangeMax, c.rangeMax);
        EXPECT_EQ(player.bombsMax, c.bombsMax);
        EXPECT_EQ(player.sheet, c.sheet);
        EXPECT_EQ(player.shield, player.shieldMax);
        EXPECT_EQ(player.shock, player.shockMax);
        EXPECT_EQ(player.lives, 3);
        EXPECT_EQ(player.alive, 1);
        EXPECT_EQ(player.bombsOut, 0);
        EXPECT_EQ(player.shieldOn, 0);
        EXPECT_EQ(player.tag, 1);
        EXPECT_EQ(player.x, 430.0f);
        EXPECT_EQ(player.startY, 430);
        EXPECT_EQ(player.keys, world().playerControls[1]);
    }
    EXPECT_EQ(world().players[0].x, 48.0f);
    EXPECT_EQ(world().players[0].keys, world().playerControls[0]);
}

TEST_F(PlayerTest, LevelUpsHappenAtTheThresholdOncePerCall) {
    // Each level adds 30 × the new level to the threshold: 90, then 180, then 300, then 450. For
    // class 0 each level gives 12 healthMax, 3 power and 1 resistance, and refills the shield but
    // not health.
    Player& player = p(); // class 0, level 1, next at 30
    gainExperience(player, 29, false);
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(host.soundCount(SoundLevelUp), 0);

    player.shield = 0;
    gainExperience(player, 1, false); // exactly at the threshold
    EXPECT_EQ(player.level, 2);
    EXPECT_EQ(player.nextLevelAt, 30 + 2 * 30);
    EXPECT_EQ(player.healthMax, 35 + 12.0f);
    EXPECT_EQ(player.power, 14 + 3);
    EXPECT_EQ(player.resistance, 1);
    EXPECT_EQ(player.shield, player.shieldMax);
    EXPECT_EQ(player.health, 35) << "a level-up does not refill health";
    EXPECT_EQ(host.soundCount(SoundLevelUp), 1);

    // Only one level is gained per call even though 5030 passes several thresholds. Each later
    // call gains the next one.
    gainExperience(player, 5000, false); // many thresholds ahead: still one level
    EXPECT_EQ(player.level, 3);
    gainExperience(player, 0, false); // the next call brings the next one
    EXPECT_EQ(player.level, 4);

    // Forcing sets experience to the threshold, even downward from 5030, so the result is exactly
    // 300.
    gainExperience(player, 0, true); // forced: experience jumps to the threshold
    EXPECT_EQ(player.level, 5);
    EXPECT_EQ(player.experience, 300);

    // Experience is capped at 700000. Reaching the cap clears nextLevelAt to 0 and gives no level.
    gainExperience(player, 900000, false);
    EXPECT_EQ(player.experience, 700000);
    EXPECT_EQ(player.nextLevelAt, 0);
    EXPECT_EQ(player.level, 5) << "hitting the cap is not a level-up";
}

TEST_F(PlayerTest, LevelUpCapsSpeedAndResistanceAndGrowsByClass) {
    // Forty forced levels push speed up to kSpeedCap. Resistance already at 95 does not rise.
    // Power grows by one per level (50 → 90), and level goes from 41 to 81.
    createPlayer(world().players[1], 1, ClassArmour, 3); // speed 1.95
    Player& armour = world().players[1];
    armour.resistance = 95;
    for (int i = 0; i < 40; ++i) gainExperience(armour, 0, true);
    EXPECT_EQ(armour.speed, kSpeedCap);
    EXPECT_EQ(armour.resistance, 95);
    EXPECT_EQ(armour.power, 50 + 40) << "armour gains one power per level";
    EXPECT_EQ(armour.level, 81);
}

TEST_F(PlayerTest, KeysActOncePerPressAndMovesPreferDownAndLeft) {
    Player& player = p();
    hold(kBomb);
    hold(kShield);
    int bombPresses = 0, shieldPresses = 0;
    // Bomb and shield act on the edge of a press. Holding them for five frames counts once, and a
    // release followed by a new press counts again.
    for (int frame = 0; frame < 5; ++frame) {
        readPlayerKeys(player);
        bombPresses += player.bombKey;
        shieldPresses += player.shieldKey;
    }
    EXPECT_EQ(bombPresses, 1);
    EXPECT_EQ(shieldPresses, 1);
    hold(kBomb, false);
    readPlayerKeys(player);
    EXPECT_EQ(player.bombKey, 0);
    hold(kBomb);
    readPlayerKeys(player);
    EXPECT_EQ(player.bombKey, 1);

    hold(kUp);
    hold(kDown);
    hold(kLeft);
    hold(kRight);
    readPlayerKeys(player);
    // With opposite keys held together, down (moveY 2) and left (moveX 1) win.
    EXPECT_EQ(player.moveY, 2);
    EXPECT_EQ(player.moveX, 1);
}

// Each held frame moves 0.07 from shock into charge and plays the loop sound. Releasing fires a
// shot into the first free record, owned by this player, and zeroes the charge.
TEST_F(PlayerTest, ShockChargesWhileHeldAndFiresOnRelease) {
    Player& player = p();
    placeAt(player, 112, 112);
    player.direction = DirRight;
    hold(kShock);
    for (int i = 0; i < 10; ++i) tickPlayer(player);
    EXPECT_NEAR(player.charge, 10 * 0.07f, 1e-4);
    EXPECT_NEAR(player.shock, 12 - 10 * 0.07f, 1e-4);
    EXPECT_EQ(host.soundCount(SoundChargeLoop), 10);
    EXPECT_EQ(player.fireShot, 0);
    for (const Shot& s : world().shots) EXPECT_EQ(s.active, 0);

    hold(kShock, false);
    tickPlayer(player);
    EXPECT_EQ(player.charge, 0);
    EXPECT_EQ(host.soundCount(SoundShotFired), 1);
    EXPECT_EQ(world().shots[0].active, 1);
    EXPECT_EQ(world().shots[0].owner, 0);

    // With every shot in flight the charge waits.
    for (Shot& s : world().shots) s.active = 1;
    player.charge = 3;
    tickPlayer(player);
    EXPECT_EQ(player.charge, 3.0f);
}

TEST_F(PlayerTest, BlockingRulesByCellAndAbilities) {
    struct Case {
        std::uint8_t cell, standingOn;
        int passBombs, passWalls;
        bool blocked;
    };
    // A bomb cell blocks unless the player has passBombs or is itself standing on a bomb or hazard
    // cell. Code 7 behaves like a wall. Solid and hard cells block even with passWalls.
    const Case cases[] = {
        {CellFloor, CellFloor, 0, 0, false}, {CellBurnt, CellFloor, 0, 0, false},
        {CellSolid, CellFloor, 0, 1, true},  {CellHard, CellFloor, 0, 1, true},
        {CellWall, CellFloor, 0, 0, true},   {CellWall, CellFloor, 0, 1, false},
        {7, CellFloor, 0, 0, true},          {7, CellFloor, 0, 1, false},
        {CellDoor, CellFloor, 0, 0, false},  {CellHazard, CellFloor, 0, 0, false},
        {25, CellFloor, 0, 0, false},        {CellBomb, CellFloor, 0, 0, true},
        {CellBomb, CellBurnt, 0, 0, true},   {CellBomb, CellFloor, 1, 0, false},
        {CellBomb, CellBomb, 0, 0, false},   {CellBomb, CellHazard, 0, 0, false},
    };
    Player& player = p();
    placeAt(player, 5 * 32 + 16, 5 * 32 + 16);
    for (const Case& c : cases) {
        setCell(6, 5, c.cell);
        setCell(5, 5, c.standingOn);
        player.passBombs = c.passBombs;
        player.passWalls = c.passWalls;
        // Like the monster check, isBlockedForPlayer takes the row before the column, so (5, 6) is
        // the cell written by setCell(6, 5).
        EXPECT_EQ(isBlockedForPlayer(player, 5, 6), c.blocked)
            << int(c.cell) << " from " << int(c.standingOn) << " bombs " << c.passBombs << " walls "
            << c.passWalls;
    }
}

TEST_F(PlayerTest, DiagonalMoveKeepsTheFreeAxisWhenTheOtherIsBlocked) {
    Player& player = p();
    // Column 3 starts at x 96, so a wall fills it top to bottom.
    for (int row = 1; row < 14; ++row) setCell(3, row, CellWall);
    // Right edge of the collision box 0.4 pixels short of column 3.
    placeAt(player, 85.0f, 200);
    hold(kDown);
    hold(kRight);
    tickPlayer(player);
    // At speed 1.6 the x move would touch the wall, so x is set back to 85 while y still gains
    // 1.6. The facing still follows the key, to the right.
    EXPECT_EQ(player.x, 85.0f) << "pushed back from the wall";
    EXPECT_FLOAT_EQ(player.y, 201.6f) << "the vertical move still happens";
    EXPECT_EQ(player.direction, DirRight);

    // In the open both axes move.
    placeAt(player, 200, 200);
    tickPlayer(player);
    EXPECT_FLOAT_EQ(player.x, 201.6f);
    EXPECT_FLOAT_EQ(player.y, 201.6f);
}

// The bomb is laid in the player's own cell, and one tickBomb marks that cell as a bomb. Standing
// on it lets the player walk off, but once off, the bomb stops the box's left edge (x - 10) at
// column 6's left side, 192.
TEST_F(PlayerTest, PlayerCanWalkOffItsFreshBombButNotBackOntoIt) {
    Player& player = p();
    placeAt(player, 5 * 32 + 16, 5 * 32 + 16);
    hold(kBomb);
    tickPlayer(player);
    ASSERT_EQ(world().bombs[0].active, 1);
    EXPECT_EQ(player.bombsOut, 1);
    EXPECT_EQ(player.bombQueue[0], 0);
    tickBomb(world().bombs[0]);
    ASSERT_EQ(cellAt(5, 5), CellBomb);
    hold(kBomb, false);

    hold(kRight);
    for (int i = 0; i < 20; ++i) tickPlayer(player);
    EXPECT_GT(player.x, 6 * 32 + 10.0f) << "walked off the bomb into the next cell";
    hold(kRight, false);
    hold(kLeft);
    for (int i = 0; i < 20; ++i) tickPlayer(player);
    EXPECT_GE(player.x - 10.0f, 6 * 32.0f) << "stopped at the bomb's edge";

    player.passBombs = 1;
    for (int i = 0; i < 20; ++i) tickPlayer(player);
    EXPECT_LT(player.x - 10.0f, 6 * 32.0f) << "bomb walking crosses it";
}

TEST_F(PlayerTest, BombLayingNeedsFloorAllowanceAndAFreeRecord) {
    Player& player = p();
    placeAt(player, 5 * 32 + 16, 5 * 32 + 16);
    player.bombs = 2;
    // The key is held for one tick and released for one, so every call is a fresh press.
    auto press = [&] {
        hold(kBomb);
        tickPlayer(player);
        hold(kBomb, false);
        tickPlayer(player);
    };
    // A hazard cell refuses the bomb, while a burnt cell accepts it. The allowance of 2 caps
    // bombsOut, and each laid bomb plays one sound.
    setCell(5, 5, CellHazard);
    press();
    EXPECT_EQ(player.bombsOut, 0) << "not on a hazard";
    setCell(5, 5, CellBurnt);
    press();
    EXPECT_EQ(player.bombsOut, 1);
    placeAt(player, 7 * 32 + 16, 5 * 32 + 16);
    press();
    EXPECT_EQ(player.bombsOut, 2);
    placeAt(player, 9 * 32 + 16, 5 * 32 + 16);
    press();
    EXPECT_EQ(player.bombsOut, 2) << "allowance used up";
    EXPECT_EQ(host.soundCount(SoundSetBomb), 2);

    player.bombs = 5;
    for (Bomb& b : world().bombs) b.active = 1;
    press();
    EXPECT_EQ(player.bombsOut, 2) << "no free bomb record";
}

// A full queue stops laying before anything is written. The queue, every bomb record and the
// neighbouring player record are unchanged. Started again from empty, twenty presses on distinct
// cells lay only kBombQueueSize bombs.
TEST_F(PlayerTest, AFullBombQueueNeverWritesPastItsEnd) {
    // A loaded save can hold any allowance; the queue holds 15.
    Player& player = p();
    player.bombs = 200;
    player.bombsOut = kBombQueueSize;
    const auto queue = player.bombQueue;
    const auto after = world().players[1];
    placeAt(player, 5 * 32 + 16, 5 * 32 + 16);
    hold(kBomb);
    tickPlayer(player);
    EXPECT_EQ(player.bombsOut, kBombQueueSize);
    EXPECT_EQ(player.bombQueue, queue);
    for (const Bomb& b : world().bombs) EXPECT_EQ(b.active, 0);
    EXPECT_EQ(world().players[1].x, after.x);

    // Up to the 15th bomb laying works.
    player.bombsOut = 0;
    hold(kBomb, false);
    int x = 1;
    for (int i = 0; i < 20; ++i) {
        placeAt(player, (x++ % 13 + 1) * 32 + 16, (i / 13 + 2) * 32 + 16);
        hold(kBomb);
        tickPlayer(player);
        hold(kBomb, false);
        tickPlayer(player);
    }
    EXPECT_EQ(player.bombsOut, kBombQueueSize);
}

TEST_F(PlayerTest, DetonateSetsOffTheOldestLiveRemoteBomb) {
    // Grade-3 armour has remote. Its bombs stay active through 300 ticks until detonated.
    createPlayer(world().players[0], 0, ClassArmour, 3); // grade 3 armour detonates by remote
    Player& player = p();
    ASSERT_EQ(player.remote, 1);
    player.bombs = 3;
    const int cols[] = {3, 6, 9};
    for (int col : cols) {
        placeAt(player, col * 32 + 16, 3 * 32 + 16);
        hold(kBomb);
        tickPlayer(player);
        hold(kBomb, false);
        tickPlayer(player);
    }
    ASSERT_EQ(player.bombsOut, 3);
    for (int i = 0; i < 300; ++i)
        for (Bomb& b : world().bombs) tickBomb(b);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world().bombs[i].active, 1) << "remote bombs wait";

    // Record 0 is made inactive by hand. Detonating then skips it and zeroes the fuse of record 1
    // only, leaving record 2 at kBombFuse, and the queue advances so its head is 2. One tickBomb
    // sets off the zero-fuse bomb and lowers bombsOut.
    world().bombs[0].active = 0; // the first went off by another way
    player.bombsOut = 2;
    placeAt(player, 12 * 32 + 16, 12 * 32 + 16);
    hold(kDetonate);
    tickPlayer(player);
    EXPECT_EQ(world().bombs[1].fuse, 0);
    EXPECT_EQ(world().bombs[2].fuse, kBombFuse);
    EXPECT_EQ(player.bombQueue[0], 2);
    tickBomb(world().bombs[1]);
    EXPECT_EQ(world().bombs[1].active, 0);
    EXPECT_EQ(player.bombsOut, 1);

    // Queue entries that name no bomb record are skipped safely.
    player.bombQueue.fill(200);
    hold(kDetonate, false);
    tickPlayer(player);
    hold(kDetonate);
    tickPlayer(player);
    EXPECT_EQ(world().bombs[2].fuse, kBombFuse);
}

TEST_F(PlayerTest, FlamesMonstersAndHazardsHurtOnlyWhenUnguarded) {
    Player& player = p();
    placeAt(player, 200, 200);
    player.health = 30;
    // spawnFlame snaps to the cell centre 208, so x is rewritten to 219, 19 pixels off. The hit
    // takes 10, guards the player with a guardTimer of 202, and plays one hurt sound.
    spawnFlame(200 + 19, 200, FlameCentre, 10, 5, 0); // 19 pixels off: cell centre 208
    world().flames[0].x = 219;
    checkPlayerHits(player);
    EXPECT_EQ(player.health, 20);
    EXPECT_EQ(player.guard, 1);
    EXPECT_EQ(player.guardTimer, 202);
    EXPECT_EQ(host.soundCount(SoundHurt), 1);
    checkPlayerHits(player);
    EXPECT_EQ(player.health, 20) << "guarded";

    player.guard = 0;
    world().flames[0].x = 220; // 20 pixels off: not touching
    checkPlayerHits(player);
    EXPECT_EQ(player.health, 20);
    world().flames[0].x = 200;
    world().flames[0].age = 0; // the blast front has not arrived yet
    checkPlayerHits(player);
    EXPECT_EQ(player.health, 20);
    world().flames[0].active = 0;

    // A touching monster deals its damage. 20 - 25 falls below 1, which sets health to -1 and
    // plays the death sound.
    world().monsters[0].active = 1;
    world().monsters[0].health = 10;
    world().monsters[0].damage = 25;
    world().monsters[0].x = 190;
    world().monsters[0].y = 210;
    checkPlayerHits(player);
    EXPECT_EQ(player.health, -1);
    EXPECT_EQ(host.soundCount(SoundPlayerDies), 1);
    world().monsters[0].active = 0;

    player.health = 30;
    player.guard = 0;
    // A hazard cell under the player (200 lies in cell 6) takes a fifth of healthMax 35, i.e. 7,
    // and guards the player.
    setCell(6, 6, CellHazard + 2);
    checkPlayerHits(player);
    EXPECT_EQ(player.health, 30 - 7); // a fifth of 35
    EXPECT_EQ(player.guard, 1);
}

TEST_F(PlayerTest, ShieldWearsUnderFlamesSwitchesOffAtZeroAndRegrows) {
    Player& player = p();
    placeAt(player, 200, 200);
    player.health = 30;
    hold(kShield);
    tickPlayer(player);
    ASSERT_EQ(player.shieldOn, 1);
    hold(kShield, false);
    tickPlayer(player); // the shield guards from the next frame on
    EXPECT_EQ(player.guard, 1);

    // Two flames of damage 50 wear the shield by 2 × 12 × 0.0004 on top of its normal drain, while
    // health stays at 30.
    spawnFlame(200, 200, FlameCentre, 50, 10, 1);
    spawnFlame(200, 200, FlameCentre, 50, 10, 1);
    const float before = player.shield;
    tickPlayer(player);
    EXPECT_EQ(player.health, 30) << "the shield guards from every hurt";
    EXPECT_NEAR(player.shield, before - 2 * 12 * 0.0004f - player.shieldDrain, 1e-5);
    EXPECT_GT(host.soundCount(SoundShieldLoop), 0);

    world().flames[0].active = world().flames[1].active = 0;
    // A shield falling to zero or below switches off, is set to -1 and drops the guard. It then
    // grows back by shieldRegen each tick and cannot be switched on until it is positive again.
    player.shield = 0.05f;
    tickPlayer(player);
    EXPECT_EQ(player.shieldOn, 0);
    EXPECT_EQ(player.shield, -1.0f);
    EXPECT_EQ(player.guard, 0);
    tickPlayer(player);
    EXPECT_FLOAT_EQ(player.shield, -1.0f + player.shieldRegen);

    // It cannot be switched on again while empty.
    hold(kShield);
    tickPlayer(player);
    EXPECT_EQ(player.shieldOn, 0);
}

TEST_F(PlayerTest, StunFromTheOtherPlayersShotsAccumulates) {
    Player& player = p();
    placeAt(player, 200, 200);
    player.health = 30;
    player.resistance = 50;
    // Each shot starts from a cleared record 5 pixels off on both axes, with a stun of 15 and
    // damage of 4.
    auto shoot = [&](int owner) {
        Shot& s = world().shots[0];
        s = Shot{};
        s.active = 1;
        s.owner = static_cast<std::uint8_t>(owner);
        s.x = 205;
        s.y = 195;
        s.stun = 15;
        s.damage = 4;
        checkPlayerHits(player);
    };
    shoot(0);
    EXPECT_EQ(player.paralysis, 0) << "a player's own shot never stuns it";
    EXPECT_EQ(world().shots[0].active, 1);
    // 15 at resistance 50 is 7.5, which truncates to 7. That is under 12, so there is no paralysis
    // and no damage, yet the shot is spent. The second shot brings 7 + 7.5 = 14.5 → 14, which
    // paralyses and takes the full 4.
    shoot(1);
    EXPECT_EQ(player.paralysis, 7);
    EXPECT_EQ(player.paralysed, 0);
    EXPECT_EQ(world().shots[0].active, 0) << "spent even without stunning";
    shoot(1);
    EXPECT_EQ(player.paralysis, 14);
    EXPECT_EQ(player.paralysed, 1);
    EXPECT_EQ(player.health, 26);
    EXPECT_EQ(host.soundCount(SoundParalyze), 1);

    // Paralysed: no movement until the stun has run down.
    hold(kRight);
    // Paralysed for 14, the player stays put for 14 ticks and moves on the 15th.
    for (int i = 0; i < 14; ++i) tickPlayer(player);
    EXPECT_EQ(player.x, 200.0f);
    tickPlayer(player);
    EXPECT_GT(player.x, 200.0f);
}

TEST_F(PlayerTest, OneShotStunsFromTwelveAfterResistance) {
    // The resisted stun and the stun gathered before are added, then truncated as a whole.
    struct Case {
        int resistance, stun, before;
        int paralysis;
        bool paralysed;
    };
    // 50% of 24 is exactly 12 and paralyses. 95% resistance leaves 5%: 200 gives 10 and 240 gives
    // 12. 7 before plus 7.5 gives 14.5 → 14.
    const Case cases[] = {
        {0, 12, 0, 12, true},   {0, 11, 0, 11, false},   {50, 24, 0, 12, true},
        {50, 23, 0, 11, false}, {95, 200, 0, 10, false}, {95, 240, 0, 12, true},
        {50, 15, 7, 14, true},  {95, 8, -1, 0, false}, // -0.6 truncates to 0, not to -1
        {95, 30, -1, 0, false},                        // 1.5 - 1 = 0.5
    };
    Player& player = p();
    placeAt(player, 200, 200);
    for (const Case& c : cases) {
        player.resistance = static_cast<std::uint8_t>(c.resistance);
        player.paralysis = c.before;
        player.paralysed = player.guard = 0;
        player.health = 30;
        world().shots[0] = Shot{};
        world().shots[0].active = 1;
        world().shots[0].owner = 1;
        world().shots[0].x = world().shots[0].y = 200;
        world().shots[0].stun = c.stun;
        world().shots[0].damage = 3;
        checkPlayerHits(player);
        const auto what = ::testing::Message()
                          << c.resistance << "% of " << c.stun << " after " << c.before;
        EXPECT_EQ(player.paralysis, c.paralysis) << what;
        EXPECT_EQ(player.paralysed != 0, c.paralysed) << what;
        EXPECT_EQ(player.health, c.paralysed ? 27 : 30) << what;
    }
}

// The timer of 2 runs out within three ticks. Speed is then divided by 1.35 back to 1.6 and the
// boost flag is cleared.
TEST_F(PlayerTest, SpeedBoostRunsOutAndUndoesItsFactor) {
    Player& player = p();
    placeAt(player, 200, 200);
    player.speedBoost = 1;
    player.speedBoostTimer = 2;
    player.speed = 1.6f * 1.35f;
    for (int i = 0; i < 3; ++i) tickPlayer(player);
    EXPECT_EQ(player.speedBoost, 0);
    EXPECT_NEAR(player.speed, 1.6f, 1e-5);
}

// The flame is re-aged every frame so it keeps burning, yet it never hurts the dying player. While
// health is below 1 the pictures stay within 16..19. The player is moved to the start at frame 60
// and revived about 30 frames later with one life fewer and full health.
TEST_F(PlayerTest, DyingWithLivesComesBackAndIsGuardedOtherwiseOut) {
    Player& player = p();
    placeAt(player, 300, 300);
    player.health = -1;
    player.lives = 1;
    spawnFlame(300, 300, FlameCentre, 100, 10, 1); // nothing hurts a dying player
    int movedAt = -1, revivedAt = -1;
    for (int frame = 1; frame <= 200 && revivedAt < 0; ++frame) {
        world().flames[0].age = 10;
        tickPlayer(player);
        if (movedAt < 0 && player.x == 48.0f) movedAt = frame;
        if (player.health >= 1) revivedAt = frame;
        if (player.health < 1) {
            EXPECT_GE(player.frame, 16);
            EXPECT_LE(player.frame, 19);
        }
    }
    EXPECT_EQ(movedAt, 60);
    EXPECT_NEAR(revivedAt - movedAt, 30, 1);
    EXPECT_EQ(player.lives, 0);
    EXPECT_EQ(player.health, 35);
    EXPECT_EQ(player.guardTimer, 404);
    EXPECT_EQ(host.soundCount(SoundRevive), 1);
    world().flames[0].active = 0;

    // With no lives left, the player is out after dying and no longer moves.
    player.health = -1;
    for (int frame = 0; frame < 100; ++frame) tickPlayer(player);
    EXPECT_EQ(player.alive, 0);
    const float x = player.x;
    tickPlayer(player);
    EXPECT_EQ(player.x, x);
}

// Reviving restores alive, full health and the start position, overwrites the guard timer with 212
// and clears paralysis, while range and experience are kept.
TEST_F(PlayerTest, ReviveKeepsBombsAndExperience) {
    Player& player = p();
    player.range = 5;
    player.experience = 77;
    player.guardTimer = 10;
    player.paralysed = 1;
    player.paralysis = 40;
    player.health = -100;
    player.alive = 0;
    placeAt(player, 300, 300);
    revivePlayer(player);
    EXPECT_EQ(player.alive, 1);
    EXPECT_EQ(player.health, 35);
    EXPECT_EQ(player.guardTimer, 212);
    EXPECT_EQ(player.x, 48.0f);
    EXPECT_EQ(player.paralysed, 0);
    EXPECT_EQ(player.range, 5);
    EXPECT_EQ(player.experience, 77);
}

} // namespace
} // namespace petarda

/*
 * Tests the monster rules of the world: spawning from a per-kind table, which cells block, how a
 * direction is chosen and a step taken, which bonuses are eaten, hits from flames and shots,
 * freezing, splitting, and the walking and dying pictures. The fixture resets the shared world,
 * seeds the random generator and builds an empty walled field. Each test then writes monster,
 * flame and shot records straight into world() and calls spawnMonster, isBlockedForMonster,
 * chooseDirection, stepMonster, checkMonsterHits or tickMonster itself. It checks the resulting
 * records and the sounds gathered by RecordingHost. Table-driven tests call SetUp again per case,
 * because bonuses, kills and timers change shared world state that would otherwise carry into the
 * next case.
 */
#include "field.h"
#include "monster.h"
#include "random.h"
#include "recording_host.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace petarda {
namespace {

// An empty walled field with one player far away in the bottom-right corner, and a recording
// host.
class MonsterTest : public ::testing::Test {
protected:
    // The world is one shared record, so it is reset before anything else is written. The fixed
    // seed makes the weighted direction draws repeat on every run, which the count thresholds in
    // the steering tests rely on.
    void SetUp() override {
        resetWorld();
        seedRandom(42);
        emptyWalledField();
        world().gameMode = ModeCampaign;
        world().playerCount = 1;
        world().timeLeft = 100;
        // Every player record is set up, not just the first playerCount of them, so tests that
        // raise playerCount to 2 find player 2 already alive. The high nextLevelAt keeps the
        // experience that kills credit well below any level threshold.
        for (Player& p : world().players) {
            p.alive = 1;
            p.health = 100;
            p.healthMax = 100;
            p.nextLevelAt = 1000000;
        }
        // Both players start at 430,430, the same spot createPlayer gives player index 1. Tests
        // move them when they need a pull from another side.
        world().players[0].x = world().players[0].y = 430;
        world().players[1].tag = 1;
        world().players[1].x = world().players[1].y = 430;
    }

    // A monster of `kind` at the centre of cell (col, row), no longer guarded.
    Monster& place(int index, int kind, int col, int row, int variant = 1) {
        // spawnMonster leaves the record guarded for 130 frames. Clearing guard and guardTimer
        // lets flames and shots hit on the very first check. The position is the centre of the
        // cell, where the monster is allowed to decide.
        Monster& m = world().monsters[index];
        spawnMonster(m, kind, variant);
        m.x = static_cast<float>(cellCentre(col));
        m.y = static_cast<float>(cellCentre(row));
        m.guard = 0;
        m.guardTimer = 0;
        return m;
    }

    // Writes the flame record directly instead of spawning one, so its position is not snapped to
    // a cell. An age of 0 or below means the blast front has not arrived yet. Owner is the player
    // index credited for a kill.
    Flame& flameAt(int index, float x, float y, int damage, int age = 5, int owner = 0) {
        Flame& f = world().flames[index];
        f.active = 1;
        f.x = x;
        f.y = y;
        f.damage = damage;
        f.age = age;
        f.owner = static_cast<std::uint8_t>(owner);
        return f;
    }

    // Writes an active shot record directly. Damage and stun are the raw values before the
    // target's resistance is applied, and owner names the player credited for a kill.
    Shot& shotAt(int index, float x, float y, int damage, int stun, int owner = 0) {
        Shot& s = world().shots[index];
        s.active = 1;
        s.x = x;
        s.y = y;
        s.damage = damage;
        s.stun = stun;
        s.owner = static_cast<std::uint8_t>(owner);
        return s;
    }

    // Counts active records over the whole monster pool, including any copy a splitter wrote into
    // a free record.
    int activeMonsters() const {
        int n = 0;
        for (const Monster& m : world().monsters) n += m.active ? 1 : 0;
        return n;
    }

    // Gathers the sounds the world plays, each with its position. Table cases clear it so that
    // counts start from zero.
    RecordingHost host;
};

// Variant 2 is the strong form. Period, health and splits come from their own columns, damage
// doubles and speed is scaled by 1.35. Sheet, resistance and the passing abilities are the same
// for both variants. Kind 16 strong, for example, gets period 29, health 1088, damage 120 and
// speed 1.35.
TEST_F(MonsterTest, KindTableWithStrongMultipliers) {
    struct Row {
        int kind;
        int sheet;
        int period, strongPeriod;
        int health, strongHealth;
        int damage;
        float speed;
        int resistance;
        int passBombs, passWalls;
        int splits, strongSplits;
    };
    const Row rows[] = {
        {10, 7, 1666, 1234, 12, 38, 8, 0.6f, 0, 0, 0, 0, 1},
        {11, 8, 71, 52, 32, 102, 18, 0.9f, 20, 0, 0, 0, 0},
        {12, 9, 249, 184, 74, 236, 18, 0.8f, 35, 0, 0, 0, 0},
        {13, 10, 50, 37, 74, 236, 24, 0.9f, 55, 1, 0, 0, 0},
        {14, 11, 249, 184, 220, 704, 40, 0.4f, 35, 1, 1, 0, 0},
        {15, 12, 90, 66, 220, 704, 40, 1.1f, 65, 0, 1, 0, 0},
        {16, 13, 40, 29, 340, 1088, 60, 1.0f, 50, 0, 0, 0, 0},
        {17, 14, 93, 68, 150, 480, 48, 1.5f, 30, 0, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        for (int variant = 1; variant <= 2; ++variant) {
            SCOPED_TRACE(variant);
            Monster m;
            // The timer is preset to a marker value so the test can show that spawning never
            // writes it.
            m.decisionTimer = 77;
            spawnMonster(m, r.kind, variant);
            const bool strong = variant == 2;
            EXPECT_EQ(m.active, 1);
            EXPECT_EQ(m.tag, r.kind);
            EXPECT_EQ(m.variant, variant);
            EXPECT_EQ(m.sheet, r.sheet);
            EXPECT_EQ(m.decisionPeriod, strong ? r.strongPeriod : r.period);
            EXPECT_EQ(m.health, strong ? r.strongHealth : r.health);
            EXPECT_EQ(m.damage, strong ? 2 * r.damage : r.damage);
            EXPECT_NEAR(m.speed, strong ? r.speed * 1.35f : r.speed, 1e-5);
            EXPECT_EQ(m.resistance, r.resistance);
            EXPECT_EQ(m.passBombs, r.passBombs);
            EXPECT_EQ(m.passWalls, r.passWalls);
            EXPECT_EQ(m.splits, strong ? r.strongSplits : r.splits);
            EXPECT_EQ(m.guard, 1);
            EXPECT_EQ(m.guardTimer, 130);
            EXPECT_EQ(m.frozen, 0);
            EXPECT_EQ(m.facing, 0);
            EXPECT_EQ(m.decisionTimer, 77); // left as it was
        }
    }
}

// Spawning over a used record must reset what bonuses or hits changed: passing abilities, splits,
// frozen state and health. Here the health comes back as kind 11's 32, not the -40 left by the
// earlier life.
TEST_F(MonsterTest, RespawnClearsWhatBonusesGave) {
    Monster m;
    spawnMonster(m, 17, 2);
    m.passBombs = 1;
    m.frozen = 1;
    m.frozenTimer = 500;
    m.health = -40;
    spawnMonster(m, 11, 1);
    EXPECT_EQ(m.passBombs, 0);
    EXPECT_EQ(m.passWalls, 0);
    EXPECT_EQ(m.splits, 0);
    EXPECT_EQ(m.frozen, 0);
    EXPECT_EQ(m.frozenTimer, 0);
    EXPECT_EQ(m.health, 32);
}

// Kinds outside 10..17 and variants other than 1 and 2 are refused. active stays 0 and x keeps
// 123. Tag 10 and health 0 are just what a default-constructed Monster holds.
TEST_F(MonsterTest, UnknownKindOrVariantLeavesTheRecordUntouched) {
    // Kind 18 has no row in the table: it is refused like any other unknown kind rather than
    // read from past the end of it.
    const int bad[][2] = {{9, 1}, {18, 1}, {18, 2}, {0, 1}, {255, 2}, {-3, 1}, {12, 0}, {12, 3}};
    for (const auto& b : bad) {
        SCOPED_TRACE(::testing::Message() << b[0] << "/" << b[1]);
        Monster m;
        m.x = 123;
        spawnMonster(m, b[0], b[1]);
        EXPECT_EQ(m.active, 0);
        EXPECT_EQ(m.tag, 10);
        EXPECT_EQ(m.health, 0);
        EXPECT_EQ(m.x, 123);
    }
}

// The cell codes run as follows. 0, 1, 10, 14 and 25 are open. 2 and 3 block even a wall-passing
// monster. 4 and 9 block unless passWalls is set. 40 blocks unless passBombs is set or the monster
// itself stands on a cell of code 40 or 14.
TEST_F(MonsterTest, BlockingRules) {
    struct Case {
        int cell;
        int ownCell;
        int passBombs, passWalls;
        bool blocked;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},  {1, 0, 0, 0, false},  {2, 0, 0, 1, true},    {3, 0, 0, 1, true},
        {4, 0, 0, 0, true},   {4, 0, 0, 1, false},  {9, 0, 0, 0, true},    {9, 0, 0, 1, false},
        {10, 0, 0, 0, false}, {14, 0, 0, 0, false}, {25, 0, 0, 0, false},  {40, 0, 0, 0, true},
        {40, 1, 0, 0, true},  {40, 0, 1, 0, false}, {40, 40, 0, 0, false}, {40, 14, 0, 0, false},
    };
    // isBlockedForMonster takes the row before the column, the reverse of setCell. So (5, 6) looks
    // at the cell written by setCell(6, 5). The record is re-placed each case so the abilities set
    // here never carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cell << " own " << c.ownCell);
        Monster& m = place(0, 11, 5, 5);
        m.passBombs = c.passBombs;
        m.passWalls = c.passWalls;
        setCell(5, 5, static_cast<std::uint8_t>(c.ownCell));
        setCell(6, 5, static_cast<std::uint8_t>(c.cell));
        EXPECT_EQ(isBlockedForMonster(m, 5, 6), c.blocked);
    }
    // Kind 15 passes walls, yet coordinates off the field still count as blocked, however far off
    // they are.
    Monster& m = place(0, 15, 5, 5);
    EXPECT_TRUE(isBlockedForMonster(m, -1, 5));
    EXPECT_TRUE(isBlockedForMonster(m, 5, 15));
    EXPECT_TRUE(isBlockedForMonster(m, 400, -400));
}

// The monster is made to want a decision, with DirStuck and an expired timer. It only decides
// within 3 pixels of the centre on both axes. When it does, the timer restarts at decisionPeriod.
// When it does not, both fields are left exactly as they were.
TEST_F(MonsterTest, DecidesOnlyAtCellCentres) {
    // Three pixels off the centre still counts; four does not, on either axis.
    const struct {
        float dx, dy;
        bool decides;
    } cases[] = {{0, 0, true},   {3, 0, true},   {-3, 3, true},  {4, 0, false},
                 {0, -4, false}, {10, 0, false}, {-16, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        Monster& m = place(0, 16, 7, 7);
        m.x += c.dx;
        m.y += c.dy;
        m.direction = DirStuck;
        m.decisionTimer = -1;
        chooseDirection(m, false);
        EXPECT_EQ(m.direction != DirStuck, c.decides);
        EXPECT_EQ(m.decisionTimer, c.decides ? m.decisionPeriod : -1);
    }
}

// A soak test. Sixteen monsters cycle through kinds 10..17 with alternating variants on a field of
// pillars, and every real turn over 3000 frames is checked against the cell centre.
TEST_F(MonsterTest, WalkingMonstersTurnOnlyNearCellCentres) {
    // Some pillars and walls to turn at, and two players to chase.
    for (int r = 2; r <= 12; r += 2)
        for (int c = 2; c <= 12; c += 2) setCell(c, r, CellSolid);
    setCell(5, 7, CellWall);
    setCell(9, 3, CellHard);
    world().playerCount = 2;
    world().players[0].x = world().players[0].y = 48;
    int kind = 10;
    for (int i = 0; i < 16; ++i) {
        // Columns and rows come out odd, e.g. i=9 gives column 5, row 9. This keeps every start
        // clear of the even/even pillars and of the two extra obstacles.
        place(i, kind, 1 + (i % 7) * 2, 1 + (i / 7) * 2 + (i % 2) * 6, 1 + i % 2);
        kind = kind == 17 ? 10 : kind + 1;
    }
    int turns = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        for (int i = 0; i < 16; ++i) {
            Monster& m = world().monsters[i];
            const float x = m.x, y = m.y;
            const int before = m.direction;
            tickMonster(m);
            // Only changes to a real new direction count as turns. Becoming stuck is not a turn.
            if (m.direction == before || m.direction == DirStuck) continue;
            ++turns;
            // The tolerance grows with speed because the position checked is the one from before
            // the tick. For strong kind 17, speed 1.5 × 1.35 = 2.025 gives a slack of about 7.05
            // pixels.
            const float slack = 3.0f + 2.0f * m.speed;
            EXPECT_LE(std::fabs(x - cellCentre(cellOf(x))), slack) << "monster " << i;
            EXPECT_LE(std::fabs(y - cellCentre(cellOf(y))), slack) << "monster " << i;
            // Never inside a wall it may not pass.
            ASSERT_FALSE(cellAt(cellOf(m.x), cellOf(m.y)) == CellSolid);
        }
    }
    // Requiring more than 100 turns makes sure the centre checks above actually ran.
    EXPECT_GT(turns, 100);
}

// How often each direction wins over many draws from the same spot.
std::array<int, 5> directionCounts(Monster& m, int startDirection, bool forced, int draws) {
    std::array<int, 5> counts{};
    const float x = m.x, y = m.y;
    for (int i = 0; i < draws; ++i) {
        m.x = x;
        m.y = y;
        m.direction = startDirection;
        chooseDirection(m, forced);
        counts[static_cast<std::size_t>(m.direction)]++;
    }
    return counts;
}

// Pull is tested by direction counts. Nearer-side directions must win more than four times as
// often as the opposite pair.
TEST_F(MonsterTest, SteersTowardTheNearestPlayerInPlay) {
    Monster& m = place(0, 13, 7, 7);                   // attraction 50
    world().players[0].x = world().players[0].y = 430; // bottom right
    world().players[1].x = world().players[1].y = 80;  // top left, nearer
    // One player: player 2's record is ignored even though it is alive and nearer.
    world().playerCount = 1;
    auto c = directionCounts(m, DirStuck, false, 2000);
    EXPECT_GT(c[DirDown] + c[DirRight], 4 * (c[DirUp] + c[DirLeft]));
    // Two players: the nearer one wins.
    world().playerCount = 2;
    c = directionCounts(m, DirStuck, false, 2000);
    EXPECT_GT(c[DirUp] + c[DirLeft], 4 * (c[DirDown] + c[DirRight]));
    // Player 1 out: player 2 is chased wherever it is.
    world().players[1].x = world().players[1].y = 430;
    world().players[0].x = world().players[0].y = 80;
    world().players[0].alive = 0;
    c = directionCounts(m, DirStuck, false, 2000);
    EXPECT_GT(c[DirDown] + c[DirRight], 4 * (c[DirUp] + c[DirLeft]));
    // Nobody in play: no pull at all.
    world().players[1].alive = 0;
    c = directionCounts(m, DirStuck, false, 4000);
    // With no pull the four moves share 4000 draws roughly evenly, about 1000 each, so each must
    // clear 700.
    for (int d = 0; d < 4; ++d) EXPECT_GT(c[d], 700) << d;
}

TEST_F(MonsterTest, CautionKeepsAwayFromBombsAndFlames) {
    // With the only player out of play, attraction cannot mask the push from the bomb.
    Monster& m = place(0, 14, 7, 7); // caution 70, attraction 0
    world().players[0].alive = 0;
    // A bomb to the right on the same row pushes left and, level with it, up: 40 - 42 leaves
    // no weight for right and down.
    world().bombs[4].active = 1;
    world().bombs[4].x = static_cast<float>(cellCentre(9));
    world().bombs[4].y = static_cast<float>(cellCentre(7));
    auto c = directionCounts(m, DirStuck, false, 2000);
    EXPECT_EQ(c[DirRight], 0);
    EXPECT_EQ(c[DirDown], 0);
    EXPECT_GT(c[DirUp], 500);
    EXPECT_GT(c[DirLeft], 500);

    // A flame up and left, even one whose front has not arrived, weighs more (63 against 42).
    flameAt(9, static_cast<float>(cellCentre(3)), static_cast<float>(cellCentre(3)), 10, -6);
    c = directionCounts(m, DirStuck, false, 2000);
    EXPECT_GT(c[DirRight] + c[DirDown], 2 * (c[DirUp] + c[DirLeft]));
}

TEST_F(MonsterTest, ForcedTurnNeverGoesOnAndAvoidsBlockedSides) {
    // The sides are probed half a cell from the centre, so the cell above is seen from just
    // above the centre line.
    Monster& m = place(0, 11, 7, 7);
    // The test shifts the monster one pixel up so the probe above lands in row 6. Forced, it may
    // neither go on to the right into the wall nor turn up into the solid cell, which leaves only
    // down and left.
    m.y -= 1.0f;
    setCell(8, 7, CellWall);  // ahead when walking right
    setCell(7, 6, CellSolid); // above
    auto c = directionCounts(m, DirRight, true, 2000);
    EXPECT_EQ(c[DirRight], 0);
    EXPECT_EQ(c[DirUp], 0);
    EXPECT_GT(c[DirDown], 0);
    EXPECT_GT(c[DirLeft], 0);
    // Unforced, going on is preferred.
    setCell(8, 7, CellFloor);
    c = directionCounts(m, DirRight, false, 2000);
    EXPECT_EQ(c[DirUp], 0);
    EXPECT_GT(c[DirRight], c[DirLeft]);
    EXPECT_GT(c[DirRight], c[DirDown]);
}

TEST_F(MonsterTest, WalledInOnAllSidesIsStuck) {
    // Kind 11 passes neither walls nor bombs, so all four sides, including the bomb below, block
    // it.
    Monster& m = place(0, 11, 7, 7);
    setCell(7, 6, CellSolid);
    setCell(6, 7, CellHard);
    setCell(8, 7, CellWall);
    setCell(7, 8, CellBomb);
    m.direction = DirUp;
    m.facing = 1;
    m.decisionTimer = -5;
    chooseDirection(m, true);
    // When stuck, facing and decisionTimer keep their old values. Only the direction becomes
    // DirStuck.
    EXPECT_EQ(m.direction, DirStuck);
    EXPECT_EQ(m.facing, 1);
    EXPECT_EQ(m.decisionTimer, -5);
    // Stuck monsters look again every frame and leave once a way opens.
    stepMonster(m);
    EXPECT_EQ(m.direction, DirStuck);
    setCell(8, 7, CellFloor);
    stepMonster(m);
    EXPECT_NE(m.direction, DirStuck);
    EXPECT_EQ(m.decisionTimer, m.decisionPeriod);
}

// The y offset of 2 is pulled back toward the lane by one step of the speed, which leaves centre +
// 1.
TEST_F(MonsterTest, StepTurnsAtABlockAndKeepsToTheLane) {
    Monster& m = place(0, 16, 7, 7);
    setCell(6, 7, CellSolid);
    m.direction = DirLeft;
    m.x -= 1.0f; // just past the centre: the wall is half a cell ahead
    m.y += 2.0f;
    stepMonster(m);
    EXPECT_NE(m.direction, DirLeft);
    EXPECT_FLOAT_EQ(m.y, cellCentre(7) + 1.0f); // centred by one step of speed 1.0

    // Between cells nothing turns, even facing a wall.
    Monster& n = place(1, 16, 3, 3);
    setCell(3, 2, CellSolid);
    // Eight pixels off the centre is outside the 3-pixel decision window, so the monster keeps
    // walking up toward the wall.
    n.y -= 8.0f; // half way toward the wall above
    n.direction = DirUp;
    stepMonster(n);
    EXPECT_EQ(n.direction, DirUp);
}

// Codes 20..29 are bonuses. A bonus the monster has no use for stays on the cell: a passing
// ability it already has, or health it does not need. The health bonus is eaten only at 69 or
// below, and then refills health to 74. The time bonus takes 60 off timeLeft, and code 28
// paralyses player 0 for 1200 frames.
TEST_F(MonsterTest, EatsOnlyTheBonusesItHasAUseFor) {
    struct Case {
        int code;
        int passBombs, passWalls, health;
        bool eaten;
        int sound; // -1: none
    };
    const Case cases[] = {
        {20, 0, 0, 74, false, -1},
        {21, 0, 0, 74, false, -1},
        {22, 0, 0, 74, true, SoundBonusRare},
        {23, 0, 0, 74, true, SoundBonusPassing},
        {23, 1, 0, 74, false, -1},
        {24, 0, 0, 74, true, SoundBonusPassing},
        {24, 0, 1, 74, false, -1},
        {25, 0, 0, 74, true, SoundBonus},
        {26, 0, 0, 74, false, -1},
        {26, 0, 0, 70, false, -1},
        {26, 0, 0, 69, true, SoundBonus},
        {27, 0, 0, 74, true, SoundBonus},
        {28, 0, 0, 74, true, SoundBonusRare},
        {29, 0, 0, 74, true, SoundBonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // SetUp is rerun because earlier cases change timeLeft, player paralysis and the field.
        SetUp();
        host.clear();
        Monster& m = place(0, 12, 7, 7); // healthMax 74: 0.94 of it is 69.56
        m.passBombs = c.passBombs;
        m.passWalls = c.passWalls;
        m.health = c.health;
        // The monster stands still with its four neighbours made solid, so the one step leaves it
        // on the bonus cell.
        m.direction = DirStuck;
        setCell(7, 7, static_cast<std::uint8_t>(c.code));
        setCell(7, 6, CellSolid);
        setCell(7, 8, CellSolid);
        setCell(6, 7, CellSolid);
        setCell(8, 7, CellSolid);
        const float speed = m.speed;
        stepMonster(m);
        // An eaten bonus becomes cell code 0, and its sound is placed at the cell centre.
        EXPECT_EQ(cellAt(7, 7), c.eaten ? 0 : c.code);
        if (c.sound < 0) {
            EXPECT_TRUE(host.sounds.empty());
        } else {
            ASSERT_EQ(host.sounds.size(), 1u);
            EXPECT_EQ(host.sounds[0],
                      (RecordingHost::Sound{static_cast<SoundId>(c.sound), cellCentre(7)}));
        }
        if (c.code == 22) {
            EXPECT_FLOAT_EQ(m.speed, speed * 1.35f);
        }
        if (c.code == 23 || c.code == 24) {
            EXPECT_EQ(c.code == 23 ? m.passBombs : m.passWalls, 1);
        }
        if (c.code == 26) {
            EXPECT_EQ(m.health, c.eaten ? 74 : c.health);
        }
        if (c.code == 27) {
            EXPECT_EQ(world().timeLeft, 40);
        }
        if (c.code == 28) {
            EXPECT_EQ(world().players[0].paralysed, 1);
            EXPECT_EQ(world().players[0].paralysis, 1200);
            EXPECT_EQ(world().players[1].paralysis, 0); // not in a one-player game
        }
    }
}

TEST_F(MonsterTest, TimeBonusCanStopTheClockAtMinusOne) {
    // The bonus subtracts 60 and clamps any result below zero to -1. 100 gives 40 and 60 gives 0,
    // while 1 - 60 = -59 and -1 - 60 = -61 both end as -1.
    const int cases[][2] = {{100, 40}, {60, 0}, {59, -1}, {1, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        world().timeLeft = c[0];
        Monster& m = place(0, 11, 7, 7);
        setCell(7, 7, 27);
        stepMonster(m);
        EXPECT_EQ(world().timeLeft, c[1]);
    }
}

// Up to 19 pixels off on each axis still touches, and 20 on either axis does not. The flame must
// also be older than 0. A hit takes the full 30 (74 → 44) and renews guard for 130 frames.
TEST_F(MonsterTest, FlamesHurtOnlyWhenBurningCloseAndUnguarded) {
    struct Case {
        float dx, dy;
        int age;
        bool guarded;
        bool hurt;
    };
    const Case cases[] = {
        {0, 0, 1, false, true},    {19, -19, 3, false, true}, {20, 0, 3, false, false},
        {0, -20, 3, false, false}, {0, 0, 0, false, false},   {0, 0, -4, false, false},
        {0, 0, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " age " << c.age);
        SetUp();
        host.clear();
        Monster& m = place(0, 12, 7, 7);
        m.guard = c.guarded;
        m.guardTimer = c.guarded ? 50 : 0;
        flameAt(3, m.x + c.dx, m.y + c.dy, 30, c.age);
        checkMonsterHits(m);
        EXPECT_EQ(m.health, c.hurt ? 44 : 74);
        if (c.hurt) {
            EXPECT_EQ(m.guard, 1);
            EXPECT_EQ(m.guardTimer, 130);
            EXPECT_EQ(host.soundCount(monsterHurtSound(12)), 1); // kind 12 + 4
        } else {
            EXPECT_TRUE(host.sounds.empty());
        }
    }
}

// Both flames would kill. The first, owned by player 1, does the killing: health is set to -1 and
// player 1 gains the kind's healthMax of 220. The second adds no credit and no second death sound.
TEST_F(MonsterTest, AKillCreditsTheFlameOwnerAndOnlyOnce) {
    Monster& m = place(0, 15, 7, 7); // healthMax 220
    flameAt(0, m.x, m.y, 500, 5, 1);
    flameAt(1, m.x, m.y, 500, 5, 0);
    const int before0 = world().players[0].experience, before1 = world().players[1].experience;
    checkMonsterHits(m);
    EXPECT_EQ(m.health, -1);
    EXPECT_EQ(world().players[1].experience - before1, 220);
    EXPECT_EQ(world().players[0].experience, before0);
    EXPECT_EQ(host.soundCount(SoundMonsterDies), 1);
    EXPECT_EQ(host.soundCount(monsterHurtSound(15)), 1);

    // An owner that names no player is simply not credited.
    Monster& n = place(1, 11, 3, 3);
    flameAt(2, n.x, n.y, 500, 5, 9);
    checkMonsterHits(n);
    EXPECT_EQ(n.health, -1);
    EXPECT_EQ(world().players[0].experience, before0);
    EXPECT_EQ(world().players[1].experience - before1, 220);
}

// Damage and stun are both scaled by (100 - resistance) percent and truncated, and the stun is
// added to frozenTimer. The monster freezes once the total reaches 12, and damage is dealt only on
// the hit that freezes it. For kind 15, 100 becomes 35 (220 → 185) and 800 becomes 280. For kind
// 16, 22 becomes 11, which does not freeze, so health stays 340. The shot is spent in every case.
TEST_F(MonsterTest, ShotsStunAndHurtThroughResistance) {
    struct Case {
        int kind;
        int damage, stun, frozenTimer;
        int health;      // after the hit
        int frozenAfter; // frozenTimer after the hit
        bool frozen;
    };
    const Case cases[] = {
        {10, 5, 43, 0, 7, 43, true},       // no resistance: all of it
        {15, 100, 800, 0, 185, 280, true}, // resistance 65: 35 %
        {15, 30, 218, 0, 209, 76, true},   // 220 - 10.5 truncates to 209
        {10, 0, 8, 0, 12, 8, false},       // stun below 12 only gathers
        {10, 0, 8, 8, 12, 16, true},       // ... and a second one freezes
        {16, 2, 22, 0, 340, 11, false},    // resistance 50: 11 frames are not enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " damage " << c.damage);
        SetUp();
        host.clear();
        Monster& m = place(0, c.kind, 7, 7);
        m.frozenTimer = c.frozenTimer;
        // The shot is placed 19 pixels off on both axes, the edge of the touch range.
        Shot& s = shotAt(5, m.x - 19, m.y + 19, c.damage, c.stun);
        checkMonsterHits(m);
        EXPECT_EQ(s.active, 0);
        EXPECT_EQ(m.frozenTimer, c.frozenAfter);
        EXPECT_EQ(m.frozen, c.frozen ? 1 : 0);
        EXPECT_EQ(m.health, c.health);
        EXPECT_EQ(host.soundCount(SoundParalyze), c.frozen ? 1 : 0);
    }
}

// A guarded monster lets the shot pass and the shot stays active. Unguarded, 200 at resistance 20
// is 160, which kills the 32-health kind 11 and credits shooter player 1 with 32.
TEST_F(MonsterTest, ShotsPassGuardedMonstersAndKillCreditsTheShooter) {
    Monster& m = place(0, 11, 7, 7);
    m.guard = 1;
    Shot& s = shotAt(0, m.x, m.y, 200, 800, 1);
    checkMonsterHits(m);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(m.health, 32);

    m.guard = 0;
    const int before = world().players[1].experience;
    checkMonsterHits(m);
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(m.health, -1);
    EXPECT_EQ(world().players[1].experience - before, 32);
}

TEST_F(MonsterTest, FrozenMonsterStandsStillForItsWholeTimer) {
    Monster& m = place(0, 15, 1, 7);
    m.direction = DirRight;
    // The large timer keeps the monster from turning, so the only thing that stops the walk is the
    // freeze.
    m.decisionTimer = 10000;
    shotAt(0, m.x, m.y, 100, 800); // 280 frames for resistance 65
    tickMonster(m);
    ASSERT_EQ(m.frozen, 1);
    const float x = m.x, y = m.y;
    int still = 1;
    while (m.frozen && still < 1000) {
        // A frozen monster shows picture 6 and does not move. Once the 280-frame timer runs out it
        // walks right again.
        EXPECT_EQ(m.frame, 6);
        tickMonster(m);
        EXPECT_EQ(m.x, x);
        EXPECT_EQ(m.y, y);
        ++still;
    }
    EXPECT_EQ(still, 281); // the hit frame, then 280 more until the timer runs below 0
    tickMonster(m);
    EXPECT_GT(m.x, x);
}

// The flame's 10 damage leaves 140 health, which the copy inherits. The copy goes into the lowest
// free record, guarded, walking in the opposite direction, and the split throws 400 debris
// particles.
TEST_F(MonsterTest, SplitterBecomesTwoGuardedMonstersWalkingApart) {
    Monster& m = place(3, 17, 7, 7);
    m.direction = DirRight;
    m.decisionTimer = 10000;
    flameAt(0, m.x, m.y, 10, 3);
    tickMonster(m);
    ASSERT_EQ(activeMonsters(), 2);
    const Monster& copy = world().monsters[0]; // the lowest free record
    EXPECT_EQ(copy.active, 1);
    EXPECT_EQ(copy.health, 140);
    EXPECT_EQ(copy.guard, 1);
    EXPECT_EQ(copy.direction, DirLeft);
    EXPECT_EQ(m.direction, DirRight);
    EXPECT_EQ(host.soundCount(SoundMonsterSplits), 1);
    int debris = 0;
    for (const Particle& p : world().particles) debris += p.active ? 1 : 0;
    EXPECT_EQ(debris, 400);

    // With the flame gone, both copies walk apart at speed 1.5. That is about 60 pixels each in 40
    // frames, well over 100 apart, and both are still within their 130-frame guard.
    world().flames[0].active = 0;
    for (int i = 0; i < 40; ++i) {
        tickMonster(world().monsters[0]);
        tickMonster(world().monsters[3]);
    }
    EXPECT_GT(world().monsters[3].x - world().monsters[0].x, 100.0f);
    EXPECT_EQ(world().monsters[0].guard, 1);
    EXPECT_EQ(world().monsters[3].guard, 1);
}

TEST_F(MonsterTest, KillingFlameOnASplitterKillsBothCopies) {
    // A killing flame still splits. The copy lands in record 1 because record 0 holds the
    // original, and both end dead at -1.
    Monster& m = place(0, 10, 7, 7, 2); // strong kind 10 splits
    flameAt(0, m.x, m.y, 1000, 3);
    tickMonster(m);
    ASSERT_EQ(activeMonsters(), 2);
    EXPECT_EQ(world().monsters[0].health, -1);
    EXPECT_EQ(world().monsters[1].health, -1);
}

TEST_F(MonsterTest, SplitWithAFullPoolIsNotMade) {
    // The whole pool is filled first. With no free record no copy is made and no split sound
    // plays, but the flame's damage is still taken (150 → 140).
    for (int i = 0; i < kMonsterCount; ++i) place(i, 11, 1 + i % 13, 1 + i / 13);
    Monster& m = place(20, 17, 7, 7);
    flameAt(0, m.x, m.y, 10, 3);
    checkMonsterHits(m);
    EXPECT_EQ(activeMonsters(), kMonsterCount);
    EXPECT_EQ(m.health, 140);
    EXPECT_EQ(host.soundCount(SoundMonsterSplits), 0);
}

TEST_F(MonsterTest, WalkingPicturesFollowFacingAndSpeed) {
    // Kind 16 walks at 1.0: a new picture after every 15 frames; facing left adds 3.
    Monster& m = place(0, 16, 12, 7);
    m.direction = DirLeft;
    m.decisionTimer = 10000;
    std::string frames;
    // Sampled every fifth tick, the pictures run 3, 4, 5 and wrap back to 3 when facing left.
    // After 48 ticks at speed 1.0 the monster is 48 pixels left of where it started.
    for (int i = 0; i < 48; ++i) {
        tickMonster(m);
        if (i % 5 == 4) frames += static_cast<char>('0' + m.frame);
    }
    EXPECT_EQ(frames, "334445553"); // a step at frames 15, 30 and 45
    EXPECT_EQ(m.facing, 1);
    EXPECT_FLOAT_EQ(m.x, cellCentre(12) - 48.0f);
}

TEST_F(MonsterTest, DeathTakes113FramesOfPictures6To9) {
    Monster& m = place(0, 11, 7, 7);
    flameAt(0, m.x, m.y, 1000, 3);
    // This tick counts as the first of the 113. After it, dying runs 112 more ticks with
    // non-decreasing pictures from 6 to 9 and no guard until the record goes inactive.
    tickMonster(m); // the frame of death
    ASSERT_EQ(m.health, -1);
    world().flames[0].active = 0;
    std::vector<int> frames;
    int ticks = 1;
    while (m.active && ticks < 500) {
        tickMonster(m);
        frames.push_back(m.frame);
        EXPECT_EQ(m.guard, 0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 113);
    EXPECT_EQ(frames.front(), 6);
    EXPECT_EQ(frames.back(), 9);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
}

// While guarded for 130 frames, the flame sitting on the monster does no harm, and the guard is
// gone after 131 ticks. The monster is put back at the centre because a stuck monster re-chooses
// every frame and may have walked. One more tick then takes 5 (32 → 27).
TEST_F(MonsterTest, GuardOfANewMonsterLasts130Frames) {
    Monster& m = place(0, 11, 7, 7);
    m.guard = 1;
    m.guardTimer = 130;
    m.decisionTimer = 10000;
    m.direction = DirStuck;
    flameAt(0, m.x, m.y, 5, 3);
    for (int i = 0; i < 131; ++i) tickMonster(m);
    EXPECT_EQ(m.health, 32);
    EXPECT_EQ(m.guard, 0);
    m.x = static_cast<float>(cellCentre(7));
    m.y = static_cast<float>(cellCentre(7));
    tickMonster(m);
    EXPECT_EQ(m.health, 27);
}

} // namespace
} // namespace petarda

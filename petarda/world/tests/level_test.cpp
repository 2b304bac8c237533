/*
 * Tests level building. SetUp resets the world, seeds the random source and creates both players.
 * build then sets the mode, level index and player count, reseeds and calls buildLevel. The checks
 * count cell codes over the interior, list the active monsters and hidden bonuses, and compare
 * them with the campaign table or with fixed rules for random levels. expectSoundLevel must hold
 * after every build, and further cases cover the duel rebuild of the players and the cell-picking
 * helpers.
 */
#include "level.h"
#include "player.h"
#include "random.h"
#include "recording_host.h"
#include "world.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace petarda {
namespace {

// Cells the players start on and their neighbours, (col, row).
const std::vector<std::pair<int, int>> kStartArea = {{1, 1},   {2, 1},   {1, 2},
                                                     {13, 13}, {12, 13}, {13, 12}};

// TearDown resets the world again so that no cells, monsters or players carry over into the next
// test.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        seedRandom(1);
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassArmour, 0);
    }
    void TearDown() override { resetWorld(); }

    // The seed is set just before buildLevel, so the same mode, index, count and seed always give
    // the same level.
    void build(int mode, int index, int count, int seed) {
        world().gameMode = mode;
        world().levelIndex = index;
        world().playerCount = count;
        seedRandom(seed);
        buildLevel();
    }

    // Only rows and columns 1 to 13 are counted, so the solid border never adds to a count.
    static int countCode(std::uint8_t code) {
        int n = 0;
        for (int row = 1; row <= 13; ++row)
            for (int col = 1; col <= 13; ++col) n += cellAt(col, row) == code;
        return n;
    }
    static std::vector<const Monster*> liveMonsters() {
        std::vector<const Monster*> out;
        for (const Monster& m : world().monsters)
            if (m.active) out.push_back(&m);
        return out;
    }
    static int activeBonuses() {
        int n = 0;
        for (const HiddenBonus& b : world().hiddenBonuses) n += b.active != 0;
        return n;
    }

    RecordingHost host;
};

// Checks that hold for every level, whatever its source.
void expectSoundLevel() {
    // The field is 15 by 15 cells, and indices 0 and 14 form the border on all four sides.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(cellAt(i, 0), CellSolid);
        EXPECT_EQ(cellAt(i, 14), CellSolid);
        EXPECT_EQ(cellAt(0, i), CellSolid);
        EXPECT_EQ(cellAt(14, i), CellSolid);
    }
    for (auto [col, row] : kStartArea) EXPECT_EQ(cellAt(col, row), CellFloor) << col << "," << row;
    for (const Monster& m : world().monsters) {
        if (!m.active) continue;
        // Cells are 32 pixels wide, and a monster must sit exactly at its cell's centre: cell 3
        // gives 3 * 32 + 16 = 112.
        const int col = static_cast<int>(m.x) / 32, row = static_cast<int>(m.y) / 32;
        EXPECT_EQ(m.x, col * 32 + 16.0f);
        EXPECT_EQ(m.y, row * 32 + 16.0f);
        EXPECT_EQ(cellAt(col, row), CellFloor);
        for (auto start : kStartArea) EXPECT_NE(start, std::make_pair(col, row));
    }
    for (const HiddenBonus& b : world().hiddenBonuses) {
        if (!b.active) continue;
        EXPECT_TRUE(cellAt(b.col, b.row) == CellWall || cellAt(b.col, b.row) == CellHard);
        EXPECT_FALSE(b.col == world().exitCol && b.row == world().exitRow)
            << "bonus under the exit";
        // Hidden bonus codes lie in 20 to 28 inclusive.
        EXPECT_GE(b.code, 20);
        EXPECT_LE(b.code, 28);
    }
    // A fresh level has no bomb, flame, shot or particle left active from before.
    for (const Bomb& b : world().bombs) EXPECT_EQ(b.active, 0);
    for (const Flame& f : world().flames) EXPECT_EQ(f.active, 0);
    for (const Shot& s : world().shots) EXPECT_EQ(s.active, 0);
    for (const Particle& p : world().particles) EXPECT_EQ(p.active, 0);
}

TEST_F(LevelTest, FirstCampaignLevelHasItsExitInTheMiddleAndDoublesMonstersForTwoPlayers) {
    for (int seed = 1; seed <= 20; ++seed) {
        for (int count : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", players " << count);
            build(ModeCampaign, 0, count, seed);
            EXPECT_EQ(world().exitRow, 7);
            EXPECT_EQ(world().exitCol, 7);
            EXPECT_EQ(countCode(CellWall), 16);
            EXPECT_EQ(countCode(CellHazard), 1);
            EXPECT_EQ(world().timeLeft, 120);
            EXPECT_EQ(world().tileset, 22);
            const auto live = liveMonsters();
            // One player gets the level's 2 monsters; two players get each doubled, 4 in all, and
            // one hidden bonus each.
            ASSERT_EQ(live.size(), count == 1 ? 2u : 4u);
            for (const Monster* m : live) {
                EXPECT_EQ(m->tag, 10);
                EXPECT_EQ(m->variant, 1);
            }
            EXPECT_EQ(activeBonuses(), count);
            expectSoundLevel();
        }
    }
}

int layoutSolidCells(int layout) {
    // Solid cells each layout draws in the interior: the even rows and columns give 6 * 6 = 36 for
    // layout 0, and rows and columns 3, 7 and 11 give 9 for layout 1. Layouts outside the map,
    // from 5 up, draw no solid cells.
    static const std::map<int, int> counts = {{0, 36}, {1, 9}, {2, 36}, {3, 36}, {4, 57}};
    auto it = counts.find(layout);
    return it == counts.end() ? 0 : it->second;
}

TEST_F(LevelTest, EveryCampaignLevelBuildsWithItsTableCounts) {
    for (int index = 0; index < 44; ++index) {
        const CampaignLevel& level = campaignLevels[index];
        for (int count : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "level " << index + 1 << ", players " << count);
            build(ModeCampaign, index, count, 100 + index);
            EXPECT_EQ(countCode(CellSolid), layoutSolidCells(level.layout));
            // Layouts from 5 up draw 36 fixed hard cells on top of the table's own hard walls.
            const int layoutHard = level.layout >= 5 ? 36 : 0;
            EXPECT_EQ(countCode(CellHard), level.hardWalls + layoutHard);
            EXPECT_EQ(countCode(CellWall), level.walls);
            EXPECT_EQ(countCode(CellHazard), level.hazards);
            EXPECT_EQ(world().tileset, 22 + level.tileSet);

            // An exit is fixed only when the table gives both its row and its column; a zero in
            // either means the build hides the exit under a wall or a hard cell.
            if (level.exitRow && level.exitCol) {
                EXPECT_EQ(world().exitRow, level.exitRow);
                EXPECT_EQ(world().exitCol, level.exitCol);
            } else {
                const std::uint8_t under = cellAt(world().exitCol, world().exitRow);
                EXPECT_TRUE(under == CellWall || under == CellHard) << "exit on " << int(under);
            }

            std::map<std::pair<int, int>, int> expected; // (kind, variant) -> count
            // Entries end at the first 0. A value above 100 is one strong monster (variant 2) of
            // kind e - 91, never doubled; any other value is one ordinary monster of kind e + 9
            // per player. So 105 gives one kind 14, and 1 gives two kind 10 with two players.
            for (std::uint8_t e : level.monsters) {
                if (e == 0) break;
                if (e > 100)
                    expected[{e - 91, 2}] += 1;
                else
                    expected[{e + 9, 1}] += count;
            }
            std::map<std::pair<int, int>, int> actual;
            for (const Monster* m : liveMonsters()) actual[{m->tag, m->variant}] += 1;
            EXPECT_EQ(actual, expected);

            int bonusEntries = 0;
            // Every nonzero bonus entry hides one bonus per player.
            for (std::uint8_t e : level.bonuses) bonusEntries += e != 0;
            EXPECT_EQ(activeBonuses(), bonusEntries * count);
            expectSoundLevel();
        }
    }
}

// Where each layout puts its fixed walls, (row, col), written out independently of the
// drawing code.
bool ringCell(int row, int col, int low, int high) {
    // A square ring from low to high on both axes, broken where it crosses row 7 and column 7.
    // Ring 2 to 12 has 40 cells less 4 gaps, 36. Ring 4 to 10 has 24 less 4, 20, so the double
    // ring with its centre cell makes 36 + 20 + 1 = 57.
    const bool onRing = ((row == low || row == high) && col >= low && col <= high) ||
                        ((col == low || col == high) && row >= low && row <= high);
    const bool gap = (row == 7 || col == 7);
    return onRing && !gap;
}
bool crossCell(int row, int col) {
    // Rows 6 and 8 and columns 6 and 8 make 48 cells. The middle row and column and the passages
    // at 3 and 11 remove 12 of them, which leaves 36.
    const bool onCross = row == 6 || row == 8 || col == 6 || col == 8;
    const bool passage = ((row == 6 || row == 8) && (col == 3 || col == 11)) ||
                         ((col == 6 || col == 8) && (row == 3 || row == 11)) || row == 7 ||
                         col == 7;
    return onCross && !passage;
}

TEST_F(LevelTest, LayoutsPutTheirWallsWhereTheyBelong) {
    struct Case {
        int levelNumber; // campaign level using the layout
        std::uint8_t code;
        // The expected function takes (row, col), while cellAt takes (col, row).
        bool (*expected)(int row, int col);
    };
    const Case cases[] = {
        {1, CellSolid, [](int r, int c) { return r % 2 == 0 && c % 2 == 0; }},
        {3, CellSolid, [](int r, int c) { return r % 4 == 3 && c % 4 == 3; }},
        {5, CellSolid, crossCell},
        {12, CellSolid, [](int r, int c) { return ringCell(r, c, 2, 12); }},
        {11, CellSolid,
         [](int r, int c) {
             return ringCell(r, c, 2, 12) || ringCell(r, c, 4, 10) || (r == 7 && c == 7);
         }},
        {8, CellHard, [](int r, int c) { return ringCell(r, c, 2, 12); }},
    };
    for (const Case& c : cases) {
        // Level numbers are one-based, so the index is the number less one; the number also serves
        // as the seed.
        build(ModeCampaign, c.levelNumber - 1, 1, c.levelNumber);
        for (int row = 1; row <= 13; ++row)
            for (int col = 1; col <= 13; ++col)
                EXPECT_EQ(cellAt(col, row) == c.code, c.expected(row, col))
                    << "level " << c.levelNumber << " at row " << row << ", col " << col;
    }
}

TEST_F(LevelTest, EarlyRandomLevelsAreSmallAndOnlyOfTheFirstKind) {
    for (int index : {0, 1}) {
        for (int seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << index << ", seed " << seed);
            build(ModeRandom, index, 1, seed);
            EXPECT_EQ(countCode(CellHazard), 1);
            // The first two random levels have fixed counts whatever the seed: 20 walls, 1 hazard
            // and no hard cells, with the exit under a wall.
            EXPECT_EQ(countCode(CellWall), 20);
            EXPECT_EQ(countCode(CellHard), 0);
            EXPECT_EQ(cellAt(world().exitCol, world().exitRow), CellWall);
            EXPECT_LE(liveMonsters().size(), 4u);
            for (const Monster* m : liveMonsters()) {
                EXPECT_EQ(m->tag, 10);
                EXPECT_EQ(m->variant, 1);
            }
            EXPECT_LE(activeBonuses(), 3);
            expectSoundLevel();
        }
    }
}

TEST_F(LevelTest, LateRandomLevelsStayWithinTheirRulesAndNeverDoubleStrongMonsters) {
    int strongSeen = 0;
    for (int index : {20, 40, 99}) {
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << index << ", seed " << seed);
            build(ModeRandom, index, 2, seed);
            EXPECT_GE(world().tileset, 22);
            EXPECT_LE(world().tileset, 24);
            EXPECT_GE(countCode(CellWall), 10);
            EXPECT_LE(countCode(CellWall), 50);
            EXPECT_LE(countCode(CellHard), 11);
            EXPECT_GE(countCode(CellHazard), 1);
            // At most index / 8 hazards: 2 on level 20, 5 on level 40 and 12 on level 99.
            EXPECT_LE(countCode(CellHazard), index / 8);
            const std::uint8_t under = cellAt(world().exitCol, world().exitRow);
            EXPECT_TRUE(under == CellWall || under == CellHard);
            std::map<std::pair<int, int>, int> byKind;
            for (const Monster* m : liveMonsters()) {
                EXPECT_GE(m->tag, 10);
                EXPECT_LE(m->tag, 17);
                byKind[{m->tag, m->variant}] += 1;
                strongSeen += m->variant == 2;
            }
            // Ordinary monsters come in pairs with two players, strong ones alone.
            int entries = 0;
            // Ordinary kinds must come in even counts and count as half; strong ones count one
            // each. Four ordinary kind 10 and one strong give 2 + 1 = 3 entries, within the limit
            // of 4.
            for (auto [key, n] : byKind) {
                if (key.second == 1) {
                    EXPECT_EQ(n % 2, 0);
                    entries += n / 2;
                } else {
                    entries += n;
                }
            }
            EXPECT_LE(entries, 4);
            EXPECT_LE(activeBonuses(), 6);
            expectSoundLevel();
        }
    }
    // A strong monster must appear in at least one of the 120 builds, so that the pairing rule is
    // not passed without a strong monster to test it.
    EXPECT_GT(strongSeen, 0);
}

TEST_F(LevelTest, DuelRebuildRestoresBothPlayersOtherLevelsKeepThem) {
    for (int duel : {0, 1}) {
        SCOPED_TRACE(duel ? "duel" : "campaign");
        resetWorld();
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassShooter, 0);
        // Each player is put into a worn state before the rebuild so that the test can see which
        // fields the build restores.
        for (Player& p : world().players) {
            p.health = 5;
            p.lives = 1;
            p.alive = 0;
            p.range = 4;
            p.x = 200;
            p.bombsOut = 2;
        }
        world().duelMode = duel;
        build(ModeCampaign, 3, 2, 9);
        EXPECT_EQ(world().timeLeft, duel ? 180 : 120);
        for (const Player& p : world().players) {
            EXPECT_EQ(p.x, static_cast<float>(p.startX));
            EXPECT_EQ(p.y, static_cast<float>(p.startY));
            EXPECT_EQ(p.bombsOut, 0);
            EXPECT_EQ(p.range, 4);
            // A duel restores full health, three lives, alive and guard, and otherwise these stay
            // as set. Position and bombsOut are reset in both modes, and range is kept.
            EXPECT_EQ(p.health, duel ? static_cast<int>(p.healthMax) : 5);
            EXPECT_EQ(p.lives, duel ? 3 : 1);
            EXPECT_EQ(p.alive, duel ? 1 : 0);
            EXPECT_EQ(p.guard, duel);
        }
    }
}

TEST_F(LevelTest, CellPickingGivesUpWithoutDrawingWhenNoCellQualifies) {
    world().grid.fill(CellWall);
    // A pick that finds no cell must give up without drawing a random number, so the random state
    // is compared before and after.
    const auto before = randomState();
    int col = -1, row = -1;
    EXPECT_FALSE(pickFreeCell(col, row));
    EXPECT_EQ(randomState(), before);

    // Walls everywhere but only at the exit: no wall cell qualifies either.
    world().grid.fill(CellFloor);
    setCell(5, 6, CellWall);
    world().exitCol = 5;
    world().exitRow = 6;
    EXPECT_FALSE(pickWallCell(col, row));
    EXPECT_EQ(randomState(), before);

    // A single free cell that is not in the start area is found.
    world().grid.fill(CellSolid);
    setCell(9, 4, CellFloor);
    // The start cell is floor, but a start cell never counts, so (9, 4) is the only candidate.
    setCell(1, 1, CellFloor); // a start cell never counts
    ASSERT_TRUE(pickFreeCell(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(9, 4));
}

TEST_F(LevelTest, FreeAndWallCellRules) {
    world().grid.fill(CellFloor);
    setCell(4, 4, CellWall);
    setCell(5, 5, CellHard);
    setCell(6, 6, CellBurnt);
    setCell(7, 7, CellWall);
    world().exitCol = 7;
    world().exitRow = 7;
    struct Case {
        int col, row;
        bool free, wall;
    };
    // A free cell is floor outside the start area, and a wall cell is a wall or hard cell other
    // than the exit. Burnt floor at (6, 6) and the exit wall at (7, 7) are neither.
    const Case cases[] = {
        {3, 3, true, false},    {4, 4, false, true},    {5, 5, false, true},
        {6, 6, false, false},   {7, 7, false, false},   {1, 1, false, false},
        {2, 1, false, false},   {1, 2, false, false},   {13, 13, false, false},
        {12, 13, false, false}, {13, 12, false, false}, {2, 2, true, false},
        {12, 12, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFreeCell(c.col, c.row), c.free) << c.col << "," << c.row;
        EXPECT_EQ(isWallCell(c.col, c.row), c.wall) << c.col << "," << c.row;
    }
}

TEST_F(LevelTest, CampaignLevelOutsideTheTableBuildsANearbyLevelInsteadOfReadingPastIt) {
    // An index past the 44-entry table falls back to the last entry, 43, and a negative one to 0.
    // The wall count confirms which level was built.
    for (auto [index, expected] : {std::pair{44, 43}, {500, 43}, {-3, 0}}) {
        build(ModeCampaign, index, 1, 5);
        EXPECT_EQ(world().levelIndex, expected);
        EXPECT_EQ(countCode(CellWall), campaignLevels[expected].walls);
    }
}

} // namespace
} // namespace petarda

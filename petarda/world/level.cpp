/*
 * Builds the grid, monsters and hidden bonuses of a level, either from the fixed campaign table or
 * from random draws that grow with the level index. buildLevel drives it all: it clamps the
 * campaign index, draws the solid border and a layout, places hazards, walls and hard walls,
 * settles the exit, resets players and every entity pool, and then spawns monsters and hides
 * bonuses. Every random placement goes through pickCell, which draws cells until one passes a
 * test, so the level depends on the order of the draws. Free cells leave out the start areas, and
 * wall cells leave out the exit, so bonuses, placed last, never sit on the exit.
 */
#include "level.h"

#include "player.h"
#include "random.h"

namespace petarda {

// Monster entries: 1..8 an ordinary monster of kind 9 + entry, 101..108 a strong one of kind
// entry - 91. Bonus entries: 1..9 a bonus of cell code 19 + entry hidden under a wall.
// Fields after the two lists: layout, walls, hard walls, hazards, exit row, exit column (both
// 0: no fixed exit), reserved, tile set.
const std::array<CampaignLevel, 44> campaignLevels = {{
    {{1, 1}, {2}, 0, 16, 0, 1, 7, 7, 0, 0},                                               // 1
    {{1, 2}, {1, 3}, 0, 20, 0, 1, 0, 0, 0, 0},                                            // 2
    {{1, 2, 2}, {3, 7}, 1, 26, 6, 2, 0, 0, 0, 0},                                         // 3
    {{1, 1, 101}, {3, 2, 6}, 0, 20, 0, 4, 0, 0, 0, 0},                                    // 4
    {{2, 2, 3}, {7, 9}, 2, 25, 5, 0, 0, 0, 0, 1},                                         // 5
    {{1, 2, 3}, {4, 9, 1}, 0, 40, 0, 6, 0, 0, 0, 1},                                      // 6
    {{3, 1}, {}, 2, 0, 0, 0, 7, 7, 0, 1},                                                 // 7
    {{2, 3, 3}, {3, 7}, 6, 10, 0, 2, 0, 0, 0, 0},                                         // 8
    {{3, 103}, {3, 7, 8}, 0, 25, 5, 4, 0, 0, 0, 0},                                       // 9
    {{102, 2, 2, 2}, {3, 3, 7, 8, 6}, 0, 20, 10, 10, 0, 0, 0, 1},                         // 10
    {{102, 102, 103}, {1, 3, 7}, 4, 40, 0, 8, 0, 0, 0, 1},                                // 11
    {{4, 4}, {7, 3}, 3, 15, 0, 10, 0, 0, 0, 0},                                           // 12
    {{2, 4, 4}, {2, 3, 8, 7, 6}, 0, 85, 0, 0, 0, 0, 0, 0},                                // 13
    {{5, 5, 5}, {1, 7}, 1, 0, 40, 10, 0, 0, 0, 0},                                        // 14
    {{105, 2, 2, 2}, {3, 2, 5}, 3, 0, 20, 0, 0, 0, 0, 0},                                 // 15
    {{5, 4, 4}, {3, 3, 8, 7}, 0, 30, 5, 0, 0, 0, 0, 2},                                   // 16
    {{4, 104}, {7, 3}, 3, 14, 5, 2, 0, 0, 0, 2},                                          // 17
    {{5, 5, 4}, {7, 3, 9, 6}, 0, 5, 10, 18, 0, 0, 0, 2},                                  // 18
    {{103, 103, 105}, {7, 3, 9}, 4, 10, 0, 2, 0, 0, 0, 2},                                // 19
    {{104, 4, 4}, {7, 9, 2}, 2, 0, 10, 1, 0, 0, 0, 2},                                    // 20
    {{6, 6}, {7, 1}, 1, 0, 20, 3, 0, 0, 0, 1},                                            // 21
    {{5, 5, 6}, {3, 2, 8}, 3, 20, 20, 0, 0, 0, 0, 1},                                     // 22
    {{6, 6, 106}, {7, 3, 5}, 1, 15, 30, 5, 0, 0, 0, 1},                                   // 23
    {{7, 2, 2}, {1, 9}, 4, 5, 20, 5, 0, 0, 0, 2},                                         // 24
    {{102, 101, 101, 101, 101, 101}, {3, 7}, 1, 20, 20, 2, 0, 0, 0, 2},                   // 25
    {{105, 103, 103, 103}, {7, 1, 4}, 2, 0, 20, 2, 0, 0, 0, 2},                           // 26
    {{107}, {}, 3, 0, 0, 15, 7, 7, 0, 0},                                                 // 27
    {{104, 105, 106}, {7, 3, 1, 4}, 4, 20, 8, 1, 0, 0, 0, 0},                             // 28
    {{8, 6, 6}, {3, 2, 1}, 1, 20, 8, 1, 0, 0, 0, 0},                                      // 29
    {{8, 7, 8}, {7, 3, 8, 9}, 3, 30, 0, 1, 0, 0, 0, 2},                                   // 30
    {{8, 8}, {7, 1}, 0, 30, 0, 5, 0, 0, 0, 2},                                            // 31
    {{8}, {7, 3}, 2, 12, 2, 0, 0, 0, 0, 2},                                               // 32
    {{7, 107}, {7, 9}, 4, 10, 4, 1, 0, 0, 0, 2},                                          // 33
    {{108}, {7, 3, 7}, 0, 26, 2, 4, 0, 0, 0, 2},                                          // 34
    {{6, 6, 7}, {3, 8}, 1, 30, 10, 3, 0, 0, 0, 1},                                        // 35
    {{7, 107}, {3, 8, 9}, 0, 25, 5, 3, 0, 0, 0, 1},                                       // 36
    {{6, 106}, {9, 9, 3, 7, 8}, 0, 40, 0, 6, 0, 0, 0, 1},                                 // 37
    {{108, 8, 8}, {3, 9}, 4, 10, 0, 1, 0, 0, 0, 0},                                       // 38
    {{108, 108, 106}, {7, 7, 3, 9}, 0, 40, 4, 2, 0, 0, 0, 0},                             // 39
    {{8, 8}, {7, 9}, 3, 20, 2, 0, 0, 0, 0, 2},                                            // 40
    {{108}, {}, 3, 0, 0, 0, 7, 7, 0, 2},                                                  // 41
    {{108, 107, 107}, {7, 7, 3, 3, 9}, 0, 40, 0, 0, 0, 0, 0, 1},                          // 42
    {{108, 108, 108}, {9, 9, 7, 7, 3}, 1, 30, 0, 5, 0, 0, 0, 1},                          // 43
    {{101, 102, 103, 104, 105, 106, 107, 108}, {9, 9, 7, 7, 3}, 0, 50, 0, 3, 0, 0, 0, 1}, // 44
}};

// bonusEntries draws from this with random(40), so a value that appears more times comes up more
// often; a 0 gives no bonus, because hideBonuses skips zero entries.
const std::array<std::uint8_t, 40> randomBonusTable = {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 7,
                                                       7, 7, 7, 7, 1, 1, 1, 2, 2, 2, 4, 3, 5, 6,
                                                       1, 6, 8, 8, 9, 9, 9, 3, 7, 1, 9, 0};

namespace {

// The start cells of both players and their two neighbours, as (col, row); nothing is ever
// placed there so a player can always step away and lay a first bomb.
constexpr std::array<std::pair<int, int>, 6> kStartArea = {
    {{1, 1}, {2, 1}, {1, 2}, {13, 13}, {12, 13}, {13, 12}}};

// Both ends are inclusive, here and in fillCol.
void fillRow(int row, int fromCol, int toCol, std::uint8_t code) {
    for (int col = fromCol; col <= toCol; ++col) setCell(col, row, code);
}
void fillCol(int col, int fromRow, int toRow, std::uint8_t code) {
    for (int row = fromRow; row <= toRow; ++row) setCell(col, row, code);
}
// Layout cells are written (row, column).
void floorAt(int row, int col) {
    setCell(col, row, CellFloor);
}

// Two crossing double walls with passages.
void drawCross(std::uint8_t code) {
    // Rows 6 and 8 become walls across columns 1..13 with passages at columns 3 and 11; columns 6
    // and 8 then get the same, with passages at rows 3 and 11.
    fillRow(6, 1, 13, code);
    fillRow(8, 1, 13, code);
    floorAt(6, 3);
    floorAt(6, 11);
    floorAt(8, 3);
    floorAt(8, 11);
    fillCol(6, 1, 13, code);
    fillCol(8, 1, 13, code);
    floorAt(3, 6);
    floorAt(11, 6);
    floorAt(3, 8);
    floorAt(11, 8);
    // These four open each side of the centre cell (column 7, row 7), which no fill covers, so the
    // middle becomes a small room reachable from all four directions.
    floorAt(7, 6);
    floorAt(6, 7);
    floorAt(8, 7);
    floorAt(7, 8);
}

// A square ring with a gap in the middle of each side.
void drawRing(int low, int high, std::uint8_t code) {
    // For drawRing(2, 12), rows 2 and 12 and columns 2 and 12 are filled, then opened at (column
    // 7, row 2), (7, 12), (2, 7) and (12, 7).
    fillRow(low, low, high, code);
    fillRow(high, low, high, code);
    floorAt(low, 7);
    floorAt(high, 7);
    fillCol(low, low, high, code);
    fillCol(high, low, high, code);
    floorAt(7, low);
    floorAt(7, high);
}

// Any layout number without a case draws nothing, which leaves only the border.
void drawLayout(int layout) {
    switch (layout) {
    case 0: // 36 pillars
        // Every even row and column from 2 to 12 gives 6 × 6 = 36 pillars, and every odd row and
        // column stays a clear lane.
        for (int row = 2; row <= 12; row += 2)
            for (int col = 2; col <= 12; col += 2) setCell(col, row, CellSolid);
        break;
    case 1: // 9 pillars
        for (int row : {3, 7, 11})
            for (int col : {3, 7, 11}) setCell(col, row, CellSolid);
        break;
    case 2:
        drawCross(CellSolid);
        break;
    case 3:
        drawRing(2, 12, CellSolid);
        break;
    case 4: // two rings round a solid centre
        drawRing(2, 12, CellSolid);
        // The inner ring's gaps sit on row and column 7 like the outer ring's, so the two sets of
        // gaps line up and lead toward the solid centre.
        drawRing(4, 10, CellSolid);
        setCell(7, 7, CellSolid);
        break;
    case 5:
        drawCross(CellHard);
        // Layouts 5 and 6 repeat the shapes of 2 and 3 with CellHard instead of CellSolid.
        break;
    case 6:
        drawRing(2, 12, CellHard);
        break;
    default:
        break;
    }
}

// Scans columns and rows 1..14 for any cell the test accepts; pickCell needs this because its draw
// loop could not end if no cell could pass.
template <typename Accept> bool anyCell(Accept accept) {
    for (int row = 1; row <= 14; ++row)
        for (int col = 1; col <= 14; ++col)
            if (accept(col, row)) return true;
    return false;
}

// Draws cells until one is accepted; gives up without drawing when none would ever be.
template <typename Accept> bool pickCell(int& col, int& row, Accept accept) {
    // When the scan finds nothing, col and row are left untouched, and buildLevel relies on that
    // to keep the cell of the last hard wall.
    if (!anyCell(accept)) return false;
    do {
        // Each retry uses two draws, column first, so a level with few acceptable cells uses many
        // more draws.
        col = 1 + random(14);
        row = 1 + random(14);
    } while (!accept(col, row));
    return true;
}

void setExit(int col, int row) {
    World& w = world();
    w.exitCol = col;
    w.exitRow = row;
}

// The monster entries of this level, in order (0 = no monster).
std::array<std::uint8_t, 10> monsterEntries(const CampaignLevel* level) {
    // Campaign levels use the table's entries as they stand.
    if (level) return level->monsters;
    std::array<std::uint8_t, 10> entries{};
    for (int i = 0; i < 10; ++i) {
        // Example: a draw that gives v = 12 becomes 12 + 92 = 104, a strong monster of kind 13,
        // and any v over 15 becomes a strong entry of 104 + random(5).
        int v = random(world().levelIndex / 2) + 1;
        if (v > 15)
            v = 104 + random(5);
        else if (v > 8)
            v = v + 92;
        // Only the first four entries can hold a monster, and each is left empty when random(100)
        // exceeds 75; v is still drawn for all ten entries.
        if (i > 3)
            entries[i] = 0;
        else
            entries[i] = random(100) > 75 ? 0 : static_cast<std::uint8_t>(v);
    }
    return entries;
}

std::array<std::uint8_t, 5> bonusEntries(const CampaignLevel* level) {
    if (level) return level->bonuses;
    std::array<std::uint8_t, 5> entries{};
    // Generated levels fill three entries from the table and leave the last two at 0.
    for (int i = 0; i < 3; ++i) entries[i] = randomBonusTable[random(40)];
    return entries;
}

void spawnLevelMonsters(const std::array<std::uint8_t, 10>& entries) {
    World& w = world();
    int slot = 0;
    for (std::uint8_t entry : entries) {
        if (entry == 0) continue;
        // Example: entry 3 gives kind 12, variant 1; entry 103 gives 112, so kind 12, variant 2.
        int kind = entry + 9;
        int variant = 1;
        if (kind > 100) {
            kind -= 100;
            variant = 2;
        }
        int col = 0, row = 0;
        // A free cell is drawn only while slots remain; when the draw fails the monster is left
        // out, but it still uses up its slot.
        if (slot < kMonsterCount && pickFreeCell(col, row)) {
            Monster& m = w.monsters[slot];
            spawnMonster(m, kind, variant);
            m.x = static_cast<float>(cellCentre(col));
            m.y = static_cast<float>(cellCentre(row));
        }
        // With two players each ordinary monster is doubled into the next slot, so one entry can
        // take two slots.
        if (w.playerCount > 1) {
            // The second cell is drawn for strong monsters too, which are not doubled.
            const bool placed = pickFreeCell(col, row);
            if (variant == 1) {
                ++slot;
                if (placed && slot < kMonsterCount) {
                    Monster& m = w.monsters[slot];
                    spawnMonster(m, kind, variant);
                    m.x = static_cast<float>(cellCentre(col));
                    m.y = static_cast<float>(cellCentre(row));
                }
            }
        }
        // The slot advances even when nothing was placed, so it is the entries, not the monsters
        // placed, that decide how far the slots fill.
        ++slot;
    }
}

void hideBonuses(const std::array<std::uint8_t, 5>& entries) {
    World& w = world();
    // Earlier hidden bonuses are cleared first, and slots not filled below stay inactive.
    for (HiddenBonus& b : w.hiddenBonuses) b.active = 0;
    int next = 0;
    // With two players each bonus entry is hidden twice, under two walls drawn separately.
    const int copies = w.playerCount > 1 ? 2 : 1;
    for (std::uint8_t entry : entries) {
        if (entry == 0) continue;
        for (int copy = 0; copy < copies; ++copy) {
            int col = 0, row = 0;
            // Filling stops once all kHiddenBonusCount slots are used or no wall cell is left; the
            // exit cell is never chosen, because isWallCell rejects it.
            if (next >= kHiddenBonusCount || !pickWallCell(col, row)) continue;
            HiddenBonus& b = w.hiddenBonuses[next++];
            b.row = row;
            b.col = col;
            b.active = 1;
            // The cell code is 19 + entry, so entry 3 gives code 22.
            b.code = static_cast<std::uint8_t>(entry + 19);
        }
    }
}

} // namespace

// Hazards, walls, hard walls and monsters are all placed only on cells that pass this test, which
// keeps the start area open.
bool isFreeCell(int col, int row) {
    if (cellAt(col, row) != CellFloor) return false;
    for (auto [c, r] : kStartArea)
        if (c == col && r == row) return false;
    return true;
}

// Only CellHard and CellWall count, and the current exit cell is left out, so the answer depends
// on when the exit was last set.
bool isWallCell(int col, int row) {
    World& w = world();
    const std::uint8_t code = cellAt(col, row);
    if (code != CellHard && code != CellWall) return false;
    return !(col == w.exitCol && row == w.exitRow);
}

bool pickFreeCell(int& col, int& row) {
    return pickCell(col, row, isFreeCell);
}

bool pickWallCell(int& col, int& row) {
    return pickCell(col, row, isWallCell);
}

void buildLevel() {
    World& w = world();
    const bool campaign = w.gameMode == ModeCampaign;
    if (campaign) {
        // A level number read from a damaged save must not index past the table.
        if (w.levelIndex < 0) w.levelIndex = 0;
        if (w.levelIndex >= static_cast<int>(campaignLevels.size()))
            w.levelIndex = static_cast<int>(campaignLevels.size()) - 1;
    }
    const CampaignLevel* level = campaign ? &campaignLevels[w.levelIndex] : nullptr;

    // A duel gets 180 on the clock instead of 120.
    w.timeLeft = w.duelMode ? 180 : 120;

    // Every cell starts as floor. Then columns 0 and 14 become solid on every row, and rows 0 and
    // 14 on columns 1..13, which closes the field on all four sides.
    w.grid.fill(CellFloor);
    for (int row = 0; row < kGridCells; ++row) {
        setCell(0, row, CellSolid);
        setCell(14, row, CellSolid);
    }
    fillRow(0, 1, 13, CellSolid);
    fillRow(14, 1, 13, CellSolid);

    // The layout is drawn before anything else is placed, and later placements need floor cells,
    // so nothing lands on its pillars or rings.
    drawLayout(level ? level->layout : random(5));
    w.tileset = static_cast<std::uint8_t>(22 + (level ? level->tileSet : random(3)));

    // Generated levels get random(levelIndex / 8) + 1 hazards; placing stops early once no free
    // cell remains.
    const int hazards = level ? level->hazards : random(w.levelIndex / 8) + 1;
    for (int i = 0; i < hazards; ++i) {
        int col = 0, row = 0;
        if (!pickFreeCell(col, row)) break;
        setCell(col, row, CellHazard);
    }

    int walls = 0, hardWalls = 0;
    if (level) {
        walls = level->walls;
        hardWalls = level->hardWalls;
    } else {
        // Example: a draw of 35 gives 55 walls, which is over 50, so the count is drawn again as
        // 10 + random(40). A hard-wall count over 10 is likewise redrawn as 2 + random(10).
        walls = random(w.levelIndex) + 20;
        if (walls > 50) walls = 10 + random(40);
        hardWalls = random(w.levelIndex / 4);
        if (hardWalls > 10) hardWalls = 2 + random(10);
    }

    // The exit lies under the last wall placed, or sometimes under the last hard wall. The
    // middle cell stands in only if no wall at all could be placed.
    setExit(7, 7);
    // Each wall placed moves the exit onto itself, so after the loop the exit lies under the last
    // wall placed.
    for (int i = 0; i < walls; ++i) {
        int col = 0, row = 0;
        if (!pickFreeCell(col, row)) break;
        setCell(col, row, CellWall);
        setExit(col, row);
    }
    bool placedHard = false;
    int lastHardCol = 0, lastHardRow = 0;
    for (int i = 0; i < hardWalls; ++i) {
        // pickFreeCell writes straight into lastHardCol and lastHardRow and leaves them unchanged
        // when it fails, so after a break they still name the last hard wall placed.
        if (!pickFreeCell(lastHardCol, lastHardRow)) break;
        setCell(lastHardCol, lastHardRow, CellHard);
        placedHard = true;
    }
    // With no walls, the exit moves under the last hard wall if one was placed and otherwise stays
    // at the centre. When there are walls, random(10) is drawn every time, and a result of 5 or
    // more moves the exit under the last hard wall.
    if (walls == 0) {
        if (placedHard) setExit(lastHardCol, lastHardRow);
    } else if (random(10) >= 5 && hardWalls > 0 && placedHard) {
        setExit(lastHardCol, lastHardRow);
    }
    // A fixed campaign exit needs both row and column to be non-zero, and it overrides everything
    // above; level 1, for instance, puts it at column 7, row 7.
    if (level && level->exitRow != 0 && level->exitCol != 0)
        setExit(level->exitCol, level->exitRow);

    // Only position and bombsOut are reset here; the duel branch below also revives the players.
    for (Player& p : w.players) {
        p.x = static_cast<float>(p.startX);
        p.y = static_cast<float>(p.startY);
        p.bombsOut = 0;
    }

    // Every pool is emptied before spawning, so monster slots that spawnLevelMonsters does not
    // write stay inactive.
    for (Flame& f : w.flames) f.active = 0;
    for (Shot& s : w.shots) s.active = 0;
    for (Bomb& b : w.bombs) b.active = 0;
    for (Particle& p : w.particles) p.active = 0;
    for (Monster& m : w.monsters) m.active = 0;

    // Monsters come before bonuses, and both come after the walls and the exit, because
    // hideBonuses needs walls to hide under and the final exit to avoid.
    spawnLevelMonsters(monsterEntries(level));
    hideBonuses(bonusEntries(level));

    if (w.duelMode) {
        for (Player& p : w.players) {
            // In a duel each player is revived and set to 3 lives on every new level.
            revivePlayer(p);
            p.lives = 3;
        }
    }
}

} // namespace petarda

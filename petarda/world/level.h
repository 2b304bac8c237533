#pragma once

#include "world.h"

#include <array>
#include <cstdint>

namespace petarda {

// The 44 levels of the campaign, in play order.
extern const std::array<CampaignLevel, 44> campaignLevels;
// Hidden bonus entries drawn for random levels (0 means none).
extern const std::array<std::uint8_t, 40> randomBonusTable;

// Builds level `levelIndex` of the current `gameMode`: clock, grid, layout, hazards, walls,
// exit, players back at their start cells, empty pools, monsters and hidden bonuses. In a
// duel both players are also revived with 3 lives.
void buildLevel();

// A floor cell (0) that is none of the two players' start cells or their neighbours.
bool isFreeCell(int col, int row);
// A wall or hard wall (3 or 4) that is not the exit cell.
bool isWallCell(int col, int row);

// Draws col = 1 + random(14), row = 1 + random(14) until the cell is free. Returns false,
// having drawn nothing, when no cell of the grid is free.
bool pickFreeCell(int& col, int& row);
// The same until the cell is a wall cell (isWallCell).
bool pickWallCell(int& col, int& row);

} // namespace petarda

// The three tile sets: stone, brick and metal. Tile n shows cell code n: 0 floor, 1 floor
// left by a burnt wall, 2 solid wall, 3 hard wall, 4 wall, 5..9 a wall burning down, 10 the
// closed exit, 11..13 the open exit turning, 14..17 the hazard's cycle, 40 the floor under a
// bomb. The rest of the 320 x 160 sheet is the key colour.
#pragma once

#include <QImage>

namespace pdata {

inline constexpr int kTileSets = 3;

QImage tileSheet(int set);
// Tile codes that carry a picture; the others are never drawn.
bool tileUsed(int code);

} // namespace pdata

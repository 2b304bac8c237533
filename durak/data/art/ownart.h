#pragma once
// The program's own pictures: the four suit tiles that show the trump (63 by 84, a grey stone
// tile with a bevel and the suit embossed on it) and the pale wood strip that tiles the side
// and bottom bars (127 by 16, repeating without a seam).

#include <QImage>

namespace durak::art {

constexpr int kSuitTileW = 63;
constexpr int kSuitTileH = 84;
constexpr int kBarW = 127;
constexpr int kBarH = 16;

// Both at `scale` times their size (2: the high-resolution picture for sharp screens).
QImage paintSuitTile(int suit, int scale = 1);
QImage paintBar(int scale = 1);

} // namespace durak::art

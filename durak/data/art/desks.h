#pragma once
// Table textures. Each one repeats without a seam: every pattern and every noise layer has
// a period that divides the tile, so the right edge continues into the left one and the
// bottom into the top.

#include <QImage>

namespace durak::art {

constexpr int kDeskTile = 160;

// The first library's textures 1..7: green felt, oak planks, blue twill, grey marble,
// slate, red velvet, parquet. A tile is kDeskTile * scale pixels square: scale 2 draws the
// same texture at twice the resolution, for sharp screens.
QImage paintDesk(int n, int scale = 1);
// The second library's textures 1..7: teal baize, walnut boards, linen, malachite, cork,
// leather, navy damask cloth.
QImage paintDesk2(int n, int scale = 1);

} // namespace durak::art

// Bombs, flames, shock shots, the shield and speed overlays and the bonus tiles.
#pragma once

#include <QImage>

namespace pdata {

// Four bomb pictures: the fuse's spark grows from frame 0 to 2; frame 3 repeats frame 1.
QImage bombSheet();
// 28 flame pictures: frame = phase + shape * 4; shapes centre, vertical middle, horizontal
// middle, ends pointing down, left, up and right; phase 0 the thinnest, 3 the fullest.
QImage flameSheet();
// Ten shot pictures: frame = size * 2 + flicker, size 0..4.
QImage shotSheet();
// Player overlays: frames 0..2 the turning shield, frame 3 the speed boost.
QImage overlaySheet();
// Bonus tiles for cell codes 20..30, tile n for code 20 + n.
QImage bonusSheet();

} // namespace pdata

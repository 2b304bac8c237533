#pragma once
// The card game's application icon for the desktop's menus: two cards fanned out, the ace of
// hearts behind the ace of spades. At the smallest sizes one upright card with a large spade,
// which still reads at 16 pixels.

#include <QImage>

namespace durak::art {

// The icon, `size` by `size` pixels, on a transparent background (ARGB, premultiplied).
QImage appIcon(int size);

} // namespace durak::art

// The action game's application icon for the desktop's menus: a round bomb with its fuse lit,
// the spark at its brightest, light from the upper left as on the sprites.
#pragma once

#include <QImage>

namespace pdata {

// The icon, `size` by `size` pixels, on a transparent background (ARGB, premultiplied).
QImage appIcon(int size);

} // namespace pdata

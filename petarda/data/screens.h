// The larger pictures: the title screen, the status panel's background, the picture of the
// level transition, the portraits and the mark over a dead player's portrait, the two bar
// colour strips and the particle colours.
#pragma once

#include <QImage>

namespace pdata {

QImage titleScreen();     // 640 x 480
QImage panelBackground(); // 160 x 480
QImage clearScreen();     // 480 x 480
QImage portraits();       // 144 x 48, one 48 x 48 portrait per player class
QImage deadMark();        // 48 x 48, keyed
// Bar strips: one-pixel columns, column k is colour k (0 end caps, 1 empty, 2 healthy,
// 4 hurt, 6 low, 7 shock, 8 shield, 9 experience).
QImage barStrip(int height);
QImage particleColours(); // 16 x 16

} // namespace pdata

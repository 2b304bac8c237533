// The three player classes: miner, armoured and shooter. Each sheet has four walking steps
// in four directions (frame = step * 4 + direction; directions down, left, up, right) and
// four dying pictures 16 to 19, from the first hit down to a smoking heap.
#pragma once

#include <QImage>
#include <QPainter>

namespace pdata {

inline constexpr int kPlayerClasses = 3;
inline constexpr int kPlayerFrames = 20;

// The whole sheet of one class.
QImage playerSheet(int playerClass);
// Paints the class's character seen from the front (step 0) on a 32 x 32 grid in `p`'s
// current coordinates; used for the portraits as well.
void paintPlayerFront(QPainter& p, int playerClass, bool hurt);

} // namespace pdata

/*
 * Places a wanted window rectangle on one of the given screen areas: the one it overlaps most, or,
 * when it overlaps none, the one nearest by squared gap. It then shrinks the rectangle to that
 * screen and slides it inside. With no screens the rectangle comes back unchanged.
 */
#include "screenfit.h"

#include <algorithm>
#include <limits>

namespace durak {
namespace {

long long Area(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// How far apart two rectangles are (0 when they touch or overlap), squared.
long long Gap(const QRect& a, const QRect& b) {
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect FitOnScreen(const QRect& wanted, const QList<QRect>& screens) {
    if (screens.isEmpty()) return wanted;
    const QRect* best = nullptr;
    long long bestOverlap = 0;
    for (const QRect& s : screens) {
        const long long overlap = Area(s.intersected(wanted));
        // The strict comparison means a tie keeps the earlier screen in the list, and a zero
        // overlap never selects one.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &s;
        }
    }
    if (best == nullptr) {
        long long nearest = std::numeric_limits<long long>::max();
        for (const QRect& s : screens) {
            const long long gap = Gap(s, wanted);
            if (gap < nearest) {
                nearest = gap;
                best = &s;
            }
        }
    }
    const QRect& s = *best;
    const int w = std::clamp(wanted.width(), 1, s.width());
    const int h = std::clamp(wanted.height(), 1, s.height());
    // Example: on a 1920x1080 screen at 0,0, a 400-wide rectangle at x 1800 keeps its width and
    // moves to x 1520, so its right edge meets the screen's.
    const int x = std::clamp(wanted.x(), s.left(), s.left() + s.width() - w);
    const int y = std::clamp(wanted.y(), s.top(), s.top() + s.height() - h);
    return {x, y, w, h};
}

} // namespace durak

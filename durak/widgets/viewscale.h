#pragma once
// One scale for the whole table view. The table's layout is computed in logical units (the
// pixels of a 59 by 80 card); the widgets lie at those units times the view scale, and their
// pictures are drawn at the screen's own resolution. A picture may come at twice its logical
// size (device pixel ratio 2): it then stays sharp on a 2x screen or a table scaled up.

#include <QImage>
#include <QRect>
#include <QSize>

namespace durak {

struct ViewScale {
    double S = 1.0; // widget pixels per logical unit, 1 or more

    // A length or a position in widget pixels (rounded to the nearest).
    int Px(int logical) const;
    // A rectangle in widget pixels; its edges are rounded one by one, so rectangles that
    // touch in logical units touch on the screen too.
    QRect Rect(int left, int top, int width, int height) const;
    // The logical units a widget length covers (rounded down, so the layout never claims
    // more room than there is).
    int Logical(int px) const;
};

// The view scale that fits a logical design of `design` into `area` (both in widget pixels
// at scale 1): the smaller of the two ratios, never below 1.
double FitScale(QSize area, QSize design);

// The picture to paint for a resource: the one at twice the size when there is one of
// exactly twice the width and height (marked with device pixel ratio 2), else the normal one.
QImage SharperOf(const QImage& normal, const QImage& twice);

// The logical size of a picture: its pixels divided by its device pixel ratio.
QSize LogicalSize(const QImage& picture);

// A picture resampled smoothly for a screen: `logical` units at view scale `s` on a screen
// of pixel ratio `screenRatio`. The result carries that ratio, so a painter draws it at
// logical size times s, pixel for pixel on the screen.
QImage ForScreen(const QImage& picture, QSize logical, double s, double screenRatio);

} // namespace durak

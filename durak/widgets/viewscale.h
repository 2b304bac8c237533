#pragma once
// One scale for the whole table view. The table's layout is computed in logical units (the
// pixels of a 59 by 80 card); the widgets lie at those units times the view scale, and their
// pictures are drawn at the screen's own resolution. A picture may come drawn at two or four
// times its logical size as well: the smallest version that is at least as large as the
// screen needs is scaled down to it, so the picture stays sharp on dense screens and in large
// windows.

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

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

// A picture in every size it comes in: at its own (logical) size and drawn at whole
// multiples of it. Copies share the pictures and the resampled ones.
class PictureSet {
public:
    PictureSet() = default;
    // A version of the picture drawn at `scale` times its size.
    struct Larger {
        int scale;
        QImage image;
    };
    // `normal` is the picture at its logical size; each of `larger` is kept only when it is
    // exactly `scale` (2 or more) times that size in both directions (another size would
    // change the layout that the normal one gives), and carries its scale as its device pixel
    // ratio.
    explicit PictureSet(const QImage& normal, const std::vector<Larger>& larger = {});

    bool isNull() const { return data_ == nullptr; }
    QSize Logical() const;
    // The multiples held, smallest first (1 for the normal picture alone).
    std::vector<int> Scales() const;

    // The version to draw `device` pixels from: the smallest that is at least that large in
    // both directions, or the largest there is when none is (beyond its largest version a
    // picture can only be enlarged).
    QImage Source(QSize device) const;
    // The picture resampled to exactly `device` pixels from Source(device), scaled smoothly
    // (down, so it keeps the sharpness of the larger drawing) and marked with device pixel
    // ratio `ratio`. The last few results are kept, so asking again for the same size costs
    // nothing.
    QImage At(QSize device, double ratio) const;
    // The device pixels of the logical size at view scale `s` on a screen of ratio
    // `screenRatio` (rounded to the nearest, at least 1).
    QSize DeviceSize(double s, double screenRatio) const;

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

// The logical size of a picture: its pixels divided by its device pixel ratio.
QSize LogicalSize(const QImage& picture);

// A picture resampled smoothly for a screen: its logical size at view scale `s` on a screen
// of pixel ratio `screenRatio`. The result carries that ratio, so a painter draws it at the
// logical size times s, pixel for pixel on the screen.
QImage ForScreen(const PictureSet& picture, double s, double screenRatio);
// The same pixels for a control laid out in logical units (a card): marked with ratio
// s * screenRatio, so the picture's logical size stays its own and a control at view scale s
// paints it pixel for pixel.
QImage ForView(const PictureSet& picture, double s, double screenRatio);

} // namespace durak

#include "appicon.h"

#include "suits.h"

#include <QPainter>
#include <QPainterPath>

namespace durak::art {

namespace {

const QColor kIvory(250, 246, 234);
const QColor kBorder(40, 40, 48);

// One card of `w` by `h` with its top-left corner at the origin: ivory with a dark border,
// a large pip in the middle and, when there is room, the pip in the corner.
void card(QPainter& p, double w, double h, int suit, bool corner) {
    const double r = w * 0.1;
    const double line = std::max(1.0, w / 40.0);
    // A soft shadow to the lower right lifts the card off whatever lies behind it.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, w, h), r, r);
    p.fillPath(shape.translated(line * 1.5, line * 2), QColor(0, 0, 0, 70));
    p.fillPath(shape, kIvory);
    p.setPen(QPen(kBorder, line));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    fillSuit(p, suit, suitBox(suit, w / 2, h / 2, h * (corner ? 0.42 : 0.62)), false, true);
    if (corner) {
        fillSuit(p, suit, suitBox(suit, w * 0.2, h * 0.16, h * 0.14));
        fillSuit(p, suit, suitBox(suit, w * 0.8, h * 0.84, h * 0.14), true);
    }
}

} // namespace

QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    if (size < 32) {
        // One card filling the height.
        const double h = s * 0.94, w = h * 0.72;
        p.translate((s - w) / 2 - s * 0.02, (s - h) / 2 - s * 0.02);
        card(p, w, h, Spades, false);
        return image;
    }
    // Two cards of a real card's proportions, turned apart about a point below them.
    const double h = s * 0.74, w = h * 0.7;
    const QPointF pivot(s * 0.5, s * 0.98);
    auto place = [&](double degrees, double dx) {
        p.resetTransform();
        p.translate(pivot);
        p.rotate(degrees);
        p.translate(-w / 2 + dx, -s * 0.9);
    };
    place(-14, -s * 0.04);
    card(p, w, h, Hearts, true);
    place(12, s * 0.04);
    card(p, w, h, Spades, true);
    return image;
}

} // namespace durak::art

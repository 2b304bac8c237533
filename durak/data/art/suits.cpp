/*
 * Suit symbols are built as outlines in a unit square and then placed into boxes. suitPath fits
 * each outline into the largest box of its suit's aspect, centred in the given box and optionally
 * turned half round. fillSuit fills that outline with either a flat suit colour or a diagonal
 * gradient. The spade and club outlines are several overlapping shapes merged into one, so a fill
 * has no seams or holes.
 */
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace durak::art {

namespace {

// Shapes in a unit square (x and y from 0 to 1, y downwards); suitAspect squeezes them.
QPainterPath unitHeart() {
    QPainterPath p;
    // Starts at the bottom tip, climbs the left side into the left lobe, dips to the notch at
    // (0.5, 0.19), then does the right lobe and comes back down to the tip.
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.40, 0.84, 0.0, 0.62, 0.0, 0.30);
    p.cubicTo(0.0, 0.10, 0.13, 0.0, 0.27, 0.0);
    p.cubicTo(0.40, 0.0, 0.48, 0.09, 0.5, 0.19);
    p.cubicTo(0.52, 0.09, 0.60, 0.0, 0.73, 0.0);
    p.cubicTo(0.87, 0.0, 1.0, 0.10, 1.0, 0.30);
    p.cubicTo(1.0, 0.62, 0.60, 0.84, 0.5, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath unitDiamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.72, 0.30, 1.0, 0.5);
    p.quadTo(0.72, 0.70, 0.5, 1.0);
    p.quadTo(0.28, 0.70, 0.0, 0.5);
    p.quadTo(0.28, 0.30, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

// The flared stem shared by spades and clubs, from the body down to the foot.
QPainterPath unitStem(double top) {
    QPainterPath p;
    // The stem is 0.08 wide at `top` and flares to 0.40 wide at the foot; callers pick `top`
    // inside the body so the two overlap.
    p.moveTo(0.46, top);
    p.lineTo(0.54, top);
    p.quadTo(0.56, 0.90, 0.70, 1.0);
    p.lineTo(0.30, 1.0);
    p.quadTo(0.44, 0.90, 0.46, top);
    p.closeSubpath();
    return p;
}

QPainterPath unitSpade() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.60, 0.16, 1.0, 0.34, 1.0, 0.58);
    p.cubicTo(1.0, 0.73, 0.89, 0.81, 0.76, 0.81);
    p.cubicTo(0.64, 0.81, 0.56, 0.75, 0.52, 0.68);
    p.lineTo(0.48, 0.68);
    p.cubicTo(0.44, 0.75, 0.36, 0.81, 0.24, 0.81);
    p.cubicTo(0.11, 0.81, 0.0, 0.73, 0.0, 0.58);
    p.cubicTo(0.0, 0.34, 0.40, 0.16, 0.5, 0.0);
    p.closeSubpath();
    // A stem top of 0.62 lies above the body's bottom edge at 0.68, so the union joins them;
    // simplified then drops the inner edges.
    return p.united(unitStem(0.62)).simplified();
}

QPainterPath unitClub() {
    const double r = 0.235;
    QPainterPath p;
    // The top ball touches the top edge, and the side balls touch the left and right edges.
    p.addEllipse(QPointF(0.5, r), r, r);
    p.addEllipse(QPointF(r, 0.56), r, r);
    p.addEllipse(QPointF(1.0 - r, 0.56), r, r);
    // Winding fill keeps the areas where the balls overlap filled instead of cancelling them out.
    p.setFillRule(Qt::WindingFill);
    QPainterPath core;
    // This small diamond closes the gap the three balls leave at their middle.
    core.moveTo(0.5, 0.3);
    core.lineTo(0.68, 0.56);
    core.lineTo(0.5, 0.68);
    core.lineTo(0.32, 0.56);
    core.closeSubpath();
    return p.united(core).united(unitStem(0.55)).simplified();
}

QPainterPath unitShape(int suit) {
    switch (suit) {
    case Spades:
        return unitSpade();
    case Clubs:
        return unitClub();
    case Diamonds:
        return unitDiamond();
    // Hearts, and any value outside 1 to 3, get the heart.
    default:
        return unitHeart();
    }
}

} // namespace

double suitAspect(int suit) {
    switch (suit) {
    case Spades:
        return 0.86;
    case Clubs:
        return 0.94;
    case Diamonds:
        return 0.76;
    default:
        return 0.98;
    }
}

QPainterPath suitPath(int suit, const QRectF& box, bool upsideDown) {
    const double aspect = suitAspect(suit);
    double w = box.width(), h = box.height();
    // For example, a 100 by 100 box with a spade (0.86) gives w = 86 and h = 100, while a 100 by
    // 200 box gives w = 100 and h ≈ 116.3.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    const QPointF c = box.center();
    // Points go through scale first and the first translate last: the unit shape is stretched to w
    // by h, centred on the origin, turned if asked, then moved to the box centre, so the turned
    // symbol stays in the same box.
    QTransform t;
    t.translate(c.x(), c.y());
    if (upsideDown) t.rotate(180);
    t.translate(-w / 2, -h / 2);
    t.scale(w, h);
    return t.map(unitShape(suit));
}

QRectF suitBox(int suit, double cx, double cy, double height) {
    // For example, a club 20 high is 18.8 wide.
    const double w = height * suitAspect(suit);
    return QRectF(cx - w / 2, cy - height / 2, w, height);
}

bool isRed(int suit) {
    // Spades, Clubs and any other value count as black.
    return suit == Diamonds || suit == Hearts;
}

QColor suitColor(int suit) {
    return isRed(suit) ? QColor(0xC0, 0x18, 0x2A) : QColor(0x14, 0x14, 0x14);
}

void fillSuit(QPainter& p, int suit, const QRectF& box, bool upsideDown, bool sheen) {
    const QPainterPath path = suitPath(suit, box, upsideDown);
    const QColor base = suitColor(suit);
    if (!sheen) {
        p.fillPath(path, base);
        return;
    }
    const QRectF b = path.boundingRect();
    // The gradient follows the screen diagonal of the fitted outline, so the light corner stays at
    // the upper left even for an upside-down symbol; it runs from a lighter tint, to the base
    // colour at 45%, to a darker shade.
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0.0, isRed(suit) ? QColor(0xE0, 0x3A, 0x48) : QColor(0x4A, 0x4A, 0x50));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(125));
    p.fillPath(path, g);
}

} // namespace durak::art

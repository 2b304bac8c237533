/*
 * Draws one half of a court card's arms as heraldry in unit coordinates, 0 to 1 across and down,
 * for a painter the caller has already transformed. paintEmblemHalf lays faint diagonal hatching,
 * then draws the jack for rank 11, the queen for 12 and the king for any other rank. Each figure
 * paints in layers: crossed staves behind, then a blazon (a shield or oval in the suit's colour,
 * bordered in gold, with a gold pip), then headgear on top. Later fills cover earlier ones, so the
 * order of steps shapes the picture. Kit carries the painter, style, suit and hairline width
 * through every helper.
 */
#include "emblems.h"

#include "drawkit.h"
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace durak::art {

namespace {

const QColor kInk(36, 30, 34);
const QColor kSteel(196, 206, 220);
const QColor kSteelDark(110, 122, 140);
const QColor kWood(140, 92, 48);

// Red suits get crimson, all others near-black; the king's centre jewel and the jack's second
// feather use the same colour.
QColor shieldColor(int suit) {
    return isRed(suit) ? QColor(0xC0, 0x18, 0x2A) : QColor(34, 34, 42);
}

// hair is the width of a fine line in unit coordinates; fillOutlined scales it by w, so an outline
// of w 0.5 is half a hairline.
struct Kit {
    QPainter& p;
    const DeckStyle& d;
    int suit;
    double hair;

    void line(QPointF a, QPointF b, const QColor& c, double w, Qt::PenCapStyle cap = Qt::RoundCap) {
        p.setPen(QPen(c, w, Qt::SolidLine, cap));
        p.drawLine(a, b);
    }
    // The outline is stroked after the fill so it stays visible on top.
    void fillOutlined(const QPainterPath& path, const QBrush& fill, double w = 1.0) {
        p.fillPath(path, fill);
        p.strokePath(path, QPen(kInk, hair * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
};

// A pointed shield spanning x 0.26 to 0.74 and y 0.42 to 0.97: a flat top, straight sides down to
// 0.62, then curves meeting at (0.5, 0.97).
QPainterPath heater() {
    QPainterPath s;
    s.moveTo(0.26, 0.42);
    s.lineTo(0.74, 0.42);
    s.lineTo(0.74, 0.62);
    s.cubicTo(0.74, 0.80, 0.62, 0.90, 0.5, 0.97);
    s.cubicTo(0.38, 0.90, 0.26, 0.80, 0.26, 0.62);
    s.closeSubpath();
    return s;
}

// Fills a shield-like outline in the suit's colour with a gold border, a blue inner line and
// the suit in gold on it.
void blazon(Kit& k, const QPainterPath& shape, QPointF centre, double pipHeight) {
    // The gradient runs corner to corner of the bounding box: lighter at the top-left, darker at
    // the bottom-right.
    const QRectF b = shape.boundingRect();
    const QColor base = shieldColor(k.suit);
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(120));
    k.p.fillPath(shape, g);
    // The wide dark-gold stroke goes first and the narrower bright one over it, leaving a dark
    // edge 0.01 wide on each side; both widths are fixed, not tied to hair.
    k.p.strokePath(shape, QPen(k.d.goldDark, 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    k.p.strokePath(shape, QPen(k.d.gold, 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Moving to the centre, scaling and moving back shrinks the shape about its centre: with
    // centre (0.5, 0.63), the corner (0.26, 0.42) maps to (0.3032, 0.4536).
    QTransform inset;
    inset.translate(centre.x(), centre.y());
    inset.scale(0.82, 0.84);
    inset.translate(-centre.x(), -centre.y());
    k.p.strokePath(inset.map(shape), QPen(k.d.blue.lighter(150), k.hair * 0.9));
    const QPainterPath pip = suitPath(k.suit, suitBox(k.suit, centre.x(), centre.y(), pipHeight));
    QLinearGradient pg(pip.boundingRect().topLeft(), pip.boundingRect().bottomRight());
    pg.setColorAt(0, k.d.gold.lighter(135));
    pg.setColorAt(1, k.d.goldDark);
    k.p.fillPath(pip, pg);
    k.p.strokePath(pip, QPen(kInk, k.hair * 0.7));
}

void crossed(Kit& k, const QColor& shaft, const QColor& edge, double width) {
    for (int side : {-1, 1}) {
        const QPointF a(0.5 - side * 0.36, 0.98), b(0.5 + side * 0.34, 0.20);
        k.line(a, b, edge, width + k.hair * 1.4);
        k.line(a, b, shaft, width);
    }
}

void king(Kit& k) {
    crossed(k, k.d.gold, k.d.goldDark, 0.035);
    for (int side : {-1, 1}) {
        // The orb sits just above the staff's top end at y 0.20, with a small gold cross rising
        // from it.
        const QPointF top(0.5 + side * 0.34, 0.17);
        k.fillOutlined(ellipse(top.x(), top.y(), 0.05, 0.05), k.d.blue, 0.7);
        k.line(QPointF(top.x(), top.y() - 0.05), QPointF(top.x(), top.y() - 0.11), k.d.gold, 0.02);
        k.line(QPointF(top.x() - 0.03, top.y() - 0.08), QPointF(top.x() + 0.03, top.y() - 0.08),
               k.d.gold, 0.02);
    }
    blazon(k, heater(), QPointF(0.5, 0.63), 0.26);
    // A tall crown of five points with pearls, a jewelled band and a cap in blue.
    QPainterPath cap;
    cap.moveTo(0.34, 0.36);
    cap.cubicTo(0.34, 0.10, 0.66, 0.10, 0.66, 0.36);
    cap.closeSubpath();
    k.fillOutlined(cap, k.d.blue, 0.6);
    QPainterPath crown;
    crown.moveTo(0.31, 0.41);
    crown.lineTo(0.29, 0.13);
    crown.lineTo(0.38, 0.27);
    crown.lineTo(0.43, 0.08);
    crown.lineTo(0.5, 0.25);
    crown.lineTo(0.57, 0.08);
    crown.lineTo(0.62, 0.27);
    crown.lineTo(0.71, 0.13);
    crown.lineTo(0.69, 0.41);
    crown.closeSubpath();
    QLinearGradient g(0.3, 0.08, 0.7, 0.41);
    g.setColorAt(0, k.d.gold.lighter(135));
    g.setColorAt(1, k.d.goldDark);
    k.fillOutlined(crown, g, 0.7);
    k.fillOutlined(poly({{0.31, 0.34}, {0.69, 0.34}, {0.69, 0.41}, {0.31, 0.41}}), k.d.gold, 0.5);
    // Pearls sit on the crown's four peak vertices; the dips at y 0.25 and 0.27 get none.
    for (QPointF t :
         {QPointF(0.29, 0.13), QPointF(0.43, 0.08), QPointF(0.57, 0.08), QPointF(0.71, 0.13)})
        k.fillOutlined(ellipse(t.x(), t.y(), 0.025, 0.025), QColor(250, 246, 232), 0.4);
    // These jewels sit on the band, which spans y 0.34 to 0.41.
    k.p.fillPath(ellipse(0.5, 0.375, 0.03, 0.025), shieldColor(k.suit));
    k.p.fillPath(ellipse(0.40, 0.375, 0.02, 0.02), k.d.blue);
    k.p.fillPath(ellipse(0.60, 0.375, 0.02, 0.02), k.d.blue);
}

void queen(Kit& k) {
    // Crossed flowers behind the oval.
    crossed(k, QColor(60, 130, 70), QColor(30, 70, 40), 0.022);
    // Red suits reuse the shield's crimson; other suits take a paler blue, so the flowers stand
    // out from the dark field.
    const QColor petal = isRed(k.suit) ? QColor(0xC0, 0x18, 0x2A) : k.d.blue.lighter(150);
    for (int side : {-1, 1}) {
        const QPointF c(0.5 + side * 0.34, 0.19);
        for (int i = 0; i < 5; ++i) {
            // Five petals, 72 degrees apart, starting at -90 degrees, which points up because y
            // grows downward; each petal's centre lies 0.05 from the flower's centre.
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            k.fillOutlined(
                ellipse(c.x() + 0.05 * std::cos(a), c.y() + 0.05 * std::sin(a), 0.045, 0.045),
                petal, 0.4);
        }
        k.p.fillPath(ellipse(c.x(), c.y(), 0.03, 0.03), k.d.gold);
    }
    // A wreath of gold leaves round the oval.
    const QPointF o(0.5, 0.69);
    const double rx = 0.22, ry = 0.26;
    for (int side : {-1, 1})
        for (int i = 0; i < 6; ++i) {
            // Six leaves per side fan out from the bottom, since 90 degrees points down, from 0.35
            // up to 2.45 radians off it. They sit just outside the oval and are tilted a further
            // 60 degrees, mirrored per side.
            const double a = M_PI / 2 + side * (0.35 + i * 0.42);
            const QPointF at(o.x() + (rx + 0.06) * std::cos(a), o.y() + (ry + 0.05) * std::sin(a));
            QTransform t;
            t.translate(at.x(), at.y());
            t.rotate(a * 180 / M_PI + side * 60);
            QPainterPath leaf;
            leaf.addEllipse(QPointF(0, 0), 0.045, 0.02);
            k.fillOutlined(t.map(leaf), k.d.gold, 0.4);
        }
    // The oval is filled after the wreath, hiding the leaves' inner ends.
    QPainterPath oval;
    oval.addEllipse(o, rx, ry);
    blazon(k, oval, o, 0.24);
    // Tiara on the oval: three rounded peaks, pearls and a blue stone.
    QPainterPath tiara;
    // The tiara's base at y 0.45 overlaps the oval's top at 0.43, so the tiara seems to rest on
    // it.
    tiara.moveTo(0.36, 0.45);
    tiara.quadTo(0.36, 0.34, 0.42, 0.36);
    tiara.quadTo(0.45, 0.18, 0.5, 0.18);
    tiara.quadTo(0.55, 0.18, 0.58, 0.36);
    tiara.quadTo(0.64, 0.34, 0.64, 0.45);
    tiara.quadTo(0.5, 0.40, 0.36, 0.45);
    tiara.closeSubpath();
    QLinearGradient g(0.36, 0.18, 0.64, 0.45);
    g.setColorAt(0, k.d.gold.lighter(135));
    g.setColorAt(1, k.d.goldDark);
    k.fillOutlined(tiara, g, 0.6);
    k.fillOutlined(ellipse(0.5, 0.30, 0.03, 0.04), k.d.blue, 0.4);
    for (QPointF t : {QPointF(0.42, 0.35), QPointF(0.5, 0.18), QPointF(0.58, 0.35)})
        k.fillOutlined(ellipse(t.x(), t.y(), 0.02, 0.02), QColor(250, 246, 232), 0.4);
}

void jack(Kit& k) {
    crossed(k, kWood, kInk, 0.03);
    for (int side : {-1, 1}) {
        // out, signed by side, makes each axe blade curve away from the card's centre.
        const double x = 0.5 + side * 0.34;
        const double out = side * 0.10;
        // A steel spike from y 0.04 down to 0.17 caps each halberd.
        k.fillOutlined(
            poly({{x + side * 0.02, 0.04}, {x + side * 0.04, 0.17}, {x - side * 0.01, 0.17}}),
            kSteel, 0.5);
        QPainterPath blade;
        blade.moveTo(x + side * 0.01, 0.17);
        blade.quadTo(x + out * 1.2, 0.14, x + out * 1.1, 0.26);
        blade.quadTo(x + out * 0.6, 0.30, x + side * 0.02, 0.28);
        blade.closeSubpath();
        k.fillOutlined(blade, kSteel, 0.5);
    }
    blazon(k, heater(), QPointF(0.5, 0.63), 0.26);
    // A plume of two feathers, blue and the suit's colour, rising from the helm.
    for (int i = 0; i < 2; ++i) {
        QPainterPath f;
        const double dx = i * 0.06;
        f.moveTo(0.52 + dx, 0.16);
        f.cubicTo(0.56 + dx, 0.04, 0.70 + dx, 0.0, 0.82 + dx, 0.03);
        f.cubicTo(0.72 + dx, 0.06, 0.62 + dx, 0.12, 0.58 + dx, 0.19);
        f.closeSubpath();
        k.fillOutlined(f, i ? shieldColor(k.suit) : k.d.blue, 0.5);
    }
    // A rounded helm, its visor slit and breathing holes, with a gold rim.
    QPainterPath helm;
    helm.moveTo(0.35, 0.42);
    helm.cubicTo(0.33, 0.22, 0.40, 0.13, 0.5, 0.13);
    helm.cubicTo(0.60, 0.13, 0.67, 0.22, 0.65, 0.42);
    helm.closeSubpath();
    QLinearGradient g(0.35, 0.13, 0.65, 0.42);
    g.setColorAt(0, QColor(236, 242, 250));
    g.setColorAt(1, kSteelDark);
    k.fillOutlined(helm, g, 0.7);
    k.p.fillPath(poly({{0.38, 0.265}, {0.62, 0.265}, {0.62, 0.29}, {0.38, 0.29}}), kInk);
    for (double x : {0.44, 0.5, 0.56}) k.p.fillPath(ellipse(x, 0.35, 0.012, 0.012), kInk);
    k.line(QPointF(0.5, 0.14), QPointF(0.5, 0.26), k.d.gold, 0.02);
    k.fillOutlined(poly({{0.34, 0.40}, {0.66, 0.40}, {0.66, 0.44}, {0.34, 0.44}}), k.d.gold, 0.5);
}

} // namespace

void paintEmblemHalf(QPainter& p, const DeckStyle& d, int rank, int suit, double hair) {
    // Fine blue hatching on the field behind the arms.
    p.save();
    QColor hatch = d.blue;
    hatch.setAlpha(40);
    p.setPen(QPen(hatch, hair * 0.8));
    // Lines run from (x, 1) to (x + 1, 0), at 45 degrees and 0.06 apart; starting x at -1 lets the
    // diagonals also reach the lower-left part of the square.
    for (double x = -1.0; x < 1.0; x += 0.06) p.drawLine(QPointF(x, 1.0), QPointF(x + 1.0, 0.0));
    p.restore();
    Kit k{p, d, suit, hair};
    switch (rank) {
    case 11:
        jack(k);
        break;
    case 12:
        queen(k);
        break;
    default:
        king(k);
        break;
    }
}

} // namespace durak::art

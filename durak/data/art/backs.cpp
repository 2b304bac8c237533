/*
 * Paints a card's back. paintBack starts from the blank card that paintBlank returns and scales
 * the painter so all further drawing is in deck units. It then clips to a rounded field inside the
 * margin and hands that field to one of five pattern painters, chosen by n. Each painter gets a
 * Field holding the rectangle, a pattern unit and the deck's backVariant, which picks alternative
 * colours. When backVariant is 1, ornaments are drawn over the pattern, and a two-tone outline
 * round the field finishes the back.
 */
#include "backs.h"

#include "faces.h"
#include "noise.h"
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace durak::art {

namespace {

// What every pattern painter needs; paintBack builds one per back, with the unit set to a seventh
// of the deck's width.
struct Field {
    QRectF r; // the patterned field inside the white margin
    double s; // pattern unit in pixels
    // Nonzero picks each pattern's alternative colours; ornaments are added only when it is
    // exactly 1.
    int variant;
};

void redLattice(QPainter& p, const Field& f) {
    const QColor ground = f.variant ? QColor(150, 20, 38) : QColor(176, 26, 40);
    p.fillRect(f.r, ground);
    // The variant's lattice is also looser: with a unit of 8 the lines fall every 9.2 units
    // instead of every 8.
    const double step = f.s * (f.variant ? 1.15 : 1.0);
    const QPointF c = f.r.center();
    // Width plus height is longer than the field's diagonal, so lines started this far out cross
    // the whole field at 45 degrees.
    const double span = f.r.width() + f.r.height();
    // Two sets of diagonal double lines crossing, centred so the pattern is symmetric.
    for (int dir : {1, -1}) {
        for (double k = -span; k <= span; k += step) {
            const QPointF a(c.x() + k - span, c.y() - dir * span);
            const QPointF b(c.x() + k + span, c.y() + dir * span);
            // Each line is drawn twice, a wide pale stroke and then a thin dark one on top, which
            // gives a pale band with a dark core.
            p.setPen(QPen(QColor(240, 200, 180), step * 0.16));
            p.drawLine(a, b);
            p.setPen(QPen(QColor(120, 12, 26), step * 0.06));
            p.drawLine(a, b);
        }
    }
    // Gold studs where the lines cross, small red ones in the diamonds between.
    p.setPen(Qt::NoPen);
    for (double i = -span; i <= span; i += step / 2) {
        for (double j = -span; j <= span; j += step / 2) {
            // Grid indices of the point in half steps; (ki + kj) % 2 is -1 for negative odd sums,
            // which the test below still counts as odd.
            const int ki = static_cast<int>(std::lround(i / (step / 2)));
            const int kj = static_cast<int>(std::lround(j / (step / 2)));
            const QPointF q(c.x() + i, c.y() + j);
            // Points beyond the field grown by one step are skipped; the clip trims the studs that
            // overlap the edge.
            if (!f.r.adjusted(-step, -step, step, step).contains(q)) continue;
            if ((ki + kj) % 2 != 0) continue;
            // Of the kept points, those with even ki get the larger gold stud and the rest the
            // smaller red one.
            const bool crossing = ki % 2 == 0;
            p.setBrush(crossing ? QColor(226, 184, 86) : QColor(214, 60, 66));
            const double rr = step * (crossing ? 0.14 : 0.10);
            p.drawEllipse(q, rr, rr);
        }
    }
}

// One damask motif: a four-fold flower of pointed leaves with curled tips.
QPainterPath damaskMotif(QPointF c, double r) {
    // Leaves and curls are mapped into place and gathered into one path, so the caller fills the
    // whole motif with one colour.
    QPainterPath m;
    for (int i = 0; i < 4; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 90);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        // Two mirrored curves make a pointed leaf from the centre to a tip r above it; the
        // rotation turns it to each of the four directions.
        leaf.cubicTo(r * 0.35, -r * 0.25, r * 0.35, -r * 0.75, 0, -r);
        leaf.cubicTo(-r * 0.35, -r * 0.75, -r * 0.35, -r * 0.25, 0, 0);
        QPainterPath curl;
        curl.addEllipse(QPointF(r * 0.42, -r * 0.42), r * 0.13, r * 0.13);
        m.addPath(t.map(leaf));
        m.addPath(t.map(curl));
    }
    m.addEllipse(c, r * 0.16, r * 0.16);
    return m;
}

void blueDamask(QPainter& p, const Field& f) {
    // The diagonal gradient is lighter in the middle of the field than at its corners.
    QLinearGradient g(f.r.topLeft(), f.r.bottomRight());
    g.setColorAt(0, f.variant ? QColor(22, 44, 110) : QColor(30, 62, 140));
    g.setColorAt(0.5, f.variant ? QColor(28, 54, 128) : QColor(36, 74, 160));
    g.setColorAt(1, f.variant ? QColor(22, 44, 110) : QColor(30, 62, 140));
    p.fillRect(f.r, g);
    const double step = f.s * 1.6;
    const QPointF c = f.r.center();
    const QColor light(120, 160, 225);
    const QColor small(90, 126, 200);
    // Motifs sit on a square grid 1.6 units apart, up to six steps each way from the centre.
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            const QPointF q(c.x() + i * step, c.y() + j * step);
            if (!f.r.adjusted(-step, -step, step, step).contains(q)) continue;
            p.fillPath(damaskMotif(q, step * 0.42), light);
            // Half-drop: a small diamond of dots between the flowers.
            const QPointF h(q.x() + step / 2, q.y() + step / 2);
            p.setPen(Qt::NoPen);
            p.setBrush(small);
            // Four dots at 0, 90, 180 and 270 degrees round the point half a step down and right,
            // each 0.14 of a step out.
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                p.drawEllipse(
                    QPointF(h.x() + std::cos(a) * step * 0.14, h.y() + std::sin(a) * step * 0.14),
                    step * 0.05, step * 0.05);
            }
        }
    }
}

void greenCheck(QPainter& p, const Field& f) {
    p.fillRect(f.r, f.variant ? QColor(22, 92, 60) : QColor(30, 110, 58));
    const double step = f.s * 1.1;
    const QPointF c = f.r.center();
    // Broad translucent bands both ways make the darker squares where they cross.
    for (int k = -12; k <= 12; ++k) {
        const double x = c.x() + k * step;
        const double y = c.y() + k * step;
        // k % 2 is -1 for negative odd k, which still counts as true, so bands alternate dark and
        // light on both sides of the centre; where two bands cross, their translucent fills add
        // up.
        const QColor band = k % 2 ? QColor(12, 50, 28, 110) : QColor(170, 220, 150, 70);
        // Each band is half a step wide and centred on its step line.
        p.fillRect(QRectF(x - step * 0.25, f.r.top(), step * 0.5, f.r.height()), band);
        p.fillRect(QRectF(f.r.left(), y - step * 0.25, f.r.width(), step * 0.5), band);
    }
    // Thin cream overcheck lines.
    p.setPen(QPen(QColor(236, 226, 170, 150), std::max(0.6, step * 0.06)));
    // The lines lie half a step past every second band, so they fall in the gaps between the
    // bands.
    for (int k = -12; k <= 12; k += 2) {
        const double x = c.x() + (k + 0.5) * step;
        const double y = c.y() + (k + 0.5) * step;
        p.drawLine(QPointF(x, f.r.top()), QPointF(x, f.r.bottom()));
        p.drawLine(QPointF(f.r.left(), y), QPointF(f.r.right(), y));
    }
}

QPainterPath rosette(QPointF c, double r, int petals) {
    QPainterPath path;
    for (int i = 0; i < petals; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        // Petals are spread evenly round the centre: with 12 petals, one comes every 30 degrees.
        t.rotate(i * 360.0 / petals);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(r * 0.30, -r * 0.35, r * 0.22, -r * 0.85, 0, -r);
        petal.cubicTo(-r * 0.22, -r * 0.85, -r * 0.30, -r * 0.35, 0, 0);
        path.addPath(t.map(petal));
    }
    return path;
}

void goldenRosette(QPainter& p, const Field& f) {
    const QPointF c = f.r.center();
    // The gradient runs from light at the centre to dark at 0.7 of the field's height, so the
    // corners are darkest.
    QRadialGradient g(c, f.r.height() * 0.7);
    g.setColorAt(0, f.variant ? QColor(236, 196, 96) : QColor(232, 190, 80));
    g.setColorAt(1, f.variant ? QColor(150, 100, 26) : QColor(170, 118, 30));
    p.fillRect(f.r, g);
    // Fine rays from the centre.
    p.setPen(QPen(QColor(120, 80, 16, 70), 0.6));
    // 72 rays at 5-degree steps, each one field height long so that it runs past the clip.
    for (int i = 0; i < 72; ++i) {
        const double a = i * M_PI / 36;
        p.drawLine(c,
                   QPointF(c.x() + std::cos(a) * f.r.height(), c.y() + std::sin(a) * f.r.height()));
    }
    // The rosette's radius is 40 percent of the field's shorter side, so it spans 80 percent of
    // that side.
    const double r = std::min(f.r.width(), f.r.height()) * 0.40;
    const QColor deep(120, 62, 10), light(255, 236, 170), rich(196, 120, 24);
    // This pen stays set for every rosette and disc below, so each of them gets the same dark
    // outline.
    p.setPen(QPen(deep, r * 0.03));
    p.setBrush(rich);
    p.drawPath(rosette(c, r, 12));
    p.setBrush(light);
    p.drawPath(rosette(c, r * 0.68, 12));
    p.setBrush(rich);
    p.drawEllipse(c, r * 0.26, r * 0.26);
    p.setBrush(light);
    p.drawEllipse(c, r * 0.12, r * 0.12);
    // Quarter rosettes in the corners.
    for (QPointF q : {f.r.topLeft(), f.r.topRight(), f.r.bottomLeft(), f.r.bottomRight()}) {
        p.setBrush(rich);
        // Centred on a corner, each small rosette is cut by the clip so that only a quarter shows
        // inside the field.
        p.drawPath(rosette(q, r * 0.55, 8));
        p.setBrush(light);
        p.drawEllipse(q, r * 0.18, r * 0.18);
    }
}

void nightSky(QPainter& p, const Field& f, std::uint64_t seed) {
    QLinearGradient g(f.r.topLeft(), f.r.bottomLeft());
    g.setColorAt(0, QColor(8, 12, 34));
    g.setColorAt(1, f.variant ? QColor(40, 28, 74) : QColor(22, 36, 82));
    p.fillRect(f.r, g);
    // All randomness comes from this one Rng, drawn in a fixed order, so one seed always gives the
    // same sky; adding or removing a draw moves every star drawn after it.
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    // About one star per 28 square units: a field 51 by 72 gets 131.
    const int count = static_cast<int>(f.r.width() * f.r.height() / 28);
    for (int i = 0; i < count; ++i) {
        const QPointF q(rng.range(f.r.left(), f.r.right()), rng.range(f.r.top(), f.r.bottom()));
        // One draw b sets both brightness and size: alpha runs from 90 to 255 and radius from 0.35
        // to 0.95, and squaring b keeps most stars small.
        const double b = rng.uniform();
        const int a = 90 + static_cast<int>(b * 165);
        p.setBrush(QColor(230, 236, 255, a));
        const double rr = 0.35 + b * b * 0.6;
        p.drawEllipse(q, rr, rr);
    }
    // A few bright four-pointed stars.
    for (int i = 0; i < 5; ++i) {
        // Bright stars stay four units inside the edges so that their points are not cut off.
        const QPointF q(rng.range(f.r.left() + 4, f.r.right() - 4),
                        rng.range(f.r.top() + 4, f.r.bottom() - 4));
        const double r = f.s * rng.range(0.22, 0.38);
        QPainterPath star;
        star.moveTo(q.x(), q.y() - r);
        // Each quadratic curve bends through the centre, so the arms are concave and meet in four
        // sharp points.
        star.quadTo(q.x(), q.y(), q.x() + r, q.y());
        star.quadTo(q.x(), q.y(), q.x(), q.y() + r);
        star.quadTo(q.x(), q.y(), q.x() - r, q.y());
        star.quadTo(q.x(), q.y(), q.x(), q.y() - r);
        p.fillPath(star, QColor(255, 246, 210));
    }
    // A crescent moon in the upper part.
    const QPointF m(f.r.left() + f.r.width() * 0.68, f.r.top() + f.r.height() * 0.24);
    const double mr = f.r.width() * 0.16;
    QPainterPath disc, bite;
    disc.addEllipse(m, mr, mr);
    // Cutting away a slightly smaller disc, offset up and to the right, leaves a crescent facing
    // left.
    bite.addEllipse(QPointF(m.x() + mr * 0.45, m.y() - mr * 0.2), mr * 0.9, mr * 0.9);
    QRadialGradient glow(m, mr * 2.2);
    glow.setColorAt(0, QColor(255, 240, 190, 60));
    glow.setColorAt(1, QColor(255, 240, 190, 0));
    // The glow fades to transparent at 2.2 radii and is drawn before the crescent so that it stays
    // behind it; the pen is still off from the stars.
    p.setBrush(glow);
    p.drawEllipse(m, mr * 2.2, mr * 2.2);
    p.fillPath(disc.subtracted(bite), QColor(252, 236, 178));
}

// The larger deck's backs carry a gold inner frame, and the three all-over patterns a
// medallion with the four suits in the middle.
void ornaments(QPainter& p, const Field& f, int n) {
    const QColor gold(222, 180, 80);
    p.setBrush(Qt::NoBrush);
    // On the gold rosette ground, the frame is drawn in dark brown instead of gold.
    p.setPen(QPen(n == 4 ? QColor(110, 60, 10) : gold, 0.9));
    p.drawRoundedRect(f.r.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    // Only patterns 1 to 3 go on to get the medallion.
    if (n > 3) return;
    const QPointF c = f.r.center();
    const double rx = f.r.width() * 0.27, ry = f.r.height() * 0.19;
    p.setPen(QPen(gold, 1.4));
    p.setBrush(QColor(250, 246, 234));
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(QColor(160, 120, 40), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx - 2, ry - 2);
    const double h = ry * 0.62;
    // The four suits sit at the points of a cross, 0.42 of the radii from the centre, each 0.62 of
    // the vertical radius tall.
    const double dx = rx * 0.42, dy = ry * 0.42;
    fillSuit(p, Spades, suitBox(Spades, c.x(), c.y() - dy, h));
    fillSuit(p, Hearts, suitBox(Hearts, c.x() + dx, c.y(), h));
    fillSuit(p, Clubs, suitBox(Clubs, c.x(), c.y() + dy, h));
    fillSuit(p, Diamonds, suitBox(Diamonds, c.x() - dx, c.y(), h));
}

} // namespace

QImage paintBack(const DeckStyle& d, int n, int scale) {
    QImage img = paintBlank(d, true, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates are in deck units; scale only multiplies the pixel count.
    p.scale(scale, scale);
    // Example: a deck 60 units wide with rounded corners gets a margin of 4.5, a field 51 wide and
    // a pattern unit of 60/7, about 8.6.
    const double margin = d.width * (d.cornerRadius > 0 ? 0.075 : 0.065);
    const QRectF r(margin, margin, d.width - 2 * margin, d.height - 2 * margin);
    // Square-cornered decks still get a slight rounding of 1.5 units on the field.
    const double radius = d.cornerRadius > 0 ? d.cornerRadius * 0.6 : 1.5;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    Field f{r, d.width / 7.0, d.backVariant};

    // save and restore bracket the clip, so the outline below is drawn whole across the field's
    // edge instead of being cut in half.
    p.save();
    p.setClipPath(clip);
    switch (n) {
    case 1:
        redLattice(p, f);
        break;
    case 2:
        blueDamask(p, f);
        break;
    case 3:
        greenCheck(p, f);
        break;
    case 4:
        goldenRosette(p, f);
        break;
    default:
        // Any n other than 1 to 4 gives the night sky; its seed is derived from the deck's seed,
        // so it repeats from run to run.
        nightSky(p, f, d.seed * 31 + 5);
        break;
    }
    // Ornaments are painted inside the clip, over the pattern.
    if (d.backVariant == 1) ornaments(p, f, n);
    p.restore();
    // A fine dark line round the field, with a lighter one just inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
    p.drawRoundedRect(r.adjusted(1.2, 1.2, -1.2, -1.2), radius, radius);
    return img;
}

} // namespace durak::art

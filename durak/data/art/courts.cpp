#include "courts.h"

#include "drawkit.h"
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace durak::art {

namespace {

const QColor kSkin(244, 214, 182);
const QColor kSkinShade(214, 170, 136);
const QColor kInk(40, 30, 28);
const QColor kErmine(250, 248, 240);
const QColor kSteel(190, 200, 214);
const QColor kGreen(46, 120, 60);

// The garment colour: the suit's red, or a deep royal blue for the black suits (black or
// charcoal would swallow the gold and read as a dark band across the card's middle).
QColor robeColor(const DeckStyle& d, int suit) {
    return isRed(suit) ? QColor(0xC0, 0x18, 0x2A) : d.blue;
}

// The second colour of a figure, set against the robe.
QColor accentColor(const DeckStyle& d, int suit) {
    return isRed(suit) ? d.blue : QColor(0xC0, 0x18, 0x2A);
}

// Each rank's field has its own faint tint, a second cue beside the silhouette.
QColor fieldTint(const DeckStyle& d, int rank) {
    const QColor base = d.fieldTint;
    const QColor tint = rank == 13   ? QColor(252, 236, 190)  // king: gold
                        : rank == 12 ? QColor(248, 226, 236)  // queen: rose
                                     : QColor(224, 242, 228); // jack: green
    return QColor((base.red() + 2 * tint.red()) / 3, (base.green() + 2 * tint.green()) / 3,
                  (base.blue() + 2 * tint.blue()) / 3);
}

struct Half {
    QPainter& p;
    const DeckStyle& d;
    int suit;
    double lw; // a thin line in unit coordinates

    void fill(const QPainterPath& path, const QColor& c) { p.fillPath(path, c); }
    void outline(const QPainterPath& path, const QColor& c, double w = 1.0) {
        p.strokePath(path, QPen(c, lw * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void fillOutlined(const QPainterPath& path, const QBrush& b, double w = 1.0) {
        p.fillPath(path, b);
        outline(path, kInk, w);
    }
    QLinearGradient goldGradient(double x0, double y0, double x1, double y1) const {
        QLinearGradient g(x0, y0, x1, y1);
        g.setColorAt(0, d.gold.lighter(135));
        g.setColorAt(1, d.goldDark);
        return g;
    }
};

// Shoulders and chest, from the neck down to a hem just above the dividing line, so the
// middle of the card stays light and the two halves read as two figures.
QPainterPath robe() {
    QPainterPath r;
    r.moveTo(0.40, 0.60);
    r.lineTo(0.60, 0.60);
    r.cubicTo(0.76, 0.62, 0.90, 0.66, 0.93, 0.78);
    r.lineTo(0.95, 0.93);
    r.lineTo(0.05, 0.93);
    r.lineTo(0.07, 0.78);
    r.cubicTo(0.10, 0.66, 0.24, 0.62, 0.40, 0.60);
    r.closeSubpath();
    return r;
}

// The robe with a gold hem along its foot.
void paintRobe(Half& h, const QColor& c) {
    const QPainterPath body = robe();
    h.fill(body, c);
    h.p.save();
    h.p.setClipPath(body);
    h.fill(poly({{0.0, 0.88}, {1.0, 0.88}, {1.0, 1.0}, {0.0, 1.0}}), h.d.gold);
    h.p.restore();
    h.outline(body, kInk);
}

void paintFace(Half& h, double cy, double rx, double ry, bool rosy) {
    h.fillOutlined(ellipse(0.5, cy, rx, ry), kSkin, 0.8);
    // Eyes, brows, nose and mouth: enough to read as a face at card size.
    h.fill(ellipse(0.5 - rx * 0.38, cy - ry * 0.12, rx * 0.14, ry * 0.11), kInk);
    h.fill(ellipse(0.5 + rx * 0.38, cy - ry * 0.12, rx * 0.14, ry * 0.11), kInk);
    h.fill(ellipse(0.5, cy + ry * 0.22, rx * 0.11, ry * 0.17), kSkinShade);
    h.fill(ellipse(0.5, cy + ry * 0.55, rx * 0.24, ry * 0.09),
           rosy ? QColor(206, 40, 60) : QColor(176, 60, 60));
}

// The king: a tall spiked crown, a long white beard over an ermine collar, and a sword
// (spades, hearts) or a sceptre (clubs, diamonds) held upright.
void paintKing(Half& h) {
    paintRobe(h, robeColor(h.d, h.suit));
    // Ermine collar across the shoulders, with its black tails.
    QPainterPath collar;
    collar.moveTo(0.08, 0.76);
    collar.cubicTo(0.24, 0.60, 0.76, 0.60, 0.92, 0.76);
    collar.lineTo(0.93, 0.84);
    collar.cubicTo(0.76, 0.72, 0.24, 0.72, 0.07, 0.84);
    collar.closeSubpath();
    h.fillOutlined(collar, kErmine, 0.7);
    for (double x : {0.16, 0.28, 0.72, 0.84}) h.fill(ellipse(x, 0.76, 0.014, 0.026), kInk);

    if (h.suit == Spades || h.suit == Hearts) {
        const QPainterPath blade =
            poly({{0.845, 0.04}, {0.875, 0.11}, {0.875, 0.66}, {0.815, 0.66}, {0.815, 0.11}});
        QLinearGradient steel(0.81, 0, 0.88, 0);
        steel.setColorAt(0, QColor(240, 244, 250));
        steel.setColorAt(1, QColor(140, 150, 166));
        h.p.fillPath(blade, steel);
        h.outline(blade, kInk, 0.6);
        h.fillOutlined(poly({{0.76, 0.65}, {0.93, 0.65}, {0.93, 0.69}, {0.76, 0.69}}), h.d.gold,
                       0.5);
    } else {
        QPainterPath rod;
        rod.moveTo(0.85, 0.90);
        rod.lineTo(0.85, 0.16);
        h.p.strokePath(rod, QPen(kInk, 0.06, Qt::SolidLine, Qt::RoundCap));
        h.p.strokePath(rod, QPen(h.d.gold, 0.035, Qt::SolidLine, Qt::RoundCap));
        h.fillOutlined(ellipse(0.85, 0.12, 0.06, 0.06), accentColor(h.d, h.suit), 0.7);
        h.fill(poly({{0.842, 0.0}, {0.858, 0.0}, {0.858, 0.07}, {0.842, 0.07}}), h.d.gold);
    }
    h.fillOutlined(ellipse(0.85, 0.72, 0.05, 0.045), kSkin, 0.5);

    // Grey hair round the face, the face, then the beard: a broad white wedge.
    h.fillOutlined(ellipse(0.5, 0.43, 0.20, 0.17), QColor(206, 200, 190), 0.7);
    paintFace(h, 0.42, 0.15, 0.15, false);
    QPainterPath beard;
    beard.moveTo(0.34, 0.44);
    beard.cubicTo(0.34, 0.62, 0.44, 0.76, 0.5, 0.82);
    beard.cubicTo(0.56, 0.76, 0.66, 0.62, 0.66, 0.44);
    beard.cubicTo(0.60, 0.53, 0.40, 0.53, 0.34, 0.44);
    h.fillOutlined(beard, QColor(244, 242, 236), 0.7);
    h.fill(ellipse(0.5, 0.50, 0.08, 0.02), QColor(196, 188, 172));

    // The crown: tall, five spikes with pearls, a jewelled band.
    QPainterPath crown;
    crown.moveTo(0.31, 0.31);
    crown.lineTo(0.28, 0.06);
    crown.lineTo(0.38, 0.17);
    crown.lineTo(0.44, 0.01);
    crown.lineTo(0.5, 0.15);
    crown.lineTo(0.56, 0.01);
    crown.lineTo(0.62, 0.17);
    crown.lineTo(0.72, 0.06);
    crown.lineTo(0.69, 0.31);
    crown.closeSubpath();
    h.fillOutlined(crown, h.goldGradient(0.28, 0.0, 0.72, 0.31), 0.8);
    h.fillOutlined(poly({{0.31, 0.24}, {0.69, 0.24}, {0.69, 0.31}, {0.31, 0.31}}), h.d.goldDark,
                   0.5);
    for (QPointF tip :
         {QPointF(0.28, 0.06), QPointF(0.44, 0.01), QPointF(0.56, 0.01), QPointF(0.72, 0.06)})
        h.fillOutlined(ellipse(tip.x(), tip.y() + 0.01, 0.028, 0.028), QColor(250, 246, 230), 0.4);
    h.fill(ellipse(0.5, 0.275, 0.035, 0.03), accentColor(h.d, h.suit));
    h.fill(ellipse(0.39, 0.275, 0.022, 0.022), robeColor(h.d, h.suit));
    h.fill(ellipse(0.61, 0.275, 0.022, 0.022), robeColor(h.d, h.suit));
}

// The queen: a wide white veil falling round her face from a low rounded coronet, golden
// hair, a pearl necklace, and a flower held up.
void paintQueen(Half& h) {
    const QColor robeC = robeColor(h.d, h.suit);
    // The veil: a broad rounded arch, the queen's silhouette.
    QPainterPath veil;
    veil.moveTo(0.5, 0.10);
    veil.cubicTo(0.22, 0.10, 0.14, 0.40, 0.10, 0.80);
    veil.lineTo(0.90, 0.80);
    veil.cubicTo(0.86, 0.40, 0.78, 0.10, 0.5, 0.10);
    h.fillOutlined(veil, QColor(246, 244, 250), 0.8);
    // Its border in the accent colour, inside the outline.
    h.p.save();
    h.p.setClipPath(veil);
    h.outline(veil, accentColor(h.d, h.suit), 2.4);
    h.p.restore();
    QPainterPath hair;
    hair.moveTo(0.5, 0.22);
    hair.cubicTo(0.30, 0.22, 0.27, 0.46, 0.26, 0.70);
    hair.lineTo(0.74, 0.70);
    hair.cubicTo(0.73, 0.46, 0.70, 0.22, 0.5, 0.22);
    h.fillOutlined(hair, QColor(206, 146, 56), 0.6);

    paintRobe(h, robeC);
    // Square-necked bodice in gold, and a pearl necklace.
    const QPainterPath bodice = poly({{0.38, 0.66}, {0.62, 0.66}, {0.57, 0.88}, {0.43, 0.88}});
    h.fillOutlined(bodice, h.d.gold, 0.6);
    QPainterPath neck;
    neck.moveTo(0.38, 0.63);
    neck.quadTo(0.5, 0.72, 0.62, 0.63);
    h.p.strokePath(neck, QPen(QColor(252, 250, 242), 0.04, Qt::DotLine, Qt::RoundCap));

    paintFace(h, 0.44, 0.14, 0.15, true);
    h.fill(ellipse(0.355, 0.50, 0.02, 0.02), QColor(252, 250, 242)); // pearl earrings
    h.fill(ellipse(0.645, 0.50, 0.02, 0.02), QColor(252, 250, 242));

    // The coronet: low, of rounded arches, with one stone: nothing like the king's spikes.
    QPainterPath coronet;
    coronet.moveTo(0.35, 0.30);
    coronet.quadTo(0.35, 0.20, 0.42, 0.22);
    coronet.quadTo(0.45, 0.12, 0.5, 0.12);
    coronet.quadTo(0.55, 0.12, 0.58, 0.22);
    coronet.quadTo(0.65, 0.20, 0.65, 0.30);
    coronet.closeSubpath();
    h.fillOutlined(coronet, h.goldGradient(0.35, 0.12, 0.65, 0.30), 0.7);
    h.fillOutlined(ellipse(0.5, 0.235, 0.035, 0.045), accentColor(h.d, h.suit), 0.4);

    // A flower held up on the left, on a green stem.
    QPainterPath stem;
    stem.moveTo(0.17, 0.86);
    stem.quadTo(0.13, 0.70, 0.15, 0.52);
    h.p.strokePath(stem, QPen(kGreen, 0.035, Qt::SolidLine, Qt::RoundCap));
    const QColor petal = isRed(h.suit) ? QColor(0xC0, 0x18, 0x2A) : QColor(120, 150, 226);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        h.fillOutlined(ellipse(0.15 + 0.05 * std::cos(a), 0.47 + 0.05 * std::sin(a), 0.045, 0.045),
                       petal, 0.4);
    }
    h.fill(ellipse(0.15, 0.47, 0.03, 0.03), h.d.gold);
    h.fillOutlined(ellipse(0.17, 0.80, 0.05, 0.045), kSkin, 0.5);
}

// The jack: a wide flat cap tilted over one ear with a long feather sweeping up, curled hair
// without a beard, a parti-coloured tunic and a tall halberd.
void paintJack(Half& h) {
    const QColor robeC = robeColor(h.d, h.suit);
    const QColor accent = accentColor(h.d, h.suit);
    paintRobe(h, robeC);
    const QPainterPath body = robe();
    h.p.save();
    h.p.setClipPath(body);
    h.fill(poly({{-0.1, 0.5}, {0.5, 0.5}, {0.5, 0.88}, {-0.1, 0.88}}), accent);
    h.p.restore();
    h.outline(body, kInk);
    h.fill(poly({{0.48, 0.60}, {0.52, 0.60}, {0.52, 0.88}, {0.48, 0.88}}), h.d.gold);

    // The halberd on the left: a wooden shaft, a steel point and an axe blade.
    QPainterPath shaft;
    shaft.moveTo(0.15, 0.93);
    shaft.lineTo(0.15, 0.10);
    h.p.strokePath(shaft, QPen(kInk, 0.06, Qt::SolidLine, Qt::FlatCap));
    h.p.strokePath(shaft, QPen(QColor(150, 100, 52), 0.035, Qt::SolidLine, Qt::FlatCap));
    h.fillOutlined(poly({{0.15, 0.0}, {0.19, 0.12}, {0.11, 0.12}}), kSteel, 0.5);
    QPainterPath blade;
    blade.moveTo(0.16, 0.14);
    blade.quadTo(0.30, 0.10, 0.32, 0.22);
    blade.quadTo(0.30, 0.32, 0.16, 0.30);
    blade.closeSubpath();
    h.fillOutlined(blade, kSteel, 0.5);
    h.fillOutlined(ellipse(0.16, 0.72, 0.05, 0.045), kSkin, 0.5);

    // A wide white collar.
    QPainterPath collar;
    collar.moveTo(0.32, 0.60);
    collar.quadTo(0.5, 0.78, 0.68, 0.60);
    collar.quadTo(0.5, 0.67, 0.32, 0.60);
    h.fillOutlined(collar, kErmine, 0.6);

    // Brown page-boy curls, then the young face.
    const QColor curls(124, 76, 36);
    h.fillOutlined(ellipse(0.5, 0.42, 0.19, 0.16), curls, 0.6);
    h.fillOutlined(ellipse(0.34, 0.53, 0.06, 0.07), curls, 0.5);
    h.fillOutlined(ellipse(0.66, 0.53, 0.06, 0.07), curls, 0.5);
    paintFace(h, 0.45, 0.14, 0.15, false);

    // The feather first, sweeping up to the corner, then the cap over it.
    QPainterPath feather;
    feather.moveTo(0.58, 0.24);
    feather.cubicTo(0.70, 0.10, 0.84, 0.02, 0.99, 0.03);
    feather.cubicTo(0.88, 0.10, 0.76, 0.22, 0.64, 0.29);
    feather.closeSubpath();
    h.fillOutlined(feather, QColor(252, 248, 236), 0.6);
    QPainterPath quill;
    quill.moveTo(0.61, 0.26);
    quill.cubicTo(0.72, 0.15, 0.84, 0.07, 0.97, 0.04);
    h.outline(quill, h.d.gold, 1.0);
    QPainterPath cap;
    cap.moveTo(0.24, 0.33);
    cap.cubicTo(0.22, 0.14, 0.70, 0.08, 0.82, 0.24);
    cap.cubicTo(0.78, 0.32, 0.52, 0.36, 0.24, 0.33);
    cap.closeSubpath();
    h.fillOutlined(cap, accent, 0.8);
    QPainterPath band;
    band.moveTo(0.26, 0.31);
    band.cubicTo(0.44, 0.33, 0.64, 0.30, 0.79, 0.26);
    h.p.strokePath(band, QPen(h.d.gold, 0.04, Qt::SolidLine, Qt::RoundCap));
}

void paintHalf(QPainter& p, const DeckStyle& d, int rank, int suit, const QRectF& half) {
    p.save();
    p.translate(half.topLeft());
    p.scale(half.width(), half.height());
    // Jacks and queens of clubs and hearts face the other way, so the four of a rank are not
    // all alike.
    const bool mirrored = rank != 13 && (suit == Clubs || suit == Hearts);
    if (mirrored) {
        p.translate(1, 0);
        p.scale(-1, 1);
    }
    Half h{p, d, suit, 1.0 / half.width()};
    switch (rank) {
    case 11:
        paintJack(h);
        break;
    case 12:
        paintQueen(h);
        break;
    default:
        paintKing(h);
        break;
    }
    p.restore();
    // The suit beside the head, so the court card names its suit in the picture too; it sits
    // where the sceptre, flower or halberd leaves room.
    const double ph = half.height() * 0.19;
    const double margin = ph * 0.62;
    const bool left = (rank == 13) != mirrored;
    const double px = left ? half.left() + margin : half.right() - margin;
    const double py = half.top() + half.height() * (rank == 11 ? 0.48 : 0.22);
    fillSuit(p, suit, suitBox(suit, px, py, ph));
}

} // namespace

void paintCourt(QPainter& p, const DeckStyle& d, int rank, int suit) {
    const QRectF f = d.courtField;
    const double radius = d.roundFrame ? f.width() * 0.08 : 0;

    QPainterPath field;
    field.addRoundedRect(f, radius, radius);
    const QColor tint = fieldTint(d, rank);
    QLinearGradient bg(f.topLeft(), f.bottomRight());
    bg.setColorAt(0, tint.lighter(103));
    bg.setColorAt(0.5, QColor(252, 250, 244));
    bg.setColorAt(1, tint.lighter(103));
    p.fillPath(field, bg);

    p.save();
    p.setClipPath(field);
    const QRectF upper(f.left(), f.top(), f.width(), f.height() / 2);
    paintHalf(p, d, rank, suit, upper);
    p.translate(f.center());
    p.rotate(180);
    p.translate(-f.center());
    paintHalf(p, d, rank, suit, upper);
    p.restore();

    // Dividing line: one fine gold line across the light middle.
    const double y = f.center().y();
    p.setPen(QPen(d.gold, 0.8));
    p.drawLine(QPointF(f.left() + 1.5, y), QPointF(f.right() - 1.5, y));

    // Frame: a gold line outside and a blue one inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.gold, 1.2));
    p.drawRoundedRect(f, radius, radius);
    p.setPen(QPen(d.blue, 0.7));
    const QRectF inner = f.adjusted(1.4, 1.4, -1.4, -1.4);
    p.drawRoundedRect(inner, radius * 0.8, radius * 0.8);
}

} // namespace durak::art

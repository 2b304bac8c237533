#include "courts.h"

#include "drawkit.h"
#include "emblems.h"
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

// The robe colour: the suit's red, or a charcoal for the black suits (pure black would
// swallow the gold trim at this size).
QColor robeColor(int suit) {
    return isRed(suit) ? QColor(0xC0, 0x18, 0x2A) : QColor(38, 38, 46);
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
    void fillOutlined(const QPainterPath& path, const QColor& c, double w = 1.0) {
        fill(path, c);
        outline(path, kInk, w);
    }
};

// Shoulders and body, from the neck down to the dividing line: square shoulders and straight
// sides, so the two halves join into one long figure.
QPainterPath robe() {
    QPainterPath r;
    r.moveTo(0.42, 0.50);
    r.lineTo(0.58, 0.50);
    r.cubicTo(0.72, 0.53, 0.86, 0.56, 0.90, 0.66);
    r.lineTo(0.92, 1.02);
    r.lineTo(0.08, 1.02);
    r.lineTo(0.10, 0.66);
    r.cubicTo(0.14, 0.56, 0.28, 0.53, 0.42, 0.50);
    r.closeSubpath();
    return r;
}

// A fine diaper of gold dots over a garment, as printed court robes have.
void brocade(Half& h, const QPainterPath& area, const QColor& dot) {
    h.p.save();
    h.p.setClipPath(area);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j) {
            const double x = 0.06 + i * 0.125 + (j % 2) * 0.0625;
            const double y = 0.56 + j * 0.09;
            h.fill(ellipse(x, y, 0.016, 0.016), dot);
        }
    h.p.restore();
}

// A hand with a gold cuff, at the end of a sleeve coming from the shoulder.
void hand(Half& h, QPointF shoulder, QPointF at, const QColor& sleeve) {
    QPainterPath arm;
    arm.moveTo(shoulder);
    arm.quadTo(QPointF(shoulder.x(), at.y()), at);
    h.p.strokePath(arm, QPen(kInk, 0.13, Qt::SolidLine, Qt::RoundCap));
    h.p.strokePath(arm, QPen(sleeve, 0.11, Qt::SolidLine, Qt::RoundCap));
    h.fill(ellipse(at.x(), at.y() - 0.005, 0.055, 0.03), h.d.gold);
    h.fillOutlined(ellipse(at.x(), at.y() - 0.045, 0.045, 0.04), kSkin, 0.5);
}

void paintHead(Half& h, double cy) {
    h.fillOutlined(ellipse(0.5, cy, 0.125, 0.14), kSkin, 0.8);
    // Eyes, brows, nose and mouth: enough to read as a face at card size.
    h.fill(ellipse(0.455, cy - 0.015, 0.017, 0.014), kInk);
    h.fill(ellipse(0.545, cy - 0.015, 0.017, 0.014), kInk);
    h.fill(ellipse(0.5, cy + 0.03, 0.014, 0.024), kSkinShade);
    h.fill(ellipse(0.5, cy + 0.075, 0.03, 0.012), QColor(176, 60, 60));
}

void paintKing(Half& h) {
    const QColor robeC = robeColor(h.suit);
    QPainterPath body = robe();
    h.fill(body, robeC);
    brocade(h, body, h.d.gold.darker(isRed(h.suit) ? 110 : 140));
    h.outline(body, kInk);
    // A blue front panel edged in gold, down the middle.
    const QPainterPath front = poly({{0.38, 0.56}, {0.62, 0.56}, {0.66, 1.02}, {0.34, 1.02}});
    h.fillOutlined(front, h.d.blue, 0.6);
    h.outline(poly({{0.40, 0.58}, {0.60, 0.58}, {0.635, 1.02}, {0.365, 1.02}}), h.d.gold, 1.2);
    h.fill(ellipse(0.5, 0.86, 0.05, 0.05), h.d.gold);
    h.fill(ellipse(0.5, 0.86, 0.025, 0.025), robeC);

    if (h.suit == Spades || h.suit == Hearts) {
        // A sword held up on the right: steel blade, gold cross-guard and pommel.
        const QPainterPath blade =
            poly({{0.805, 0.05}, {0.835, 0.12}, {0.835, 0.73}, {0.785, 0.73}, {0.785, 0.12}});
        QLinearGradient steel(0.78, 0, 0.84, 0);
        steel.setColorAt(0, QColor(236, 242, 250));
        steel.setColorAt(1, QColor(140, 150, 166));
        h.p.fillPath(blade, steel);
        h.outline(blade, kInk, 0.6);
        h.fillOutlined(poly({{0.72, 0.72}, {0.90, 0.72}, {0.90, 0.75}, {0.72, 0.75}}), h.d.gold,
                       0.5);
        h.fillOutlined(ellipse(0.81, 0.90, 0.03, 0.03), h.d.gold, 0.5);
    } else {
        // A sceptre with a blue orb held up on the right.
        QPainterPath rod;
        rod.moveTo(0.84, 0.98);
        rod.lineTo(0.81, 0.16);
        h.p.strokePath(rod, QPen(h.d.goldDark, 0.05, Qt::SolidLine, Qt::RoundCap));
        h.p.strokePath(rod, QPen(h.d.gold, 0.03, Qt::SolidLine, Qt::RoundCap));
        h.fillOutlined(ellipse(0.81, 0.13, 0.055, 0.055), h.d.blue, 0.7);
        h.fill(poly({{0.804, 0.01}, {0.816, 0.01}, {0.816, 0.08}, {0.804, 0.08}}), h.d.gold);
        h.fill(poly({{0.78, 0.035}, {0.84, 0.035}, {0.84, 0.047}, {0.78, 0.047}}), h.d.gold);
    }
    hand(h, QPointF(0.78, 0.62), QPointF(0.83, 0.80), robeC);

    // Ermine collar with its black tails.
    QPainterPath collar;
    collar.moveTo(0.12, 0.62);
    collar.cubicTo(0.28, 0.50, 0.72, 0.50, 0.88, 0.62);
    collar.lineTo(0.89, 0.70);
    collar.cubicTo(0.72, 0.61, 0.28, 0.61, 0.11, 0.70);
    collar.closeSubpath();
    h.fillOutlined(collar, kErmine, 0.7);
    for (double x : {0.20, 0.32, 0.68, 0.80}) h.fill(ellipse(x, 0.62, 0.012, 0.022), kInk);

    // Grey hair, the face, a long beard and moustache.
    h.fillOutlined(ellipse(0.5, 0.36, 0.155, 0.15), QColor(214, 206, 190), 0.7);
    paintHead(h, 0.36);
    QPainterPath beard;
    beard.moveTo(0.37, 0.38);
    beard.cubicTo(0.37, 0.52, 0.45, 0.62, 0.5, 0.65);
    beard.cubicTo(0.55, 0.62, 0.63, 0.52, 0.63, 0.38);
    beard.cubicTo(0.58, 0.46, 0.42, 0.46, 0.37, 0.38);
    h.fillOutlined(beard, QColor(232, 226, 212), 0.6);
    h.fill(ellipse(0.5, 0.425, 0.06, 0.014), QColor(188, 178, 160));

    // The crown: a tall gold band with five points, pearls on the tips and jewels.
    QPainterPath crown;
    crown.moveTo(0.35, 0.27);
    crown.lineTo(0.33, 0.05);
    crown.lineTo(0.40, 0.16);
    crown.lineTo(0.445, 0.02);
    crown.lineTo(0.5, 0.15);
    crown.lineTo(0.555, 0.02);
    crown.lineTo(0.60, 0.16);
    crown.lineTo(0.67, 0.05);
    crown.lineTo(0.65, 0.27);
    crown.closeSubpath();
    QLinearGradient g(0.33, 0.02, 0.67, 0.27);
    g.setColorAt(0, h.d.gold.lighter(130));
    g.setColorAt(1, h.d.goldDark);
    h.p.fillPath(crown, g);
    h.outline(crown, kInk, 0.7);
    h.fill(poly({{0.35, 0.21}, {0.65, 0.21}, {0.65, 0.23}, {0.35, 0.23}}), h.d.goldDark);
    for (QPointF tip :
         {QPointF(0.33, 0.05), QPointF(0.445, 0.02), QPointF(0.555, 0.02), QPointF(0.67, 0.05)})
        h.fillOutlined(ellipse(tip.x(), tip.y(), 0.022, 0.022), QColor(250, 246, 230), 0.4);
    h.fill(ellipse(0.5, 0.245, 0.03, 0.025), robeC);
    h.fill(ellipse(0.41, 0.245, 0.02, 0.02), h.d.blue);
    h.fill(ellipse(0.59, 0.245, 0.02, 0.02), h.d.blue);
}

void paintQueen(Half& h) {
    const QColor robeC = robeColor(h.suit);
    // Blue veil falling from the tiara to the shoulders, long golden hair inside it.
    QPainterPath veil;
    veil.moveTo(0.5, 0.13);
    veil.cubicTo(0.28, 0.13, 0.22, 0.36, 0.16, 0.64);
    veil.lineTo(0.84, 0.64);
    veil.cubicTo(0.78, 0.36, 0.72, 0.13, 0.5, 0.13);
    h.fillOutlined(veil, h.d.blue, 0.7);
    QPainterPath hair;
    hair.moveTo(0.5, 0.20);
    hair.cubicTo(0.32, 0.20, 0.30, 0.40, 0.29, 0.60);
    hair.lineTo(0.71, 0.60);
    hair.cubicTo(0.70, 0.40, 0.68, 0.20, 0.5, 0.20);
    h.fillOutlined(hair, QColor(196, 136, 52), 0.6);

    QPainterPath body = robe();
    h.fill(body, robeC);
    brocade(h, body, isRed(h.suit) ? QColor(228, 120, 110) : QColor(90, 90, 110));
    h.outline(body, kInk);
    // Square-necked bodice in gold with blue lacing, and a pearl necklace.
    const QPainterPath bodice = poly({{0.36, 0.58}, {0.64, 0.58}, {0.58, 1.02}, {0.42, 1.02}});
    h.fillOutlined(bodice, h.d.gold, 0.6);
    for (double y : {0.68, 0.78, 0.88, 0.98})
        h.fill(poly({{0.44, y}, {0.56, y}, {0.56, y + 0.025}, {0.44, y + 0.025}}), h.d.blue);
    QPainterPath neck;
    neck.moveTo(0.39, 0.54);
    neck.quadTo(0.5, 0.64, 0.61, 0.54);
    h.p.strokePath(neck, QPen(QColor(250, 246, 236), 0.035, Qt::DotLine, Qt::RoundCap));
    h.fill(ellipse(0.5, 0.60, 0.025, 0.025), robeC.lighter(140));

    paintHead(h, 0.37);
    h.fill(ellipse(0.5, 0.445, 0.032, 0.013), QColor(206, 40, 60));

    // Tiara: a low gold band with three rounded points and a blue stone.
    QPainterPath tiara;
    tiara.moveTo(0.37, 0.25);
    tiara.quadTo(0.38, 0.17, 0.43, 0.20);
    tiara.quadTo(0.46, 0.08, 0.5, 0.08);
    tiara.quadTo(0.54, 0.08, 0.57, 0.20);
    tiara.quadTo(0.62, 0.17, 0.63, 0.25);
    tiara.closeSubpath();
    h.fillOutlined(tiara, h.d.gold, 0.6);
    h.fill(ellipse(0.5, 0.165, 0.024, 0.032), robeC);

    // A flower held up on the left, in the suit's colour.
    QPainterPath stem;
    stem.moveTo(0.22, 0.84);
    stem.quadTo(0.16, 0.66, 0.17, 0.50);
    h.p.strokePath(stem, QPen(kGreen, 0.03, Qt::SolidLine, Qt::RoundCap));
    h.fillOutlined(ellipse(0.20, 0.66, 0.045, 0.022), kGreen, 0.4);
    const QColor petal = isRed(h.suit) ? QColor(0xC0, 0x18, 0x2A) : QColor(120, 150, 220);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        h.fillOutlined(ellipse(0.17 + 0.05 * std::cos(a), 0.45 + 0.05 * std::sin(a), 0.045, 0.045),
                       petal, 0.4);
    }
    h.fill(ellipse(0.17, 0.45, 0.03, 0.03), h.d.gold);
    hand(h, QPointF(0.26, 0.64), QPointF(0.22, 0.84), robeC);
}

void paintJack(Half& h) {
    const QColor robeC = robeColor(h.suit);
    // Parti-coloured tunic: one side blue, the other the suit's colour, gold down the seam.
    QPainterPath body = robe();
    h.fill(body, robeC);
    h.p.save();
    h.p.setClipPath(body);
    h.fill(poly({{-0.1, 0.4}, {0.5, 0.4}, {0.5, 1.1}, {-0.1, 1.1}}), h.d.blue);
    h.p.restore();
    h.outline(body, kInk);
    h.fill(poly({{0.48, 0.52}, {0.52, 0.52}, {0.52, 1.02}, {0.48, 1.02}}), h.d.gold);
    // A belt of gold across the waist and buttons on the blue side.
    h.fill(poly({{0.09, 0.90}, {0.91, 0.90}, {0.91, 0.95}, {0.09, 0.95}}), h.d.gold);
    for (double y : {0.66, 0.74, 0.82}) h.fill(ellipse(0.42, y, 0.018, 0.018), h.d.gold);

    // Halberd on the left: a wooden shaft with a steel point and an axe blade.
    QPainterPath shaft;
    shaft.moveTo(0.17, 1.0);
    shaft.lineTo(0.17, 0.10);
    h.p.strokePath(shaft, QPen(kInk, 0.05, Qt::SolidLine, Qt::FlatCap));
    h.p.strokePath(shaft, QPen(QColor(140, 92, 48), 0.03, Qt::SolidLine, Qt::FlatCap));
    h.fillOutlined(poly({{0.17, 0.0}, {0.20, 0.11}, {0.14, 0.11}}), kSteel, 0.5);
    QPainterPath blade;
    blade.moveTo(0.18, 0.13);
    blade.quadTo(0.30, 0.10, 0.33, 0.20);
    blade.quadTo(0.31, 0.29, 0.18, 0.28);
    blade.closeSubpath();
    h.fillOutlined(blade, kSteel, 0.5);
    hand(h, QPointF(0.24, 0.62), QPointF(0.19, 0.78), h.d.blue);

    // Wide white collar.
    QPainterPath collar;
    collar.moveTo(0.32, 0.52);
    collar.quadTo(0.5, 0.70, 0.68, 0.52);
    collar.quadTo(0.5, 0.59, 0.32, 0.52);
    h.fillOutlined(collar, kErmine, 0.6);

    // Brown curls, then the face.
    h.fillOutlined(ellipse(0.5, 0.36, 0.15, 0.13), QColor(120, 74, 36), 0.6);
    h.fillOutlined(ellipse(0.37, 0.44, 0.04, 0.06), QColor(120, 74, 36), 0.5);
    h.fillOutlined(ellipse(0.63, 0.44, 0.04, 0.06), QColor(120, 74, 36), 0.5);
    paintHead(h, 0.38);

    // A flat cap tilted to the right, with a gold band and a long feather.
    QPainterPath feather;
    feather.moveTo(0.58, 0.20);
    feather.cubicTo(0.70, 0.08, 0.82, 0.02, 0.96, 0.02);
    feather.cubicTo(0.86, 0.08, 0.74, 0.18, 0.62, 0.24);
    feather.closeSubpath();
    h.fillOutlined(feather, isRed(h.suit) ? h.d.gold : QColor(0xC0, 0x18, 0x2A), 0.5);
    QPainterPath cap;
    cap.moveTo(0.31, 0.27);
    cap.cubicTo(0.30, 0.10, 0.66, 0.06, 0.73, 0.20);
    cap.cubicTo(0.70, 0.26, 0.50, 0.29, 0.31, 0.27);
    cap.closeSubpath();
    h.fillOutlined(cap, isRed(h.suit) ? h.d.blue : robeC.lighter(160), 0.6);
    QPainterPath band;
    band.moveTo(0.33, 0.26);
    band.cubicTo(0.46, 0.27, 0.62, 0.25, 0.71, 0.215);
    h.p.strokePath(band, QPen(h.d.gold, 0.035, Qt::SolidLine, Qt::RoundCap));
}

void paintHalf(QPainter& p, const DeckStyle& d, int rank, int suit, const QRectF& half) {
    p.save();
    p.translate(half.topLeft());
    p.scale(half.width(), half.height());
    if (d.heraldic) {
        paintEmblemHalf(p, d, rank, suit, 1.0 / half.width());
        p.restore();
        return;
    }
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
    // where the figure's sceptre, flower or feather leaves room.
    const double ph = half.height() * 0.2;
    const double margin = ph * 0.62;
    const bool left = (rank == 13) != mirrored;
    const double px = left ? half.left() + margin : half.right() - margin;
    const double py = half.top() + (rank == 11 ? half.height() * 0.42 : ph * 0.75);
    fillSuit(p, suit, suitBox(suit, px, py, ph));
}

} // namespace

void paintCourt(QPainter& p, const DeckStyle& d, int rank, int suit) {
    const QRectF f = d.courtField;
    const double radius = d.roundFrame ? f.width() * 0.08 : 0;

    QPainterPath field;
    field.addRoundedRect(f, radius, radius);
    QLinearGradient bg(f.topLeft(), f.bottomRight());
    bg.setColorAt(0, d.fieldTint.lighter(104));
    bg.setColorAt(1, d.fieldTint.darker(104));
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

    // Dividing line: gold with a blue hairline on each side.
    const double y = f.center().y();
    p.setPen(QPen(d.blue, 0.6));
    p.drawLine(QPointF(f.left(), y - 1.0), QPointF(f.right(), y - 1.0));
    p.drawLine(QPointF(f.left(), y + 1.0), QPointF(f.right(), y + 1.0));
    p.setPen(QPen(d.gold, 1.2));
    p.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));

    // Frame: a gold line outside and a blue one inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.gold, 1.2));
    p.drawRoundedRect(f, radius, radius);
    p.setPen(QPen(d.blue, 0.7));
    const QRectF inner = f.adjusted(1.4, 1.4, -1.4, -1.4);
    p.drawRoundedRect(inner, radius * 0.8, radius * 0.8);
}

} // namespace durak::art

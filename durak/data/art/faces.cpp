/*
 * Paints card faces onto a blank card. paintFace decodes the card code into rank and suit and
 * paints the blank with paintBlank. It then paints one centre picture chosen by rank: the court
 * figure, the ornate ace, or pips placed by pipLayout. Last comes the corner index, painted twice,
 * the second time through a half-turn about the card's centre. All drawing is in the deck's own
 * units; the painter is scaled by `scale`, so one layout serves every resolution.
 */
#include "faces.h"

#include "courts.h"
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace durak::art {

namespace {

struct Pip {
    double x, y; // fractions of the pip area: 0 left/top column or row, 1 right/bottom
};

// Where the pips of a number card sit, as on printed cards: the lower half's pips are turned.
std::vector<Pip> pipLayout(int rank) {
    const double third = 1.0 / 3, sixth = 1.0 / 6;
    std::vector<Pip> six = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    std::vector<Pip> eightCols = {{0, 0},         {1, 0},         {0, third}, {1, third},
                                  {0, 2 * third}, {1, 2 * third}, {0, 1},     {1, 1}};
    // Seven and eight add centre pips to the six's two columns of three rows. Nine and ten start
    // from two columns of four rows at 0, 1/3, 2/3 and 1. Ranks outside 6..10 get no pips.
    switch (rank) {
    case 6:
        return six;
    case 7:
        six.push_back({0.5, 0.25});
        return six;
    case 8:
        six.push_back({0.5, 0.25});
        six.push_back({0.5, 0.75});
        return six;
    case 9:
        eightCols.push_back({0.5, 0.5});
        return eightCols;
    case 10:
        eightCols.push_back({0.5, sixth});
        eightCols.push_back({0.5, 1 - sixth});
        return eightCols;
    default:
        return {};
    }
}

void paintIndex(QPainter& p, const DeckStyle& d, int rank, int suit) {
    const QColor ink = suitColor(suit);
    // rankLabels starts at rank 6, so a six reads entry 0 and an ace (14) reads entry 8.
    const QString label = d.rankLabels[static_cast<std::size_t>(rank - 6)];
    const QPainterPath text = fittedText(label, d.indexFace, d.indexBold, d.rankBox);
    p.fillPath(text, ink);
    const double cx = d.rankBox.center().x();
    const double top = d.rankBox.bottom() + d.indexSuitGap;
    // suitBox takes the pip's centre, hence half the pip's height added to the top below the rank
    // box.
    const QRectF box = suitBox(suit, cx, top + d.indexSuitHeight / 2, d.indexSuitHeight);
    fillSuit(p, suit, box);
}

void paintPips(QPainter& p, const DeckStyle& d, int rank, int suit) {
    const QRectF& a = d.pipArea;
    for (const Pip& pip : pipLayout(rank)) {
        const double x = a.left() + pip.x * a.width();
        const double y = a.top() + pip.y * a.height();
        // Only pips below the centre row are turned; the 0.01 margin keeps a pip on the middle
        // row, such as the nine's centre pip at 0.5, upright despite rounding in the sums.
        const bool lower = y > a.center().y() + 0.01;
        fillSuit(p, suit, suitBox(suit, x, y, d.pipHeight), lower);
    }
}

// A small four-pointed star used as a flourish around the ace.
QPainterPath sparkle(QPointF c, double r) {
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    // Every control point is the centre, so the four arms have hollow sides; the side arms reach
    // 0.6 r, against r above and below.
    s.quadTo(c.x(), c.y(), c.x() + r * 0.6, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
    s.quadTo(c.x(), c.y(), c.x() - r * 0.6, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
    s.closeSubpath();
    return s;
}

void paintAce(QPainter& p, const DeckStyle& d, int suit) {
    const QPointF c(d.width / 2.0, d.height / 2.0);
    const double h = d.acePipHeight;

    // A gold cartouche behind the pip: a double oval with blue pearls and four sparkles.
    const double rx = h * 0.70, ry = h * 0.86;
    p.setBrush(Qt::NoBrush);
    QColor halo = d.gold;
    halo.setAlpha(60);
    p.setPen(Qt::NoPen);
    // A faint gold glow, fading to transparent at the oval's vertical radius.
    QRadialGradient glow(c, ry);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(c, rx, ry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.gold, h / 30.0));
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(d.goldDark, h / 60.0));
    p.drawEllipse(c, rx - h / 18.0, ry - h / 18.0);
    p.setPen(Qt::NoPen);
    const int pearls = 16;
    for (int i = 0; i < pearls; ++i) {
        // The half-step offset keeps pearls off the axes, where the sparkles sit; odd pearls are
        // blue and even ones gold, just outside the outer oval.
        const double t = (i + 0.5) * 2 * M_PI / pearls;
        const QPointF q(c.x() + (rx + h / 30.0) * std::cos(t),
                        c.y() + (ry + h / 30.0) * std::sin(t));
        p.setBrush(i % 2 ? d.blue : d.gold);
        p.drawEllipse(q, h / 40.0, h / 40.0);
    }
    for (int i = 0; i < 4; ++i) {
        // Sparkles sit right, below, left and above the centre (y grows downwards), further out
        // than the pearls.
        const double t = i * M_PI / 2;
        const QPointF q(c.x() + (rx + h / 9.0) * std::cos(t), c.y() + (ry + h / 9.0) * std::sin(t));
        p.fillPath(sparkle(q, h / 9.0), d.gold);
    }

    // The pip itself with a gold rim and a fine inner line.
    const QRectF box = suitBox(suit, c.x(), c.y(), h);
    const QPainterPath pip = suitPath(suit, box);
    // The stroke is centred on the outline and painted before the fill, so the fill covers its
    // inner half and only a gold rim h / 28 wide shows.
    p.strokePath(pip, QPen(d.gold, h / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    fillSuit(p, suit, box, false, true);
    const QRectF inner = suitBox(suit, c.x(), c.y(), h * 0.80);
    QColor line = isRed(suit) ? QColor(255, 210, 200, 150) : QColor(200, 190, 150, 150);
    p.strokePath(suitPath(suit, inner), QPen(line, h / 50.0));
}

} // namespace

QImage paintBlank(const DeckStyle& d, bool white, int scale) {
    QImage img(d.width * scale, d.height * scale, QImage::Format_RGB32);
    // The picture has no alpha channel, so the pixels outside rounded corners must hold the
    // outside colour from the start; square cards start in the border colour.
    img.fill(d.cornerRadius > 0 ? d.outside : d.border);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient paper(0, 0, d.width * 0.3, d.height);
    paper.setColorAt(0, white ? QColor(255, 255, 255) : d.paperTop);
    paper.setColorAt(1, white ? QColor(244, 244, 242) : d.paperBottom);
    // Inset by half a unit so the one-unit pen falls inside the picture and the border runs along
    // its edge.
    const QRectF outer(0.5, 0.5, d.width - 1.0, d.height - 1.0);
    p.setPen(QPen(d.border, 1.0));
    p.setBrush(paper);
    if (d.cornerRadius > 0)
        p.drawRoundedRect(outer, d.cornerRadius, d.cornerRadius);
    else
        p.drawRect(outer);
    return img;
}

QImage paintFace(const DeckStyle& d, int code, int scale) {
    // Example: code 17 gives rank 16 / 4 + 2 = 6 and suit 1; code 52 gives rank 14 and suit 4, as
    // a multiple of four maps to suit 4 rather than 0.
    const int rank = (code - 1) / 4 + 2;
    const int suit = code % 4 == 0 ? 4 : code % 4;
    QImage img = paintBlank(d, false, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    if (rank >= 11 && rank <= 13)
        paintCourt(p, d, rank, suit);
    else if (rank == 14)
        paintAce(p, d, suit);
    else
        paintPips(p, d, rank, suit);

    paintIndex(p, d, rank, suit);
    // Translating by the card's size and then turning 180 degrees maps (x, y) to (width - x,
    // height - y), so the same index lands turned in the opposite corner.
    p.translate(d.width, d.height);
    p.rotate(180);
    paintIndex(p, d, rank, suit);
    return img;
}

} // namespace durak::art

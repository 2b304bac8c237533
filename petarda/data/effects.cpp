/*
 * Paints the bomb, flame, shot, overlay and bonus pictures as 32 x 32 sprites with QPainter, then
 * packs them into Sheet strips whose frame order the game relies on. Every sprite goes through the
 * sprite helper: a fresh canvas, a painting lambda, and finishSprite with an outline colour and a
 * flag for whether it is outlined. The flame painters share beamHalf and flameLayers, so a flame
 * beam and the blast bonus icon use the same colour layers. The public sheet functions at the end
 * are the only entry points; the painters before them are local.
 */
#include "effects.h"

#include "shapes.h"
#include "spritekit.h"

#include <QPainterPath>
#include <cmath>

namespace pdata {
namespace {

// The default outline colour passed to finishSprite when a sprite names none of its own.
const QColor kOutline(24, 16, 20);

// Wraps one painting step: the painter is ended before finishSprite, so all drawing is complete
// when the canvas is handed on with the chosen outline colour and flag.
template <class F> QImage sprite(F paint, const QColor& outline = kOutline, bool outlined = true) {
    QImage c = canvas(32, 32);
    QPainter p;
    beginPaint(p, c);
    paint(p);
    p.end();
    return finishSprite(c, outline, outlined);
}

// A radial glow that fades from a pale core to fully transparent at radius r, crossed by four rays
// 45 degrees apart, each 2.2 r long. The ray angle is offset by r radians, so every spark size
// also shows its rays at a different angle.
void spark(QPainter& p, double x, double y, double r) {
    QRadialGradient g(x, y, r);
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(0.4, QColor(255, 200, 60));
    g.setColorAt(1, QColor(255, 90, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), r, r);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 4 + r;
        limb(p, {x - std::cos(a) * r * 1.1, y - std::sin(a) * r * 1.1},
             {x + std::cos(a) * r * 1.1, y + std::sin(a) * r * 1.1}, 0.9, QColor(255, 230, 120));
    }
}

// The frame must be 0..3. The spark radius follows sparkR, so frame 3 repeats frame 1's 3.4. Only
// frame 2 swells the body, by one pixel on each side: 21 wide becomes 23.
QImage bomb(int frame) {
    const double sparkR[4] = {2.2, 3.4, 4.6, 3.4};
    const double swell = frame == 2 ? 1.0 : 0.0;
    return sprite([&](QPainter& p) {
        ball(p, QRectF(5 - swell, 9 - swell, 21 + 2 * swell, 21 + 2 * swell), QColor(52, 56, 72));
        ball(p, QRectF(9, 12, 6, 5), QColor(150, 160, 190));
        box(p, QRectF(17, 6.5, 6, 5), 1.2, QColor(110, 100, 90));
        QPainterPath fuse;
        fuse.moveTo(20, 7);
        fuse.cubicTo(21, 3, 24, 3, 25, 5);
        p.setPen(QPen(QColor(200, 170, 110), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(fuse);
        spark(p, 25.5, 5, sparkR[frame]);
    });
}

// Half-width of a flame beam at a pixel coordinate along it, with a little flicker. The
// flicker repeats every 16 pixels, so pieces in neighbouring cells meet at equal widths.
double beamHalf(int phase, double along) {
    // The phase must be 0..3 and selects the full half-width. The flicker factor runs from 0.86 to
    // 1.0: for phase 1 at along 4, sin is 1 and the result is 7.0; at along 12 the result is 7 *
    // 0.86 = 6.02.
    const double full[4] = {4.0, 7.0, 10.0, 13.0};
    return full[phase] * (0.93 + 0.07 * std::sin(along * 2 * M_PI / 16));
}

// Lays the three colour layers of a flame along a path of circles.
void flameLayers(QPainter& p, const std::vector<QPointF>& pts, const std::vector<double>& radii) {
    // Each layer redraws every circle at a smaller scale and a paler colour. The deep red
    // full-size circles go down first and the near-white cores at 0.3 scale last, so the cores lie
    // on top. Circles under 0.3 px are skipped. The pts and radii vectors must have equal length,
    // since both are indexed by i.
    const QColor layers[4] = {QColor(200, 36, 12), QColor(250, 120, 20), QColor(255, 206, 60),
                              QColor(255, 248, 200)};
    const double scale[4] = {1.0, 0.8, 0.55, 0.3};
    p.setPen(Qt::NoPen);
    for (int l = 0; l < 4; ++l) {
        p.setBrush(layers[l]);
        for (size_t i = 0; i < pts.size(); ++i)
            if (radii[i] * scale[l] > 0.3)
                p.drawEllipse(pts[i], radii[i] * scale[l], radii[i] * scale[l]);
    }
}

// Builds each beam from 41 overlapping circles along a line, then paints them all in layers at
// once. The middle pieces run from -4 to 36, past the cell edges, so their round caps fall outside
// the picture and the beam meets the next cell flat. The end pieces start past one edge and stop
// at 29 or 3, tapering toward their tip.
QImage flame(int shape, int phase) {
    return sprite(
        [&](QPainter& p) {
            std::vector<QPointF> pts;
            std::vector<double> radii;
            auto beam = [&](QPointF from, QPointF to, bool taper) {
                const int n = 40;
                for (int i = 0; i <= n; ++i) {
                    const double t = double(i) / n;
                    const QPointF at = from + (to - from) * t;
                    // The flicker is keyed to the coordinate that changes along the beam: y for a
                    // vertical beam, x for a horizontal one. Because 32 is a multiple of the
                    // 16-pixel period, neighbouring cells agree.
                    double r = beamHalf(phase, from.x() == to.x() ? at.y() : at.x());
                    // The taper keeps full width up to t = 0.45, then narrows by a 1.6 power. At t
                    // = 1 the factor is 1 - 0.85 = 0.15, so the tip keeps a small rounded end
                    // instead of vanishing.
                    if (taper)
                        r *= t < 0.45
                                 ? 1.0
                                 : std::max(0.0, 1.0 - std::pow((t - 0.45) / 0.55, 1.6) * 0.85);
                    pts.push_back(at);
                    radii.push_back(r);
                }
            };
            switch (shape) {
            case 0:
                beam({16, 0}, {16, 32}, false);
                beam({0, 16}, {32, 16}, false);
                pts.push_back({16, 16});
                // The centre piece adds one circle 1.35 times the beam width at the crossing, so
                // the junction reads as the heart of the blast.
                radii.push_back(beamHalf(phase, 0) * 1.35);
                break;
            case 1:
                beam({16, -4}, {16, 36}, false);
                break;
            case 2:
                beam({-4, 16}, {36, 16}, false);
                break;
            case 3: // down
                beam({16, -4}, {16, 29}, true);
                break;
            case 4: // left
                beam({36, 16}, {3, 16}, true);
                break;
            case 5: // up
                beam({16, 36}, {16, 3}, true);
                break;
            // Any shape past 5 is drawn as the right-pointing end.
            default: // right
                beam({-4, 16}, {29, 16}, true);
                break;
            }
            flameLayers(p, pts, radii);
        },
        QColor(150, 20, 8), false);
}

QImage shot(int size, int flicker) {
    return sprite(
        [&](QPainter& p) {
            // The core radius grows 1.8 px per size step. Size 4 gives r = 10.2 and a glow radius
            // of 16.3, which just reaches past the cell's half-width of 16.
            const double r = 3.0 + size * 1.8;
            QRadialGradient g(16, 16, r * 1.6);
            g.setColorAt(0, QColor(240, 252, 255));
            g.setColorAt(0.35, QColor(120, 220, 255));
            g.setColorAt(0.8, QColor(40, 110, 230));
            g.setColorAt(1, QColor(20, 40, 160, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(16, 16), r * 1.6, r * 1.6);
            // Larger shots carry more bolts, from 3 at size 0 to 7 at size 4. The flicker rotates
            // them by 0.5 rad and swaps which bolts reach r + 2 and which reach r + 4.
            const int arcs = 3 + size;
            for (int i = 0; i < arcs; ++i) {
                const double a = i * 2 * M_PI / arcs + flicker * 0.5;
                const double len = r + 2 + (i + flicker) % 2 * 2;
                QPainterPath bolt;
                bolt.moveTo(16 + std::cos(a) * r * 0.5, 16 + std::sin(a) * r * 0.5);
                bolt.lineTo(16 + std::cos(a + 0.3) * len * 0.7, 16 + std::sin(a + 0.3) * len * 0.7);
                bolt.lineTo(16 + std::cos(a - 0.1) * len, 16 + std::sin(a - 0.1) * len);
                p.setPen(QPen(QColor(200, 240, 255), 1.0));
                p.setBrush(Qt::NoBrush);
                p.drawPath(bolt);
            }
        },
        QColor(20, 50, 140), true);
}

QImage shield(int frame) {
    return sprite(
        [&](QPainter& p) {
            // a ring of glowing cells that turns one step per frame
            const int cells = 12;
            for (int i = 0; i < cells; ++i) {
                // Each frame turns the ring by a third of the 30-degree cell spacing, and the
                // bright cells, every third one, shift on by one. Frame 3 would match frame 0
                // exactly, so frames 0..2 loop without a jump.
                const double a = (i + frame / 3.0) * 2 * M_PI / cells;
                const double x = 16 + std::cos(a) * 12, y = 16 + std::sin(a) * 12;
                const bool bright = (i + frame) % 3 == 0;
                ball(p, QRectF(x - 2.4, y - 2.4, 4.8, 4.8),
                     bright ? QColor(170, 240, 255) : QColor(60, 150, 240));
            }
        },
        QColor(20, 50, 120), true);
}

// Yellow streaks on both sides at heights 11, 16 and 21, and two boot flames at x 12 and 19. Like
// the flames, it is not outlined.
QImage speedOverlay() {
    return sprite(
        [&](QPainter& p) {
            // streaks behind the feet and small flames under the boots
            for (int i = 0; i < 3; ++i) {
                limb(p, {2.0 + i, 11.0 + i * 5}, {7, 11.0 + i * 5}, 2.0, QColor(250, 210, 80));
                limb(p, {25, 11.0 + i * 5}, {30.0 - i, 11.0 + i * 5}, 2.0, QColor(250, 210, 80));
            }
            for (double x : {12.0, 19.0}) {
                QPainterPath f;
                f.moveTo(x - 3, 26);
                f.quadTo(x, 33, x + 3, 26);
                f.quadTo(x, 28, x - 3, 26);
                flat(p, f, QColor(255, 140, 30));
                dot(p, x - 0.8, 27, QColor(255, 240, 140), 1.6);
            }
        },
        QColor(140, 60, 10), false);
}

// The plate every bonus lies on, in its own colour, and the icon painters.
void plate(QPainter& p, const QColor& c) {
    // A 26 px rim darkened from the plate colour, under a 23 px face, leaves a 1.5 px border on
    // each side.
    box(p, QRectF(3, 3, 26, 26), 5, shade(c, -0.35));
    box(p, QRectF(4.5, 4.5, 23, 23), 4, c);
}

// Scales the whole icon by r, so the same bomb fits the extra-bomb tile at 7 and the bomb-walking
// tile at 5.5.
void iconBomb(QPainter& p, double x, double y, double r) {
    ball(p, QRectF(x - r, y - r, 2 * r, 2 * r), QColor(44, 48, 64));
    ball(p, QRectF(x - r * 0.6, y - r * 0.65, r * 0.6, r * 0.5), QColor(150, 160, 190));
    limb(p, {x + r * 0.6, y - r * 0.6}, {x + r, y - r * 1.1}, 1.3, QColor(200, 170, 110));
    dot(p, x + r - 0.6, y - r * 1.1 - 1.4, QColor(255, 220, 80), 2);
}

void plus(QPainter& p, double x, double y) {
    box(p, QRectF(x - 1.2, y - 4, 2.4, 8), 0.6, QColor(240, 240, 200));
    box(p, QRectF(x - 4, y - 1.2, 8, 2.4), 0.6, QColor(240, 240, 200));
}

// Tiles 0..9 have drawn icons, and every other n falls to the question mark. Because bonusSheet
// asks for n = 0..10, tile 10 is the question mark.
QImage bonus(int n) {
    return sprite([&](QPainter& p) {
        switch (n) {
        case 0: // extra bomb
            plate(p, QColor(70, 110, 200));
            iconBomb(p, 14, 18, 7);
            plus(p, 23, 9);
            break;
        case 1: { // longer blast
            plate(p, QColor(200, 70, 40));
            std::vector<QPointF> pts;
            std::vector<double> radii;
            // Two rows of 21 circles of radius 3.6 from 7 to 25 make a cross of flame, through the
            // same layers as a real blast.
            for (int i = 0; i <= 20; ++i) {
                const double t = i / 20.0;
                pts.push_back({7 + 18 * t, 16});
                radii.push_back(3.6);
                pts.push_back({16, 7 + 18 * t});
                radii.push_back(3.6);
            }
            flameLayers(p, pts, radii);
            break;
        }
        case 2: { // speed: a lightning bolt
            plate(p, QColor(60, 160, 80));
            QPainterPath bolt;
            bolt.moveTo(18, 5);
            bolt.lineTo(9, 18);
            bolt.lineTo(15, 18);
            bolt.lineTo(12, 27);
            bolt.lineTo(23, 13);
            bolt.lineTo(17, 13);
            bolt.closeSubpath();
            flat(p, bolt, QColor(255, 226, 60));
            limb(p, {18, 6.5}, {11, 17}, 0.8, QColor(255, 250, 190));
            break;
        }
        case 3: // bomb walking: a foot stepping over a bomb
            plate(p, QColor(150, 100, 190));
            iconBomb(p, 14, 20, 5.5);
            box(p, QRectF(13, 6, 11, 5), 2.2, QColor(120, 70, 40));
            box(p, QRectF(18, 3.5, 5, 5), 1.5, QColor(120, 70, 40));
            break;
        case 4: // wall walking: a figure half through a brick wall
            plate(p, QColor(120, 120, 130));
            // Odd rows of bricks are shifted by 2.5 px, so the joints are staggered like a brick
            // wall.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 2; ++c)
                    box(p, QRectF(7 + c * 5.5 + (r % 2) * 2.5, 7 + r * 4.5, 5, 4), 0.5,
                        QColor(180, 80, 50));
            ball(p, QRectF(16, 9, 8, 8), QColor(190, 170, 240));
            box(p, QRectF(15, 16, 10, 9), 3, QColor(170, 150, 230));
            break;
        case 5: // remote detonation: a transmitter with its aerial
            plate(p, QColor(200, 150, 40));
            box(p, QRectF(10, 13, 12, 13), 2, QColor(60, 64, 76));
            dot(p, 13, 16, QColor(255, 60, 50), 3);
            box(p, QRectF(12.5, 21, 7, 2.4), 0.8, QColor(150, 160, 180));
            limb(p, {19, 13}, {22, 5}, 1.3, QColor(180, 186, 200));
            ball(p, QRectF(20.5, 3.5, 3, 3), QColor(255, 80, 60));
            break;
        case 6: { // health: a heart
            plate(p, QColor(232, 200, 210));
            QPainterPath heart;
            heart.moveTo(16, 26);
            heart.cubicTo(4, 17, 6, 6, 16, 11);
            heart.cubicTo(26, 6, 28, 17, 16, 26);
            QRadialGradient g(12, 11, 16);
            g.setColorAt(0, QColor(255, 130, 140));
            g.setColorAt(0.5, QColor(210, 30, 50));
            g.setColorAt(1, QColor(110, 10, 24));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(heart);
            break;
        }
        case 7: // time: a clock
            plate(p, QColor(60, 140, 170));
            ball(p, QRectF(6, 6, 20, 20), QColor(226, 214, 170));
            ball(p, QRectF(8.5, 8.5, 15, 15), QColor(244, 240, 226));
            // i takes 0, 3, 6 and 9, so only four hour marks are drawn, at 90-degree steps.
            for (int i = 0; i < 12; i += 3) {
                const double a = i * M_PI / 6;
                dot(p, 15.5 + std::cos(a) * 6, 15.5 + std::sin(a) * 6, QColor(60, 50, 40), 1.2);
            }
            limb(p, {16, 16}, {16, 10}, 1.4, QColor(40, 30, 30));
            limb(p, {16, 16}, {20, 18}, 1.4, QColor(40, 30, 30));
            break;
        case 8: // freeze: a snowflake
            plate(p, QColor(150, 200, 240));
            for (int i = 0; i < 3; ++i) {
                const double a = i * M_PI / 3;
                const QPointF d(std::cos(a) * 10, std::sin(a) * 10);
                limb(p, QPointF(16, 16) - d, QPointF(16, 16) + d, 1.8, QColor(40, 90, 170));
                for (double s : {-1.0, 1.0}) {
                    const QPointF tip = QPointF(16, 16) + d * (0.6 * s);
                    const QPointF side(std::cos(a + 0.8) * 3.5 * s, std::sin(a + 0.8) * 3.5 * s);
                    const QPointF side2(std::cos(a - 0.8) * 3.5 * s, std::sin(a - 0.8) * 3.5 * s);
                    limb(p, tip, tip + side, 1.2, QColor(40, 90, 170));
                    limb(p, tip, tip + side2, 1.2, QColor(40, 90, 170));
                }
            }
            ball(p, QRectF(14, 14, 4, 4), QColor(230, 244, 255));
            break;
        case 9: { // a plain star
            plate(p, QColor(110, 90, 160));
            QPainterPath star;
            // Ten points alternate between outer radius 10.5 and inner 4.5, starting straight up,
            // which gives a five-pointed star.
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double r = i % 2 ? 4.5 : 10.5;
                const QPointF pt(16 + std::cos(a) * r, 16.5 + std::sin(a) * r);
                if (i == 0)
                    star.moveTo(pt);
                else
                    star.lineTo(pt);
            }
            star.closeSubpath();
            flat(p, star, QColor(255, 220, 90));
            break;
        }
        default: { // question mark
            plate(p, QColor(100, 100, 110));
            // The point size given here is replaced by the 20 px pixel size set on the next line.
            QFont f("DejaVu Sans", 1, QFont::Bold);
            f.setPixelSize(20);
            p.setFont(f);
            p.setPen(QColor(240, 230, 160));
            p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
            break;
        }
        }
    });
}

} // namespace

// Frames 0..3 hold bomb frames 0..3 in order.
QImage bombSheet() {
    Sheet s(4);
    for (int f = 0; f < 4; ++f) s.put(f, bomb(f));
    return s.image();
}

// Frame index = phase + shape * 4 for 7 shapes and 4 phases, 28 frames in all. For example, the up
// end at full phase is 3 + 5 * 4 = 23.
QImage flameSheet() {
    Sheet s(28);
    for (int shape = 0; shape < 7; ++shape)
        for (int phase = 0; phase < 4; ++phase) s.put(phase + shape * 4, flame(shape, phase));
    return s.image();
}

// Frame index = size * 2 + flicker for sizes 0..4, 10 frames in all.
QImage shotSheet() {
    Sheet s(10);
    for (int size = 0; size < 5; ++size)
        for (int f = 0; f < 2; ++f) s.put(size * 2 + f, shot(size, f));
    return s.image();
}

// Frames 0..2 are the shield's turn steps, and frame 3 is the speed overlay.
QImage overlaySheet() {
    Sheet s(4);
    for (int f = 0; f < 3; ++f) s.put(f, shield(f));
    s.put(3, speedOverlay());
    return s.image();
}

// Tile n is bonus(n) for n = 0..10.
QImage bonusSheet() {
    Sheet s(11);
    for (int n = 0; n < 11; ++n) s.put(n, bonus(n));
    return s.image();
}

} // namespace pdata

/*
 * Paints the 32x32 tiles of one tile set and packs them into a sheet indexed by tile code. moodOf
 * gives the palette: set 0 stone, set 1 brick, and any other number metal. Each painter starts
 * from a transparent canvas or the floor, draws with helpers from shapes and spritekit, and
 * usually adds grain. tileSheet fills codes 0 to 17 and 40, the same codes tileUsed accepts, and
 * runs every tile except the exit frames through finishOpaque.
 */
#include "tiles.h"

#include "shapes.h"
#include "spritekit.h"

#include <QPainterPath>
#include <cmath>

namespace pdata {
namespace {

const QColor kOutline(20, 16, 16);

// Palette of one set: floor and floorLine for ground, wall and wallDark for the tile that burns,
// hard and solid for the two other blocks, hazard and hazardHot for the hazard's base and
// highlight.
struct Mood {
    QColor floor, floorLine, wall, wallDark, hard, solid, hazard, hazardHot;
};

// Any set other than 0 or 1 gets the metal palette, so an out-of-range set still paints.
Mood moodOf(int set) {
    switch (set) {
    case 0: // stone: grey flags, rubble walls, granite pillars, lava cracks
        return {QColor(112, 110, 104), QColor(78, 76, 72),   QColor(150, 140, 120),
                QColor(92, 86, 74),    QColor(96, 100, 112), QColor(70, 72, 80),
                QColor(200, 60, 20),   QColor(255, 200, 60)};
    case 1: // brick: sandy tiles, red brick, dark clinker, spikes
        return {QColor(176, 150, 110), QColor(138, 112, 80), QColor(178, 76, 48),
                QColor(120, 44, 30),   QColor(110, 70, 60),  QColor(84, 52, 46),
                QColor(150, 150, 160), QColor(230, 230, 236)};
    default: // metal: dark deck plates, crates, steel blocks, live grid
        return {QColor(70, 82, 96),   QColor(46, 54, 64),    QColor(150, 110, 60),
                QColor(96, 66, 34),   QColor(120, 130, 140), QColor(80, 88, 100),
                QColor(40, 120, 220), QColor(190, 240, 255)};
    }
}

// Returns a fully transparent 32x32 canvas; opacity comes only from what the painters draw and
// from finishOpaque later.
QImage opaque() {
    QImage t(32, 32, QImage::Format_ARGB32_Premultiplied);
    t.fill(Qt::transparent);
    return t;
}

// Pixel grain over an opaque picture.
void grain(QImage& t, double amount, uint32_t seed) {
    // Each pixel is shaded by the sum of two noise terms, each shifted down by 0.5 and scaled by
    // amount: noise2 per pixel and smoothNoise sampled at a fifth of the pixel scale, which gives
    // blotches about five pixels wide. Transparent pixels are skipped and alpha is kept, so empty
    // parts stay empty.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = t.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            const double n = (noise2(x, y, seed) - 0.5) * amount +
                             (smoothNoise(x / 5.0, y / 5.0, seed + 3) - 0.5) * amount;
            const QColor q = shade(QColor(c), n);
            t.setPixel(x, y, qRgba(q.red(), q.green(), q.blue(), qAlpha(c)));
        }
}

QImage floorTile(int set) {
    const Mood m = moodOf(set);
    QImage t = opaque();
    t.fill(m.floor);
    QPainter p;
    beginPaint(p, t);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (set == 0) {
        // four flags a tile, offset so the pattern runs on
        p.setPen(m.floorLine);
        // Seams are drawn only on the top and left edges and on the inner lines, so the
        // neighbouring tile supplies the other edge. The upper row splits at x 16 and the lower
        // row at x 8 and 24.
        p.drawLine(0, 0, 31, 0);
        p.drawLine(0, 0, 0, 31);
        p.drawLine(0, 16, 31, 16);
        p.drawLine(16, 0, 16, 15);
        p.drawLine(8, 16, 8, 31);
        p.drawLine(24, 16, 24, 31);
        // A lighter line one pixel below each top seam catches the light.
        p.setPen(shade(m.floor, 0.15));
        p.drawLine(1, 1, 15, 1);
        p.drawLine(17, 1, 31, 1);
        p.drawLine(1, 17, 7, 17);
        p.drawLine(9, 17, 23, 17);
    } else if (set == 1) {
        p.setPen(m.floorLine);
        // Mortar lines run every 8 rows. Vertical joints fall at x 0 and 16 on even courses and at
        // x 8 and 24 on odd ones, giving a running bond of 16x8 bricks.
        for (int k = 0; k < 32; k += 8) p.drawLine(0, k, 31, k);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawLine(c * 16 + (r % 2) * 8, r * 8, c * 16 + (r % 2) * 8, r * 8 + 7);
    } else {
        p.setPen(m.floorLine);
        // With a one-pixel pen, drawRect(0,0,31,31) outlines the plate's edge pixels. Four rivets
        // at (5,5), (5,26), (26,5) and (26,26) each get a light pixel with a dark one below right.
        p.drawRect(0, 0, 31, 31);
        p.setPen(shade(m.floor, 0.18));
        p.drawLine(1, 1, 30, 1);
        p.drawLine(1, 1, 1, 30);
        for (int k : {5, 26})
            for (int j : {5, 26}) {
                p.setPen(shade(m.floor, 0.3));
                p.drawPoint(k, j);
                p.setPen(shade(m.floor, -0.4));
                p.drawPoint(k + 1, j + 1);
            }
        // tread pattern
        p.setPen(shade(m.floor, 0.08));
        for (int k = 9; k < 24; k += 4)
            p.drawLine(k, 10 + (k % 8 ? 0 : 4), k + 2, 12 + (k % 8 ? 0 : 4));
    }
    p.end();
    // Metal gets half the grain of the other sets, and each set gets its own seed.
    grain(t, set == 2 ? 0.08 : 0.16, 11u + unsigned(set));
    return t;
}

QImage scorched(const QImage& floor, double strength, uint32_t seed) {
    QImage t = floor;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // d is the distance from (15.5,16.5) in units of 15 pixels, so 1 - d*d falls to zero
            // about 15 pixels out. For pixel (15,16), d is about 0.047, so the factor is about
            // 0.998 and s is close to strength times the noise factor. The darkening is capped at
            // 0.8.
            const double d = std::hypot(x - 15.5, y - 16.5) / 15.0;
            const double s = strength * std::max(0.0, 1.0 - d * d) *
                             (0.75 + 0.5 * smoothNoise(x / 3.0, y / 3.0, seed));
            // rgb() yields an opaque colour, which matches the opaque floor passed in.
            t.setPixel(x, y, shade(QColor(t.pixel(x, y)), -std::min(0.8, s)).rgb());
        }
    return t;
}

// A raised block filling the tile: light top-left bevel, dark bottom-right.
void bevelBlock(QPainter& p, const QRectF& r, const QColor& c, double bevel) {
    // The whole rect is first filled with the dark shade. The light polygon then covers the
    // top-left half, down to the diagonal between the inner corners. The face inset by bevel
    // covers the middle, so dark shows only along the bottom and right. With 32 pixels and bevel
    // 4, the face is 24x24 at (4,4).
    p.setPen(Qt::NoPen);
    p.setBrush(shade(c, -0.5));
    p.drawRect(r);
    QPainterPath light;
    light.moveTo(r.topLeft());
    light.lineTo(r.topRight());
    light.lineTo(r.right() - bevel, r.top() + bevel);
    light.lineTo(r.left() + bevel, r.bottom() - bevel);
    light.lineTo(r.bottomLeft());
    light.closeSubpath();
    flat(p, light, shade(c, 0.35));
    box(p, r.adjusted(bevel, bevel, -bevel, -bevel), 0, c);
}

QImage solidWall(int set) {
    const Mood m = moodOf(set);
    QImage t = opaque();
    QPainter p;
    beginPaint(p, t);
    p.setRenderHint(QPainter::Antialiasing, false);
    bevelBlock(p, QRectF(0, 0, 32, 32), m.solid, 4);
    if (set == 0) {
        p.setPen(shade(m.solid, -0.35));
        p.drawLine(9, 6, 13, 13);
        p.drawLine(13, 13, 11, 20);
        p.drawLine(20, 18, 25, 24);
    } else if (set == 1) {
        p.setPen(shade(m.solid, -0.45));
        // Courses every 6 rows from y 4 to 22, with vertical joints staggered by 5 pixels on odd
        // courses.
        for (int k = 4; k < 28; k += 6) p.drawLine(4, k, 27, k);
        for (int r = 0; r < 4; ++r)
            for (int x = 4 + (r % 2) * 5; x < 28; x += 10) p.drawLine(x, 4 + r * 6, x, 9 + r * 6);
    } else {
        for (int k : {7, 24})
            for (int j : {7, 24}) ball(p, QRectF(k - 2, j - 2, 4, 4), shade(m.solid, 0.2));
        p.setPen(shade(m.solid, -0.4));
        p.drawLine(10, 16, 22, 16);
    }
    p.end();
    grain(t, 0.12, 21u + unsigned(set));
    return t;
}

QImage hardWall(int set) {
    const Mood m = moodOf(set);
    QImage t = opaque();
    QPainter p;
    beginPaint(p, t);
    bevelBlock(p, QRectF(0, 0, 32, 32), m.hard, 3);
    // iron bands with rivets hold the block together
    const QColor iron(58, 62, 72);
    box(p, QRectF(3, 7, 26, 5), 1, iron);
    box(p, QRectF(3, 20, 26, 5), 1, iron);
    // Rivets at x 6, 13, 20 and 27 sit inside each iron band.
    for (int k = 6; k < 28; k += 7) {
        ball(p, QRectF(k - 1.5, 8, 3, 3), QColor(170, 176, 190));
        ball(p, QRectF(k - 1.5, 21, 3, 3), QColor(170, 176, 190));
    }
    if (set == 2) {
        limb(p, {4, 4}, {28, 28}, 2, shade(m.hard, -0.3));
        limb(p, {28, 4}, {4, 28}, 2, shade(m.hard, -0.3));
    }
    p.end();
    grain(t, 0.1, 31u + unsigned(set));
    return t;
}

QImage wall(int set) {
    const Mood m = moodOf(set);
    QImage t = opaque();
    QPainter p;
    beginPaint(p, t);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The dark fill shows through the gaps between stones or bricks as mortar.
    p.fillRect(0, 0, 32, 32, m.wallDark);
    if (set == 0) {
        // rubble: rounded stones heaped together
        const double stones[][4] = {{1, 1, 12, 9},   {13, 0, 10, 10}, {23, 1, 9, 9},
                                    {0, 10, 9, 11},  {9, 11, 13, 10}, {22, 10, 10, 11},
                                    {1, 21, 11, 10}, {12, 21, 9, 10}, {21, 21, 11, 10}};
        p.setRenderHint(QPainter::Antialiasing, true);
        for (auto& s : stones) ball(p, QRectF(s[0], s[1], s[2], s[3]), m.wall);
    } else if (set == 1) {
        for (int r = 0; r < 4; ++r)
            for (int c = -1; c < 3; ++c) {
                const int x = c * 16 + (r % 2) * 8;
                bevelBlock(p, QRectF(x + 1, r * 8 + 1, 15, 7), m.wall, 1);
            }
    } else {
        // a wooden crate with steel corners
        bevelBlock(p, QRectF(1, 1, 30, 30), m.wall, 2);
        p.setPen(shade(m.wall, -0.4));
        for (int k = 8; k < 28; k += 6) p.drawLine(3, k, 28, k);
        p.setRenderHint(QPainter::Antialiasing, true);
        limb(p, {4, 4}, {27, 27}, 3, shade(m.wall, 0.15));
        for (int k : {1, 25})
            for (int j : {1, 25}) box(p, QRectF(k, j, 6, 6), 1, QColor(130, 140, 150));
    }
    p.end();
    grain(t, 0.14, 41u + unsigned(set));
    return t;
}

void flames(QPainter& p, double strength, uint32_t seed) {
    // The flame count grows with strength. At 0.35 it is int(5.1) = 5 flames, at 1.01 it is 9, and
    // at 0.15 it is 3. Positions come from noise2 with a fixed seed, so the same stage always
    // gives the same flames.
    const int n = int(3 + strength * 6);
    for (int i = 0; i < n; ++i) {
        const double x = 3 + noise2(i, 1, seed) * 26;
        const double base = 29 - noise2(i, 2, seed) * 6;
        const double h = 6 + strength * 16 * (0.5 + noise2(i, 3, seed));
        const double w = 3 + strength * 4;
        QPainterPath f;
        f.moveTo(x - w, base);
        // Each tongue rises from a base 2w wide to a tip at x+1. The gradient runs from pale
        // yellow at the base to deep red at the top.
        f.cubicTo(x - w, base - h * 0.5, x - 1, base - h * 0.7, x + 1, base - h);
        f.cubicTo(x + w * 0.4, base - h * 0.6, x + w, base - h * 0.4, x + w, base);
        f.closeSubpath();
        QLinearGradient g(x, base, x, base - h);
        g.setColorAt(0, QColor(255, 240, 170));
        g.setColorAt(0.35, QColor(255, 170, 40));
        g.setColorAt(1, QColor(200, 40, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(f);
    }
}

// Stage 0..4 of a wall burning down (codes 5..9).
QImage burning(int set, int stage) {
    const QImage base = wall(set);
    QImage t = opaque();
    QPainter p;
    beginPaint(p, t);
    if (stage < 4) {
        // the wall chars and sinks while flames climb over it
        const double sink = stage * 3.0;
        p.drawImage(QRectF(0, sink, 32, 32 - sink), base);
        // SourceAtop tints only pixels the wall already covers; alpha grows from 50 to 215 over
        // the stages. Switching back to SourceOver lets the flames draw outside the wall too.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(QRectF(0, 0, 32, 32), QColor(30, 10, 0, 50 + 55 * stage));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        flames(p, 0.35 + 0.22 * stage, 100u + unsigned(stage));
    } else {
        // embers and ash
        for (int i = 0; i < 9; ++i) {
            // Stage 4 draws no wall, only ash, embers and small flames on a transparent canvas.
            // tileSheet lays it over the floor.
            const double x = 3 + noise2(i, 7, 55) * 24, y = 16 + noise2(i, 8, 55) * 12;
            ball(p, QRectF(x, y, 5, 4), QColor(60, 50, 46));
        }
        for (int i = 0; i < 10; ++i)
            dot(p, 4 + noise2(i, 9, 56) * 24, 17 + noise2(i, 10, 56) * 12,
                QColor(255, 120 + (i % 3) * 50, 30), 1.5);
        flames(p, 0.15, 120);
    }
    p.end();
    return t;
}

// The exit: a round hatch, closed or turning open over a glowing shaft.
QImage exitDoor(int set, int step) {
    const Mood m = moodOf(set);
    QImage t = opaque();
    QPainter p;
    beginPaint(p, t);
    // The round rim leaves the corners transparent.
    ball(p, QRectF(1, 1, 30, 30), QColor(70, 70, 76));
    box(p, QRectF(3, 3, 26, 26), 13, shade(m.solid, -0.2));
    // Step 0 is the closed hatch with a cross of bars. Steps 1 to 3 show the open shaft.
    if (step == 0) {
        ball(p, QRectF(5, 5, 22, 22), QColor(150, 120, 50));
        limb(p, {9, 16}, {23, 16}, 2, QColor(90, 70, 30));
        limb(p, {16, 9}, {16, 23}, 2, QColor(90, 70, 30));
        ball(p, QRectF(13, 13, 6, 6), QColor(200, 170, 80));
    } else {
        QRadialGradient g(16, 16, 12);
        g.setColorAt(0, QColor(240, 255, 200));
        g.setColorAt(0.4, QColor(80, 230, 120));
        g.setColorAt(1, QColor(10, 80, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(5, 5, 22, 22));
        // a turning spiral of light
        for (int arm = 0; arm < 3; ++arm) {
            QPainterPath s;
            for (int i = 0; i <= 12; ++i) {
                // The three arms are 120 degrees apart and turn 0.7 rad per step. Along an arm,
                // each of the 13 points turns 0.28 rad further and steps 0.8 pixels out, from
                // radius 1 to 10.6.
                const double a = arm * 2 * M_PI / 3 + step * 0.7 + i * 0.28;
                const double r = 1 + i * 0.8;
                const QPointF pt(16 + std::cos(a) * r, 16 + std::sin(a) * r);
                if (i == 0)
                    s.moveTo(pt);
                else
                    s.lineTo(pt);
            }
            p.setPen(QPen(QColor(230, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
        }
    }
    p.end();
    // Exit frames keep their transparency and skip finishOpaque, getting finishSprite with
    // kOutline instead.
    return finishSprite(t, kOutline);
}

QImage hazard(int set, int step) {
    const Mood m = moodOf(set);
    QImage t = floorTile(set);
    QPainter p;
    beginPaint(p, t);
    if (set == 0) {
        // A square pit of lava sunk into the flagstones: a dark rim cut into the floor (shadow
        // inside the upper and left edges, as a hole lit from the upper left), molten rock
        // that pulses, and dark plates of cooling crust with glowing seams. Straight edges and
        // the floor round it keep it part of the ground, not a creature on it.
        const double glow = 0.5 + 0.5 * std::sin(step * M_PI / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 40, 36));
        p.drawRect(QRectF(3, 3, 26, 26));
        // Light strips on the bottom and right inner edges form the lit side of the rim.
        p.setBrush(QColor(150, 146, 138));
        p.drawRect(QRectF(4, 28, 25, 1));
        p.drawRect(QRectF(28, 4, 1, 25));
        QRadialGradient lava(16, 16, 15);
        lava.setColorAt(0, mix(m.hazardHot, QColor(255, 250, 210), glow * 0.5));
        lava.setColorAt(0.6, mix(m.hazard, m.hazardHot, 0.3 + 0.4 * glow));
        lava.setColorAt(1, shade(m.hazard, -0.35));
        p.setBrush(lava);
        p.drawRect(QRectF(5, 5, 23, 23));
        // crust plates drift a pixel with the steps
        const QPointF plates[4][4] = {{{6, 6}, {14, 6}, {13, 12}, {6, 13}},
                                      {{17, 6}, {27, 6}, {27, 11}, {18, 14}},
                                      {{6, 17}, {12, 16}, {14, 27}, {6, 27}},
                                      {{18, 19}, {27, 17}, {27, 27}, {17, 27}}};
        for (int k = 0; k < 4; ++k) {
            QPolygonF plate;
            for (const QPointF& c : plates[k])
                plate << c + QPointF(k % 2 == step % 2 ? 0.5 : -0.5, k < 2 ? 0.0 : -0.5);
            p.setBrush(QColor(70, 34, 24));
            p.setPen(QPen(QColor(40, 20, 14), 1));
            p.drawPolygon(plate);
        }
        // a bubble rising and bursting in the bright seam
        const double r = 1.0 + step % 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 170));
        p.drawEllipse(QPointF(15.5, 15.5), r, r);
        // the rim's inner shadow on top
        p.setBrush(QColor(24, 20, 18, 170));
        p.drawRect(QRectF(5, 5, 23, 2));
        p.drawRect(QRectF(5, 7, 2, 21));
    } else if (set == 1) {
        // spikes rising from holes and sinking back
        const double rise[4] = {1, 4, 7, 4};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // A 3x3 grid of holes at x 6, 16 and 26 and y 9, 18 and 27.
                const double x = 6 + c * 10, y = 9 + r * 9;
                ball(p, QRectF(x - 3.5, y - 1, 7, 4), QColor(40, 30, 24));
                QPainterPath spike;
                spike.moveTo(x - 2.2, y + 1);
                spike.lineTo(x, y + 1 - rise[step]);
                spike.lineTo(x + 2.2, y + 1);
                spike.closeSubpath();
                QLinearGradient g(x - 2, y, x + 2, y);
                g.setColorAt(0, m.hazardHot);
                g.setColorAt(1, shade(m.hazard, -0.4));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawPath(spike);
            }
    } else {
        // a live grid with a spark running round it
        box(p, QRectF(4, 4, 24, 24), 2, QColor(30, 34, 44));
        p.setPen(QPen(QColor(60, 90, 140), 1));
        for (int k = 8; k < 28; k += 5) {
            p.drawLine(QPointF(k, 5), QPointF(k, 27));
            p.drawLine(QPointF(5, k), QPointF(27, k));
        }
        for (int i = 0; i < 3; ++i) {
            // Three bolts, 2.1 rad apart, turn a quarter turn per step. Each zigzags from the
            // centre out to radius 11.
            const double a = step * M_PI / 2 + i * 2.1;
            QPainterPath bolt;
            bolt.moveTo(16, 16);
            bolt.lineTo(16 + std::cos(a) * 6 + 2, 16 + std::sin(a) * 6 - 2);
            bolt.lineTo(16 + std::cos(a) * 11, 16 + std::sin(a) * 11);
            p.setPen(QPen(m.hazardHot, 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawPath(bolt);
        }
        ball(p, QRectF(13, 13, 6, 6), m.hazard);
        dot(p, 15, 15, m.hazardHot, 2);
    }
    p.end();
    return t;
}

QImage finishOpaque(const QImage& t) {
    // Converting to RGB32 drops alpha before avoidKey runs on the opaque result.
    QImage out = t.convertToFormat(QImage::Format_RGB32);
    avoidKey(out);
    return out;
}

} // namespace

bool tileUsed(int code) {
    // Exactly the codes tileSheet fills.
    return (code >= 0 && code <= 17) || code == 40;
}

QImage tileSheet(int set) {
    // Codes 18 to 39 and any code above 40 are left unfilled here.
    Sheet sheet(50);
    const QImage floor = floorTile(set);
    sheet.put(0, finishOpaque(floor));
    // Codes 1 and 40 are the same floor scorched at different strengths (0.7 and 0.45) with
    // different noise seeds.
    sheet.put(1, finishOpaque(scorched(floor, 0.7, 5)));
    sheet.put(2, finishOpaque(solidWall(set)));
    sheet.put(3, finishOpaque(hardWall(set)));
    sheet.put(4, finishOpaque(wall(set)));
    for (int stage = 0; stage < 5; ++stage) {
        // burning pictures lie over the floor so that the ash stage shows the ground below
        QImage t = floor;
        QPainter p(&t);
        p.drawImage(0, 0, burning(set, stage));
        // The painter is ended before t is handed to finishOpaque, so the drawing is complete.
        p.end();
        sheet.put(5 + stage, finishOpaque(t));
    }
    for (int step = 0; step < 4; ++step) sheet.put(10 + step, exitDoor(set, step));
    for (int step = 0; step < 4; ++step) sheet.put(14 + step, finishOpaque(hazard(set, step)));
    sheet.put(40, finishOpaque(scorched(floor, 0.45, 9)));
    return sheet.image();
}

} // namespace pdata

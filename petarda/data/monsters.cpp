/*
 * Paints eight monster kinds as 32 x 32 sprites facing right, one painter per kind with three
 * animation steps. paintRaw picks the painter from kPainters and can mirror it for the left-facing
 * frames. It returns the picture without an outline, so stunned and dying can change it before
 * finishSprite adds one. monsterSheet packs ten frames: steps 0..2 facing right, the same steps
 * mirrored, the stunned frame, then dying stages 1..3.
 */
#include "monsters.h"

#include "shapes.h"
#include "spritekit.h"

#include <QPainterPath>
#include <cmath>

namespace pdata {
namespace {

const QColor kOutline(24, 16, 20);
const QColor kEyeDark(20, 14, 16);

// The iris sits off-centre toward +x, from x - 0.2 r to x + 0.9 r, so the eyes look the way the
// monster faces and turn with it when mirrored.
void eye(QPainter& p, double x, double y, double r, const QColor& iris = QColor(20, 14, 16)) {
    ball(p, QRectF(x - r, y - r, 2 * r, 2 * r), QColor(236, 232, 220));
    ball(p, QRectF(x - r * 0.2, y - r * 0.55, r * 1.1, r * 1.1), iris);
    dot(p, x + r * 0.05, y - r * 0.45, QColor(kHighlight), 0.7);
}

// A dark mouth 3 px tall, with tooth dots along its top edge every 2.2 px, stopping a pixel short
// of x1.
void teeth(QPainter& p, double x0, double x1, double y) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 10, 16));
    p.drawRoundedRect(QRectF(x0, y, x1 - x0, 3), 1, 1);
    for (double x = x0 + 0.5; x < x1 - 1; x += 2.2) dot(p, x, y, QColor(236, 230, 210), 1.2);
}

// Every painter draws the monster facing right at animation step s (0..2).
void slime(QPainter& p, int s) {
    // q moves the top of the body down (2) or up (-1.5) and pushes the sides out by q / 2, while
    // the base stays on y 29. The eyes, mouth and shine follow the top.
    const double squash[3] = {0, 2, -1.5};
    const double q = squash[s];
    QPainterPath body;
    body.moveTo(4 - q * 0.5, 29);
    body.cubicTo(3, 14 + q, 9, 7 + q, 17, 7 + q);
    body.cubicTo(25, 7 + q, 30 + q * 0.5, 17 + q, 29 + q * 0.5, 29);
    body.closeSubpath();
    QRadialGradient g(12, 12 + q, 22);
    g.setColorAt(0, QColor(170, 240, 120));
    g.setColorAt(0.45, QColor(72, 180, 60));
    g.setColorAt(1, QColor(20, 80, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    ball(p, QRectF(9, 11 + q, 5, 3), QColor(220, 255, 200));
    eye(p, 18, 15 + q, 3);
    eye(p, 24, 15.5 + q, 2.6);
    teeth(p, 17, 26, 21 + q * 0.5);
    dot(p, 8, 22, QColor(40, 120, 40), 2);
    dot(p, 12, 25, QColor(40, 120, 40), 1.5);
}

void batEye(QPainter& p, int s) {
    // Both wings share one flap offset, mirrored by dir, so they beat together. The wings are
    // drawn before the body, which covers their roots.
    const double flap[3] = {-7, 0, 6};
    const double f = flap[s];
    for (int side = 0; side < 2; ++side) {
        const double dir = side ? 1 : -1;
        QPainterPath wing;
        wing.moveTo(16, 15);
        wing.lineTo(16 + dir * 14, 15 + f - 5);
        wing.lineTo(16 + dir * 12, 15 + f + 1);
        wing.lineTo(16 + dir * 9, 15 + f / 2 + 2);
        wing.lineTo(16 + dir * 6, 15 + f / 2 + 4);
        wing.closeSubpath();
        QLinearGradient g(16, 10, 16 + dir * 14, 20);
        g.setColorAt(0, QColor(150, 40, 60));
        g.setColorAt(1, QColor(70, 16, 36));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(wing);
    }
    ball(p, QRectF(7, 7, 18, 18), QColor(226, 120, 70));
    ball(p, QRectF(13, 10, 11, 11), QColor(240, 236, 220));
    ball(p, QRectF(17, 12, 6, 7), QColor(200, 30, 40));
    dot(p, 19.5, 14, kEyeDark, 2);
    dot(p, 18.5, 12.5, QColor(kHighlight), 1);
    limb(p, {13, 25}, {12, 29}, 1.5, QColor(100, 40, 30));
    limb(p, {19, 25}, {20, 29}, 1.5, QColor(100, 40, 30));
}

// The legs come in two passes: the far legs are darker and drawn under the body, the near legs are
// brighter and drawn over it. sw cycles through -2, 0 and 2 with (i + s) % 3. The near legs run
// one step ahead and swing the other way, which gives an alternating walk.
void spider(QPainter& p, int s) {
    const QColor leg(60, 30, 80);
    for (int i = 0; i < 4; ++i) {
        const double sw = ((i + s) % 3 - 1) * 2.0;
        const double bx = 9 + i * 4;
        const double spread = (i - 1.5) * 2.5;
        limb(p, {bx, 19}, {bx - 3 + spread + sw, 8}, 1.4, shade(leg, -0.1));
        limb(p, {bx - 3 + spread + sw, 8}, {bx - 4 + 2.2 * spread + sw, 29}, 1.3, shade(leg, -0.1));
    }
    ball(p, QRectF(2, 12, 16, 13), QColor(120, 60, 150));
    ball(p, QRectF(6, 14, 6, 5), QColor(200, 140, 60));
    ball(p, QRectF(15, 15, 11, 9), QColor(100, 50, 130));
    for (int i = 0; i < 4; ++i) {
        const double sw = ((i + s + 1) % 3 - 1) * 2.0;
        const double bx = 10 + i * 4;
        const double spread = (i - 1.5) * 2.5;
        limb(p, {bx, 21}, {bx + 2 + spread - sw, 11}, 1.5, shade(leg, 0.25));
        limb(p, {bx + 2 + spread - sw, 11}, {bx + 3 + 2.2 * spread - sw, 29}, 1.4,
             shade(leg, 0.25));
    }
    for (double ex : {19.5, 23.0}) dot(p, ex, 17, QColor(255, 60, 40), 2);
    dot(p, 21.3, 20, QColor(255, 60, 40), 1.4);
    limb(p, {25, 22}, {27, 25}, 1.4, QColor(230, 220, 200));
}

void snake(QPainter& p, int s) {
    // Each step shifts the body's sine wave by 2.1 rad. Segments are drawn from i = 6 down to 0,
    // so the ones further left overlap those to their right; then the head is drawn over all of
    // them. The radii grow from 3.2 at the tail to 4.7 next to the head, and the last segment is
    // lifted 4 px to meet it.
    const double ph = s * 2.1;
    for (int i = 6; i >= 0; --i) {
        const double x = 4 + i * 3.2;
        const double y = 24 - std::sin(ph + i * 0.9) * 2.5 - (i == 6 ? 4 : 0);
        const double r = 3.2 + i * 0.25;
        const QColor c = i % 2 ? QColor(232, 170, 40) : QColor(210, 100, 30);
        ball(p, QRectF(x - r, y - r, 2 * r, 2 * r), c);
    }
    const double hy = 16 - std::sin(ph + 5.4) * 1.5;
    ball(p, QRectF(17, hy - 6, 13, 11), QColor(236, 160, 40));
    eye(p, 25, hy - 2, 2.2, QColor(40, 120, 20));
    limb(p, {29, hy + 2}, {31, hy + 3.5}, 0.9, QColor(200, 30, 40));
    ball(p, QRectF(19, hy - 5, 4, 2), QColor(255, 220, 120));
}

void golem(QPainter& p, int s) {
    // t moves the legs in opposite directions and the arms up and down against each other. Step 0
    // is the standing pose.
    const double step[3] = {0, 1.5, -1.5};
    const double t = step[s];
    const QColor rock(130, 116, 100);
    box(p, QRectF(7 + t, 22, 7, 8), 2, shade(rock, -0.2));
    box(p, QRectF(18 - t, 22, 7, 8), 2, shade(rock, -0.2));
    box(p, QRectF(4, 8, 24, 17), 5, rock);
    ball(p, QRectF(0.5, 11 - t, 8, 12), shade(rock, -0.1));
    ball(p, QRectF(23.5, 11 + t, 8, 12), shade(rock, 0.05));
    ball(p, QRectF(10, 2, 14, 11), shade(rock, 0.1));
    dot(p, 18, 6, QColor(255, 180, 40), 2);
    dot(p, 21.5, 6, QColor(255, 180, 40), 2);
    limb(p, {9, 13}, {13, 19}, 0.9, QColor(70, 60, 52));
    limb(p, {20, 15}, {24, 20}, 0.9, QColor(70, 60, 52));
    dot(p, 14, 16, QColor(90, 160, 90), 2);
    dot(p, 7, 21, QColor(90, 160, 90), 1.5);
}

void ghost(QPainter& p, int s) {
    // The bob is 0, -1.5 and 1 for steps 0, 1 and 2 and moves the whole ghost.
    const double bob = s == 1 ? -1.5 : (s == 2 ? 1 : 0);
    QPainterPath body;
    body.moveTo(5, 28 + bob);
    body.lineTo(5, 15 + bob);
    body.cubicTo(5, 3 + bob, 27, 3 + bob, 27, 15 + bob);
    body.lineTo(27, 28 + bob);
    // Four scallops, each 5.5 wide, run right to left along the hem from x 27 to 27 - 4 * 5.5 = 5,
    // where the path closes. Every other scallop dips 3 px, alternating with the step.
    for (int i = 0; i < 4; ++i) {
        const double x = 27 - i * 5.5;
        const double wave = ((i + s) % 2) ? 3 : 0;
        body.quadTo(x - 2.7, 23 + bob + wave, x - 5.5, 28 + bob);
    }
    body.closeSubpath();
    QRadialGradient g(11, 9 + bob, 24);
    g.setColorAt(0, QColor(240, 232, 252));
    g.setColorAt(0.5, QColor(176, 156, 224));
    g.setColorAt(1, QColor(90, 70, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    ball(p, QRectF(15, 10 + bob, 5, 6), QColor(40, 20, 70));
    ball(p, QRectF(21, 10 + bob, 5, 6), QColor(40, 20, 70));
    dot(p, 16.5, 11.5 + bob, QColor(120, 255, 220), 1.5);
    dot(p, 22.5, 11.5 + bob, QColor(120, 255, 220), 1.5);
    ball(p, QRectF(18, 18 + bob, 5, 4), QColor(40, 20, 70));
}

void robot(QPainter& p, int s) {
    const QColor steel(96, 120, 150);
    box(p, QRectF(3, 23, 26, 7), 3, QColor(50, 54, 60));
    for (int i = 0; i < 5; ++i)
        ball(p, QRectF(4 + i * 5 + (s % 3) * 1.6 - 1.6, 24.5, 4, 4), QColor(120, 124, 130));
    box(p, QRectF(6, 9, 20, 15), 3, steel);
    box(p, QRectF(9, 12, 14, 6), 2, QColor(30, 36, 48));
    const double scan = 10 + s * 4;
    box(p, QRectF(scan, 13.5, 5, 3), 1.2, QColor(255, 60, 50));
    dot(p, scan + 1, 14, QColor(255, 200, 180), 1.2);
    box(p, QRectF(13, 3, 6, 6), 1.5, shade(steel, -0.2));
    limb(p, {16, 3}, {16, 0.8}, 1, QColor(80, 80, 90));
    ball(p, QRectF(14.5, -0.5, 3, 3), s == 1 ? QColor(255, 230, 80) : QColor(160, 60, 40));
    box(p, QRectF(26, 13, 4, 4), 1, shade(steel, -0.3));
    box(p, QRectF(2, 13, 4, 4), 1, shade(steel, -0.3));
    for (double rx : {8.0, 23.0}) dot(p, rx, 20.5, QColor(40, 44, 54), 1.2);
}

void imp(QPainter& p, int s) {
    // flickering flame tail
    const double fl[3] = {0, 2, -1.5};
    QPainterPath tail;
    tail.moveTo(8, 22);
    tail.cubicTo(2, 20 + fl[s], 1, 12, 4 + fl[s], 8);
    tail.cubicTo(6, 14, 8, 15, 11, 16);
    tail.closeSubpath();
    flat(p, tail, QColor(255, 150, 40));
    const double step[3] = {0, 2, -2};
    limb(p, {13, 22}, {12 - step[s], 29}, 3, QColor(120, 20, 20));
    limb(p, {20, 22}, {21 + step[s], 29}, 3, QColor(150, 30, 24));
    ball(p, QRectF(8, 9, 18, 16), QColor(200, 40, 30));
    // horns
    QPainterPath horn;
    horn.moveTo(11, 11);
    horn.quadTo(7, 5, 9, 1);
    horn.quadTo(12, 6, 15, 9);
    horn.closeSubpath();
    horn.moveTo(21, 9);
    horn.quadTo(24, 4, 28, 3);
    horn.quadTo(26, 8, 25, 12);
    horn.closeSubpath();
    flat(p, horn, QColor(240, 220, 170));
    eye(p, 18, 15, 2.3, QColor(250, 210, 40));
    eye(p, 23, 15, 2.1, QColor(250, 210, 40));
    teeth(p, 15, 25, 19);
    limb(p, {24, 17}, {29, 14 - fl[s]}, 2.4, QColor(170, 30, 24));
}

using Painter = void (*)(QPainter&, int);
// The order of this table fixes the kind number, and so the MONSTERn.BMP file each painter goes
// to. kind must be below kMonsterKinds, and step must be 0..2 because the painters index
// three-entry tables with it.
constexpr Painter kPainters[kMonsterKinds] = {slime, batEye, spider, snake,
                                              golem, ghost,  robot,  imp};

QImage paintRaw(int kind, int step, bool mirror) {
    QImage c = canvas(32, 32);
    QPainter p;
    beginPaint(p, c);
    // Translating by 32 and scaling x by -1 maps each x to 32 - x, which turns the right-facing
    // painting to face left within the same cell.
    if (mirror) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    kPainters[kind](p, step);
    p.end();
    return c;
}

// Stunned: the colours go icy and a ring of sparks circles the head.
QImage stunned(int kind) {
    QImage c = paintRaw(kind, 0, false);
    QPainter p;
    beginPaint(p, c);
    // SourceAtop tints only pixels that are already painted, so the transparent background stays
    // clear. The mode is switched back before the stars so they draw normally.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(0, 0, 32, 32), QColor(110, 190, 255, 120));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + 0.4;
        // Four stars on a flattened ring, 11 px wide and 3.5 px high, centred at y 6 above the
        // head.
        const double x = 16 + std::cos(a) * 11, y = 6 + std::sin(a) * 3.5;
        QPainterPath star;
        star.moveTo(x, y - 2.5);
        star.lineTo(x + 0.8, y - 0.8);
        star.lineTo(x + 2.5, y);
        star.lineTo(x + 0.8, y + 0.8);
        star.lineTo(x, y + 2.5);
        star.lineTo(x - 0.8, y + 0.8);
        star.lineTo(x - 2.5, y);
        star.lineTo(x - 0.8, y - 0.8);
        star.closeSubpath();
        flat(p, star, QColor(255, 236, 120));
    }
    p.end();
    return finishSprite(c, kOutline);
}

// Falling apart: darker, sinking and crumbling into sparks.
QImage dying(int kind, int stage) {
    const QImage raw = paintRaw(kind, 0, false);
    QImage c = canvas(32, 32);
    QPainter p;
    beginPaint(p, c);
    // The scale is about the bottom centre (16, 30), so the body sinks onto its base and spreads
    // out. At stage 3 it keeps 34 percent of its height at 1.24 times its width, and the dark
    // tint's alpha is 60 + 50 * 3 = 210.
    const double sq = 1.0 - 0.22 * stage;
    p.translate(16, 30);
    p.scale(1.0 + 0.08 * stage, sq);
    p.translate(-16, -30);
    p.drawImage(0, 0, raw);
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(0, 0, 32, 32), QColor(60, 20, 20, 60 + 50 * stage));
    p.end();
    // crumble: knock out pixels by a fixed hash, more with each stage
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (noise2(x / 2, y / 2, 77u + unsigned(kind)) < 0.2 * stage) c.setPixel(x, y, 0);
    QPainter q;
    beginPaint(q, c);
    // Stages 1, 2 and 3 get 6, 9 and 12 sparks. Their positions come from noise2, so they are the
    // same on every run, and they rise higher as the stage grows.
    for (int i = 0; i < 3 + 3 * stage; ++i) {
        const double x = 4 + noise2(i, stage + 7 * kind, 5) * 24,
                     y = 30 - noise2(stage + 7 * kind, i, 9) * (8 + 6 * stage);
        dot(q, x, y, i % 2 ? QColor(255, 200, 60) : QColor(255, 110, 40), 1.5);
    }
    q.end();
    return finishSprite(c, kOutline);
}

} // namespace

QImage monsterSheet(int kind) {
    // Frames 0..2 face right and 3..5 show the same steps mirrored. Frame 6 is stunned, and frames
    // 7..9 are dying stages 1..3, each built from step 0.
    Sheet sheet(kMonsterFrames);
    for (int step = 0; step < 3; ++step) {
        sheet.put(step, finishSprite(paintRaw(kind, step, false), kOutline));
        sheet.put(3 + step, finishSprite(paintRaw(kind, step, true), kOutline));
    }
    sheet.put(6, stunned(kind));
    for (int stage = 1; stage <= 3; ++stage) sheet.put(6 + stage, dying(kind, stage));
    return sheet.image();
}

} // namespace pdata

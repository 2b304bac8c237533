/*
 * Builds each player class's sprite sheet by painting vector shapes with QPainter onto 32 x 32
 * canvases. playerSheet walks four steps by four directions: the front view, the back view, the
 * right side view, and a mirrored side view for the remaining direction. Each cell goes through
 * sprite, which paints it, can tint it and then outlines it. lookOf supplies the class colours,
 * and kLegPhase turns a step number into leg and arm offsets. The helmet helpers draw last on each
 * head, and dyingFrame reuses the hurt front view, squashed and then laid down, before ending on a
 * heap.
 */
#include "players.h"

#include "shapes.h"
#include "spritekit.h"

#include <QPainterPath>
#include <cmath>

namespace pdata {
namespace {

// Per-class palette. In the front view, width widens the torso on both sides and pushes shoulders
// and hands outward. In the side view it only extends the torso to the right.
struct Look {
    QColor jacket, trousers, boots, helmet, accent;
    double width; // extra body width in pixels
};

const QColor kSkin(232, 184, 144);
const QColor kOutline(26, 20, 18);
const QColor kDark(30, 24, 22);

// Any class other than 0 or 1 falls to the default case and gets the shooter colours.
Look lookOf(int cls) {
    switch (cls) {
    case 0: // miner: hard hat with a lamp, orange jacket, blue trousers
        return {QColor(222, 112, 32), QColor(47, 79, 160),   QColor(92, 58, 30),
                QColor(232, 184, 28), QColor(255, 240, 150), 0};
    case 1: // armoured: steel plates and a closed helmet with a green visor
        return {QColor(140, 152, 168), QColor(74, 90, 48),   QColor(50, 50, 56),
                QColor(120, 132, 150), QColor(96, 230, 112), 1.5};
    default: // shooter: red cap, green jacket, khaki trousers and a blaster
        return {QColor(60, 138, 60), QColor(138, 116, 72), QColor(70, 46, 26),
                QColor(192, 40, 48), QColor(90, 200, 255), 0};
    }
}

// Indexed by step, so step must be 0..3. A phase of +1 lifts the left foot 2 px in the front view
// (footL 26 instead of 28), and -1 lifts the right foot. In the side view, reach is 4 * phase, so
// the legs spread ±4 px.
constexpr int kLegPhase[4] = {0, 1, 0, -1};

// top is the head's top edge on the 32 grid. With back set, the lamp, the visor and the shooter's
// brim are left off, and the armoured helmet gets a dark rim lower down instead.
void helmetFront(QPainter& p, int cls, const Look& lk, double top, bool back) {
    QPainterPath dome;
    switch (cls) {
    case 0:
        dome.moveTo(9.5, top + 6);
        dome.cubicTo(9.5, top - 1.5, 22.5, top - 1.5, 22.5, top + 6);
        dome.closeSubpath();
        p.setPen(Qt::NoPen);
        {
            QLinearGradient g(10, top, 22, top + 6);
            g.setColorAt(0, shade(lk.helmet, 0.45));
            g.setColorAt(1, shade(lk.helmet, -0.35));
            p.setBrush(g);
        }
        p.drawPath(dome);
        box(p, QRectF(8.5, top + 5, 15, 2), 1, shade(lk.helmet, -0.15));
        if (!back) {
            ball(p, QRectF(14, top + 0.5, 4, 4), lk.accent);
            dot(p, 14.8, top + 1.2, QColor(kHighlight));
        }
        break;
    case 1:
        ball(p, QRectF(9, top - 0.5, 14, 13), lk.helmet);
        if (!back) {
            box(p, QRectF(11, top + 5, 10, 3), 1.2, QColor(24, 40, 28));
            box(p, QRectF(12, top + 5.6, 8, 1.6), 0.8, lk.accent);
        } else {
            box(p, QRectF(11, top + 8, 10, 1.5), 0.5, shade(lk.helmet, -0.4));
        }
        box(p, QRectF(15.2, top - 1.5, 1.6, 4), 0.5, shade(lk.helmet, -0.2));
        break;
    default:
        dome.moveTo(10, top + 5);
        dome.cubicTo(10, top - 0.5, 22, top - 0.5, 22, top + 5);
        dome.closeSubpath();
        flat(p, dome, lk.helmet);
        ball(p, QRectF(12, top + 0.3, 6, 3), shade(lk.helmet, 0.25));
        if (!back) box(p, QRectF(10, top + 4, 12, 2.2), 1, shade(lk.helmet, -0.4));
        break;
    }
}

// Side counterparts of the front helmets, with the lamp, visor and brim pushed toward the
// right-hand face.
void helmetSide(QPainter& p, int cls, const Look& lk, double top) {
    QPainterPath dome;
    switch (cls) {
    case 0:
        dome.moveTo(10, top + 6);
        dome.cubicTo(10, top - 1.5, 22.5, top - 1.5, 22.5, top + 6);
        dome.closeSubpath();
        flat(p, dome, lk.helmet);
        ball(p, QRectF(12, top + 0.5, 6, 3), shade(lk.helmet, 0.4));
        box(p, QRectF(10, top + 5, 15, 2), 1, shade(lk.helmet, -0.2));
        ball(p, QRectF(20.5, top + 1.5, 3.5, 3.5), lk.accent);
        break;
    case 1:
        ball(p, QRectF(9.5, top - 0.5, 14, 13), lk.helmet);
        box(p, QRectF(18, top + 5, 5.5, 3), 1, QColor(24, 40, 28));
        box(p, QRectF(19, top + 5.6, 4.2, 1.6), 0.8, lk.accent);
        box(p, QRectF(14.2, top - 1.5, 1.6, 4), 0.5, shade(lk.helmet, -0.2));
        break;
    default:
        dome.moveTo(10.5, top + 5);
        dome.cubicTo(10.5, top - 0.5, 22, top - 0.5, 22, top + 5);
        dome.closeSubpath();
        flat(p, dome, lk.helmet);
        box(p, QRectF(18, top + 4, 7, 2.2), 1, shade(lk.helmet, -0.35));
        break;
    }
}

// Sideways, the 7 px body runs from the hand toward the chosen side. For a hand at x 23, pointing
// right gives a body from 23 to 30 with the muzzle dot at 29, and pointing left gives a body from
// 16 to 23 with the dot at 16.
void blaster(QPainter& p, QPointF hand, bool sideways, bool pointLeft) {
    if (sideways) {
        const double dir = pointLeft ? -1 : 1;
        const QRectF body(hand.x() - (pointLeft ? 7 : 0), hand.y() - 1.5, 7, 3);
        box(p, body, 1, QColor(70, 76, 88));
        dot(p, hand.x() + dir * 7 - (pointLeft ? 0 : 1), hand.y() - 0.8, QColor(90, 200, 255), 1.5);
    } else {
        box(p, QRectF(hand.x() - 1.5, hand.y() - 1, 3, 6), 1, QColor(70, 76, 88));
        dot(p, hand.x() - 0.6, hand.y() + 4, QColor(90, 200, 255), 1.3);
    }
}

// Front (dir 0) or back (dir 2) view.
void paintFrontBack(QPainter& p, int cls, int step, bool back, bool hurt) {
    const Look lk = lookOf(cls);
    const int phase = kLegPhase[step];
    // Vertical body offset: 0 on step 0, 1 px down on steps 1 and 3, and 0.5 px up on step 2.
    const double bob = (step % 2) ? 1.0 : (step == 2 ? -0.5 : 0.0);
    const double w = lk.width;
    // legs and boots
    const double footL = 28 - (phase > 0 ? 2 : 0), footR = 28 - (phase < 0 ? 2 : 0);
    // Legs come first so the jacket drawn later covers their tops.
    limb(p, {13, 21 + bob}, {13, footL - 1}, 4, lk.trousers);
    limb(p, {19, 21 + bob}, {19, footR - 1}, 4, lk.trousers);
    box(p, QRectF(10.5, footL - 2, 5, 3), 1.2, lk.boots);
    box(p, QRectF(16.5, footR - 2, 5, 3), 1.2, lk.boots);
    // arms swing against the legs
    const QPointF handL(8.5 - w, 21 + bob - phase * 1.5), handR(23.5 + w, 21 + bob + phase * 1.5);
    const QPointF shoulderL(11 - w, 15 + bob), shoulderR(21 + w, 15 + bob);
    // When hurt, both arms go up to y 9 with bare hands beside the head, and the swinging hands
    // below are skipped.
    if (hurt) {
        limb(p, shoulderL, {7 - w, 9}, 3.2, shade(lk.jacket, -0.2));
        limb(p, shoulderR, {25 + w, 9}, 3.2, shade(lk.jacket, -0.2));
        ball(p, QRectF(5 - w, 7, 4, 4), kSkin);
        ball(p, QRectF(23 + w, 7, 4, 4), kSkin);
    } else {
        limb(p, shoulderL, handL, 3.2, shade(lk.jacket, -0.2));
        limb(p, shoulderR, handR, 3.2, shade(lk.jacket, -0.2));
    }
    // body
    box(p, QRectF(9.5 - w, 13 + bob, 13 + 2 * w, 10), 3, lk.jacket);
    box(p, QRectF(9.5 - w, 20.5 + bob, 13 + 2 * w, 2), 0.5, shade(lk.boots, -0.1));
    // Shoulder pads and chest rivets, only for the armoured class.
    if (cls == 1) {
        ball(p, QRectF(7 - w, 12.5 + bob, 6, 5), shade(lk.jacket, 0.1));
        ball(p, QRectF(19 + w, 12.5 + bob, 6, 5), shade(lk.jacket, 0.1));
        if (!back) {
            dot(p, 12.5, 16 + bob, shade(lk.jacket, -0.6));
            dot(p, 18.5, 16 + bob, shade(lk.jacket, -0.6));
        }
    }
    // The back view gets a pack, brown for the shooter. From the front, the miner shows a yellow
    // stripe and the shooter a diagonal strap.
    if (back)
        box(p, QRectF(11, 14 + bob, 10, 7), 2,
            cls == 2 ? QColor(96, 80, 50) : shade(lk.jacket, -0.3));
    else if (cls == 0)
        box(p, QRectF(15, 14 + bob, 2, 6), 0.5, QColor(240, 220, 90));
    else if (cls == 2)
        limb(p, {11, 14 + bob}, {20, 20 + bob}, 1.6, QColor(96, 70, 40));
    // Hands are drawn after the body so they sit over the jacket; the armoured class gets
    // gauntlets in its helmet colour.
    if (!hurt) {
        ball(p, QRectF(handL.x() - 2, handL.y() - 1.5, 4, 4), cls == 1 ? lk.helmet : kSkin);
        ball(p, QRectF(handR.x() - 2, handR.y() - 1.5, 4, 4), cls == 1 ? lk.helmet : kSkin);
        if (cls == 2 && !back) blaster(p, handR, false, false);
    }
    // head
    const double top = 3 + bob;
    ball(p, QRectF(10, top + 0.5, 12, 11), kSkin);
    // The armoured face is never drawn because the closed helmet covers it. When hurt, the eyes
    // become crosses and the mouth a dark oval.
    if (!back && cls != 1) {
        if (hurt) {
            for (double ex : {12.5, 17.5}) {
                limb(p, {ex, top + 6}, {ex + 2, top + 8}, 0.9, kDark);
                limb(p, {ex + 2, top + 6}, {ex, top + 8}, 0.9, kDark);
            }
            ball(p, QRectF(14.5, top + 9, 3, 2), QColor(120, 30, 30));
        } else {
            dot(p, 13, top + 6.5, kDark, 1.6);
            dot(p, 17.5, top + 6.5, kDark, 1.6);
            dot(p, 13.3, top + 6.6, QColor(kHighlight), 0.6);
            dot(p, 17.8, top + 6.6, QColor(kHighlight), 0.6);
            limb(p, {14.5, top + 9.5}, {17.5, top + 9.5}, 0.9, QColor(150, 80, 60));
        }
    } else if (back && cls != 1) {
        QPainterPath hair;
        hair.addEllipse(QRectF(10.5, top + 3, 11, 8));
        flat(p, hair, QColor(92, 60, 36));
    }
    // The helmet is painted last so it covers the top of the head and hair.
    helmetFront(p, cls, lk, top, back);
}

// Side view facing right (dir 3); the left view is its mirror.
void paintSide(QPainter& p, int cls, int step, bool mirrored) {
    const Look lk = lookOf(cls);
    const int phase = kLegPhase[step];
    const double bob = (step % 2) ? 1.0 : (step == 2 ? -0.5 : 0.0);
    // The front leg steps forward by reach, and the back leg steps back by the same amount.
    const double reach = 4.0 * phase;
    // back leg darker, front leg lighter
    limb(p, {16, 21 + bob}, {16 - reach, 27}, 4, shade(lk.trousers, -0.3));
    box(p, QRectF(14 - reach, 25.5, 6, 3), 1.2, shade(lk.boots, -0.2));
    box(p, QRectF(11.5, 13 + bob, 10 + lk.width, 10), 3, lk.jacket);
    box(p, QRectF(11.5, 20.5 + bob, 10 + lk.width, 2), 0.5, shade(lk.boots, -0.1));
    if (cls != 2) {
        // backpack or back plate
        box(p, QRectF(8.5, 14 + bob, 4, 7), 1.5,
            cls == 0 ? QColor(120, 84, 44) : shade(lk.jacket, -0.25));
    }
    limb(p, {16, 21 + bob}, {16 + reach, 27}, 4, lk.trousers);
    box(p, QRectF(14 + reach, 25.5, 6, 3), 1.2, lk.boots);
    // arm
    const QPointF hand = cls == 2 ? QPointF(22, 18 + bob) : QPointF(16 - reach * 0.8, 21 + bob);
    limb(p, {16, 15 + bob}, hand, 3.2, shade(lk.jacket, -0.15));
    ball(p, QRectF(hand.x() - 2, hand.y() - 1.5, 4, 4), cls == 1 ? lk.helmet : kSkin);
    // The mirrored flag is passed on as the blaster's direction.
    if (cls == 2) blaster(p, {hand.x() + 1, hand.y()}, true, mirrored);
    if (cls == 1) ball(p, QRectF(12.5, 12.5 + bob, 7, 5), shade(lk.jacket, 0.1));
    // head
    const double top = 3 + bob;
    ball(p, QRectF(10.5, top + 0.5, 12, 11), kSkin);
    if (cls != 1) {
        dot(p, 19, top + 6.5, kDark, 1.6);
        dot(p, 19.3, top + 6.6, QColor(kHighlight), 0.6);
        ball(p, QRectF(21, top + 7, 2.5, 2.5), shade(kSkin, -0.1));
        QPainterPath hair;
        hair.addEllipse(QRectF(10.5, top + 3, 5, 7));
        flat(p, hair, QColor(92, 60, 36));
    }
    helmetSide(p, cls, lk, top);
}

// Paints a picture on a fresh canvas with `paint` and returns the finished sprite.
template <class F> QImage sprite(F paint, const QColor& tint = QColor(), double tintAlpha = 0) {
    // Painting goes onto a fresh transparent canvas, and finishSprite then outlines the result in
    // kOutline.
    QImage c = canvas(32, 32);
    QPainter p;
    beginPaint(p, c);
    paint(p);
    if (tintAlpha > 0) {
        // SourceAtop colours only pixels already painted, so the tint never fills the transparent
        // background.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor t = tint;
        t.setAlphaF(float(tintAlpha));
        p.fillRect(QRectF(0, 0, 32, 32), t);
    }
    p.end();
    return finishSprite(c, kOutline);
}

// The tint deepens from 0.25 to 0.4 to 0.55 over stages 0 to 2; stage 3 and any higher stage give
// the heap.
QImage dyingFrame(int cls, int stage) {
    switch (stage) {
    case 0:
        return sprite([&](QPainter& p) { paintFrontBack(p, cls, 0, false, true); },
                      QColor(255, 60, 40), 0.25);
    case 1:
        return sprite(
            [&](QPainter& p) {
                // Squashes the figure to 72% height and 110% width about the point (16, 30), so
                // the feet stay put. The head top at y 3 lands at 30 + (3 − 30) × 0.72 = 10.56.
                p.translate(16, 30);
                p.scale(1.1, 0.72);
                p.translate(-16, -30);
                paintFrontBack(p, cls, 0, false, true);
            },
            QColor(200, 40, 30), 0.4);
    case 2:
        return sprite(
            [&](QPainter& p) {
                // Turns the figure a quarter turn about (16, 24) so it lies on its side near the
                // bottom of the cell.
                p.translate(16, 24);
                p.rotate(-90);
                p.scale(0.75, 0.9);
                p.translate(-16, -16);
                paintFrontBack(p, cls, 0, false, true);
            },
            QColor(90, 40, 30), 0.55);
    default:
        return sprite([&](QPainter& p) {
            // a smouldering heap with the helmet on top and a curl of smoke
            QPainterPath heap;
            heap.moveTo(5, 29);
            heap.cubicTo(7, 21, 25, 21, 27, 29);
            heap.closeSubpath();
            p.setPen(Qt::NoPen);
            QLinearGradient g(8, 21, 24, 29);
            g.setColorAt(0, QColor(110, 100, 96));
            g.setColorAt(1, QColor(46, 40, 38));
            p.setBrush(g);
            p.drawPath(heap);
            // Six embers at x 9, 11.7, up to 22.5, alternating between y 26 and y 27, with green
            // cycling through 120, 140 and 160.
            for (int i = 0; i < 6; ++i)
                dot(p, 9 + 2.7 * i, 26 + (i % 2), QColor(240, 120 + 20 * (i % 3), 40), 1.2);
            // save and restore keep the 14 px shift to the helmet only; the helmet dome then
            // starts near y 17, on the heap.
            p.save();
            p.translate(0, 14);
            helmetFront(p, cls, lookOf(cls), 3, false);
            p.restore();
            // Three smoke puffs rise up and to the side, each lighter and smaller than the one
            // below.
            ball(p, QRectF(14, 8, 5, 5), QColor(150, 150, 156));
            ball(p, QRectF(11, 3, 6, 6), QColor(170, 170, 176));
            ball(p, QRectF(16, 0.5, 4, 4), QColor(190, 190, 196));
        });
    }
}

} // namespace

void paintPlayerFront(QPainter& p, int playerClass, bool hurt) {
    // Always step 0, facing the front and not in the back view.
    paintFrontBack(p, playerClass, 0, false, hurt);
}

// Cell index is step * 4 + dir, so step 2 facing dir 3 goes to cell 11. The 16 walking cells come
// first.
QImage playerSheet(int playerClass) {
    Sheet sheet(kPlayerFrames);
    for (int step = 0; step < 4; ++step)
        for (int dir = 0; dir < 4; ++dir) {
            QImage cell;
            switch (dir) {
            case 0:
                cell = sprite(
                    [&](QPainter& p) { paintFrontBack(p, playerClass, step, false, false); });
                break;
            case 2:
                cell =
                    sprite([&](QPainter& p) { paintFrontBack(p, playerClass, step, true, false); });
                break;
            case 3:
                cell = sprite([&](QPainter& p) { paintSide(p, playerClass, step, false); });
                break;
            default:
                cell = sprite([&](QPainter& p) {
                    // Maps x to 32 − x, so the side view drawn facing right comes out facing left
                    // in the same cell.
                    p.translate(32, 0);
                    p.scale(-1, 1);
                    paintSide(p, playerClass, step, true);
                });
                break;
            }
            sheet.put(step * 4 + dir, cell);
        }
    // Dying stages fill cells 16 to 19, the last four of the kPlayerFrames slots.
    for (int stage = 0; stage < 4; ++stage) sheet.put(16 + stage, dyingFrame(playerClass, stage));
    return sheet.image();
}

} // namespace pdata

#include "screens.h"

#include "monsters.h"
#include "players.h"
#include "shapes.h"
#include "spritekit.h"

#include <QFont>
#include <QPainterPath>
#include <cmath>

namespace pdata {
namespace {

QImage finishOpaque(const QImage& t) {
    QImage out = t.convertToFormat(QImage::Format_RGB32);
    avoidKey(out);
    return out;
}

void addGrain(QImage& img, double amount, uint32_t seed) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double n = (noise2(x, y, seed) - 0.5) * amount;
            img.setPixel(x, y, shade(QColor(img.pixel(x, y)), n).rgb());
        }
}

// Big lettering with a dark outline, a drop shadow and a vertical gradient fill.
void bigText(QPainter& p, const QString& text, const QFont& font, QPointF at, const QColor& top,
             const QColor& bottom, double outline) {
    QPainterPath path;
    path.addText(at, font, text);
    const QRectF b = path.boundingRect();
    p.setBrush(QColor(0, 0, 0, 140));
    p.setPen(Qt::NoPen);
    p.drawPath(path.translated(4, 5));
    p.setPen(QPen(QColor(20, 10, 8), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(0.5, mix(top, bottom, 0.4));
    g.setColorAt(0.52, bottom);
    g.setColorAt(1, shade(bottom, -0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

void insetBox(QPainter& p, const QRectF& r, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 10, 14));
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(QColor(70, 78, 92));
    p.drawRoundedRect(r.adjusted(1, 1, 1, 1), 3, 3);
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(1, 1, 0, 0), 3, 3);
}

} // namespace

// Where the end screens write their lines over the title picture (the congratulations from
// y 146 to 340, the duel's two lines in the middle of it): kept calm and dark, with nothing
// drawn there but the smooth sky, so that those texts read without a plate behind them.
const QRect kTextPlaces(100, 138, 440, 210);

QImage titleScreen() {
    QImage img(640, 480, QImage::Format_RGB32);
    {
        QPainter p;
        beginPaint(p, img);
        QLinearGradient sky(0, 0, 0, 480);
        sky.setColorAt(0, QColor(10, 12, 34));
        sky.setColorAt(0.55, QColor(22, 12, 38));
        sky.setColorAt(1, QColor(8, 8, 16));
        p.fillRect(img.rect(), sky);
        // a glow behind the title where the blast comes from, fading out above the texts
        QRadialGradient glow(320, 70, 230);
        glow.setColorAt(0, QColor(255, 140, 40, 150));
        glow.setColorAt(0.35, QColor(200, 50, 30, 60));
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(img.rect(), glow);
        // the maze floor running away below the texts
        const int horizon = kTextPlaces.bottom() + 1;
        p.setPen(QPen(QColor(40, 70, 110, 150), 1));
        for (int i = -10; i <= 10; ++i)
            p.drawLine(QPointF(320 + i * 12, horizon), QPointF(320 + i * 90, 480));
        for (int k = 0; k < 7; ++k) {
            const double y = horizon + (480 - horizon) * std::pow(k / 6.0, 1.8);
            p.drawLine(QPointF(0, y), QPointF(640, y));
        }
        // stars and sparks, none over the texts' places
        for (int i = 0; i < 140; ++i) {
            const double x = noise2(i, 1, 3) * 640, y = noise2(i, 2, 3) * 340;
            if (kTextPlaces.adjusted(-3, -3, 3, 3).contains(QPoint(int(x), int(y)))) continue;
            const int v = 120 + int(noise2(i, 3, 3) * 120);
            dot(p, x, y, QColor(v, v, std::min(244, v + 20)), noise2(i, 4, 3) < 0.15 ? 2 : 1);
        }
        // flying debris from the blast, likewise
        for (int i = 0; i < 40; ++i) {
            const double a = noise2(i, 5, 4) * 2 * M_PI, r = 60 + noise2(i, 6, 4) * 240;
            const double x = 320 + std::cos(a) * r * 1.3, y = 80 + std::sin(a) * r * 0.6;
            if (kTextPlaces.adjusted(-3, -3, 3, 3).contains(QPoint(int(x), int(y)))) continue;
            dot(p, x, y, i % 3 ? QColor(255, 170, 50) : QColor(255, 230, 140), 2);
        }
        QFont big("DejaVu Sans", 1, QFont::Black);
        big.setPixelSize(88);
        big.setBold(true);
        QPainterPath probe;
        probe.addText(0, 0, big, QString::fromUtf8("МИНЁР"));
        const double tw = probe.boundingRect().width();
        bigText(p, QString::fromUtf8("МИНЁР"), big, QPointF(320 - tw / 2, 94),
                QColor(255, 236, 140), QColor(236, 96, 24), 6);
        QFont year("DejaVu Sans", 1, QFont::Bold);
        year.setPixelSize(30);
        year.setLetterSpacing(QFont::AbsoluteSpacing, 8);
        QPainterPath probe2;
        probe2.addText(0, 0, year, "2000");
        bigText(p, "2000", year, QPointF(320 - probe2.boundingRect().width() / 2, 128),
                QColor(226, 236, 244), QColor(96, 116, 150), 4);
        p.end();
    }
    // the heroes on the left, their enemies on the right, three times their size
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    auto paste = [&](const QImage& sheet, int frame, int x, int y) {
        QImage cell = sheet.copy(32 * (frame % 10), 32 * (frame / 10), 32, 32)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int yy = 0; yy < 32; ++yy)
            for (int xx = 0; xx < 32; ++xx)
                if ((cell.pixel(xx, yy) & 0xFFFFFF) == 0xFFFFFF) cell.setPixel(xx, yy, 0);
        p.drawImage(QRect(x, y, 96, 96), cell);
    };
    paste(playerSheet(0), 3, 14, 344);
    paste(playerSheet(1), 0, 88, 350);
    paste(playerSheet(2), 7, 162, 344);
    paste(monsterSheet(0), 3, 384, 352);
    paste(monsterSheet(5), 4, 454, 344);
    paste(monsterSheet(7), 3, 528, 348);
    // a dark strip for the title line
    p.fillRect(QRect(0, 444, 640, 36), QColor(6, 6, 12));
    p.fillRect(QRect(0, 444, 640, 1), QColor(120, 70, 30));
    QFont small("DejaVu Sans", 1);
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(190, 180, 150));
    // the key that opens the menu, said in both of the game's languages
    p.drawText(QRect(300, 446, 332, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8("ПРОБЕЛ — МЕНЮ"));
    p.drawText(QRect(300, 462, 332, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8("SPACE — MENU"));
    p.end();
    return finishOpaque(img);
}

QImage panelBackground() {
    QImage img(160, 480, QImage::Format_RGB32);
    img.fill(QColor(34, 38, 46));
    addGrain(img, 0.12, 91);
    QPainter p;
    beginPaint(p, img);
    // brushed streaks
    for (int y = 0; y < 480; y += 3)
        p.fillRect(QRectF(0, y, 160, 1), QColor(255, 255, 255, int(6 + 6 * noise2(y, 0, 92))));
    p.fillRect(QRectF(0, 0, 3, 480), QColor(12, 14, 18));
    p.fillRect(QRectF(3, 0, 1, 480), QColor(80, 88, 104));
    // the emblem at the top
    QFont f("DejaVu Sans", 1, QFont::Bold);
    f.setPixelSize(20);
    QPainterPath t;
    t.addText(0, 0, f, QString::fromUtf8("МИНЁР 2000"));
    const QRectF tb = t.boundingRect();
    bigText(p, QString::fromUtf8("МИНЁР 2000"), f, QPointF(82 - tb.width() / 2, 30),
            QColor(255, 226, 120), QColor(220, 100, 30), 2.5);
    // level and time, duel score
    insetBox(p, QRectF(1.5, 44, 157, 38), QColor(16, 20, 28));
    insetBox(p, QRectF(1.5, 124, 157, 38), QColor(16, 20, 28));
    // the two players' boxes with a portrait frame
    for (int k = 0; k < 2; ++k) {
        const double top = 160 * k;
        insetBox(p, QRectF(1.5, top + 164, 157, 154), QColor(18, 22, 30));
        p.fillRect(QRectF(6, top + 166, 52, 52), QColor(150, 120, 60));
        p.fillRect(QRectF(7, top + 167, 50, 50), QColor(10, 10, 14));
        // A dim head and shoulders in the frame: where no portrait is drawn (a seat left free
        // in a one-player game) the box reads as an empty place, not as a missing picture.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 34, 44));
        p.drawEllipse(QRectF(21, top + 177, 22, 24));
        p.drawRoundedRect(QRectF(11, top + 202, 42, 26), 12, 12);
        p.fillRect(QRectF(7, top + 217, 50, 12), QColor(18, 22, 30));
        for (double y : {223.0, 239.0, 255.0, 303.0})
            p.fillRect(QRectF(79, top + y - 1, 82, 12), QColor(8, 10, 14));
    }
    p.end();
    return finishOpaque(img);
}

QImage clearScreen() {
    QImage img(480, 480, QImage::Format_RGB32);
    QPainter p;
    beginPaint(p, img);
    QRadialGradient g(240, 240, 360);
    g.setColorAt(0, QColor(30, 26, 52));
    g.setColorAt(1, QColor(6, 6, 14));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(46, 40, 80), 1));
    for (int k = 0; k <= 480; k += 32) {
        p.drawLine(k, 0, k, 480);
        p.drawLine(0, k, 480, k);
    }
    // a large dim bomb in the middle
    ball(p, QRectF(170, 190, 140, 140), QColor(44, 40, 72));
    box(p, QRectF(262, 168, 36, 30), 6, QColor(60, 56, 80));
    p.setPen(QPen(QColor(120, 100, 70), 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath fuse;
    fuse.moveTo(282, 170);
    fuse.cubicTo(290, 140, 318, 140, 326, 152);
    p.drawPath(fuse);
    QRadialGradient s(328, 150, 18);
    s.setColorAt(0, QColor(255, 240, 170));
    s.setColorAt(0.4, QColor(255, 160, 40));
    s.setColorAt(1, QColor(255, 60, 10, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawEllipse(QPointF(328, 150), 18, 18);
    p.end();
    return finishOpaque(img);
}

QImage portraits() {
    QImage img(144, 48, QImage::Format_ARGB32_Premultiplied);
    const QColor backs[kPlayerClasses] = {QColor(60, 90, 150), QColor(70, 110, 70),
                                          QColor(140, 60, 60)};
    for (int c = 0; c < kPlayerClasses; ++c) {
        QPainter p;
        beginPaint(p, img);
        QLinearGradient g(48 * c, 0, 48 * c + 48, 48);
        g.setColorAt(0, shade(backs[c], 0.3));
        g.setColorAt(1, shade(backs[c], -0.5));
        p.fillRect(QRectF(48 * c, 0, 48, 48), g);
        p.setClipRect(QRectF(48 * c, 0, 48, 48));
        p.translate(48 * c + 24, 27);
        p.scale(3.0, 3.0);
        p.translate(-16, -12);
        paintPlayerFront(p, c, false);
        p.end();
    }
    QImage out = finishOpaque(img);
    // a thin dark frame round each portrait
    QPainter p(&out);
    p.setPen(QColor(12, 12, 16));
    for (int c = 0; c < kPlayerClasses; ++c) p.drawRect(48 * c, 0, 47, 47);
    p.end();
    return out;
}

QImage deadMark() {
    QImage c = canvas(48, 48);
    QPainter p;
    beginPaint(p, c);
    limb(p, {9, 9}, {39, 39}, 7, QColor(200, 24, 30));
    limb(p, {39, 9}, {9, 39}, 7, QColor(200, 24, 30));
    limb(p, {10, 10}, {38, 38}, 2, QColor(250, 110, 100));
    limb(p, {38, 10}, {10, 38}, 2, QColor(250, 110, 100));
    p.end();
    return finishSprite(c, QColor(30, 6, 8));
}

QImage barStrip(int height) {
    const QColor colours[10] = {QColor(150, 140, 120), QColor(26, 28, 34),   QColor(70, 200, 70),
                                QColor(170, 210, 60),  QColor(240, 190, 40), QColor(240, 130, 30),
                                QColor(230, 40, 40),   QColor(190, 90, 240), QColor(60, 150, 250),
                                QColor(240, 210, 80)};
    QImage img(10, height, QImage::Format_RGB32);
    for (int k = 0; k < 10; ++k)
        for (int y = 0; y < height; ++y) {
            const double t = double(y) / (height - 1);
            // a glossy tube: bright just below the top, darker toward the bottom
            double f = 0.35 - 0.9 * t;
            if (y == 0 || y == height - 1) f = -0.5;
            if (k == 1) f *= 0.3;
            img.setPixel(k, y, shade(colours[k], f).rgb());
        }
    avoidKey(img);
    return img;
}

QImage particleColours() {
    const QColor ramp[5] = {QColor(110, 20, 10), QColor(210, 50, 20), QColor(250, 130, 30),
                            QColor(255, 210, 70), QColor(255, 244, 190)};
    QImage img(16, 16, QImage::Format_RGB32);
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            const double t = a / 15.0 * 4;
            const int i = std::min(3, int(t));
            QColor c = mix(ramp[i], ramp[i + 1], t - i);
            if (b < 4) // some debris is rubble, not fire
                c = mix(c, QColor(120, 110, 100), 0.75 - b * 0.1);
            else
                c = shade(c, (b - 10) * 0.03);
            img.setPixel(a, b, c.rgb());
        }
    avoidKey(img);
    return img;
}

} // namespace pdata

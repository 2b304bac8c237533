#include "ownart.h"

#include "noise.h"
#include "suits.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace durak::art {

namespace {

int clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

} // namespace

QImage paintSuitTile(int suit, int scale) {
    const int w = kSuitTileW * scale, h = kSuitTileH * scale;
    QImage img(w, h, QImage::Format_RGB32);
    // Stone: a mid grey with soft clouds and a fine speckle (the same stone for all four).
    PeriodicNoise cloud(77, 3, 4);
    Rng speckle(78);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double c = cloud.fbm(3.0 * x / w, 4.0 * y / h, 4);
            const double s = speckle.uniform() - 0.5;
            const double k = 150 + 16 * c + 10 * s;
            line[x] = qRgb(clamp255(k), clamp255(k + 1), clamp255(k + 4));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Bevel: light from the upper left, four pixels wide (at the plain size), with a dark outer
    // line.
    const int bevel = 4 * scale;
    for (int i = 0; i < bevel; ++i) {
        const double t = 1.0 - static_cast<double>(i) / bevel;
        p.setPen(QPen(QColor(255, 255, 255, static_cast<int>(150 * t)), 1));
        p.drawLine(i, i, w - 1 - i, i);
        p.drawLine(i, i, i, h - 1 - i);
        p.setPen(QPen(QColor(0, 0, 0, static_cast<int>(130 * t)), 1));
        p.drawLine(i + 1, h - 1 - i, w - 1 - i, h - 1 - i);
        p.drawLine(w - 1 - i, i + 1, w - 1 - i, h - 1 - i);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 64));
    const QPainterPath frame = [&] {
        QPainterPath outer, inner;
        outer.addRect(0, 0, w, h);
        inner.addRect(scale, scale, w - 2 * scale, h - 2 * scale);
        return outer.subtracted(inner);
    }();
    p.drawPath(frame);
    p.scale(scale, scale);

    // The symbol, embossed: a highlight up-left, a shadow down-right, then the face with a
    // soft gradient and an inner line.
    const QRectF box = suitBox(suit, kSuitTileW / 2.0, kSuitTileH / 2.0, 44);
    const QPainterPath shape = suitPath(suit, box);
    p.fillPath(shape.translated(-1.2, -1.2), QColor(255, 255, 255, 170));
    p.fillPath(shape.translated(1.6, 1.6), QColor(20, 20, 24, 150));
    QLinearGradient g(box.topLeft(), box.bottomRight());
    if (isRed(suit)) {
        g.setColorAt(0, QColor(226, 64, 76));
        g.setColorAt(1, QColor(140, 10, 26));
    } else {
        g.setColorAt(0, QColor(78, 78, 86));
        g.setColorAt(1, QColor(14, 14, 16));
    }
    p.fillPath(shape, g);
    p.strokePath(suitPath(suit, suitBox(suit, kSuitTileW / 2.0, kSuitTileH / 2.0, 38)),
                 QPen(isRed(suit) ? QColor(255, 150, 150, 110) : QColor(160, 160, 170, 110), 0.9));
    return img;
}

QImage paintBar(int scale) {
    const int w = kBarW * scale, h = kBarH * scale;
    QImage img(w, h, QImage::Format_RGB32);
    // Grain runs along the strip; every layer is periodic in both directions so the bars can
    // repeat the strip sideways and, on taller bars, downwards.
    PeriodicNoise warp(311, 2, 1);
    PeriodicNoise fibres(312, 3, 16);
    PeriodicNoise knots(313, 4, 2);
    const double tau = 6.283185307179586;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
            // Growth rings: two bands across the strip, bent slowly along it.
            const double bend = warp.fbm(u * 2, v, 3) + 0.4 * knots.fbm(u * 4, v * 2, 2);
            const double ring = 0.5 + 0.5 * std::sin((v * 2 + 0.7 * bend) * tau);
            // Fibres: noise stretched far along the strip.
            const double fibre = fibres.fbm(u * 3, v * 16, 3);
            const double t = 0.5 * std::pow(ring, 2.5) + 0.38 * (0.5 + 0.5 * fibre);
            // Pale honey maple with a quiet grain: the bars' captions and buttons are written
            // in dark ink on it and must read at a glance.
            const double r = 230 - 40 * t, g = 196 - 42 * t, b = 142 - 38 * t;
            line[x] = qRgb(clamp255(r), clamp255(g), clamp255(b));
        }
    }
    return img;
}

} // namespace durak::art

#include "appicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace pdata {

QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit square; small sizes get a thicker outline and fuse to stay readable.
    p.scale(size / 64.0, size / 64.0);
    const bool small = size < 32;
    const QPointF centre(28, 38);
    const double r = 22;

    // Outline, then the body shaded from a light spot at the upper left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 14, 22));
    p.drawEllipse(centre, r + (small ? 2.5 : 1.5), r + (small ? 2.5 : 1.5));
    QRadialGradient body(centre + QPointF(-8, -9), r * 1.5);
    body.setColorAt(0, QColor(120, 130, 160));
    body.setColorAt(0.35, QColor(52, 58, 80));
    body.setColorAt(1, QColor(20, 22, 34));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);
    p.setBrush(QColor(230, 236, 250, 170));
    p.drawEllipse(QPointF(centre.x() - 9, centre.y() - 10), 5.5, 3.5);

    // The neck the fuse comes out of.
    p.save();
    p.translate(centre.x() + 14, centre.y() - 14);
    p.rotate(45);
    p.setBrush(QColor(12, 14, 22));
    p.drawRoundedRect(QRectF(-7.5, -6, 15, 10), 2, 2);
    p.setBrush(QColor(90, 96, 120));
    p.drawRoundedRect(QRectF(-6, -4.5, 12, 7), 1.5, 1.5);
    p.restore();

    // The fuse, a curl of cord.
    QPainterPath fuse;
    fuse.moveTo(centre.x() + 17, centre.y() - 17);
    fuse.cubicTo(48, 12, 54, 18, 53, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 40, 20), small ? 5 : 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    p.setPen(QPen(QColor(214, 178, 116), small ? 3 : 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);

    // The spark: an orange star with a yellow-white heart.
    const QPointF spark(53, 9);
    auto star = [&](double outer, double inner, int points, const QColor& c) {
        QPainterPath s;
        for (int i = 0; i < 2 * points; ++i) {
            const double a = M_PI * i / points - M_PI / 2;
            const double d = i % 2 == 0 ? outer : inner;
            const QPointF pt = spark + QPointF(std::cos(a) * d, std::sin(a) * d);
            if (i == 0)
                s.moveTo(pt);
            else
                s.lineTo(pt);
        }
        s.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(s, c);
    };
    star(10, 3.6, 8, QColor(235, 90, 20));
    star(7, 2.6, 8, QColor(255, 190, 40));
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(spark, 2.6, 2.6);
    return image;
}

} // namespace pdata

/*
 * Draws the basic shaded shapes that sprites are built from into a caller's QPainter. Each
 * primitive sets its own pen and brush before drawing and leaves the pen empty, so the primitives
 * can be called in any order. The gradients use shade to brighten toward the highlight colour or
 * darken toward black.
 */
#include "shapes.h"

#include "spritekit.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace pdata {

void ball(QPainter& p, const QRectF& r, const QColor& c) {
    // The gradient centre sits 35 % across and 30 % down. A radius of 0.75 of the larger side
    // reaches past the far edge, so the dark end lands near the lower-right rim.
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3,
                      std::max(r.width(), r.height()) * 0.75);
    g.setColorAt(0.0, shade(c, 0.45));
    g.setColorAt(0.35, c);
    g.setColorAt(1.0, shade(c, -0.55));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

void box(QPainter& p, const QRectF& r, double radius, const QColor& c) {
    // The gradient runs along the diagonal, with the base colour at 45 % rather than in the
    // middle.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, shade(c, 0.35));
    g.setColorAt(0.45, c);
    g.setColorAt(1.0, shade(c, -0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

void limb(QPainter& p, QPointF a, QPointF b, double width, const QColor& c) {
    QPen pen(c, width, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
}

void flat(QPainter& p, const QPainterPath& path, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void dot(QPainter& p, double x, double y, const QColor& c, double size) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x, y, size, size));
}

} // namespace pdata

// Shaded shape primitives for sprites, lit from the upper left.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace pdata {

// A sphere-like ellipse: light spot to the upper left, dark rim to the lower right.
void ball(QPainter& p, const QRectF& r, const QColor& c);
// A rounded box with a top-left to bottom-right gradient.
void box(QPainter& p, const QRectF& r, double radius, const QColor& c);
// A straight limb of the given width with round ends.
void limb(QPainter& p, QPointF a, QPointF b, double width, const QColor& c);
// A filled polygon or path with a flat fill.
void flat(QPainter& p, const QPainterPath& path, const QColor& c);
// A single dot of one pixel.
void dot(QPainter& p, double x, double y, const QColor& c, double size = 1.0);

} // namespace pdata

/*
 * Two small path builders: an ellipse given by centre and radii, and a closed polygon through a
 * list of points.
 */
#pragma once
// Small shape helpers shared by the court pictures.

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace durak::art {

inline QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath e;
    e.addEllipse(QPointF(cx, cy), rx, ry);
    return e;
}

inline QPainterPath poly(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    // Closing joins the last point back to the first, so callers list each corner only once.
    path.closeSubpath();
    return path;
}

} // namespace durak::art

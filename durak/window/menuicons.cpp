/*
 * Draws the icon of each main-menu item by hand onto a transparent 16-pixel pixmap with
 * antialiasing, picking the drawing by the item's name. Names it has no drawing for get an empty
 * icon. The card helper paints one small rounded card with a round pip, turned about its own
 * centre. It restores the painter afterwards, so two calls in a row each start from the unrotated
 * canvas.
 */
#include "menuicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace durak {
namespace {

// Side of the square icon in pixels; every coordinate below is laid out for a 16 by 16 canvas.
constexpr int Size = 16;

// The card is 8 by 12 pixels centred on (x, y) and rotated by angle degrees; save and restore keep
// the translate and rotate from reaching the next drawing.
void card(QPainter& p, qreal x, qreal y, qreal angle, const QColor& pip) {
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(QRectF(-4, -6, 8, 12), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
    p.restore();
}

} // namespace

QIcon MenuIcon(const QString& itemName) {
    QPixmap pm(Size, Size);
    // The transparent fill lets the menu's own background show around the drawing, since a new
    // pixmap's pixels are undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (itemName == "N8") {
        // Two cards tilted -15 and +15 degrees with a black and a red pip, fanned like a hand.
        card(p, 6, 8.5, -15, QColor(20, 20, 20));
        card(p, 10, 8, 15, QColor(200, 20, 30));
    } else if (itemName == "N7") {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(QColor(240, 190, 40));
        QPainterPath cup;
        cup.moveTo(3.5, 2.5);
        cup.lineTo(12.5, 2.5);
        cup.cubicTo(12.5, 8, 10, 10, 8, 10);
        // The last curve returns to the starting point, closing the cup's bowl above its stem and
        // foot.
        cup.cubicTo(6, 10, 3.5, 8, 3.5, 2.5);
        p.drawPath(cup);
        p.drawRect(QRectF(7, 10, 2, 2.5));
        p.drawRect(QRectF(4.5, 12.5, 7, 2));
    } else if (itemName == "N2") {
        p.setPen(QPen(QColor(60, 40, 20), 1));
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(2.5, 1.5, 8, 13));
        p.setBrush(QColor(90, 60, 30));
        // A darker leaf over the frame makes the door look open, with the green arrow pointing out
        // of it.
        p.drawPolygon(QPolygonF({{2.5, 1.5}, {7.5, 3.5}, {7.5, 15.5}, {2.5, 14.5}}));
        p.setPen(QPen(QColor(20, 130, 30), 2));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 5.5), QPointF(15, 8));
        p.drawLine(QPointF(12.5, 10.5), QPointF(15, 8));
    } else if (itemName == "N3") {
        p.setPen(QPen(QColor(70, 70, 80), 2.2));
        // Eight teeth at 45-degree steps, each a thick stroke from radius 4 to 7 around the centre
        // (8, 8).
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(i * 45.0);
            p.drawLine(QPointF(0, 4), QPointF(0, 7));
            p.restore();
        }
        p.setPen(QPen(QColor(70, 70, 80), 1));
        p.setBrush(QColor(160, 160, 175));
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
    } else if (itemName == "Inter") {
        p.setPen(QPen(QColor(110, 80, 40), 1));
        p.setBrush(QColor(230, 200, 150));
        p.drawEllipse(QRectF(1.5, 2.5, 13, 11));
        const QColor dabs[] = {QColor(220, 30, 30), QColor(30, 160, 40), QColor(30, 70, 220),
                               QColor(240, 200, 0)};
        const QPointF at[] = {{5, 6}, {8.5, 5}, {11.5, 7}, {10.5, 10.5}};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dabs[i]);
            p.drawEllipse(at[i], 1.6, 1.6);
        }
    } else if (itemName == "N4") {
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(140, 200, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 140, 50));
        p.drawPolygon(QPolygonF({{2, 13}, {6.5, 6.5}, {9.5, 10}, {11.5, 8}, {14, 13}}));
        p.setBrush(QColor(255, 220, 40));
        p.drawEllipse(QPointF(11.5, 5.5), 1.5, 1.5);
    } else if (itemName == "Language1") {
        QFont f("DejaVu Sans");
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(200, 30, 30));
        // Two letters in overlapping 10-pixel boxes: a red Cyrillic one at the top left and a blue
        // Latin one at the bottom right.
        p.drawText(QRectF(0, 0, 10, 10), Qt::AlignCenter, QString::fromUtf8("Я"));
        p.setPen(QColor(30, 60, 200));
        p.drawText(QRectF(6, 6, 10, 10), Qt::AlignCenter, "A");
    } else if (itemName == "N5") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f("DejaVu Sans");
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "?");
    } else {
        return {};
    }
    // Painting ends before the pixmap becomes an icon, so the icon gets the finished drawing.
    p.end();
    return QIcon(pm);
}

} // namespace durak

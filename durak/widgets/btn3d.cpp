/*
 * Paints a QPushButton entirely by hand: a hollow rounded frame in system button colours and a
 * caption drawn twice, first as a shadow and then as a face on top of it. The enabled state, the
 * pressed state and the hot flag pick which frames are drawn and how far each caption layer
 * shifts. The enter and leave handlers set the hot flag. Setters and state changes only schedule a
 * repaint, and paintEvent reads all state afresh.
 */
#include "btn3d.h"

#include "pixels.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPainter>

namespace durak {
namespace {

// A rounded frame through the rectangle (L, T)-(R, B), right and bottom edges excluded,
// with a corner ellipse of Rad by Rad pixels.
void roundFrame(QPainter& p, TColor pen, int L, int T, int R, int B, int rad) {
    // An empty or inverted rectangle draws nothing.
    if (R - L < 1 || B - T < 1) return;
    p.setPen(QPen(ToQColor(pen), 0));
    p.setBrush(Qt::NoBrush);
    // The width is one short because a cosmetic pen's outline covers width + 1 pixels, so the
    // frame spans columns L to R - 1.
    const QRect r(L, T, R - L - 1, B - T - 1);
    if (rad <= 1)
        p.drawRect(r);
    else
        p.drawRoundedRect(r, rad / 2.0, rad / 2.0);
}

} // namespace

TBtn3d::TBtn3d(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
}

TBtn3d::TBtn3d(const QString& caption, QWidget* parent) : TBtn3d(parent) {
    setText(caption);
}

void TBtn3d::SetFCol(TColor Value) {
    fCol_ = Value;
    update();
}

void TBtn3d::SetBCol(TColor Value) {
    bCol_ = Value;
    update();
}

void TBtn3d::SetRad(int Value) {
    if (Value == rad_) return;
    rad_ = Value;
    update();
}

QPoint TBtn3d::CaptionOrigin() const {
    const QFontMetrics fm(font());
    // Centred: a 100-pixel-wide button with a 37-pixel caption gives x = 31.
    const int cx = fm.horizontalAdvance(text());
    const int cy = fm.height();
    // Halves towards zero, as integer division does.
    return {(width() - cx) / 2, (height() - cy) / 2};
}

void TBtn3d::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const int L = 0, T = 0, R = width(), B = height();
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    // The background stays as the parent painted it: the brush is hollow.
    if (enabled && hot_) {
        // Raised: a light outer frame over a dark one offset down-right. Pressed swaps the two
        // colours so the button looks sunk.
        roundFrame(p, pressed ? clBtnHighlight : clBtnShadow, L + 1, T + 1, R, B, rad_);
        roundFrame(p, pressed ? clBtnShadow : clBtnHighlight, L, T, R - 1, B - 1, rad_);
        roundFrame(p, clBtnFace, L + 1, T + 1, R - 1, B - 1, rad_);
    } else if (enabled) {
        roundFrame(p, clBtnHighlight, L, T, R, B, rad_);
        roundFrame(p, clBtnShadow, L + 1, T + 1, R - 1, B - 1, rad_);
    } else {
        // A disabled button gets a single dark frame.
        roundFrame(p, clBtnShadow, L, T, R, B, rad_);
    }

    const QFontMetrics fm(font());
    const QPoint origin = CaptionOrigin();
    // Offsets of shadow and face: at rest +1 and 0, hot 0 and -1, hot and pressed +1 and -1.
    const int h = hot_ ? 1 : 0;
    const int pr = pressed ? 1 : 0;
    const int ascent = fm.ascent();
    // A disabled caption ignores FCol and BCol.
    p.setPen(ToQColor(enabled ? bCol_ : clHighlightText));
    // drawText takes the baseline, hence the added ascent.
    p.drawText(origin.x() + 1 + pr - h, origin.y() + 1 + pr - h + ascent, text());
    p.setPen(ToQColor(enabled ? fCol_ : cl3DDkShadow));
    p.drawText(origin.x() - h, origin.y() - h + ascent, text());

    if (hasFocus()) {
        const int cx = fm.horizontalAdvance(text());
        QPen dots(ToQColor(clBlack), 0, Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        // Dotted box 3 pixels beyond the unshifted caption on each side and 2 above and below,
        // each size one short for the cosmetic pen.
        p.drawRect(origin.x() - 3, origin.y() - 2, cx + 6 - 1, fm.height() + 4 - 1);
    }
}

void TBtn3d::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    hot_ = true;
    update();
}

void TBtn3d::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    hot_ = false;
    update();
}

void TBtn3d::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // A new font moves the caption's origin and size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

} // namespace durak

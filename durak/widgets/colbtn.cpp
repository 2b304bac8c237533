/*
 * Shows a caption beside a colour swatch drawn in one of several shapes, and lets the user pick
 * that colour in a dialog on click. LayoutFor splits the button into a square swatch on one side
 * and the caption area on the other. paintEvent draws the style's bevel, then the caption, then
 * the swatch, taking polygon shapes from ShapePolygons and StarCorners. Click reports the click
 * and runs the modal dialog through ChooseColor. Only an accepted dialog stores the colour and
 * fires OnColorChange.
 */
#include "colbtn.h"

#include "pixels.h"
#include "rounding.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>
#include <numbers>

namespace durak {

TColBtn::TColBtn(QWidget* parent) : QPushButton(parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

TColBtn::TColBtn(const QString& caption, QWidget* parent) : TColBtn(parent) {
    setText(caption);
}

void TColBtn::SetVid(TVid Value) {
    vid_ = Value;
    update();
}

void TColBtn::SetBtnColor(TColor Value) {
    btnColor_ = Value;
    update();
}

void TColBtn::SetLorR(TLorR Value) {
    lorR_ = Value;
    update();
}

void TColBtn::SetVidStar(TVidStar Value) {
    vidStar_ = Value;
    update();
}

TColBtn::Layout TColBtn::LayoutFor(int Width, int Height, bool Pressed, TLorR Side) {
    // The pressed button moves its whole content one pixel down and right.
    const int a = Pressed ? 3 : 2;
    const int W = Width, H = Height;
    Layout layout;
    if (Side == lrRight) {
        // Swatch on the right: W 100, H 25 at rest gives left 77, a swatch at 77..96 and a caption
        // at 2..75, one free column between.
        const int left = W + a - H;
        layout.swatch = QRect(left, a, H - 5, H - 5);
        layout.caption = QRect(a, a, left - 1 - a, H - 5);
    } else {
        // Swatch on the left: H 25 at rest gives a swatch at 2..21 and a caption from 23 to 96.
        const int right = H + a - 5;
        layout.swatch = QRect(a, a, H - 5, H - 5);
        layout.caption = QRect(right + 1, a, W + a - 5 - (right + 1), H - 5);
    }
    return layout;
}

std::vector<QPoint> TColBtn::StarCorners(int N, int Cx, int Cy, int Ro) {
    // Ratio of outer to inner radius. A 5-point star of Ro 10 has Ri 4.
    double divisor = 2.0;
    if (N == 5)
        divisor = 2.5;
    else if (N == 8)
        divisor = 1.7;
    else if (N >= 9)
        divisor = 1.5;
    const int Ri = RoundHalfEven(Ro / divisor);
    std::vector<QPoint> corners;
    for (int k = 0; k < 2 * N; ++k) {
        // Even k are outer tips. The pi/2 start puts the first tip straight up, and y is
        // subtracted because screen y grows downward.
        const double phi = k * 2.0 * std::numbers::pi / (2.0 * N) + std::numbers::pi / 2.0;
        const int r = k % 2 == 0 ? Ro : Ri;
        corners.emplace_back(Cx + RoundHalfEven(r * std::cos(phi)),
                             Cy - RoundHalfEven(r * std::sin(phi)));
    }
    return corners;
}

std::vector<std::vector<QPoint>> TColBtn::ShapePolygons(TVid Vid, TVidStar Star, int L, int T,
                                                        int R, int B) {
    const int Xm = L + (R - L) / 2;
    const int Ym = T + (B - T) / 2;
    switch (Vid) {
    case vb3Up:
        return {{{L, T}, {R, T}, {Xm, B}}};
    case vb3Dn:
        return {{{L, B}, {R, B}, {Xm, T}}};
    case vb3Left:
        return {{{L, Ym}, {R, T}, {R, B}}};
    case vb3Right:
        return {{{L, T}, {R, Ym}, {L, B}}};
    case vbSkosh:
        // Two triangles on either side of a diagonal gap.
        return {{{L, T}, {R - 2, T}, {L, B - 2}}, {{R, T + 2}, {R, B}, {L + 2, B}}};
    case vbRomb:
        return {{{Xm, T}, {R, Ym}, {Xm, B}, {L, Ym}}};
    case vbStar:
        // A star of 5 + Star points, centred, with half the height as its outer radius.
        return {StarCorners(5 + static_cast<int>(Star), Xm, T + (B - T) / 2, (B - T) / 2)};
    default:
        // Shapes drawn directly by paintEvent have no polygon.
        return {};
    }
}

void TColBtn::Click() {
    if (OnClick) OnClick(this);
    // A working copy, so a cancelled dialog leaves the colour as it was.
    TColor chosen = btnColor_;
    if (ChooseColor(chosen)) {
        SetBtnColor(chosen);
        // The new colour is on screen before OnColorChange runs.
        repaint();
        if (OnColorChange) OnColorChange(this);
    }
    update();
}

bool TColBtn::ChooseColor(TColor& Color) {
    QColorDialog dialog(this);
    dialog.setCurrentColor(ToQColor(Color));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QColor c = dialog.selectedColor();
    // Alpha is dropped; only red, green and blue are kept.
    Color = RGB(c.red(), c.green(), c.blue());
    return true;
}

void TColBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton frame;
    initStyleOption(&frame);
    // Only the bevel comes from the style; caption and swatch are drawn below.
    frame.text.clear();
    frame.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &p, this);

    const bool enabled = isEnabled();
    const Layout layout = LayoutFor(width(), height(), isDown(), lorR_);
    const QColor ink = ToQColor(enabled ? clBtnText : clGrayText);

    p.save();
    // The clip keeps a long caption out of the swatch.
    p.setClipRect(layout.caption);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(layout.caption, Qt::AlignCenter | Qt::TextSingleLine, text());
    p.restore();
    if (hasFocus()) {
        p.setPen(QPen(ink, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        const QRect f = layout.caption.adjusted(2, 2, -2, -2);
        // The focus box sits 2 pixels inside the caption area and is skipped when too small.
        if (f.width() > 1 && f.height() > 1) p.drawRect(f.adjusted(0, 0, -1, -1));
    }

    // The swatch, one pixel inside its square.
    const QRect s = layout.swatch;
    const int L = s.left() + 1, T = s.top() + 1, R = s.left() + s.width() - 1,
              B = s.top() + s.height() - 1;
    // A button too small for a swatch stops after the caption.
    if (R <= L || B <= T) return;
    p.setPen(QPen(ink, 0));
    p.setBrush(ToQColor(btnColor_));
    // One short per side for the cosmetic pen, as in the frame above.
    const QRect box(L, T, R - L - 1, B - T - 1);
    switch (vid_) {
    case vbKvadrat:
        p.drawRect(box);
        break;
    case vbKrug:
        p.drawEllipse(box);
        break;
    case vbKvKrug:
        p.drawRoundedRect(box, 5, 5);
        break;
    default:
        for (const auto& polygon : ShapePolygons(vid_, vidStar_, L, T, R, B))
            p.drawPolygon(polygon.data(), static_cast<int>(polygon.size()));
        break;
    }
}

void TColBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

} // namespace durak

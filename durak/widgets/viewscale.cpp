#include "viewscale.h"

#include <algorithm>
#include <cmath>

namespace durak {

int ViewScale::Px(int logical) const {
    return static_cast<int>(std::lround(logical * S));
}

QRect ViewScale::Rect(int left, int top, int width, int height) const {
    const int l = Px(left), t = Px(top);
    return QRect(l, t, Px(left + width) - l, Px(top + height) - t);
}

int ViewScale::Logical(int px) const {
    // A hair of tolerance, so that Logical(Px(n)) is n again for a fractional scale.
    return static_cast<int>(std::floor(px / S + 1e-9));
}

double FitScale(QSize area, QSize design) {
    if (design.width() <= 0 || design.height() <= 0) return 1.0;
    const double s =
        std::min(area.width() / double(design.width()), area.height() / double(design.height()));
    return std::max(1.0, s);
}

QImage SharperOf(const QImage& normal, const QImage& twice) {
    // A picture of any other size would change the layout that the normal one gives.
    if (twice.isNull() || twice.size() != normal.size() * 2) return normal;
    QImage sharp = twice;
    sharp.setDevicePixelRatio(2.0);
    return sharp;
}

QSize LogicalSize(const QImage& picture) {
    const double r = picture.devicePixelRatio();
    return QSize(static_cast<int>(std::lround(picture.width() / r)),
                 static_cast<int>(std::lround(picture.height() / r)));
}

QImage ForScreen(const QImage& picture, QSize logical, double s, double screenRatio) {
    if (picture.isNull() || logical.isEmpty()) return {};
    const QSize device(
        std::max(1, static_cast<int>(std::lround(logical.width() * s * screenRatio))),
        std::max(1, static_cast<int>(std::lround(logical.height() * s * screenRatio))));
    QImage out = picture.size() == device
                     ? picture
                     : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(screenRatio);
    return out;
}

} // namespace durak

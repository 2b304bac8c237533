/*
 * Converts between logical layout units and widget pixels at one view scale, and holds a picture
 * in several drawn sizes with a small cache of resampled results. PictureSet keeps its versions
 * sorted by width in shared Data, so copies of a set share the same cache. At resamples from the
 * smallest version that is large enough and keeps the three newest results, most recently used
 * first. ForScreen and ForView both size the picture through DeviceSize and differ only in the
 * pixel ratio they stamp on it.
 */
#include "viewscale.h"

#include <algorithm>
#include <cmath>

namespace durak {

int ViewScale::Px(int logical) const {
    // lround rounds halves away from zero: at S 1.5, Px(3) is lround(4.5), which is 5.
    return static_cast<int>(std::lround(logical * S));
}

QRect ViewScale::Rect(int left, int top, int width, int height) const {
    const int l = Px(left), t = Px(top);
    // At S 1.5, Rect(1, 0, 1, 1) gets left 2 and right Px(2) 3. A rectangle starting at logical 2
    // therefore begins at pixel 3, with no gap between them.
    return QRect(l, t, Px(left + width) - l, Px(top + height) - t);
}

int ViewScale::Logical(int px) const {
    // A hair of tolerance, so that Logical(Px(n)) is n again for a fractional scale.
    return static_cast<int>(std::floor(px / S + 1e-9));
}

double FitScale(QSize area, QSize design) {
    // A zero or negative design size would divide by zero, so scale 1 is returned instead.
    if (design.width() <= 0 || design.height() <= 0) return 1.0;
    const double s =
        std::min(area.width() / double(design.width()), area.height() / double(design.height()));
    // For an area of 1260 by 630 and a 630 by 420 design, the ratios are 2 and 1.5, giving 1.5. An
    // area smaller than the design still gets 1.
    return std::max(1.0, s);
}

struct PictureSet::Data {
    QSize logical;
    std::vector<QImage> versions; // smallest first; each marked with its multiple
    // The last resampled pictures, newest first.
    struct Made {
        QSize device;
        double ratio;
        QImage image;
    };
    std::vector<Made> made;
};

// As many resampled sizes as a picture is usually shown at: the table as it is and as it was
// (a window maximised and restored, a card face on the table and in a dialog).
constexpr std::size_t kKeptSizes = 3;

PictureSet::PictureSet(const QImage& normal, const std::vector<Larger>& larger) {
    // A null picture leaves data_ empty, so isNull is true and every query returns an empty value.
    if (normal.isNull()) return;
    data_ = std::make_shared<Data>();
    data_->logical = normal.size();
    QImage plain = normal;
    plain.setDevicePixelRatio(1.0);
    data_->versions.push_back(plain);
    for (const Larger& v : larger) {
        // A 59 by 80 picture accepts a scale-2 version only if it is exactly 118 by 160.
        if (v.scale < 2 || v.image.size() != normal.size() * v.scale) continue;
        QImage version = v.image;
        version.setDevicePixelRatio(v.scale);
        data_->versions.push_back(version);
    }
    // Every version is a whole multiple of the same size, so ordering by width also orders by
    // height.
    std::sort(data_->versions.begin(), data_->versions.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    // One version of each size.
    data_->versions.erase(
        std::unique(data_->versions.begin(), data_->versions.end(),
                    [](const QImage& a, const QImage& b) { return a.width() == b.width(); }),
        data_->versions.end());
}

QSize PictureSet::Logical() const {
    return data_ ? data_->logical : QSize();
}

std::vector<int> PictureSet::Scales() const {
    std::vector<int> out;
    if (data_)
        for (const QImage& v : data_->versions)
            out.push_back(static_cast<int>(std::lround(v.devicePixelRatio())));
    return out;
}

QImage PictureSet::Source(QSize device) const {
    if (!data_) return {};
    for (const QImage& v : data_->versions)
        if (v.width() >= device.width() && v.height() >= device.height()) return v;
    return data_->versions.back();
}

QImage PictureSet::At(QSize device, double ratio) const {
    if (!data_ || device.isEmpty()) return {};
    auto& made = data_->made;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i].device == device && made[i].ratio == ratio) {
            // Moving the hit to the front keeps the others in order, so pop_back always drops the
            // least recently used result.
            std::rotate(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(i),
                        made.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return made.front().image;
        }
    const QImage source = Source(device);
    // A source of exactly the wanted size is returned without resampling.
    QImage out = source.size() == device
                     ? source
                     : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(ratio);
    made.insert(made.begin(), Data::Made{device, ratio, out});
    if (made.size() > kKeptSizes) made.pop_back();
    return out;
}

QSize PictureSet::DeviceSize(double s, double screenRatio) const {
    const QSize l = Logical();
    // A 59 by 80 picture at s 1.5 on a ratio-2 screen gives 177 by 240. The minimum of 1 keeps the
    // size from becoming empty, which At would reject.
    return QSize(std::max(1, static_cast<int>(std::lround(l.width() * s * screenRatio))),
                 std::max(1, static_cast<int>(std::lround(l.height() * s * screenRatio))));
}

QSize LogicalSize(const QImage& picture) {
    const double r = picture.devicePixelRatio();
    return QSize(static_cast<int>(std::lround(picture.width() / r)),
                 static_cast<int>(std::lround(picture.height() / r)));
}

QImage ForScreen(const PictureSet& picture, double s, double screenRatio) {
    if (picture.isNull()) return {};
    return picture.At(picture.DeviceSize(s, screenRatio), screenRatio);
}

QImage ForView(const PictureSet& picture, double s, double screenRatio) {
    if (picture.isNull()) return {};
    // With s 1.5 and ratio 2, the 177 by 240 pixels are marked with ratio 3, so their logical size
    // is 59 by 80 again.
    return picture.At(picture.DeviceSize(s, screenRatio), s * screenRatio);
}

} // namespace durak

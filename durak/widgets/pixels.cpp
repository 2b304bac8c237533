/*
 * Moves 24-bit pictures between QImage and platform::Bitmap, turns them by quarter turns and tints
 * them. Both picture types are reduced to a Lines view (base pointer, size, stride), so one turn
 * routine serves both. A QImage takes its stride from bytesPerLine because its rows may be padded,
 * while a bitmap's rows are taken as packed at width times three. QImage inputs are first brought
 * to Format_BGR888 through ToBgr24, and a null or undersized picture returns early.
 */
#include "pixels.h"

#include <cstddef>
#include <cstring>

namespace durak {
namespace {

// Scan lines of a 24-bit picture, whichever type holds them.
struct Lines {
    std::uint8_t* bits;
    int width;
    int height;
    std::ptrdiff_t stride;

    // Steps between lines by stride, not width*3, so padded QImage rows are indexed correctly.
    std::uint8_t* pixel(int x, int y) const { return bits + y * stride + x * 3; }
};

Lines linesOf(QImage& image) {
    return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

Lines linesOf(platform::Bitmap& bitmap) {
    // turn treats the bitmap's rows as lying exactly width*3 bytes apart.
    return {bitmap.pixels.data(), bitmap.width, bitmap.height,
            static_cast<std::ptrdiff_t>(bitmap.width) * 3};
}

// copy(c, l) := source(...) for every column c and line l of the copy.
void turn(const Lines& src, const Lines& dst, int angle) {
    const int W = src.width;
    const int H = src.height;
    for (int l = 0; l < dst.height; ++l) {
        for (int c = 0; c < dst.width; ++c) {
            const std::uint8_t* from = nullptr;
            // For 90, copy pixel (0,0) comes from source (W-1,0), the top-right corner, so the
            // right edge becomes the top. The last branch, for 270, takes source (0,H-1), the
            // bottom-left corner.
            if (angle == 90)
                from = src.pixel(W - 1 - l, c);
            else if (angle == 180)
                from = src.pixel(W - 1 - c, H - 1 - l);
            else
                from = src.pixel(l, H - 1 - c);
            std::memcpy(dst.pixel(c, l), from, 3);
        }
    }
}

bool isQuarterOrHalf(int angle) {
    return angle == 90 || angle == 180 || angle == 270;
}

} // namespace

QColor ToQColor(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QImage ToBgr24(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_BGR888) return image;
    return image.convertToFormat(QImage::Format_BGR888);
}

QImage ToQImage(const platform::Bitmap& bitmap) {
    // A non-positive size, or a buffer shorter than width*height*3, gives a null image instead of
    // reading past the buffer.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 3)
        return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_BGR888);
    // Copied row by row because a QImage scan line may be longer than width*3 bytes.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.row(y), static_cast<std::size_t>(bitmap.width) * 3);
    return image;
}

platform::Bitmap ToBitmap(const QImage& image) {
    platform::Bitmap bitmap;
    // Converting first lets any source format through. A null source gives a bitmap with its
    // default fields.
    const QImage source = ToBgr24(image);
    if (source.isNull()) return bitmap;
    bitmap.width = source.width();
    bitmap.height = source.height();
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 3);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(bitmap.row(y), source.constScanLine(y),
                    static_cast<std::size_t>(bitmap.width) * 3);
    return bitmap;
}

void RotateBitmap(QImage& Bitmap, int Angle) {
    Bitmap = ToBgr24(Bitmap);
    // Conversion comes before the angle check, so even an unsupported angle leaves the picture
    // 24-bit.
    if (Bitmap.isNull() || !isQuarterOrHalf(Angle)) return;
    // A quarter turn swaps the sides: 59x80 becomes 80x59.
    const bool across = Angle != 180;
    QImage copy(across ? Bitmap.height() : Bitmap.width(),
                across ? Bitmap.width() : Bitmap.height(), QImage::Format_BGR888);
    turn(linesOf(Bitmap), linesOf(copy), Angle);
    copy.setDevicePixelRatio(Bitmap.devicePixelRatio()); // a sharp picture stays sharp
    Bitmap = std::move(copy);
}

void RotateBitmap(platform::Bitmap& Bitmap, int Angle) {
    if (Bitmap.width <= 0 || Bitmap.height <= 0 || !isQuarterOrHalf(Angle) ||
        Bitmap.pixels.size() < static_cast<std::size_t>(Bitmap.width) * Bitmap.height * 3)
        return;
    platform::Bitmap copy;
    const bool across = Angle != 180;
    copy.width = across ? Bitmap.height : Bitmap.width;
    copy.height = across ? Bitmap.width : Bitmap.height;
    copy.pixels.resize(static_cast<std::size_t>(copy.width) * copy.height * 3);
    turn(linesOf(Bitmap), linesOf(copy), Angle);
    Bitmap = std::move(copy);
}

QImage TintBitmap(const QImage& image, TColor tint) {
    QImage result = ToBgr24(image);
    if (result.isNull()) return result;
    // Blue, green, red: the byte order of a pixel.
    const int add[3] = {GetBValue(tint) * 35, GetGValue(tint) * 35, GetRValue(tint) * 35};
    for (int y = 0; y < result.height(); ++y) {
        std::uint8_t* p = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x, p += 3)
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = static_cast<std::uint8_t>((p[ch] * 65 + add[ch]) / 100);
    }
    return result;
}

} // namespace durak

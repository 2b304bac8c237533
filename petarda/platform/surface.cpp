/*
 * A software picture of 0x00RRGGBB pixels in one row-major vector, with bounds-checked
 * single-pixel access, a clipped rectangle fill and blits. blit first asks blitFits whether both
 * rectangles lie wholly inside both surfaces, and only then draws, through blitPart, with the
 * whole target as the clip; blitPart itself copies row by row, skipping key-coloured source pixels
 * when keyed.
 */
#include "surface.h"

#include <algorithm>
#include <cstring>

namespace petarda {

// A zero or negative side makes both sides 0: 5 x 0 gives an empty 0 x 0 surface, not a 5-wide
// one.
Surface::Surface(int width, int height, std::uint32_t fill)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::uint32_t Surface::pixel(int x, int y) const {
    // Reads outside the surface give 0 (black) instead of touching memory.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Surface::setPixel(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = colour;
}

void Surface::fill(std::uint32_t colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Surface::fillRect(Rect rect, std::uint32_t colour) {
    const int left = std::max(rect.left, 0), right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
    for (int y = top; y < bottom; ++y)
        std::fill(row(y) + left, row(y) + std::max(left, right), colour);
}

namespace {

bool inside(const Surface& s, int left, int top, int width, int height) {
    return left >= 0 && top >= 0 && width > 0 && height > 0 && left + width <= s.width() &&
           top + height <= s.height();
}

} // namespace

bool blitFits(const Surface& target, int x, int y, const Surface& source, Rect from) {
    const int w = from.width(), h = from.height();
    if (target.empty() || source.empty()) return false;
    return inside(source, from.left, from.top, w, h) && inside(target, x, y, w, h);
}

void blitPart(Surface& target, int x, int y, const Surface& source, Rect from, bool keyed,
              Rect clip) {
    // blitPart checks no surface bounds: the clipped part must lie inside both surfaces, as
    // blitFits ensures for a blit that fits.
    const Rect to = intersect({x, y, x + from.width(), y + from.height()}, clip);
    const int w = to.width(), h = to.height();
    if (w <= 0 || h <= 0) return;
    // The source start moves by as much as clipping moved the target: x = 10 clipped at 14 reads
    // from from.left + 4.
    const int sx = from.left + to.left - x, sy = from.top + to.top - y;
    for (int j = 0; j < h; ++j) {
        const std::uint32_t* src = source.row(sy + j) + sx;
        std::uint32_t* dst = target.row(to.top + j) + to.left;
        if (keyed) {
            // In blocks of a fixed size, read whole, each pixel chosen rather than written or
            // not, and written whole: the compiler turns the blocks into vector instructions.
            constexpr int kBlock = 8;
            int i = 0;
            for (; i + kBlock <= w; i += kBlock) {
                std::uint32_t in[kBlock], out[kBlock];
                std::memcpy(in, src + i, sizeof in);
                std::memcpy(out, dst + i, sizeof out);
                // A choice per pixel instead of a skipped write keeps the block free of branches.
                for (int k = 0; k < kBlock; ++k) out[k] = in[k] != kColourKey ? in[k] : out[k];
                std::memcpy(dst + i, out, sizeof out);
            }
            // The last fewer than eight pixels, one at a time.
            for (; i < w; ++i)
                if (src[i] != kColourKey) dst[i] = src[i];
        } else {
            copyPixels(dst, src, w);
        }
    }
}

bool blit(Surface& target, int x, int y, const Surface& source, Rect from, bool keyed) {
    if (!blitFits(target, x, y, source, from)) return false;
    blitPart(target, x, y, source, from, keyed, {0, 0, target.width(), target.height()});
    return true;
}

} // namespace petarda

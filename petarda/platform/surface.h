#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace petarda {

// A rectangle by its edges: left and top inside, right and bottom just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Pixels are 0x00RRGGBB. Pure white is the transparent colour of every keyed blit.
constexpr std::uint32_t kColourKey = 0x00FFFFFF;

// A software picture in memory: the back buffer and every sprite sheet. Blits follow the rules
// the game was drawn with: a keyed blit skips white source pixels, and nothing is clipped, so
// a blit whose source or target rectangle does not lie wholly inside its surface draws nothing
// at all and reports failure.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    std::uint32_t pixel(int x, int y) const;
    // Writes one pixel; a position outside the surface is ignored.
    void setPixel(int x, int y, std::uint32_t colour);
    void fill(std::uint32_t colour);
    // Fills a rectangle; unlike a blit this one is clipped (used for the menu's own drawing).
    void fillRect(Rect rect, std::uint32_t colour);

    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Copies `from` of `source` to (x, y) of `target`, keyed or not. Returns false, having drawn
// nothing, when either surface is empty or either rectangle leaves its surface.
bool blit(Surface& target, int x, int y, const Surface& source, Rect from, bool keyed);
// Whether such a blit draws at all: both surfaces hold pictures and both rectangles lie wholly
// inside them.
bool blitFits(const Surface& target, int x, int y, const Surface& source, Rect from);
// Draws only the part of a blit that fits (blitFits) lying inside `clip`, a rectangle of the
// target: a frame is drawn again one piece at a time, and each piece must come out as the
// whole blit would have drawn it.
void blitPart(Surface& target, int x, int y, const Surface& source, Rect from, bool keyed,
              Rect clip);
// The part of `a` inside `b` (empty when they do not meet: width or height 0 or less).
inline Rect intersect(Rect a, Rect b) {
    return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Copies a row of `n` pixels. Frames are drawn again in short rows (a tile is 16 pixels wide),
// where a call to the library's copy costs more than the copy: such rows are copied in blocks
// of a fixed size, which the compiler turns into a few vector moves.
inline void copyPixels(std::uint32_t* to, const std::uint32_t* from, int n) {
    if (n > 64) {
        std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof *to);
        return;
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8 * sizeof *to);
    if (i + 4 <= n) {
        std::memcpy(to + i, from + i, 4 * sizeof *to);
        i += 4;
    }
    if (i + 2 <= n) {
        std::memcpy(to + i, from + i, 2 * sizeof *to);
        i += 2;
    }
    if (i < n) to[i] = from[i];
}

} // namespace petarda

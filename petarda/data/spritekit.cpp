/*
 * Turns antialiased Qt paintings into keyed sprites and packs them onto sheets of 32-pixel cells.
 * A sprite is painted on a transparent canvas opened with beginPaint, then finishSprite flattens
 * it. Pixels with enough alpha are composited over the outline colour and become solid, the rest
 * become the key colour, an optional one-pixel outline rings the solid area, and small closed key
 * pockets are filled. Sheet collects finished cells in rows of ten, and mix, shade and the two
 * noise functions depend only on their arguments.
 */
#include "spritekit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdata {

QColor mix(const QColor& a, const QColor& b, double t) {
    // t is clamped to [0, 1]. Channels are interpolated linearly and truncated, so halfway between
    // 0 and 255 gives 127.
    t = std::clamp(t, 0.0, 1.0);
    return QColor(
        int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
        int(a.blue() + (b.blue() - a.blue()) * t), int(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor shade(const QColor& base, double f) {
    // Positive f moves toward kHighlight and negative f toward black with the base alpha kept.
    // Magnitudes past 1 act as 1 through mix's clamp.
    if (f >= 0) return mix(base, QColor(kHighlight), f);
    return mix(base, QColor(0, 0, 0, base.alpha()), -f);
}

QImage canvas(int w, int h) {
    // premultiplied, the painter's own format: painting on it needs no conversions, whose
    // rounding could differ from run to run with the alignment of the pixel buffer
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginPaint(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Closes see-through pockets of a few pixels inside a sprite: at this size they read as
// specks of dirt, not as gaps in the shape.
void fillPockets(QImage& img, QRgb fill) {
    const int w = img.width(), h = img.height();
    std::vector<uint8_t> seen(size_t(w * h), 0);
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            // A flood fill starts from every key pixel not yet visited, using an explicit stack
            // instead of recursion, so large regions cannot run out of call depth.
            if (seen[size_t(sy * w + sx)] || img.pixel(sx, sy) != kKey) continue;
            std::vector<std::pair<int, int>> stack = {{sx, sy}}, members;
            seen[size_t(sy * w + sx)] = 1;
            bool open = false;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                members.push_back({x, y});
                // A region that reaches the image border is open: it is real background, not a
                // pocket.
                open |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h &&
                        !seen[size_t(ny[k] * w + nx[k])] && img.pixel(nx[k], ny[k]) == kKey) {
                        seen[size_t(ny[k] * w + nx[k])] = 1;
                        stack.push_back({nx[k], ny[k]});
                    }
            }
            // Only closed regions of at most 8 pixels are filled, so a 3×3 hole of 9 pixels stays
            // transparent.
            if (!open && members.size() < 9)
                for (const auto& [x, y] : members) img.setPixel(x, y, fill);
        }
}

QImage finishSprite(const QImage& painting, const QColor& outline, bool outlined) {
    // The premultiplied form lets the composite below just add the outline's share, without
    // multiplying the painting by alpha again.
    const QImage src = painting.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(kKey);
    std::vector<uint8_t> solid(size_t(w * h), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(line[x]);
            // Alpha below 110 counts as background, so the faint antialiased fringe is dropped
            // rather than blended.
            if (a < 110) continue;
            // the painting laid over the outline colour, in whole numbers
            const int rest = 255 - a;
            // For example, alpha 200, premultiplied red 150 and outline red 40 give 150 +
            // 40·55/255 = 158.
            const int r = qRed(line[x]) + (outline.red() * rest) / 255;
            const int g = qGreen(line[x]) + (outline.green() * rest) / 255;
            const int b = qBlue(line[x]) + (outline.blue() * rest) / 255;
            QRgb c = qRgb(r, g, b);
            // A solid pixel that came out equal to the key would vanish, so it is moved to the
            // highlight colour instead.
            if (c == kKey) c = kHighlight;
            out.setPixel(x, y, c);
            solid[size_t(y * w + x)] = 1;
        }
    }
    if (outlined) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (solid[size_t(y * w + x)]) continue;
                // Outline pixels are non-solid pixels with a solid 4-neighbour. They go into out
                // while solid stays unchanged, so the ring is exactly one pixel wide.
                const bool edge = (x > 0 && solid[size_t(y * w + x - 1)]) ||
                                  (x + 1 < w && solid[size_t(y * w + x + 1)]) ||
                                  (y > 0 && solid[size_t((y - 1) * w + x)]) ||
                                  (y + 1 < h && solid[size_t((y + 1) * w + x)]);
                if (edge) out.setPixel(x, y, outline.rgb());
            }
    }
    // This runs after the outline, so only key pixels still left are considered, and any pockets
    // take the outline colour.
    fillPockets(out, outline.rgb());
    return out;
}

void avoidKey(QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, kHighlight);
}

double noise2(int x, int y, uint32_t seed) {
    // An integer hash of the lattice point and seed: the xor-shifts fold the high bits down, and
    // the low 24 bits give a value in [0, 1).
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0x1000000);
}

double smoothNoise(double x, double y, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // These are smoothstep weights: at fx = 0.5, sx = 0.5, and at lattice points the result equals
    // noise2 exactly.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = noise2(x0, y0, seed), b = noise2(x0 + 1, y0, seed);
    const double c = noise2(x0, y0 + 1, seed), d = noise2(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each row holds ten 32-pixel cells, and the row count rounds up, so 25 frames make 3 rows, 96
// pixels high, with unused cells left as key.
Sheet::Sheet(int frames) : image_(320, 32 * ((frames + 9) / 10), QImage::Format_RGB32) {
    image_.fill(kKey);
}

void Sheet::put(int frame, const QImage& cell) {
    QPainter p(&image_);
    // Source mode copies the cell's pixels over what is there instead of blending them, so a cell
    // can be redrawn.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(32 * (frame % 10), 32 * (frame / 10), cell);
}

} // namespace pdata

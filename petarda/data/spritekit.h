// Small tools shared by all sprite painters: colour shades, a painter set up for smooth
// shapes, turning a soft-edged painting into a keyed sprite with a dark outline, and sheets
// of 32 x 32 cells laid out ten to a row.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>

namespace pdata {

// The transparent colour of every sheet, and the brightest colour a sprite may use instead.
inline constexpr QRgb kKey = 0xFFFFFFFF;
inline constexpr QRgb kHighlight = 0xFFF4F4F4;

// `base` made lighter (f > 0) toward #F4F4F4 or darker (f < 0) toward black.
QColor shade(const QColor& base, double f);
QColor mix(const QColor& a, const QColor& b, double t);

// A transparent ARGB canvas of the given size.
QImage canvas(int w, int h);
// Starts antialiased painting on `image`.
void beginPaint(QPainter& p, QImage& image);

// Turns a painting on a transparent canvas into an opaque picture on the key colour:
// pixels at least half covered are kept (composited over `outline`), the rest become the
// key; then every key pixel next to the silhouette becomes `outline` when `outlined`.
QImage finishSprite(const QImage& painting, const QColor& outline, bool outlined = true);

// Replaces any pure white in an opaque picture by the highlight colour.
void avoidKey(QImage& image);

// Deterministic hash noise in [0, 1) for texture work.
double noise2(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1), period `period` cells of `scale` pixels.
double smoothNoise(double x, double y, uint32_t seed);

// A sheet of 32 x 32 frames, frame n at column n % 10, row n / 10.
class Sheet {
public:
    explicit Sheet(int frames);
    void put(int frame, const QImage& cell);
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace pdata

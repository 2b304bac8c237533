#include "desks.h"

#include "noise.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace durak::art {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}

int clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Per-pixel hash noise in [-1, 1]: independent per pixel, so it tiles trivially.
double grain(std::uint64_t seed, int x, int y) {
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                      (static_cast<std::uint64_t>(y) * 0xD6E8FEB86659FD93ull);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<double>(h & 0xFFFF) / 32767.5 - 1.0;
}

QImage render(int w, int h, const std::function<Rgb(int, int, double, double)>& f) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Rgb c = f(x, y, static_cast<double>(x) / w, static_cast<double>(y) / h);
            line[x] = qRgb(clamp255(c.r), clamp255(c.g), clamp255(c.b));
        }
    }
    return img;
}

const double kTau = 6.283185307179586;

// Pixels of a `size` tile to one pixel of the plain tile: joints, seams and weaves keep their
// width at the high resolution instead of turning into hairlines.
int unit(int size) {
    return std::max(1, size / kDeskTile);
}

// The same tile moved round by (dx, dy), wrapping: textures made of boards or blocks are
// moved so that their joints do not fall on the tile's edge, where they would line up with
// the table's edge.
QImage shifted(const QImage& img, int dx, int dy) {
    QImage out(img.size(), img.format());
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(((y + dy) % h + h) % h));
        for (int x = 0; x < w; ++x) dst[((x + dx) % w + w) % w] = src[x];
    }
    return out;
}

// Felt: a base colour with soft mottling and a fine fibre grain.
QImage felt(int size, Rgb base, std::uint64_t seed) {
    PeriodicNoise mottle(seed, 4, 4);
    PeriodicNoise fibre(seed + 1, 32, 32);
    return render(size, size, [&](int x, int y, double u, double v) {
        const double m = mottle.fbm(u * 4, v * 4, 3);
        const double f = fibre.at(u * 32, v * 32);
        const double k = 1.0 + 0.07 * m + 0.04 * f + 0.05 * grain(seed, x, y);
        return scale(base, k);
    });
}

// Wood grain along x: rings bent by noise. `across` counts boards stacked in y, each with its
// own tone, and the boards' end joints are staggered.
QImage boards(int size, Rgb light, Rgb dark, int across, std::uint64_t seed, bool vertical) {
    PeriodicNoise warp(seed, 2, 8);
    PeriodicNoise fine(seed + 7, 4, 64);
    Rng rng(seed);
    std::vector<double> tone(static_cast<std::size_t>(across)), joint(tone.size()),
        phase(tone.size());
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = rng.range(0.86, 1.08);
        joint[i] = rng.uniform();
        phase[i] = rng.range(0, 10);
    }
    const double boardH = 1.0 / across;
    const int half = size / across / 2;
    return shifted(render(size, size,
                          [&](int x, int y, double u, double v) {
                              if (vertical) {
                                  std::swap(u, v);
                                  std::swap(x, y);
                              }
                              const int b = std::min(across - 1, static_cast<int>(v / boardH));
                              const double inB = (v - b * boardH) / boardH; // 0..1 across the board
                              const double w = warp.fbm(u * 2, v * 8, 3);
                              // Rings: a periodic function of (position across the board + slow
                              // warp).
                              const double ring =
                                  0.5 + 0.5 * std::sin((inB * 9 + phase[b] + 2.2 * w) * kTau / 2.2);
                              const double streak = fine.fbm(u * 4, v * 64, 2);
                              double t = std::pow(ring, 3.0) * 0.65 + 0.35 * (0.5 + 0.5 * streak);
                              Rgb c = scale(mix(light, dark, t), tone[static_cast<std::size_t>(b)]);
                              c = scale(c, 1.0 + 0.03 * grain(seed, x, y));
                              // Dark seams between boards and at the staggered end joints.
                              const double px = unit(size);
                              const double py = inB * size * boardH / px;
                              const double edge = std::min(py, size * boardH / px - py);
                              if (edge < 1.0) c = scale(c, 0.55 + 0.2 * edge);
                              double dj = std::fabs(u - joint[static_cast<std::size_t>(b)]);
                              dj = std::min(dj, 1.0 - dj) * size / px;
                              if (dj < 0.8)
                                  c = scale(c, 0.6);
                              else if (dj < 1.6)
                                  c = scale(c, 1.08);
                              return c;
                          }),
                   vertical ? half : 0, vertical ? 0 : half);
}

// Woven cloth: a twill (diagonal) or plain weave with fibre noise.
QImage cloth(int size, Rgb base, bool twill, std::uint64_t seed, double slub) {
    PeriodicNoise soft(seed, 4, 4);
    PeriodicNoise threads(seed + 3, 2, 64);
    PeriodicNoise threadsV(seed + 4, 64, 2);
    const int px = unit(size);
    return render(size, size, [&](int x, int y, double u, double v) {
        double k;
        if (twill) {
            const int d = ((x + y) / px % 4 + 4) % 4;
            k = d < 2 ? 1.06 : 0.92;
            k += (d == 1 ? 0.03 : 0.0);
        } else {
            k = ((x / (2 * px) + y / (2 * px)) % 2) ? 1.05 : 0.94;
        }
        k += slub * threads.at(u * 2, v * 64) + slub * threadsV.at(u * 64, v * 2);
        k += 0.05 * soft.fbm(u * 4, v * 4, 2) + 0.03 * grain(seed, x, y);
        return scale(base, k);
    });
}

// Stone with veins: a sine band across the tile bent by turbulence; the band's frequency is
// a whole number of periods in both directions, so it tiles.
// Marble: veins follow the zero lines of a smooth noise, which meander and branch like real
// veins; the noise's own coordinates are bent by a second noise for a flowing look.
QImage marble(int size, Rgb ground, Rgb vein, std::uint64_t seed) {
    PeriodicNoise veins(seed, 2, 2);
    PeriodicNoise fine(seed + 4, 3, 3);
    PeriodicNoise warpX(seed + 6, 2, 2);
    PeriodicNoise warpY(seed + 7, 2, 2);
    PeriodicNoise cloud(seed + 9, 4, 4);
    return render(size, size, [&](int x, int y, double u, double v) {
        const double wx = warpX.fbm(u * 2, v * 2, 3), wy = warpY.fbm(u * 2, v * 2, 3);
        const double n = veins.fbm(u * 2 + 0.6 * wx, v * 2 + 0.6 * wy, 3);
        const double n2 = fine.fbm(u * 3 + wx, v * 3 + wy, 3);
        const double thin = std::pow(std::max(0.0, 1.0 - std::fabs(n) * 12.0), 2.0);
        const double soft = std::pow(std::max(0.0, 1.0 - std::fabs(n) * 3.0), 2.0);
        const double faint = std::pow(std::max(0.0, 1.0 - std::fabs(n2) * 20.0), 2.0);
        const double c = cloud.fbm(u * 4, v * 4, 4);
        Rgb col = scale(ground, 1.0 + 0.05 * c);
        col = mix(col, vein, std::clamp(0.6 * thin + 0.15 * soft + 0.18 * faint, 0.0, 1.0));
        return scale(col, 1.0 + 0.015 * grain(seed, x, y));
    });
}

// Slate: a dark blue-grey split along its layers. Long, thin noise gives the cleft layers,
// a few of them catch the light as pale ledges; a soft rusty tint comes and goes.
QImage slate(int size, std::uint64_t seed) {
    PeriodicNoise layers(seed, 1, 10);
    PeriodicNoise ledges(seed + 1, 2, 6);
    PeriodicNoise tint(seed + 2, 3, 3);
    PeriodicNoise fine(seed + 3, 40, 40);
    const Rgb base{58, 66, 76}, pale{92, 100, 110}, rust{92, 78, 64};
    return render(size, size, [&](int x, int y, double u, double v) {
        const double l = layers.fbm(u, v * 10 + 0.6 * ledges.fbm(u * 2, v * 6, 2), 4);
        const double steps = std::floor((l + 1.0) * 6.0) / 6.0 - 1.0; // terraces of the cleft
        Rgb c = scale(base, 1.0 + 0.35 * steps + 0.10 * l);
        const double ledge = ledges.fbm(u * 2, v * 6, 3);
        if (ledge > 0.15) c = mix(c, pale, std::min(1.0, (ledge - 0.15) * 3.0) * 0.6);
        const double t = tint.fbm(u * 3, v * 3, 5, 0.6);
        if (t > 0.1) c = mix(c, rust, std::min(1.0, (t - 0.1) * 2.5) * 0.3);
        return scale(c, 1.0 + 0.04 * fine.at(u * 40, v * 40) + 0.05 * grain(seed, x, y));
    });
}

QImage velvet(int size, Rgb base, std::uint64_t seed) {
    PeriodicNoise sheen(seed, 3, 3);
    PeriodicNoise pile(seed + 5, 16, 16);
    return render(size, size, [&](int x, int y, double u, double v) {
        const double s = sheen.fbm(u * 3, v * 3, 4);
        const double p = pile.at(u * 16, v * 16);
        const double k = 1.0 + 0.14 * s + 0.05 * p + 0.05 * grain(seed, x, y);
        return Rgb{base.r * k * (1 + 0.1 * s), base.g * k, base.b * k};
    });
}

// Parquet: squares of four strips, the strips running across in one square and along in the
// next, each strip with its own tone and grain.
QImage parquet(int size, std::uint64_t seed) {
    const int blocks = 4;
    const int strips = 4;
    PeriodicNoise grainAcross(seed, 2, 8); // long in x: strips lying across
    PeriodicNoise grainAlong(seed + 1, 8, 2);
    Rng rng(seed);
    std::vector<double> tone(blocks * blocks * strips);
    for (double& t : tone) t = rng.range(0.84, 1.1);
    const Rgb light{196, 146, 88}, dark{140, 92, 48};
    const int nudge = size / blocks / strips / 2;
    const int px = unit(size);
    return shifted(
        render(size, size,
               [&](int x, int y, double u, double v) {
                   const int bs = size / blocks;
                   const int bx = x / bs, by = y / bs;
                   const int lx = x % bs, ly = y % bs;
                   const bool across = (bx + by) % 2 == 0;
                   const int ss = bs / strips;
                   const int strip = across ? ly / ss : lx / ss;
                   const double side = across ? v * 8 : u * 8;
                   const double g =
                       across ? grainAcross.fbm(u * 2, v * 8, 3) : grainAlong.fbm(u * 8, v * 2, 3);
                   const double ring = 0.5 + 0.5 * std::sin((side * 8 + 3 * g) * kTau);
                   Rgb c = mix(light, dark, 0.3 + 0.45 * ring * ring);
                   c = scale(c,
                             tone[static_cast<std::size_t>((by * blocks + bx) * strips + strip)]);
                   c = scale(c, 1.0 + 0.03 * grain(seed, x, y));
                   const int pos = across ? ly % ss : lx % ss;
                   if (pos < px) c = scale(c, 0.62);
                   if (lx < px || ly < px) c = scale(c, 0.5);
                   return c;
               }),
        nudge, nudge);
}

QImage malachite(int size, std::uint64_t seed) {
    PeriodicNoise warp(seed, 3, 3);
    const Rgb a{18, 110, 72}, b{8, 60, 40}, c{90, 180, 130};
    return render(size, size, [&](int x, int y, double u, double v) {
        const double w = warp.fbm(u * 3, v * 3, 4);
        // Concentric bands about the tile's corner, bent by noise; the distance uses the
        // wrapped offsets so it stays periodic.
        const double bands = std::sin((std::cos(u * kTau) + std::cos(v * kTau) + 1.8 * w) * 9);
        const double t = 0.5 + 0.5 * bands;
        Rgb col = mix(b, a, t);
        if (t > 0.85) col = mix(col, c, (t - 0.85) / 0.15 * 0.7);
        return scale(col, 1.0 + 0.03 * grain(seed, x, y));
    });
}

QImage cork(int size, std::uint64_t seed) {
    PeriodicNoise chunks(seed, 24, 24);
    PeriodicNoise soft(seed + 1, 4, 4);
    const Rgb light{206, 160, 108}, dark{130, 84, 46};
    const int px = unit(size);
    return render(size, size, [&](int x, int y, double u, double v) {
        const double ch = chunks.fbm(u * 24, v * 24, 2);
        const double s = soft.fbm(u * 4, v * 4, 2);
        double t = 0.5 + 0.7 * ch + 0.15 * s;
        if (grain(seed, x / px, y / px) > 0.88) t += 0.5; // specks keep their size
        return mix(light, dark, std::clamp(t, 0.0, 1.0));
    });
}

QImage leather(int size, std::uint64_t seed) {
    PeriodicNoise cells(seed, 16, 16);
    PeriodicNoise creases(seed + 2, 4, 4);
    PeriodicNoise tone(seed + 3, 2, 2);
    const Rgb base{110, 58, 30};
    return render(size, size, [&](int x, int y, double u, double v) {
        const double c = cells.fbm(u * 16, v * 16, 2);
        const double pebble = 1.0 - std::fabs(c) * 2.2; // ridges along the zero lines
        const double cr = std::fabs(creases.fbm(u * 4, v * 4, 3));
        double k = 1.0 + 0.10 * std::clamp(pebble, -1.0, 1.0) + 0.14 * tone.fbm(u * 2, v * 2, 2);
        if (cr < 0.03) k -= 0.12 * (1 - cr / 0.03);
        return scale(base, k + 0.03 * grain(seed, x, y));
    });
}

// Cloth with a woven damask figure: a quiet diamond of leaves, repeating twice per tile.
QImage damaskCloth(int size, std::uint64_t seed) {
    QImage img = cloth(size, Rgb{34, 44, 86}, true, seed, 0.02);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double step = size / 2.0;
    for (int i = -1; i <= 2; ++i)
        for (int j = -1; j <= 2; ++j)
            for (int half = 0; half < 2; ++half) {
                const QPointF c((i + 0.5 * half) * step + step / 4,
                                (j + 0.5 * half) * step + step / 4);
                const double r = step * (half ? 0.18 : 0.3);
                QPainterPath m;
                for (int k = 0; k < 4; ++k) {
                    QTransform t;
                    t.translate(c.x(), c.y());
                    t.rotate(k * 90);
                    QPainterPath leaf;
                    leaf.moveTo(0, 0);
                    leaf.cubicTo(r * 0.45, -r * 0.3, r * 0.3, -r * 0.8, 0, -r);
                    leaf.cubicTo(-r * 0.3, -r * 0.8, -r * 0.45, -r * 0.3, 0, 0);
                    m.addPath(t.map(leaf));
                }
                p.fillPath(m, QColor(140, 160, 220, half ? 26 : 34));
            }
    return img;
}

} // namespace

QImage paintDesk(int n, int scale) {
    const int size = kDeskTile * scale;
    switch (n) {
    case 1:
        return felt(size, Rgb{30, 106, 56}, 101);
    case 2:
        return boards(size, Rgb{208, 164, 104}, Rgb{150, 104, 56}, 4, 102, false);
    case 3:
        return cloth(size, Rgb{40, 70, 140}, true, 103, 0.03);
    case 4:
        return marble(size, Rgb{210, 210, 212}, Rgb{92, 94, 104}, 104);
    case 5:
        return slate(size, 105);
    case 6:
        return velvet(size, Rgb{128, 16, 30}, 106);
    default:
        return parquet(size, 107);
    }
}

QImage paintDesk2(int n, int scale) {
    const int size = kDeskTile * scale;
    switch (n) {
    case 1:
        return felt(size, Rgb{22, 100, 104}, 201);
    case 2:
        return boards(size, Rgb{122, 82, 52}, Rgb{64, 38, 22}, 4, 202, true);
    case 3:
        return cloth(size, Rgb{214, 202, 176}, false, 203, 0.05);
    case 4:
        return malachite(size, 204);
    case 5:
        return cork(size, 205);
    case 6:
        return leather(size, 206);
    default:
        return damaskCloth(size, 207);
    }
}

} // namespace durak::art

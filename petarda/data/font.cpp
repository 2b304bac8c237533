#include "font.h"

#include "spritekit.h"

#include <QFont>
#include <QPainter>
#include <QString>

namespace pdata {
namespace {

// 0x80..0xBF of Windows-1251.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

const QRgb kInk = qRgb(240, 232, 204);
const QRgb kOutline = qRgb(22, 18, 14);

} // namespace

char32_t cp1251ToUnicode(uint8_t byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return char32_t(0x0410 + (byte - 0xC0));
    return kHigh[byte - 0x80];
}

QImage fontSheet() {
    QImage sheet(kGlyphW * kGlyphsPerRow, kGlyphH * 6, QImage::Format_RGB32);
    sheet.fill(kKey);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(12);
    font.setBold(false);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    for (int code = 33; code < 256; ++code) {
        const char32_t u = cp1251ToUnicode(uint8_t(code));
        if (u == 0 || u == 0x7F || u == 0xA0 || u == 0xAD) continue;
        // each glyph is drawn alone on a small mask, then shifted to sit in its cell
        QImage mask(kGlyphW * 2, kGlyphH, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter p(&mask);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(0, 11, QString::fromUcs4(&u, 1));
        p.end();
        int minX = 99, maxX = -1;
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (qAlpha(mask.pixel(x, y)) > 127) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        if (maxX < 0) continue;
        // Centre the ink in the five middle columns, so that a dark outline fits round it on
        // both sides; a wider letter starts at the cell's left edge.
        const int inkW = maxX - minX + 1;
        const int shift = inkW <= kGlyphW - 2 ? 1 + (kGlyphW - 2 - inkW) / 2 - minX : -minX;
        const int g = code - 32;
        const int cx = kGlyphW * (g % kGlyphsPerRow), cy = kGlyphH * (g / kGlyphsPerRow);
        auto inked = [&](int x, int y) {
            const int sx = x - shift;
            return x >= 0 && x < kGlyphW && sx >= 0 && sx < mask.width() && y >= 0 && y < kGlyphH &&
                   qAlpha(mask.pixel(sx, y)) > 127;
        };
        // Each letter carries its own outline: every pixel of the cell next to the ink, the
        // corners too, is dark, so a text reads on light floors and busy pictures alike.
        auto outlined = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inked(x + dx, y + dy)) return true;
            return false;
        };
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < kGlyphW; ++x) {
                if (inked(x, y))
                    sheet.setPixel(cx + x, cy + y, kInk);
                else if (outlined(x, y))
                    sheet.setPixel(cx + x, cy + y, kOutline);
            }
    }
    return sheet;
}

} // namespace pdata

// The bitmap font TEXT256.BMP: glyphs of 7 x 14 pixels in Windows-1251 order, 40 to a row.
// Character code c (33..255) is glyph c - 32 at x = 7 * (g % 40), y = 14 * (g / 40); glyph 0
// (the space) stays blank. Light letters, each with a dark outline of its own, so that a text
// reads on the dark panel, on the field and on the title picture with nothing drawn behind it.
#pragma once

#include <QImage>
#include <cstdint>

namespace pdata {

inline constexpr int kGlyphW = 7;
inline constexpr int kGlyphH = 14;
inline constexpr int kGlyphsPerRow = 40;

// The Unicode character of a Windows-1251 byte; 0 for the byte that has none (0x98).
char32_t cp1251ToUnicode(uint8_t byte);
QImage fontSheet();

} // namespace pdata

/*
 * Writes DIBs byte by byte so the reader's tests get layouts built apart from the reader itself.
 * makeDib lays out header, optional channel masks, colour table and padded pixel rows for any
 * DibLayout, and expectedBitmap gives the BGR pixels, top row first, that the reader should return
 * for the same picture. makeRleDib puts given run-length codes behind a 40-byte header, while
 * dib24 and patternBitmap supply plain 24-bit pictures for round trips through the writer. Every
 * multi-byte field is little-endian and goes through put.
 */
#include "dibfixture.h"

namespace durak::platform::test {

namespace {

// Stores the low `bytes` bytes of `value` little-endian at `at`; `v` must already be large enough,
// since nothing here checks the bounds.
void put(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) v[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> makeDib(const IndexedPicture& pic, const DibLayout& l) {
    // Core headers are 12 bytes, info headers 40 and V5 headers 124.
    const std::size_t headerSize = l.header == Header::Core   ? 12
                                   : l.header == Header::Info ? 40
                                                              : 124;
    // Masks exist only at 16 and 32 bits; at any other depth `l.masks` is ignored.
    const bool hasMasks = l.masks && (l.bits == 16 || l.bits == 32);
    // Behind a 40-byte header the three masks follow as 12 extra bytes; a V5 header holds them
    // inside itself at offsets 40..51, so it adds none.
    const std::size_t maskBytes = hasMasks && l.header == Header::Info ? 12 : 0;
    // Core colour entries are three bytes (blue, green, red); the others add a fourth byte, left
    // zero.
    const std::size_t entry = l.header == Header::Core ? 3 : 4;
    std::size_t colours = 0;
    // A usedColours of 0 means a full table, so 4 bits gives 16 entries and 8 bits 256; 16 bits
    // and above get no table.
    if (l.bits <= 8) colours = l.usedColours ? l.usedColours : (1u << l.bits);
    // Rows round up to whole 32-bit words: width 13 at 4 bits is 52 bits, rounded to 64, so the
    // stride is 8 bytes.
    const std::size_t stride = (static_cast<std::size_t>(pic.width) * l.bits + 31) / 32 * 4;
    const std::size_t pixelsAt = headerSize + maskBytes + colours * entry;
    std::vector<std::uint8_t> d(pixelsAt + stride * pic.height, 0);

    put(d, 0, static_cast<std::uint32_t>(headerSize), 4);
    if (l.header == Header::Core) {
        put(d, 4, pic.width, 2);
        put(d, 6, pic.height, 2);
        put(d, 8, 1, 2);
        put(d, 10, l.bits, 2);
    } else {
        put(d, 4, pic.width, 4);
        // A negative height marks top-down rows; the cast keeps the two's-complement bits of the
        // negative value.
        put(d, 8, static_cast<std::uint32_t>(l.topDown ? -pic.height : pic.height), 4);
        put(d, 12, 1, 2);
        put(d, 14, l.bits, 2);
        // Compression 3 (bitfields) when masks are written, otherwise 0 (uncompressed).
        put(d, 16, hasMasks ? 3 : 0, 4);
        put(d, 32, l.usedColours, 4);
    }
    // 5-6-5 for 16 bits and red-green-blue in the low bytes (swapped from the usual order)
    // for 32 bits, so that masks are really followed.
    const std::uint32_t masks16[3] = {0xF800, 0x07E0, 0x001F};
    const std::uint32_t masks32[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    if (hasMasks) {
        for (int i = 0; i < 3; ++i) put(d, 40 + 4 * i, l.bits == 16 ? masks16[i] : masks32[i], 4);
    }
    // Table entries beyond pic.palette stay zero, so an index into them reads as black.
    for (std::size_t i = 0; i < colours && i < pic.palette.size(); ++i) {
        const Bgr c = pic.palette[i];
        d[headerSize + maskBytes + i * entry] = c.b;
        d[headerSize + maskBytes + i * entry + 1] = c.g;
        d[headerSize + maskBytes + i * entry + 2] = c.r;
    }
    for (int y = 0; y < pic.height; ++y) {
        // Bottom-up files store the top picture row last; core headers carry no sign, so they are
        // always bottom-up.
        const int fileRow = (l.header != Header::Core && l.topDown) ? y : pic.height - 1 - y;
        std::uint8_t* row = d.data() + pixelsAt + stride * fileRow;
        for (int x = 0; x < pic.width; ++x) {
            const int idx = pic.index[y * pic.width + x];
            const Bgr c = pic.palette[idx];
            if (l.bits <= 8) {
                const int perByte = 8 / l.bits;
                // The leftmost pixel takes the high bits of its byte: at 4 bits x=0 shifts by 4
                // and x=1 by 0; at 1 bit x=0 shifts by 7.
                const int shift = 8 - l.bits * (x % perByte + 1);
                row[x / perByte] |= static_cast<std::uint8_t>(idx << shift);
            } else if (l.bits == 16) {
                // With masks the channels are 5-6-5; without them the default 5-5-5 with the top
                // bit clear, so pure red gives 0xF800 with masks and 0x7C00 without.
                std::uint32_t v = hasMasks ? ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)
                                           : ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
                put(d, pixelsAt + stride * fileRow + 2 * x, v, 2);
            } else if (l.bits == 24) {
                row[3 * x] = c.b;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.r;
            } else {
                // Masked values put red in the low byte, as masks32 says; unmasked ones are blue,
                // green, red, then 0xFF in the top byte.
                std::uint32_t v = hasMasks ? c.r | (c.g << 8) | (c.b << 16)
                                           : c.b | (c.g << 8) | (c.r << 16) | 0xFF000000u;
                put(d, pixelsAt + stride * fileRow + 4 * x, v, 4);
            }
        }
    }
    return d;
}

// Compression 1 is the 8-bit run-length code and 2 the 4-bit one; the image size field is the code
// length, and the colour count equals the palette size so the codes start right after the table.
std::vector<std::uint8_t> makeRleDib(int bits, int width, int height,
                                     const std::vector<Bgr>& palette,
                                     const std::vector<std::uint8_t>& codes) {
    std::vector<std::uint8_t> d(40 + 4 * palette.size(), 0);
    put(d, 0, 40, 4);
    put(d, 4, width, 4);
    put(d, 8, height, 4);
    put(d, 12, 1, 2);
    put(d, 14, bits, 2);
    put(d, 16, bits == 8 ? 1 : 2, 4);
    put(d, 20, static_cast<std::uint32_t>(codes.size()), 4);
    put(d, 32, static_cast<std::uint32_t>(palette.size()), 4);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        d[40 + 4 * i] = palette[i].b;
        d[40 + 4 * i + 1] = palette[i].g;
        d[40 + 4 * i + 2] = palette[i].r;
    }
    d.insert(d.end(), codes.begin(), codes.end());
    return d;
}

// Only in-range indexes are allowed, since palette[i] is read unchecked; the pixels come out as
// blue, green, red triples in the order of pic.index.
Bitmap expectedBitmap(const IndexedPicture& pic) {
    Bitmap b;
    b.width = pic.width;
    b.height = pic.height;
    for (int i : pic.index) {
        b.pixels.push_back(pic.palette[i].b);
        b.pixels.push_back(pic.palette[i].g);
        b.pixels.push_back(pic.palette[i].r);
    }
    return b;
}

std::vector<std::uint8_t> dib24(const Bitmap& bmp) {
    // A 24-bit row is rounded up to four bytes: width 5 needs 15 bytes, stored in 16.
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> d(40 + stride * bmp.height, 0);
    put(d, 0, 40, 4);
    put(d, 4, bmp.width, 4);
    put(d, 8, bmp.height, 4);
    put(d, 12, 1, 2);
    put(d, 14, 24, 2);
    for (int y = 0; y < bmp.height; ++y) {
        const std::uint8_t* src = bmp.row(y);
        // Picture row y goes to file row height-1-y, since a positive height means bottom-up.
        std::copy(src, src + bmp.width * 3, d.begin() + 40 + stride * (bmp.height - 1 - y));
    }
    return d;
}

Bitmap patternBitmap(int width, int height, int seed) {
    Bitmap b;
    b.width = width;
    b.height = height;
    b.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    // The seed is mixed first so that neighbouring seeds start far apart; each byte then takes
    // bits 16..23 of a state advanced by a multiply and add.
    std::uint32_t s = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (auto& p : b.pixels) {
        s = s * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(s >> 16);
    }
    return b;
}

} // namespace durak::platform::test

/*
 * Converts the picture to packed 8-bit RGB and builds the whole file in memory, then writes it in
 * one call. The file is the 14-byte file header and the 40-byte info header, 54 bytes in all,
 * followed by the pixel rows.
 */
#include "bmpfile.h"

#include "bytes.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace pdata {
namespace {

using petarda::bytes::put16;
using petarda::bytes::put32;

} // namespace

bool writeBmp24(const std::string& path, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const uint32_t w = uint32_t(rgb.width()), h = uint32_t(rgb.height());
    // Each row is padded up to a multiple of four bytes. For example, width 5 gives 15 bytes of
    // pixels, and (15 + 3) & ~3 = 16.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * h;
    std::vector<uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + dataSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, dataSize);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Rows are written last to first, because a positive height in the header means the file
    // stores the bottom row first.
    for (uint32_t row = h; row-- > 0;) {
        const uint8_t* src = rgb.constScanLine(int(row));
        for (uint32_t x = 0; x < w; ++x) {
            // RGB888 scan lines hold red, green, blue, while BMP pixels are stored blue, green,
            // red, so the bytes are swapped here.
            out.push_back(src[3 * x + 2]);
            out.push_back(src[3 * x + 1]);
            out.push_back(src[3 * x]);
        }
        for (uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

} // namespace pdata

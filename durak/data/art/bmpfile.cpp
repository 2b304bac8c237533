/*
 * Encodes an image as an uncompressed 24-bit bitmap in memory, a 54-byte header followed by the
 * pixel rows, and writes it to the file in one go.
 */
#include "bmpfile.h"

#include "bytes.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace durak::art {

namespace {

using bytes::put16;
using bytes::put32;

} // namespace

bool writeBmp24(const QImage& image, const std::string& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::uint32_t w = static_cast<std::uint32_t>(rgb.width());
    const std::uint32_t h = static_cast<std::uint32_t>(rgb.height());
    // Each row is padded to a multiple of four bytes: a row 59 pixels wide takes 177 bytes and is
    // stored as 180.
    const std::uint32_t stride = (w * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * h;

    std::vector<std::uint8_t> out;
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
    put32(out, 0); // no compression
    put32(out, dataSize);
    put32(out, 2835); // 72 dots per inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means the rows are stored bottom-up, so the last scan line
    // goes first; each pixel is written as blue, green, red.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        const std::uint8_t* src = rgb.constScanLine(y);
        for (std::uint32_t x = 0; x < w; ++x) {
            out.push_back(src[x * 3 + 2]);
            out.push_back(src[x * 3 + 1]);
            out.push_back(src[x * 3]);
        }
        for (std::uint32_t p = w * 3; p < stride; ++p) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // False when opening or writing the file failed.
    return static_cast<bool>(file);
}

} // namespace durak::art

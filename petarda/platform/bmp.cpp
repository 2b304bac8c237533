/*
 * Reads and writes uncompressed Windows bitmaps as the game's surfaces. decodeBmp checks the
 * 14-byte file header and a header of at least 40 bytes, reads the palette for depths up to 8
 * bits, then fills a Surface row by row, turning bottom-up files the right way up. Any field that
 * points past the bytes present, or a size over the limits, gives nothing. loadBmp caps the read
 * at the size the largest allowed picture could need before decoding. encodeBmp always writes a
 * 24-bit bottom-up bitmap behind a 54-byte header, and saveBmp writes those bytes out through
 * writeFileAtomically.
 */
#include "bmp.h"

#include "bytes.h"
#include "safefile.h"

#include <vector>

namespace petarda {

namespace {

// The largest picture the game draws is the 640 x 480 screen; twice that on either side is
// far beyond any sprite sheet, and larger pictures are refused before anything is allocated.
constexpr int kMaxWidth = 2 * 640;
constexpr int kMaxHeight = 2 * 480;
// A file can hold little more than the largest such picture at 32 bits a pixel.
constexpr std::size_t kMaxFileSize = 54 + 1024 + std::size_t{4} * kMaxWidth * kMaxHeight;

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return bytes::get16(b.data() + at);
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return bytes::get32(b.data() + at);
}

using bytes::put16;
using bytes::put32;

} // namespace

std::optional<Surface> decodeBmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t dataOffset = le32(bytes, 10);
    const std::uint32_t headerSize = le32(bytes, 14);
    // The header must fit after the 14-byte file header; at least 54 bytes are present here, so
    // the subtraction cannot wrap.
    if (headerSize < 40 || headerSize > bytes.size() - 14) return std::nullopt;
    const auto width = static_cast<std::int32_t>(le32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(le32(bytes, 22));
    const std::uint32_t planes = le16(bytes, 26);
    const std::uint32_t bits = le16(bytes, 28);
    const std::uint32_t compression = le32(bytes, 30);
    std::uint32_t paletteCount = le32(bytes, 46);
    if (planes != 1 || compression != 0) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // INT32_MIN has no positive counterpart, so negating it for a top-down height would overflow.
    if (rawHeight == INT32_MIN) return std::nullopt;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxWidth || height > kMaxHeight) return std::nullopt;

    // The palette follows the header; a count of 0 means the full table for the depth.
    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        const std::uint32_t full = 1u << bits;
        if (paletteCount == 0) paletteCount = full;
        if (paletteCount > full) return std::nullopt;
        const std::size_t at = 14 + static_cast<std::size_t>(headerSize);
        // 4ull keeps the bound in 64 bits, so a huge count cannot wrap past the check; each entry
        // is blue, green, red and a byte that is not read.
        if (at + 4ull * paletteCount > bytes.size()) return std::nullopt;
        for (std::uint32_t i = 0; i < paletteCount; ++i) {
            const std::size_t p = at + 4ull * i;
            palette.push_back((bytes[p + 2] << 16) | (bytes[p + 1] << 8) | bytes[p]);
        }
    }

    // Rows are padded to whole 32-bit words: width 3 at 4 bits gives (12 + 31) / 32 = 1 word, 4
    // bytes; at 24 bits (72 + 31) / 32 = 3 words, 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The offset is checked first so that the subtraction after it cannot wrap.
    if (dataOffset > bytes.size() || stride * height > bytes.size() - dataOffset)
        return std::nullopt;

    Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        // A bottom-up file stores the last row first, so picture row y reads stored line height -
        // 1 - y.
        const std::size_t line =
            dataOffset + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        std::uint32_t* out = surface.row(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            if (bits == 24 || bits == 32) {
                // The fourth byte of each 32-bit pixel is skipped.
                const std::size_t p = line + static_cast<std::size_t>(x) * (bits / 8);
                colour = (bytes[p + 2] << 16) | (bytes[p + 1] << 8) | bytes[p];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const std::uint8_t byte = bytes[line + bit / 8];
                // The leftmost pixel sits in the high bits: at 4 bits, x = 2 gives bit 8, shift 4
                // (high nibble of byte 1), x = 3 gives bit 12, shift 0.
                const unsigned shift = 8 - bits - (bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
                // A palette shorter than the depth allows makes any pixel that indexes past its
                // end fail the whole decode.
                if (index >= palette.size()) return std::nullopt;
                colour = palette[index];
            }
            out[x] = colour;
        }
    }
    return surface;
}

std::optional<Surface> loadBmp(const std::string& path) {
    const FileBytes file = readFileChecked(path, kMaxFileSize);
    if (!file.ok()) return std::nullopt;
    return decodeBmp(file.bytes);
}

std::string encodeBmp(const Surface& surface) {
    const int w = surface.width(), h = surface.height();
    // 24-bit rows padded to 4 bytes: width 5 gives 15 bytes, stored as 16.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(w) * 3 + 3) / 4) * 4;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    std::string out;
    out.reserve(54 + dataSize);
    out += "BM";
    put32(out, 54 + dataSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, dataSize);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Rows go out from the bottom, as the positive height written above declares.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = surface.pixel(x, y);
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        out.append(stride - static_cast<std::uint32_t>(w) * 3, '\0');
    }
    return out;
}

bool saveBmp(const Surface& surface, const std::string& path) {
    const std::string bytes = encodeBmp(surface);
    return writeFileAtomically(path,
                               {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

} // namespace petarda

#include "dib.h"

#include "bytes.h"

#include <bit>
#include <vector>

namespace durak::platform {

namespace {

using bytes::get16;
using bytes::get32;

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

// One colour channel selected by a bit mask, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift; // high gaps in an odd mask only make the scale coarser
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (max == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) * 255 + max / 2) / max);
    }
};

// Expands run-length coded rows (8 or 4 bits a pixel, bottom-up) into colour indexes, top
// row first. Runs and literal groups past the right edge or the top are dropped; pixels no
// code reaches keep index 0. Every step reads at least two bytes, so the work is bounded by
// the data; data that ends without the end code keeps what was drawn.
std::vector<std::uint8_t> expandRle(const std::uint8_t* src, std::size_t size, int bits, int width,
                                    int height) {
    std::vector<std::uint8_t> index(static_cast<std::size_t>(width) * height, 0);
    int x = 0, row = 0; // row 0 is the bottom one
    auto put = [&](std::uint8_t value) {
        if (x < width && row < height) {
            index[static_cast<std::size_t>(height - 1 - row) * width + x] = value;
        }
        ++x;
    };
    std::size_t i = 0;
    while (i + 2 <= size && row < height) {
        const std::uint8_t count = src[i], value = src[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                put(bits == 8 ? value
                              : static_cast<std::uint8_t>(k % 2 ? value & 0x0F : value >> 4));
            }
        } else if (value == 0) { // end of the row
            x = 0;
            ++row;
        } else if (value == 1) { // end of the picture
            break;
        } else if (value == 2) { // move right and up
            if (i + 2 > size) break;
            x += src[i];
            row += src[i + 1];
            i += 2;
        } else { // `value` pixels given one by one, padded to an even byte count
            const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2;
            if (i + bytes > size) break;
            for (int k = 0; k < value; ++k) {
                put(bits == 8 ? src[i + k]
                              : static_cast<std::uint8_t>(k % 2 ? src[i + k / 2] & 0x0F
                                                                : src[i + k / 2] >> 4));
            }
            i += bytes + (bytes % 2);
        }
        if (x > kMaxBitmapSide) x = kMaxBitmapSide; // keeps the column in range however long
    }
    return index;
}

} // namespace

std::optional<Bitmap> decodeDib(const std::uint8_t* data, std::size_t size, int maxWidth,
                                int maxHeight) {
    if (size < 12) return std::nullopt;
    const std::uint32_t headerSize = get32(data);
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = kRgb, used = 0;
    std::uint64_t tableAt = headerSize;
    std::uint32_t entrySize = 4;
    std::uint32_t masks[3] = {0, 0, 0};
    if (headerSize == 12) {
        width = get16(data + 4);
        height = get16(data + 6);
        planes = get16(data + 8);
        bits = get16(data + 10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= size) {
        width = static_cast<std::int32_t>(get32(data + 4));
        height = static_cast<std::int32_t>(get32(data + 8));
        planes = get16(data + 12);
        bits = get16(data + 14);
        compression = get32(data + 16);
        used = get32(data + 32);
        if (compression == kBitfields || compression == kAlphaBitfields) {
            // Masks sit in the larger headers, or right after the 40-byte one.
            const std::uint64_t masksAt = 40;
            if (headerSize == 40) tableAt += compression == kAlphaBitfields ? 16 : 12;
            if (masksAt + 12 > size) return std::nullopt;
            for (int i = 0; i < 3; ++i) masks[i] = get32(data + masksAt + 4 * i);
        }
    } else {
        return std::nullopt;
    }

    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (planes != 1 || width < 1 || height < 1 || width > kMaxBitmapSide ||
        height > kMaxBitmapSide || width > maxWidth || height > maxHeight) {
        return std::nullopt;
    }
    const bool masked = compression == kBitfields || compression == kAlphaBitfields;
    // Run-length coding serves 8 and 4 bits a pixel, and only bottom-up rows.
    const bool rle = (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4);
    if (rle && topDown) return std::nullopt;
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (compression != kRgb && !rle) return std::nullopt;
        break;
    case 16:
    case 32:
        if (compression != kRgb && !masked) return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (bits == 16 && !masked) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (bits == 32 && !masked) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }

    // The colour table: for up to 8 bits it gives the colours (all 2^bits unless fewer are
    // named); for more bits it is an optional list the pixels skip over.
    std::uint64_t colours = used;
    if (bits <= 8) {
        if (used > (1u << bits)) return std::nullopt;
        if (used == 0) colours = 1u << bits;
    }
    if (headerSize == 12) colours = bits <= 8 ? 1u << bits : 0;
    const std::uint64_t pixelsAt = tableAt + colours * entrySize;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelsAt > size) return std::nullopt;
    if (!rle && stride * static_cast<std::uint64_t>(height) > size - pixelsAt) return std::nullopt;

    Bitmap bmp;
    bmp.width = static_cast<int>(width);
    bmp.height = static_cast<int>(height);
    bmp.pixels.resize(static_cast<std::size_t>(width * height * 3));
    const std::uint8_t* table = data + tableAt;
    auto paint = [&](std::uint8_t* dst, std::uint32_t index) {
        if (index < colours) {
            const std::uint8_t* c = table + index * entrySize;
            dst[0] = c[0];
            dst[1] = c[1];
            dst[2] = c[2];
        } else {
            dst[0] = dst[1] = dst[2] = 0;
        }
    };
    if (rle) {
        const auto index = expandRle(data + pixelsAt, static_cast<std::size_t>(size - pixelsAt),
                                     static_cast<int>(bits), bmp.width, bmp.height);
        for (std::size_t i = 0; i < index.size(); ++i) paint(&bmp.pixels[3 * i], index[i]);
        return bmp;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int y = 0; y < bmp.height; ++y) {
        const int fileRow = topDown ? y : bmp.height - 1 - y;
        const std::uint8_t* src = data + pixelsAt + stride * static_cast<std::uint64_t>(fileRow);
        std::uint8_t* dst = bmp.row(y);
        for (int x = 0; x < bmp.width; ++x, dst += 3) {
            if (bits <= 8) {
                const int perByte = 8 / static_cast<int>(bits);
                const int shift = 8 - static_cast<int>(bits) * (x % perByte + 1);
                paint(dst, (src[x / perByte] >> shift) & ((1u << bits) - 1));
            } else if (bits == 24) {
                dst[0] = src[3 * x];
                dst[1] = src[3 * x + 1];
                dst[2] = src[3 * x + 2];
            } else {
                const std::uint32_t pixel = bits == 16 ? get16(src + 2 * x) : get32(src + 4 * x);
                dst[0] = blue(pixel);
                dst[1] = green(pixel);
                dst[2] = red(pixel);
            }
        }
    }
    return bmp;
}

} // namespace durak::platform

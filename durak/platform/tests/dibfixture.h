#pragma once
// Building DIBs by hand for the reader's tests: the same small picture in every layout the
// reader accepts.

#include "reslib.h"

#include <cstdint>
#include <vector>

namespace durak::platform::test {

struct Bgr {
    std::uint8_t b, g, r;
    bool operator==(const Bgr&) const = default;
};

enum class Header { Core, Info, V5 };

struct DibLayout {
    int bits;             // 1, 4, 8, 16, 24, 32
    bool topDown = false; // negative height
    Header header = Header::Info;
    bool masks = false;       // channel masks (16 and 32 bits)
    unsigned usedColours = 0; // colour count written in the header (0 = all)
};

// A picture given as indexes into a palette.
struct IndexedPicture {
    int width, height;
    std::vector<Bgr> palette;
    std::vector<int> index; // row-major, top row first
};

std::vector<std::uint8_t> makeDib(const IndexedPicture& pic, const DibLayout& layout);

// A run-length coded DIB (8 or 4 bits) of the given coded rows, with a 40-byte header.
std::vector<std::uint8_t> makeRleDib(int bits, int width, int height,
                                     const std::vector<Bgr>& palette,
                                     const std::vector<std::uint8_t>& codes);

// The picture as the reader should give it.
Bitmap expectedBitmap(const IndexedPicture& pic);

// A 24-bit DIB of a whole picture (bottom-up, 40-byte header).
std::vector<std::uint8_t> dib24(const Bitmap& bmp);

// A picture of the given size with varied pixels.
Bitmap patternBitmap(int width, int height, int seed);

} // namespace durak::platform::test

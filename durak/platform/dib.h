#pragma once
// Decoding of packed DIBs, the form in which bitmap resources are stored: an info header,
// an optional colour table or channel masks, then the pixel rows.

#include "reslib.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace durak::platform {

// Pictures larger than this on either side are refused as broken.
constexpr int kMaxBitmapSide = 4096;

// Decodes 1, 4, 8, 16, 24 and 32 bits a pixel: uncompressed, run-length coded (4 and 8
// bits, bottom-up), or with channel masks (16 and 32 bits); rows bottom-up or top-down;
// under the 12-byte core header or any info header of 40 bytes or more; into a 24-bit
// picture. Nothing for anything else or anything that does not fit in `size` bytes. A colour
// index past the colour table gives black.
// Pictures wider than `maxWidth` or taller than `maxHeight` are refused before anything is
// allocated.
std::optional<Bitmap> decodeDib(const std::uint8_t* data, std::size_t size,
                                int maxWidth = kMaxBitmapSide, int maxHeight = kMaxBitmapSide);

} // namespace durak::platform

#pragma once

#include "surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace petarda {

// Decodes an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down) held in memory. Every header field, size and palette index is checked against
// the bytes present; anything that does not add up, or is larger than 1280 x 960 (twice the
// screen), gives nothing.
std::optional<Surface> decodeBmp(std::span<const std::uint8_t> bytes);
// Reads and decodes a bitmap file; nothing when it cannot be read or decoded.
std::optional<Surface> loadBmp(const std::string& path);
// Encodes a surface as a 24-bit bottom-up bitmap (screenshots and test fixtures).
std::string encodeBmp(const Surface& surface);
bool saveBmp(const Surface& surface, const std::string& path);

} // namespace petarda

#pragma once
// The program's own pictures, built into the program: the suit tiles "BS", "BC", "BD", "BH"
// that show the trump and the bar texture "PBG". Each is a complete 24-bit .bmp file.
// Plain C++: no Qt needed to reach them.

#include <cstdint>
#include <span>
#include <string_view>

namespace durak {

// The .bmp bytes of a picture by name (case is ignored, as for resource names); empty for a
// name the program does not hold.
std::span<const std::uint8_t> ownPictureBmp(std::string_view name);

} // namespace durak

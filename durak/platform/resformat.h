#pragma once
// What the resource library reader and writer agree on: the resource types the card game
// uses and the largest library either will handle.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace durak::resformat {

constexpr std::uint16_t kTypeBitmap = 2;           // RT_BITMAP: pictures by name
constexpr std::uint16_t kTypeString = 6;           // RT_STRING: tables of 16 strings by id
constexpr std::u16string_view kTypeWave = u"WAVE"; // named type: whole RIFF WAVE files

// A library larger than this is refused by the reader and never written by the writer.
constexpr std::size_t kMaxLibrarySize = 64u << 20;

// Pictures a library may hold beside a picture NAME that the game asks for: NAME_EN, a twin
// with Latin corner letters for the English interface, and for either of them the same
// picture drawn at two and at four times its width and height (NAME_2X, NAME_4X,
// NAME_EN_2X, NAME_EN_4X), so that the table stays sharp on dense screens and in large
// windows. A library without them still serves every name at its usual size.
constexpr std::string_view kEnglishSuffix = "_EN";
// The sizes a picture may come in, as multiples of its own size, smallest first.
constexpr int kPictureScales[] = {1, 2, 4};
constexpr int kLargestPictureScale = 4;
static_assert(kPictureScales[std::size(kPictureScales) - 1] == kLargestPictureScale);

// The resource name of NAME, or of its English twin, drawn at `scale` times its size (one of
// kPictureScales; 1 is the name itself).
inline std::string PictureName(std::string_view name, bool english, int scale) {
    std::string out(name);
    if (english) out += kEnglishSuffix;
    if (scale > 1) out += "_" + std::to_string(scale) + "X";
    return out;
}

} // namespace durak::resformat

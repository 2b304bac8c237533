#pragma once
// What the resource library reader and writer agree on: the resource types the card game
// uses and the largest library either will handle.

#include <cstddef>
#include <cstdint>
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
// picture at twice its width and height (NAME_2X, NAME_EN_2X) for sharp drawing on dense
// screens. A library without them still serves every name at its usual size.
constexpr std::string_view kEnglishSuffix = "_EN";
constexpr std::string_view kSharpSuffix = "_2X";

// The resource name of NAME's English twin and/or its picture at twice the size.
inline std::string PictureName(std::string_view name, bool english, bool sharp) {
    std::string out(name);
    if (english) out += kEnglishSuffix;
    if (sharp) out += kSharpSuffix;
    return out;
}

} // namespace durak::resformat

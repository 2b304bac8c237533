#pragma once
// What the resource library reader and writer agree on: the resource types the card game
// uses and the largest library either will handle.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace durak::resformat {

constexpr std::uint16_t kTypeBitmap = 2;           // RT_BITMAP: pictures by name
constexpr std::uint16_t kTypeString = 6;           // RT_STRING: tables of 16 strings by id
constexpr std::u16string_view kTypeWave = u"WAVE"; // named type: whole RIFF WAVE files

// A library larger than this is refused by the reader and never written by the writer.
constexpr std::size_t kMaxLibrarySize = 64u << 20;

} // namespace durak::resformat

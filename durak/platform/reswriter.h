#pragma once
// Builds the card game's resource libraries: resource-only PE32 DLLs that hold bitmaps
// (RT_BITMAP, by name), string tables (RT_STRING, by id, UTF-16) and wave sounds (type
// "WAVE", by name). The result is an ordinary DLL image: standard PE tools list and extract
// what it holds, and the game's reader loads it like one made by any resource compiler.
//
// Plain C++; the packing tool and the tests use it.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace durak::respack {

// Raised for any input that cannot go into a library: a bad name, a duplicate, a string
// too long for its table entry, a library too large for the format.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResWriter {
public:
    // A bitmap resource: `dib` is the packed DIB (info header, palette, pixels) without the
    // 14-byte file header of a .bmp file. Names are stored upper-case, since resource names
    // ignore case; printable ASCII only, 1..255 characters, not starting with '#'.
    void addBitmap(std::string_view name, std::vector<std::uint8_t> dib);
    // A wave resource: a whole RIFF WAVE file.
    void addWave(std::string_view name, std::vector<std::uint8_t> wave);
    // A string by id (0..65535). An empty string is stored as absent, as string tables do.
    void addString(unsigned id, std::u16string text);

    // The DLL image.
    std::vector<std::uint8_t> build() const;

private:
    std::map<std::u16string, std::vector<std::uint8_t>> bitmaps_;
    std::map<std::u16string, std::vector<std::uint8_t>> waves_;
    std::map<unsigned, std::u16string> strings_;
};

} // namespace durak::respack

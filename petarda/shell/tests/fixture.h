#pragma once

#include "surface.h"

#include <cstdint>
#include <string>

namespace petarda::testing {

// A throw-away game folder with stand-in pictures and sounds in which every picture cell has
// a colour of its own, so a test can tell from one pixel what was drawn there.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + "/" + name; }
    void write(const char* name, const std::string& bytes) const;
    bool exists(const char* name) const;

private:
    std::string path_;
};

// Colours of the stand-in pictures.
constexpr std::uint32_t tileColour(int sheet, int tile) {
    return 0x200000u + static_cast<std::uint32_t>(sheet) * 0x100u +
           static_cast<std::uint32_t>(tile);
}
constexpr std::uint32_t kTitleColour = 0x00AA00;
constexpr std::uint32_t kPanelColour = 0x0000AA;
constexpr std::uint32_t kClearColour = 0xC0C0C0;
constexpr std::uint32_t glyphColour(int glyph) {
    return 0x300000u + static_cast<std::uint32_t>(glyph);
}
constexpr std::uint32_t barColour(int sheet, int column) {
    return 0x500000u + static_cast<std::uint32_t>(sheet) * 0x100u +
           static_cast<std::uint32_t>(column);
}
constexpr std::uint32_t portraitColour(int playerClass) {
    return 0x700000u + static_cast<std::uint32_t>(playerClass);
}
constexpr std::uint32_t kDeadMarkColour = 0x800000;
constexpr std::uint32_t particleColour(int a, int b) {
    return 0xB00000u + static_cast<std::uint32_t>(a * 16 + b);
}

} // namespace petarda::testing

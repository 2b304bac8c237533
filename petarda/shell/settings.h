#pragma once

#include "display.h"

#include <optional>
#include <string>

namespace petarda {

// The window settings of our own, kept between runs beside the game's other files (never in
// "controls.dat", whose layout is fixed): full screen or a window, and the scaling. A small
// text file, one setting a line:
//   fullscreen 1        (1 full screen, 0 a window)
//   scaling whole       (whole: whole multiples; fill: fill the screen, the aspect kept)
// Unknown lines and bad values are skipped, so a damaged file gives the defaults.
constexpr const char* kWindowFile = "window.cfg";

std::string encodeWindowMode(const WindowMode& mode);
WindowMode decodeWindowMode(const std::string& text);

// The stored settings, or the defaults when there is no readable file.
WindowMode loadWindowMode(const std::string& folder);
// Writes the settings (writeGameFile: a failure is said on standard error); false on failure.
bool saveWindowMode(const std::string& folder, const WindowMode& mode);

} // namespace petarda

#include "settings.h"

#include "files.h"

#include <sstream>

namespace petarda {

namespace {

// The file is a few bytes; anything much larger is not ours.
constexpr std::size_t kWindowFileLimit = 4096;

} // namespace

std::string encodeWindowMode(const WindowMode& mode) {
    return std::string("fullscreen ") + (mode.fullScreen ? "1" : "0") + "\nscaling " +
           (mode.scaling == Scaling::Fill ? "fill" : "whole") + "\n";
}

WindowMode decodeWindowMode(const std::string& text) {
    WindowMode mode;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string key, value, extra;
        if (!(in >> key >> value) || (in >> extra)) continue;
        if (key == "fullscreen" && (value == "0" || value == "1"))
            mode.fullScreen = value == "1";
        else if (key == "scaling" && (value == "whole" || value == "fill"))
            mode.scaling = value == "fill" ? Scaling::Fill : Scaling::Whole;
    }
    return mode;
}

WindowMode loadWindowMode(const std::string& folder) {
    const auto bytes = readSmallFile(pathIn(folder, kWindowFile), kWindowFileLimit);
    if (!bytes) return {};
    return decodeWindowMode(std::string(bytes->begin(), bytes->end()));
}

bool saveWindowMode(const std::string& folder, const WindowMode& mode) {
    const std::string text = encodeWindowMode(mode);
    return writeGameFile(
        pathIn(folder, kWindowFile),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace petarda

/*
 * Turns the player's own settings (window mode, who plays player 2, the last joined address) into
 * a small text of one setting a line and back, and keeps that text in the game's folder.
 * decodeSettings starts from the defaults of OwnSettings and overwrites only the fields whose
 * lines are well formed, so a damaged text still gives usable settings. Each save helper loads the
 * file, replaces one field and writes everything back, so the other settings survive. The
 * window-mode functions go through the full settings.
 */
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

namespace {
// Indexed by the value of SecondPlayer, and decoding maps a name back to the same index, so this
// order must follow the enum.
constexpr const char* kSecondNames[kSecondPlayerChoices] = {"person", "weak", "medium", "strong"};
} // namespace

// A person as player 2 is what a file without the line means, so the line is only written
// for a computer player.
std::string encodeSettings(const OwnSettings& settings) {
    std::string text = encodeWindowMode(settings.window);
    if (settings.second != SecondPlayer::Person)
        text += std::string("second ") + kSecondNames[static_cast<int>(settings.second)] + "\n";
    // An empty or implausible address writes no line, and decoding applies the same check, so what
    // is written always reads back.
    if (plausibleAddress(settings.joinAddress)) text += "join " + settings.joinAddress + "\n";
    return text;
}

WindowMode decodeWindowMode(const std::string& text) {
    return decodeSettings(text).window;
}

OwnSettings decodeSettings(const std::string& text) {
    OwnSettings settings;
    WindowMode& mode = settings.window;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string key, value, extra;
        // A line must hold exactly two words: "scaling" alone or "fullscreen 1 x" is skipped. When
        // a key appears twice, the later line wins.
        if (!(in >> key >> value) || (in >> extra)) continue;
        if (key == "fullscreen" && (value == "0" || value == "1"))
            mode.fullScreen = value == "1";
        else if (key == "scaling" && (value == "whole" || value == "fill"))
            mode.scaling = value == "fill" ? Scaling::Fill : Scaling::Whole;
        else if (key == "join" && plausibleAddress(value))
            settings.joinAddress = value;
        else if (key == "second")
            for (int i = 0; i < kSecondPlayerChoices; ++i)
                if (value == kSecondNames[i]) settings.second = static_cast<SecondPlayer>(i);
    }
    return settings;
}

bool plausibleAddress(const std::string& text) {
    // For example "host.lan:8080" passes, while "my host" fails on its space, and so does any text
    // over 40 characters.
    if (text.empty() || text.size() > kMaxJoinAddress) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':'))
            return false;
    return true;
}

OwnSettings loadSettings(const std::string& folder) {
    const auto bytes = readSmallFile(pathIn(folder, kWindowFile), kWindowFileLimit);
    // No readable file gives the defaults of OwnSettings.
    if (!bytes) return {};
    return decodeSettings(std::string(bytes->begin(), bytes->end()));
}

WindowMode loadWindowMode(const std::string& folder) {
    return loadSettings(folder).window;
}

bool saveSettings(const std::string& folder, const OwnSettings& settings) {
    const std::string text = encodeSettings(settings);
    return writeGameFile(
        pathIn(folder, kWindowFile),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool saveWindowMode(const std::string& folder, const WindowMode& mode) {
    // Read, change one field, write: a second save reads what the first one wrote.
    OwnSettings settings = loadSettings(folder);
    settings.window = mode;
    return saveSettings(folder, settings);
}

bool saveSecondPlayer(const std::string& folder, SecondPlayer second) {
    OwnSettings settings = loadSettings(folder);
    settings.second = second;
    return saveSettings(folder, settings);
}

bool saveJoinAddress(const std::string& folder, const std::string& address) {
    OwnSettings settings = loadSettings(folder);
    settings.joinAddress = address;
    return saveSettings(folder, settings);
}

} // namespace petarda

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
//   second person       (who plays player 2 in a two-player game or a duel: person, or the
//                        computer as weak, medium or strong)
//   join 192.168.1.20   (the machine the menu last joined for network play: a host name or
//                        address and a port, of letters, digits, '.', '-' and ':')
// Unknown lines and bad values are skipped, so a damaged file gives the defaults.
constexpr const char* kWindowFile = "window.cfg";

// Who plays player 2: a person, or the computer at strength value - 1 (BotStrength).
enum class SecondPlayer : int { Person = 0, Weak = 1, Medium = 2, Strong = 3 };
constexpr int kSecondPlayerChoices = 4;

// The longest address the menu takes for network play.
constexpr std::size_t kMaxJoinAddress = 40;
// Whether `text` can be a network address the menu keeps: 1 to kMaxJoinAddress letters,
// digits, '.', '-' and ':'.
bool plausibleAddress(const std::string& text);

struct OwnSettings {
    WindowMode window;
    SecondPlayer second = SecondPlayer::Person;
    std::string joinAddress;
    bool operator==(const OwnSettings&) const = default;
};

std::string encodeWindowMode(const WindowMode& mode);
WindowMode decodeWindowMode(const std::string& text);
std::string encodeSettings(const OwnSettings& settings);
OwnSettings decodeSettings(const std::string& text);

// The stored settings, or the defaults when there is no readable file.
OwnSettings loadSettings(const std::string& folder);
WindowMode loadWindowMode(const std::string& folder);
// Writes the settings (writeGameFile: a failure is said on standard error); false on failure.
// Saving one of them keeps the others as the file holds them.
bool saveSettings(const std::string& folder, const OwnSettings& settings);
bool saveWindowMode(const std::string& folder, const WindowMode& mode);
bool saveSecondPlayer(const std::string& folder, SecondPlayer second);
bool saveJoinAddress(const std::string& folder, const std::string& address);

} // namespace petarda

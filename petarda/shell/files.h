#pragma once

#include "world.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace petarda {

// The game's three small files, kept byte for byte in the layout the game has always used:
// "controls.dat" holds both players' keys, "campaign.sav" and "random.sav" the progress of a
// game. Writing goes to a temporary file renamed over the old one, so a crash never leaves a
// half-written file; reading checks every size, count, index and code, and a file that fails
// is treated as missing.

constexpr std::size_t kControlsFileSize = 18;
constexpr std::size_t kSaveRecordSize = 132;
constexpr std::size_t kSaveFileSize = 272;

constexpr const char* kControlsFile = "controls.dat";

using Controls = std::array<ControlSet, kPlayerCount>;

std::vector<std::uint8_t> encodeControls(const Controls& controls);
std::optional<Controls> decodeControls(std::span<const std::uint8_t> bytes);

// One player's saved state (132 bytes, little-endian).
std::vector<std::uint8_t> encodeSaveRecord(const Player& player);
// Fills the saved fields of `player` (and its picture set) when the record makes sense for
// player `index`; otherwise leaves it untouched and returns false.
bool decodeSaveRecord(std::span<const std::uint8_t> bytes, int index, Player& player);

struct SavedGame {
    std::array<Player, kPlayerCount> players;
    std::int32_t levelIndex = 0;
    std::int32_t playerCount = 1;
};
std::vector<std::uint8_t> encodeSaveFile(const std::array<Player, kPlayerCount>& players,
                                         std::int32_t levelIndex, std::int32_t playerCount);
// The players start from `base` so that fields the file does not hold keep their values.
// `mode` (ModeCampaign / ModeRandom) bounds the level number.
std::optional<SavedGame> decodeSaveFile(std::span<const std::uint8_t> bytes, std::int32_t mode,
                                        const std::array<Player, kPlayerCount>& base);

// "campaign.sav" or "random.sav" for a game mode; nullptr for any other mode.
const char* saveFileName(std::int32_t mode);

// Files at `folder` (empty: the working folder).
std::string pathIn(const std::string& folder, const char* name);
// Whole file, at most `limit` bytes; nothing when it cannot be opened or is longer.
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path, std::size_t limit);
// Writes to "<path>.tmp" and renames it over `path`; false (old file untouched) on failure.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// Whether the file exists and may be read ("rb") / read and written ("r+b").
bool canOpenForReading(const std::string& path);
bool canOpenForUpdate(const std::string& path);

} // namespace petarda

namespace petarda {

// The progress file of the running game's mode, from the world's players and level (nothing in
// a duel or when no campaign or random game runs). Returns whether a file was written.
bool saveGame(const std::string& folder);
// Loads the progress file of `gameMode` into the players, `levelIndex` and `playerCount`.
// False, changing nothing, in a duel or when the file is missing or fails its checks.
bool loadGame(const std::string& folder);

} // namespace petarda

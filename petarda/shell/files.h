#pragma once

#include "player.h"
#include "safefile.h"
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

// How a player field is stored in a save record: a 32-bit integer or a 32-bit float, both
// little-endian, or the nine key bytes followed by three bytes of padding.
enum class SaveWire { Int, Float, Keys };

// Bounds of the numbers a save record may hold.
constexpr double kMaxStat = 1.0e7; // far above any strength a character reaches
constexpr int kMaxBombs = kBombQueueSize;

// The save record: the player's fields in file order, each with how it is stored and the
// range the game itself can give it. Encoding, decoding and the checks all walk this one list;
// a record loads when every field lies in its range. A range keeps an index, a division or a
// conversion safe, or bounds a number the rules cap; the remaining bounds are far wider than
// anything a game reaches. Calls visit(name, field, wire, lowest, highest).
template <typename P, typename Visit>
requires RecordOf<P, Player>
void forEachSavedField(P& p, Visit&& visit) {
    using W = SaveWire;
    visit("tag", p.tag, W::Int, 0, kPlayerCount - 1); // the player's own index, checked too
    visit("alive", p.alive, W::Int, 0, 1);
    visit("sheet", p.sheet, W::Int, 0, 255); // must be the picture of the class, checked too
    visit("power", p.power, W::Int, 0, kMaxStat);
    visit("speed", p.speed, W::Float, 0.01, kCellPixels / 2); // divides; a step never skips
    visit("resistance", p.resistance, W::Float, 0, 95);       // capped at 95
    visit("healthMax", p.healthMax, W::Float, 1, kMaxStat);   // divides the health bar
    visit("level", p.level, W::Int, 1, 255);
    visit("health", p.health, W::Float, -kMaxStat, kMaxStat); // below 1 while dying or out
    visit("playerClass", p.playerClass, W::Int, 0, 2);        // indexes the class tables
    visit("shockMax", p.shockMax, W::Float, 0, kMaxStat);
    visit("shockRegen", p.shockRegen, W::Float, 0, kMaxStat);
    visit("chargeRate", p.chargeRate, W::Float, 0, kMaxStat);
    visit("shock", p.shock, W::Float, -kMaxStat, kMaxStat); // may end a little below 0
    visit("experience", p.experience, W::Int, 0, kExperienceCap);
    visit("nextLevelAt", p.nextLevelAt, W::Int, 0, kMaxStat); // 0 once the cap is reached
    visit("rangeMax", p.rangeMax, W::Int, 0, 255);
    visit("range", p.range, W::Int, 0, 255);
    visit("remote", p.remote, W::Int, 0, 1);
    visit("bombsMax", p.bombsMax, W::Int, 0, kMaxBombs); // the bomb queue holds 15
    visit("bombs", p.bombs, W::Int, 0, kMaxBombs);
    visit("shieldMax", p.shieldMax, W::Float, 0, kMaxStat);
    visit("shield", p.shield, W::Float, -kMaxStat, kMaxStat); // -1 after running out
    visit("shieldRegen", p.shieldRegen, W::Float, 0, kMaxStat);
    visit("shieldDrain", p.shieldDrain, W::Float, 0, kMaxStat);
    visit("keys", p.keys, W::Keys, 0, 255);
    visit("lives", p.lives, W::Int, 0, 255);
    visit("startX", p.startX, W::Int, 0, kFieldPixels - 1);
    visit("startY", p.startY, W::Int, 0, kFieldPixels - 1);
    visit("speedBoost", p.speedBoost, W::Int, 0, 1);
    visit("speedBoostTimer", p.speedBoostTimer, W::Int, -1, kMaxStat); // -1 once run out
}

// One player's saved state (132 bytes, little-endian).
std::vector<std::uint8_t> encodeSaveRecord(const Player& player);
// Fills the saved fields of `player` (and its picture set) when the record makes sense for
// player `index`; otherwise leaves it untouched and returns false.
bool decodeSaveRecord(std::span<const std::uint8_t> bytes, int index, Player& player,
                      std::string* error = nullptr);

struct SavedGame {
    std::array<Player, kPlayerCount> players;
    std::int32_t levelIndex = 0;
    std::int32_t playerCount = 1;
};
std::vector<std::uint8_t> encodeSaveFile(const std::array<Player, kPlayerCount>& players,
                                         std::int32_t levelIndex, std::int32_t playerCount);
// The players start from `base` so that fields the file does not hold keep their values.
// `mode` (ModeCampaign / ModeRandom) bounds the level number. On a refusal `error`, when
// given, names the first field that failed.
std::optional<SavedGame> decodeSaveFile(std::span<const std::uint8_t> bytes, std::int32_t mode,
                                        const std::array<Player, kPlayerCount>& base,
                                        std::string* error = nullptr);

// "campaign.sav" or "random.sav" for a game mode; nullptr for any other mode.
const char* saveFileName(std::int32_t mode);

// Files at `folder` (empty: the working folder).
std::string pathIn(const std::string& folder, const char* name);
// Whole file, at most `limit` bytes; nothing when it is not a regular file, cannot be read or
// is longer. Writing goes through writeFileAtomically (safefile.h).
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path, std::size_t limit);
// Whether the file is a regular file that may be read ("rb") / read and written ("r+b"); a
// read-only file cannot be opened for writing, even by root.
bool canOpenForReading(const std::string& path);
bool canOpenForUpdate(const std::string& path);
// Writes one of the game's files atomically (safefile.h). A write that fails leaves the old
// file as it was and is said once on standard error, naming the file and the reason; the
// caller shows notWrittenLine() (text.h) on screen.
bool writeGameFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Removes what a killed write left of every file the game writes in `folder`: the keys, the
// two saves, the window settings and the last game's recording.
void removeStaleGameTemporaries(const std::string& folder);

} // namespace petarda

namespace petarda {

// The progress file of the running game's mode, from the world's players and level (nothing in
// a duel or when no campaign or random game runs). Returns whether a file was written; when
// the write failed, `failed` (when given) is the file's path.
bool saveGame(const std::string& folder, std::string* failed = nullptr);
enum class LoadResult {
    Loaded,
    NotInDuel, // a duel neither saves nor loads (also after one, until a new game starts)
    Missing,   // no file, or one that cannot be read
    Refused,   // the file fails its checks
};
// Reads and checks the progress file of `mode` without changing the world; on Loaded `game`
// holds it and `bytes` (when given) the file as read. The players start fresh: nothing of an
// earlier game is carried into a loaded one.
LoadResult readSavedGame(const std::string& folder, std::int32_t mode, SavedGame& game,
                         std::vector<std::uint8_t>* bytes = nullptr);
// Puts a read game's players, `levelIndex` and `playerCount` into the world.
void applySavedGame(const SavedGame& game);
// Both: loads the progress file of `gameMode`. On any result but Loaded nothing changes.
LoadResult loadSavedGame(const std::string& folder);
inline bool loadGame(const std::string& folder) {
    return loadSavedGame(folder) == LoadResult::Loaded;
}

} // namespace petarda

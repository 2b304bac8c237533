/*
 * Turns the game's files into bytes and back (key bindings, one player's save record, a whole save
 * file) and reads and writes them in a folder. Writer and Reader move 32-bit values through
 * bytes::put32 and get32, with floats carried as their bit patterns. forEachSavedField walks a
 * player's saved fields in one order for both encoding and decoding, so the two layouts agree.
 * Decoding checks the size first, then each field's range, then the tag and sheet, and replaces
 * the caller's data only when every check passes. saveGame and loadSavedGame take the mode,
 * players, level and player count from world().
 */
#include "files.h"

#include "bytes.h"
#include "playback.h"
#include "player.h"
#include "settings.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace petarda {

namespace {

// Appends to the caller's vector, which must outlive the Writer; f32 stores the float's bit
// pattern through i32.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void i32(std::int32_t v) { petarda::bytes::put32(out_, static_cast<std::uint32_t>(v)); }
    void f32(float v) { i32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads forward from at_ in the order the Writer wrote; the callers check the span's whole size
// before any read.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    std::int32_t i32() {
        const std::uint32_t u = petarda::bytes::get32(b_.data() + at_);
        at_ += 4;
        return static_cast<std::int32_t>(u);
    }
    float f32() { return std::bit_cast<float>(static_cast<std::uint32_t>(i32())); }
    std::uint8_t byte() { return b_[at_++]; }
    void skip(std::size_t n) { at_ += n; }

private:
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
};

// Inclusive at both ends; when high is below low, as with a level count of 0 (range 0 to -1), no
// value passes.
bool between(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}
} // namespace

// The keys of each set are laid end to end; decodeControls reads them back nine bytes to a set.
std::vector<std::uint8_t> encodeControls(const Controls& controls) {
    std::vector<std::uint8_t> out;
    for (const ControlSet& set : controls) out.insert(out.end(), set.key.begin(), set.key.end());
    return out;
}

// Only a file of exactly kControlsFileSize bytes is taken; key k of set p is byte 9*p+k, so key 2
// of set 1 is byte 11.
std::optional<Controls> decodeControls(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kControlsFileSize) return std::nullopt;
    Controls controls;
    for (std::size_t p = 0; p < controls.size(); ++p)
        for (std::size_t k = 0; k < 9; ++k) controls[p].key[k] = bytes[9 * p + k];
    return controls;
}

std::vector<std::uint8_t> encodeSaveRecord(const Player& p) {
    std::vector<std::uint8_t> out;
    Writer w(out);
    // The range arguments are ignored here; a ControlSet is written as its keys plus three zero
    // bytes, Int fields as 32-bit integers, and all others as floats.
    forEachSavedField(p, [&w](const char*, const auto& field, SaveWire wire, double, double) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, ControlSet>) {
            w.bytes(field.key);
            w.zeros(3);
        } else if (wire == SaveWire::Int) {
            w.i32(static_cast<std::int32_t>(field)); // bytes zero-extended
        } else {
            w.f32(static_cast<float>(field));
        }
    });
    return out;
}

// On failure error gets "record size", "tag", "sheet" or the name of the first field out of range,
// and player is left as it was.
bool decodeSaveRecord(std::span<const std::uint8_t> bytes, int index, Player& player,
                      std::string* error) {
    if (bytes.size() != kSaveRecordSize) {
        if (error) *error = "record size";
        return false;
    }
    Reader r(bytes);
    // The fields are decoded into a copy, so a record refused partway leaves the caller's player
    // untouched.
    Player read = player;
    const char* bad = nullptr;
    forEachSavedField(read,
                      [&](const char* name, auto& field, SaveWire wire, double low, double high) {
                          using T = std::remove_cvref_t<decltype(field)>;
                          if constexpr (std::is_same_v<T, ControlSet>) {
                              for (auto& k : field.key) k = r.byte();
                              r.skip(3); // padding
                          } else {
                              // Every value is checked before it is converted: a float outside the
                              // range of the field's type would make the conversion undefined.
                              const double v = wire == SaveWire::Int ? static_cast<double>(r.i32())
                                                                     : static_cast<double>(r.f32());
                              if (!(v >= low && v <= high)) { // also refuses NaN
                                  // Later fields are still read, which keeps the position in step,
                                  // but only the first bad name is kept.
                                  if (!bad) bad = name;
                                  return;
                              }
                              field = static_cast<T>(v); // floats truncate toward zero
                          }
                      });
    // The tag must equal the record's place in the file, and the sheet must be the one the class
    // draws with.
    if (!bad && read.tag != index) bad = "tag";
    if (!bad && read.sheet != playerSheet(read.playerClass)) bad = "sheet";
    if (bad) {
        if (error) *error = bad;
        return false;
    }
    player = read;
    return true;
}

// Records are written in player order, followed by the level index and the player count.
std::vector<std::uint8_t> encodeSaveFile(const std::array<Player, kPlayerCount>& players,
                                         std::int32_t levelIndex, std::int32_t playerCount) {
    std::vector<std::uint8_t> out;
    for (const Player& p : players) {
        const auto record = encodeSaveRecord(p);
        out.insert(out.end(), record.begin(), record.end());
    }
    Writer w(out);
    w.i32(levelIndex);
    w.i32(playerCount);
    return out;
}

std::optional<SavedGame> decodeSaveFile(std::span<const std::uint8_t> bytes, std::int32_t mode,
                                        const std::array<Player, kPlayerCount>& base,
                                        std::string* error) {
    if (bytes.size() != kSaveFileSize) {
        if (error) *error = "file size";
        return std::nullopt;
    }
    // For modes other than campaign and random the count is 0, so every level index is refused.
    const std::int32_t levels = mode == ModeCampaign ? world().campaignLevelCount
                                : mode == ModeRandom ? world().randomLevelCount
                                                     : 0;
    SavedGame game;
    game.players = base;
    for (int i = 0; i < kPlayerCount; ++i)
        if (!decodeSaveRecord(
                bytes.subspan(kSaveRecordSize * static_cast<std::size_t>(i), kSaveRecordSize), i,
                game.players[static_cast<std::size_t>(i)], error))
            return std::nullopt;
    // The two integers follow the records, at 2 * kSaveRecordSize.
    Reader r(bytes.subspan(2 * kSaveRecordSize));
    game.levelIndex = r.i32();
    game.playerCount = r.i32();
    // The level number indexes the level table; the player count picks which players tick.
    if (!between(game.levelIndex, 0, levels - 1) || !between(game.playerCount, 1, kPlayerCount)) {
        // When both values are out of range, the level index is the one named.
        if (error) *error = between(game.levelIndex, 0, levels - 1) ? "playerCount" : "levelIndex";
        return std::nullopt;
    }
    return game;
}

// Returns null for every other mode; the callers treat that as a mode with no save.
const char* saveFileName(std::int32_t mode) {
    if (mode == ModeCampaign) return "campaign.sav";
    if (mode == ModeRandom) return "random.sav";
    return nullptr;
}

// "run" and "x" give "run/x", "run/" and "x" also give "run/x", and an empty folder gives plain
// "x".
std::string pathIn(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Any failure or a file past limit gives nullopt; the bytes are moved out of the FileBytes.
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path, std::size_t limit) {
    FileBytes file = readFileChecked(path, limit);
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

bool canOpenForReading(const std::string& path) {
    return isReadableFile(path);
}

bool canOpenForUpdate(const std::string& path) {
    return isReadableFile(path) && isWritableFile(path);
}

bool writeGameFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (writeFileAtomically(path, bytes, &error)) return true;
    // The reason names the file (where a link points, when it is one).
    std::fprintf(stderr, "petarda: cannot write %s; the old file is kept\n", error.c_str());
    return false;
}

// Clears leftover temporary files beside each file the game writes.
void removeStaleGameTemporaries(const std::string& folder) {
    for (const char* name : {kControlsFile, saveFileName(ModeCampaign), saveFileName(ModeRandom),
                             kWindowFile, kLastGameFile})
        removeStaleTemporaries(std::filesystem::path(pathIn(folder, name)));
}

} // namespace petarda

namespace petarda {

// Duels and modes without a save file return false without writing; failed is set only when the
// write itself fails.
bool saveGame(const std::string& folder, std::string* failed) {
    const char* name = saveFileName(world().gameMode);
    if (world().duelMode || !name) return false;
    const std::string path = pathIn(folder, name);
    if (writeGameFile(path,
                      encodeSaveFile(world().players, world().levelIndex, world().playerCount)))
        return true;
    if (failed) *failed = path;
    return false;
}

// A duel is refused before the mode is looked at; bytesRead and game are set only when the result
// is Loaded.
LoadResult readSavedGame(const std::string& folder, std::int32_t mode, SavedGame& game,
                         std::vector<std::uint8_t>* bytesRead) {
    const char* name = saveFileName(mode);
    if (world().duelMode) return LoadResult::NotInDuel;
    if (!name) return LoadResult::Missing;
    // One byte more than a save holds, so a longer file is refused rather than taken as missing.
    const auto bytes = readSmallFile(pathIn(folder, name), kSaveFileSize + 1);
    if (!bytes) return LoadResult::Missing;
    // Fresh players: a loaded game must not inherit the stun, shield or charge of the game
    // played before it.
    auto read = decodeSaveFile(*bytes, mode, std::array<Player, kPlayerCount>{});
    if (!read) return LoadResult::Refused;
    game = *read;
    if (bytesRead) *bytesRead = *bytes;
    return LoadResult::Loaded;
}

void applySavedGame(const SavedGame& game) {
    world().players = game.players;
    world().levelIndex = game.levelIndex;
    world().playerCount = game.playerCount;
}

// Uses the current mode; world() changes only when the result is Loaded.
LoadResult loadSavedGame(const std::string& folder) {
    SavedGame game;
    const LoadResult result = readSavedGame(folder, world().gameMode, game);
    if (result == LoadResult::Loaded) applySavedGame(game);
    return result;
}

} // namespace petarda

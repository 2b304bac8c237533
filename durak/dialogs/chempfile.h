#pragma once
// The champions file: 64-byte player records one after the other, no header, no count. Every
// record read is checked field by field; the file is written through a temporary file that is
// renamed over the old one, so a crash or a full disk never leaves half a table behind.

#include "chemprec.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace durak {

using TChempTab = std::vector<TChempRec>;

constexpr std::size_t kChempRecSize = 64;
constexpr int kMaxNameLen = 25;
constexpr int kMaxPassLen = 12;
// `PassLen` of a record whose `Pass` holds a salt and a password digest instead of the
// password itself; no plain password is this long.
constexpr std::uint8_t kPassDigested = 0xFF;
// More records than any real table holds: a bigger file is not a champions file.
constexpr std::size_t kMaxChempRecs = 100000;

std::array<std::uint8_t, kChempRecSize> EncodeChempRec(const TChempRec& rec);

// The record in these bytes, or nothing when a field is out of range: a name of 1..25
// characters of the code page, a password length of 0..12 (or a digest), non-negative counts
// with wins and losses within the games, a rating from 0 to 1. Bytes past the name and
// password lengths are not significant and come back zeroed.
std::optional<TChempRec> DecodeChempRec(std::span<const std::uint8_t, kChempRecSize> bytes);

enum class ChempFileState {
    Read,       // every whole record passed the checks (a trailing piece is ignored)
    Missing,    // no such file
    Unreadable, // the file exists but could not be opened or read, or is not a regular file
    Damaged,    // a record failed the checks, or the file is too big to be a table
};

struct ChempFileResult {
    TChempTab Tab; // empty unless State is Read
    ChempFileState State = ChempFileState::Missing;
};

ChempFileResult ReadChempFile(const std::filesystem::path& path);

// Writes the records in order, atomically (see safefile.h): through a link to where it
// points, never over a write-protected file. On failure the old file is untouched and
// `error` (when given) says why.
bool WriteChempFile(const std::filesystem::path& path, const TChempTab& tab,
                    std::string* error = nullptr);

} // namespace durak

#pragma once
// A champion's record: name, password and standings of one named player. The same 64 bytes
// in memory and in the champions file, fields little-endian as on every machine we build for.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace durak {

struct TChempRec {
    std::uint8_t NameLen = 0; // 0..25
    char Name[25] = {};       // Windows-1251; bytes past NameLen are not significant
    std::uint8_t PassLen = 0; // 0..12; 0 means no password
    char Pass[12] = {};
    std::uint8_t Pad1 = 0;
    std::int32_t Games = 0;
    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    std::int32_t Pad2 = 0;
    double Rating = 0.5;
};

static_assert(std::endian::native == std::endian::little, "the record is stored as in memory");
static_assert(sizeof(TChempRec) == 64);
static_assert(offsetof(TChempRec, Name) == 1);
static_assert(offsetof(TChempRec, PassLen) == 26);
static_assert(offsetof(TChempRec, Pass) == 27);
static_assert(offsetof(TChempRec, Games) == 40);
static_assert(offsetof(TChempRec, Wins) == 44);
static_assert(offsetof(TChempRec, Losses) == 48);
static_assert(offsetof(TChempRec, Rating) == 56);

// Whether another game can be counted. At the top of the counters' range the record keeps its
// standings as they are: counting on would overflow, and a record whose wins and losses
// exceed its games would fail the file's checks and lose the whole table.
inline bool ChempCanCount(const TChempRec& r) {
    return r.Games < INT32_MAX;
}

// Rating after the counters changed: 0.5 + 0.5 * (Wins - Losses) / Games, 0.5 with no games.
inline double ChempRating(const TChempRec& r) {
    if (r.Games <= 0) return 0.5;
    return 0.5 + 0.5 * static_cast<double>(r.Wins - r.Losses) / static_cast<double>(r.Games);
}

} // namespace durak

/*
 * Converts player records to and from fixed 64-byte blocks and reads or writes whole tables of
 * them. ReadChempFile reads the file with a size cap, cuts it into 64-byte blocks and passes each
 * one to DecodeChempRec. It gives up on the whole table at the first block that fails.
 * WriteChempFile joins the EncodeChempRec blocks and hands them to the atomic writer.
 */
#include "chempfile.h"

#include "bytes.h"
#include "cp1251.h"

#include "safefile.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace durak {
namespace {

constexpr auto Put32 = bytes::setInt32;
constexpr auto Get32 = bytes::getInt32;
constexpr auto PutDouble = bytes::setDouble;
constexpr auto GetDouble = bytes::getDouble;

} // namespace

// Layout: name length at 0, name at 1..25, password length at 26, password at 27..38, a pad byte
// at 39. Games, wins, losses and a pad sit at 40, 44, 48 and 52, and the rating at 56..63.
std::array<std::uint8_t, kChempRecSize> EncodeChempRec(const TChempRec& rec) {
    std::array<std::uint8_t, kChempRecSize> b{};
    b[0] = rec.NameLen;
    std::memcpy(&b[1], rec.Name, sizeof rec.Name);
    b[26] = rec.PassLen;
    std::memcpy(&b[27], rec.Pass, sizeof rec.Pass);
    b[39] = rec.Pad1;
    Put32(&b[40], rec.Games);
    Put32(&b[44], rec.Wins);
    Put32(&b[48], rec.Losses);
    Put32(&b[52], rec.Pad2);
    PutDouble(&b[56], rec.Rating);
    return b;
}

std::optional<TChempRec> DecodeChempRec(std::span<const std::uint8_t, kChempRecSize> b) {
    TChempRec rec;
    rec.NameLen = b[0];
    if (rec.NameLen < 1 || rec.NameLen > kMaxNameLen) return std::nullopt;
    std::memcpy(rec.Name, &b[1], rec.NameLen);
    if (!Cp1251ToUnicode(std::string_view(rec.Name, rec.NameLen))) return std::nullopt;

    rec.PassLen = b[26];
    // A digested password fills the whole field; a plain one copies only PassLen bytes.
    if (rec.PassLen == kPassDigested) {
        std::memcpy(rec.Pass, &b[27], sizeof rec.Pass);
    } else if (rec.PassLen <= kMaxPassLen) {
        std::memcpy(rec.Pass, &b[27], rec.PassLen);
    } else {
        return std::nullopt;
    }
    rec.Pad1 = b[39];
    rec.Games = Get32(&b[40]);
    rec.Wins = Get32(&b[44]);
    rec.Losses = Get32(&b[48]);
    rec.Pad2 = Get32(&b[52]);
    rec.Rating = GetDouble(&b[56]);
    if (rec.Games < 0 || rec.Wins < 0 || rec.Losses < 0) return std::nullopt;
    // The sum is taken in 64 bits so two large 32-bit counts cannot overflow before the
    // comparison.
    if (std::int64_t(rec.Wins) + rec.Losses > rec.Games) return std::nullopt;
    // isfinite also refuses NaN, which would pass both range comparisons because they are false
    // for NaN.
    if (!std::isfinite(rec.Rating) || rec.Rating < 0.0 || rec.Rating > 1.0) return std::nullopt;
    return rec;
}

ChempFileResult ReadChempFile(const std::filesystem::path& path) {
    ChempFileResult result;
    // A table of the most records the reader takes, with a trailing piece of a record.
    platform::FileBytes file =
        platform::readFileChecked(path, kMaxChempRecs * kChempRecSize + kChempRecSize - 1);
    // The read was capped at 100000 × 64 + 63 = 6,400,063 bytes. A full table with up to 63 stray
    // bytes is read; one byte more gives TooLarge, which is reported as Damaged.
    switch (file.status) {
    case platform::ReadStatus::Ok:
        break;
    case platform::ReadStatus::Missing:
        return result;
    case platform::ReadStatus::TooLarge:
        result.State = ChempFileState::Damaged;
        return result;
    case platform::ReadStatus::NotRegular:
    case platform::ReadStatus::Failed:
        result.State = ChempFileState::Unreadable;
        return result;
    }
    TChempTab tab;
    // Example: 130 bytes reserve two records and decode the blocks at 0 and 64; the last 2 bytes
    // are skipped.
    tab.reserve(file.bytes.size() / kChempRecSize);
    // A trailing piece shorter than a record is not a record and is ignored.
    for (std::size_t at = 0; at + kChempRecSize <= file.bytes.size(); at += kChempRecSize) {
        const auto rec = DecodeChempRec(
            std::span<const std::uint8_t, kChempRecSize>(&file.bytes[at], kChempRecSize));
        if (!rec) {
            // Tab stays empty: records already decoded are dropped along with the damaged table.
            result.State = ChempFileState::Damaged;
            return result;
        }
        tab.push_back(*rec);
    }
    result.Tab = std::move(tab);
    result.State = ChempFileState::Read;
    return result;
}

bool WriteChempFile(const std::filesystem::path& path, const TChempTab& tab, std::string* error) {
    // An empty table gives an empty byte vector to writeFileAtomically.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(tab.size() * kChempRecSize);
    for (const TChempRec& rec : tab) {
        const auto b = EncodeChempRec(rec);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return platform::writeFileAtomically(path, bytes, error);
}

} // namespace durak

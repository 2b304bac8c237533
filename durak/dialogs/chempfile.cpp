#include "chempfile.h"

#include "bytes.h"
#include "cp1251.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace durak {
namespace {

constexpr auto Put32 = bytes::setInt32;
constexpr auto Get32 = bytes::getInt32;
constexpr auto PutDouble = bytes::setDouble;
constexpr auto GetDouble = bytes::getDouble;

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes all of `data`, going on after short writes and interrupted calls.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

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
    if (std::int64_t(rec.Wins) + rec.Losses > rec.Games) return std::nullopt;
    if (!std::isfinite(rec.Rating) || rec.Rating < 0.0 || rec.Rating > 1.0) return std::nullopt;
    return rec;
}

ChempFileResult ReadChempFile(const std::filesystem::path& path) {
    ChempFileResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return result;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        result.State = ChempFileState::Unreadable;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.State = ChempFileState::Unreadable;
        return result;
    }
    TChempTab tab;
    std::array<std::uint8_t, kChempRecSize> buf{};
    while (in.read(reinterpret_cast<char*>(buf.data()), buf.size())) {
        if (tab.size() == kMaxChempRecs) {
            result.State = ChempFileState::Damaged;
            return result;
        }
        const auto rec = DecodeChempRec(buf);
        if (!rec) {
            result.State = ChempFileState::Damaged;
            return result;
        }
        tab.push_back(*rec);
    }
    // A short last read is the trailing piece, which is not a record; anything else is an
    // input error.
    if (in.bad()) {
        result.State = ChempFileState::Unreadable;
        return result;
    }
    result.Tab = std::move(tab);
    result.State = ChempFileState::Read;
    return result;
}

bool WriteChempFile(const std::filesystem::path& path, const TChempTab& tab, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::filesystem::path tmp = path;
    tmp += ".XXXXXX";
    std::string tmpName = tmp.string();
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0) return fail(ErrnoText(tmpName.c_str()));
    // The table is readable by others as the file always was; mkstemp makes it private.
    ::fchmod(fd, 0644);

    bool ok = true;
    std::string why;
    for (const TChempRec& rec : tab) {
        const auto bytes = EncodeChempRec(rec);
        if (!WriteAll(fd, bytes.data(), bytes.size())) {
            ok = false;
            why = ErrnoText(tmpName.c_str());
            break;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = ErrnoText(tmpName.c_str());
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText(tmpName.c_str());
    }
    if (ok && std::rename(tmpName.c_str(), path.c_str()) != 0) {
        ok = false;
        why = ErrnoText(path.c_str());
    }
    if (!ok) {
        ::unlink(tmpName.c_str());
        return fail(why);
    }
    return true;
}

} // namespace durak

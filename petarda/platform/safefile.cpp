#include "safefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace petarda {

namespace fs = std::filesystem;

namespace {

// How many links in a row are followed before the chain counts as a loop.
constexpr int kMaxLinkHops = 40;
constexpr const char* kTempMark = ".tmp-";

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write to `path` must change: links are followed to where they point (which need
// not exist yet).
bool resolveLinks(fs::path path, fs::path& out, std::string* error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = path;
            return true;
        }
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return fail(error, errnoText(path.string(), n < 0 ? errno : ENAMETOOLONG));
        target.resize(static_cast<std::size_t>(n));
        const fs::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return fail(error, errnoText(path.string(), ELOOP));
}

// Whether `entry` is a temporary this unit makes for `name`: mkostemp's six letters or digits.
bool isOwnTemporary(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kTempMark;
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(
        entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
}

void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename is done; a folder that cannot be flushed only weakens durability, and the
    // caller must not think the old file is still there, so this is not reported.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileBytes readFileChecked(const fs::path& path, std::size_t maxSize) {
    FileBytes out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotRegular;
    } else if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize) {
        out.status = ReadStatus::TooLarge;
    } else {
        // Read to the end rather than trusting the size: the file may change while it is read,
        // and it must still not grow past the cap.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t done = 0;
        out.status = ReadStatus::Ok;
        for (;;) {
            if (done == bytes.size()) {
                if (bytes.size() > maxSize) {
                    out.status = ReadStatus::TooLarge;
                    break;
                }
                bytes.resize(std::min(maxSize + 1, bytes.size() * 2));
            }
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.status = ReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (out.status == ReadStatus::Ok) {
            bytes.resize(done);
            out.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return out;
}

bool isReadableFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

bool isWritableFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    fs::path target;
    if (!resolveLinks(path, target, error)) return false;

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(error, target.string() + ": not a regular file");
        // A file without write permission is the player's choice to keep it as it is; the
        // mode bits are checked as well as access(), which grants everything to root.
        if ((st.st_mode & 0222) == 0)
            return fail(error, target.string() + ": the file is write-protected");
        // Otherwise the system's own reason: a read-only file system, a folder of another
        // user ...
        if (::access(target.c_str(), W_OK) != 0)
            return fail(error, errnoText(target.string(), errno));
        mode = st.st_mode & 07777;
    }

    std::string temp = target.string() + kTempMark + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    // The file is named, not the temporary, whose name would only puzzle a person.
    if (fd < 0) return fail(error, errnoText(target.string(), errno));
    bool ok =
        ::fchmod(fd, mode) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail(error, errnoText(target.string(), errno));
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, errnoText(target.string(), err));
    }
    syncFolder(target.parent_path());
    return true;
}

int removeStaleTemporaries(const fs::path& path) {
    fs::path target;
    if (!resolveLinks(path, target, nullptr)) target = path;
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
    if (name.empty()) return 0;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (!isOwnTemporary(entry, name)) continue;
        const fs::path full = folder / entry;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace petarda

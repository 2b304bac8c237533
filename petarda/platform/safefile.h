#pragma once
// The one way the action game reads and writes its files.
//
// Reading: every file is untrusted. It is opened without blocking (a FIFO or a device named
// in its place must not stall the program), taken only when it is a regular file, and
// refused when it is larger than its kind of file can be.
//
// Writing: the new contents go to a temporary file of our own name beside the real one, are
// flushed to the disk and renamed over it, and the folder is flushed too, so a crash or a
// full disk never leaves a half-written file. A link is written where it points; a file the
// player protected (no write permission) is left alone and the failure reported.
//
// Plain C++: no Qt or SDL here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace petarda {

enum class ReadStatus {
    Ok,
    Missing,    // no such file
    NotRegular, // a folder, FIFO, device or socket
    TooLarge,   // larger than the cap for its kind
    Failed,     // could not be opened or read
};

struct FileBytes {
    std::vector<std::uint8_t> bytes; // empty unless status is Ok
    ReadStatus status = ReadStatus::Missing;
    bool ok() const { return status == ReadStatus::Ok; }
};

// The whole file, when it is a regular file of at most `maxSize` bytes.
FileBytes readFileChecked(const std::filesystem::path& path, std::size_t maxSize);

// Whether `path` (links followed) is a regular file this program may read / may also write.
// A file without any write permission bit counts as protected even for root.
bool isReadableFile(const std::filesystem::path& path);
bool isWritableFile(const std::filesystem::path& path);

// Writes `bytes` as the new contents of `path` atomically. On failure nothing at `path`
// changed, no temporary is left, and `error` (when given) says why.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

// Removes temporaries that a write to `path` left behind when the program was killed during
// it: exactly the names this unit makes, "<name>.tmp-" and six letters or digits, and only
// regular files. Nothing else beside the file is touched, however it is named. Every file the
// game writes is swept this way before its first write. Gives the count.
int removeStaleTemporaries(const std::filesystem::path& path);

} // namespace petarda

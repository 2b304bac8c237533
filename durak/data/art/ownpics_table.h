#pragma once
// The table of embedded pictures, filled by a source file generated at build time.

#include <cstddef>
#include <cstdint>

namespace durak::ownpics_detail {

struct Entry {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};

extern const Entry kEntries[];
extern const std::size_t kEntryCount;

} // namespace durak::ownpics_detail

/*
 * Looks a picture up in the embedded table by a linear scan over its names; the first name that
 * matches wins, and no match gives an empty span.
 */
#include "ownpics.h"

#include "ownpics_table.h"

namespace durak {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only ASCII a to z are folded to upper case; any other byte must match exactly.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::span<const std::uint8_t> ownPictureBmp(std::string_view name) {
    for (std::size_t i = 0; i < ownpics_detail::kEntryCount; ++i) {
        const ownpics_detail::Entry& e = ownpics_detail::kEntries[i];
        if (sameIgnoringCase(name, e.name)) return {e.data, e.size};
    }
    return {};
}

} // namespace durak

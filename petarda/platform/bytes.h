#pragma once
// Integers in byte buffers: the one place the action game's readers and writers turn bytes into
// numbers and back. Little-endian for the bitmaps, waves, the keys, the save files and the
// network messages; big-endian for the MIDI files. Plain C++, header only, so the build-time
// generators use it too.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace petarda::bytes {

inline std::uint32_t get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
inline std::uint32_t get32(const std::uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}
inline std::uint64_t get64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(get32(p)) | (static_cast<std::uint64_t>(get32(p + 4)) << 32);
}

// Big-endian, as MIDI files hold their numbers.
inline std::uint32_t getBe16(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 8) | static_cast<std::uint32_t>(p[1]);
}
inline std::uint32_t getBe32(const std::uint8_t* p) {
    return (getBe16(p) << 16) | getBe16(p + 2);
}

// Appends to the end of a growing buffer (bytes or chars).
template <typename Buffer> void put16(Buffer& out, std::uint32_t v) {
    using T = typename Buffer::value_type;
    out.push_back(static_cast<T>(v & 0xFF));
    out.push_back(static_cast<T>((v >> 8) & 0xFF));
}
template <typename Buffer> void put32(Buffer& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
template <typename Buffer> void put64(Buffer& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}
template <typename Buffer> void putBe32(Buffer& out, std::uint32_t v) {
    using T = typename Buffer::value_type;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<T>((v >> shift) & 0xFF));
}
template <typename Buffer> void putFloat(Buffer& out, float v) {
    put32(out, std::bit_cast<std::uint32_t>(v));
}

} // namespace petarda::bytes

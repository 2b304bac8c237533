#pragma once
// Little-endian integers in byte buffers: the one place the card game's readers and writers
// (resource libraries, bitmaps, waves, the champions file) turn bytes into numbers and back.
// Plain C++, header only, so the build-time generators use it too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace durak::bytes {

inline std::uint32_t get16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
inline std::uint32_t get32(const std::uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}
inline std::uint64_t get64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(get32(p)) | (static_cast<std::uint64_t>(get32(p + 4)) << 32);
}
inline std::int32_t getInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(get32(p));
}
inline double getDouble(const std::uint8_t* p) {
    const std::uint64_t u = get64(p);
    double v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

inline void set16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void set32(std::uint8_t* p, std::uint32_t v) {
    set16(p, v & 0xFFFF);
    set16(p + 2, v >> 16);
}
inline void set64(std::uint8_t* p, std::uint64_t v) {
    set32(p, static_cast<std::uint32_t>(v));
    set32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void setInt32(std::uint8_t* p, std::int32_t v) {
    set32(p, static_cast<std::uint32_t>(v));
}
inline void setDouble(std::uint8_t* p, double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    set64(p, u);
}

// Appends to the end of a growing buffer.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace durak::bytes

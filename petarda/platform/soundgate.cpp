/*
 * Checks sound bytes against the shape their file name promises before the sound library sees
 * them. isPlainWave walks the RIFF chunks (little-endian sizes) inside the declared RIFF length,
 * reading the one "fmt " chunk before accepting the first "data" chunk. isStandardMidi reads the
 * big-endian "MThd" header, then walks every chunk to the end of the bytes and counts the "MTrk"
 * ones.
 */
#include "soundgate.h"

#include "bytes.h"

#include <cstring>

namespace petarda {

namespace {

bool tag(const std::uint8_t* p, const char* name) {
    return std::memcmp(p, name, 4) == 0;
}

constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

} // namespace

bool isPlainWave(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || b.size() > kMaxWaveFileSize || !tag(b.data(), "RIFF") ||
        !tag(b.data() + 8, "WAVE"))
        return false;
    // The RIFF size counts the bytes after its 8-byte header; held in 64 bits, adding 8 cannot
    // wrap. Bytes past riffEnd are allowed but never walked.
    const std::uint64_t riffEnd = 8ull + bytes::get32(b.data() + 4);
    if (riffEnd < 12 || riffEnd > b.size()) return false;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    for (std::uint64_t at = 12; at + 8 <= riffEnd;) {
        const std::uint8_t* head = b.data() + at;
        const std::uint64_t size = bytes::get32(head + 4);
        const std::uint64_t body = at + 8;
        // Written as a subtraction so a huge size cannot overflow; body never exceeds riffEnd
        // because the loop needs at + 8 <= riffEnd.
        if (size > riffEnd - body) return false;
        if (tag(head, "fmt ")) {
            if (haveFormat || size < 16) return false;
            const std::uint8_t* f = b.data() + body;
            const std::uint32_t format = bytes::get16(f), channels = bytes::get16(f + 2),
                                rate = bytes::get32(f + 4), align = bytes::get16(f + 12),
                                bits = bytes::get16(f + 14);
            if (format != kPcm && format != kFloat && format != kExtensible) return false;
            if (channels < 1 || channels > 8 || rate < 4000 || rate > 192000) return false;
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
            if (align != channels * bits / 8) return false;
            // Never zero, so the division below is defined: 2 channels of 16 bits at 44100 give
            // align 4 and byteRate 176400, and a data size of 21168000 plays exactly 120 seconds.
            byteRate = rate * align;
            haveFormat = true;
        } else if (tag(head, "data")) {
            // The samples come after their format, and play for a sane time.
            return haveFormat && size / byteRate <= kMaxWaveSeconds;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    // The chunks ended without a "data" chunk.
    return false;
}

bool isStandardMidi(std::span<const std::uint8_t> b) {
    if (b.size() < 14 || b.size() > kMaxMidiFileSize || !tag(b.data(), "MThd")) return false;
    const std::uint64_t headerSize = bytes::getBe32(b.data() + 4);
    // b.size() is at least 14 here, so the subtraction cannot underflow.
    if (headerSize < 6 || headerSize > b.size() - 8) return false;
    const std::uint32_t format = bytes::getBe16(b.data() + 8),
                        tracks = bytes::getBe16(b.data() + 10),
                        division = bytes::getBe16(b.data() + 12);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0) return false;
    std::uint32_t found = 0;
    for (std::uint64_t at = 8 + headerSize; at + 8 <= b.size();) {
        const std::uint64_t size = bytes::getBe32(b.data() + at + 4);
        // at + 8 <= b.size() holds, so this subtraction cannot underflow either.
        if (size > b.size() - at - 8) return false;
        if (tag(b.data() + at, "MTrk")) ++found;
        at += 8 + size;
    }
    return found == tracks;
}

} // namespace petarda

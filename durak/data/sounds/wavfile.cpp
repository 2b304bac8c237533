/*
 * Builds a whole WAVE file in memory with a fixed 44-byte header followed by the samples.
 */
#include "wavfile.h"

#include "bytes.h"

namespace durak::sounds {
namespace {

using bytes::put16;
using bytes::put32;

void putTag(std::vector<std::uint8_t>& b, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Wave& wave) {
    const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(wave.sampleRate);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // RIFF size is the file length minus 8: the 36 header bytes after this field plus the data.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, rate);
    put32(b, rate * 2); // bytes a second
    put16(b, 2);        // bytes a frame
    put16(b, 16);       // bits a sample
    putTag(b, "data");
    put32(b, dataBytes);
    // Each signed sample is written through its unsigned 16-bit bit pattern.
    for (std::int16_t s : wave.samples) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

} // namespace durak::sounds

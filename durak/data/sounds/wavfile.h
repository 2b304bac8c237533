#pragma once
// Writing a mono 16-bit PCM sound as a RIFF WAVE file.

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace durak::sounds {

// The complete file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits) and "data".
std::vector<std::uint8_t> encodeWav(const Wave& wave);

// Writes the bytes to `path` through a temporary file renamed over it, so a failed or
// interrupted build never leaves half a file behind. Returns false on any failure.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace durak::sounds

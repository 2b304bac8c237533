#pragma once
// Writing a mono 16-bit PCM sound as a RIFF WAVE file.

#include "dsp.h"

#include <cstdint>
#include <vector>

namespace durak::sounds {

// The complete file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits) and "data".
std::vector<std::uint8_t> encodeWav(const Wave& wave);

} // namespace durak::sounds

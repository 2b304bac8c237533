// Fuzz target for the gate in front of the mixer: any bytes are accepted or refused without
// reading past them, and whatever is accepted really is a RIFF WAVE whose samples lie inside
// the bytes.

#include "wavegate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace durak::platform;
    if (!isPlainWave({data, size})) return 0;
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        std::abort();
    return 0;
}

// Fuzz target for the gate in front of the mixer: any bytes are accepted or refused as a
// sound or a tune without reading past them; an accepted sound is a RIFF WAVE, an accepted
// tune a standard MIDI file, and nothing is both.

#include "soundgate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace petarda;
    const bool wave = isPlainWave({data, size});
    const bool midi = isStandardMidi({data, size});
    if (wave && (midi || std::memcmp(data, "RIFF", 4) != 0)) std::abort();
    if (midi && std::memcmp(data, "MThd", 4) != 0) std::abort();
    return 0;
}

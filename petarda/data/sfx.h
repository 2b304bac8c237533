// The action game's sound effects, one synthesis recipe per file of the WAV/ folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdata {

struct SoundFile {
    std::string name;             // file name under WAV/
    bool loops;                   // played over and over until stopped
    std::vector<int16_t> samples; // mono, kSampleRate
};

// Every sound file the game loads, each once.
std::vector<SoundFile> makeSounds();

} // namespace pdata

// Independent readers of the three file formats the generators write, strict about the
// parts the game's loaders rely on. They report what they found instead of trusting the
// writers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pdata::test {

std::vector<uint8_t> readFile(const std::string& path);

// A 24-bit uncompressed BMP; pixels top-down as 0xRRGGBB.
struct Bmp {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// Returns an error text, empty when the file is a valid 24-bit BMP.
std::string parseBmp(const std::vector<uint8_t>& data, Bmp& out);

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0, byteRate = 0;
    std::vector<int16_t> samples;
};
std::string parseWav(const std::vector<uint8_t>& data, Wav& out);

struct MidiNote {
    int channel, key, velocity;
    uint32_t on, off; // ticks
};
struct MidiTrackInfo {
    std::vector<MidiNote> notes;
    std::map<int, int> programs; // channel -> program
    uint32_t endTick = 0;        // tick of the end-of-track event
    bool endedProperly = false;  // the end-of-track event is the last one of the chunk
    int hangingNotes = 0;        // note-ons never switched off
};
struct Midi {
    int format = -1, division = 0;
    std::vector<MidiTrackInfo> tracks;
    std::vector<std::pair<uint32_t, uint32_t>> tempos; // tick, microseconds per quarter
    double seconds(uint32_t tick) const;
};
std::string parseMidi(const std::vector<uint8_t>& data, Midi& out);

} // namespace pdata::test

// A small writer of Standard MIDI Files, format 1: a conductor track with the tempo and the
// metre, then one track per instrument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdata {

class MidiTrack {
public:
    explicit MidiTrack(std::string name) : name_(std::move(name)) {}
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    // A note from `tick` lasting `length` ticks.
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // Serialises the events in time order, closed by the end-of-track event at `endTick` or
    // after the last event, whichever is later.
    std::vector<uint8_t> bytes(uint32_t endTick) const;

private:
    struct Event {
        uint32_t tick;
        int order; // note-offs before note-ons at the same tick
        std::vector<uint8_t> data;
    };
    std::string name_;
    std::vector<Event> events_;
};

struct MidiSong {
    int ticksPerQuarter = 480;
    int bpm = 120;
    int beatsPerBar = 4;
    uint32_t endTick = 0;
    std::vector<MidiTrack> tracks;
    std::vector<uint8_t> bytes() const;
};

bool writeMidi(const std::string& path, const MidiSong& song);

} // namespace pdata

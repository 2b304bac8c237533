/*
 * Builds Standard MIDI File bytes in memory. MidiTrack collects timed events in any order, and its
 * bytes call sorts them and writes delta times. MidiSong::bytes writes the header, then a
 * conductor track with tempo and metre, then each track. writeMidi writes those bytes in one go.
 * All multi-byte fields are big-endian, and timings are in ticks of ticksPerQuarter.
 */
#include "midifile.h"

#include "bytes.h"

#include <algorithm>
#include <fstream>

namespace pdata {
namespace {

// Variable-length quantity: 7 bits per byte, most significant group first, with the top bit set on
// every byte but the last. For example, 200 is stored as buf 0x48, 0x81 and output reversed as
// 0x81 0x48. Five bytes are enough for any 32-bit value.
void putVlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = uint8_t(v & 0x7F);
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n--) out.push_back(buf[n]);
}

// A chunk is a four-letter id, the body length as a big-endian 32-bit value, and then the body.
std::vector<uint8_t> chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(id, id + 4);
    petarda::bytes::putBe32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A track-name meta event with its length as a VLQ. It carries no delta time; the caller writes
// that first.
std::vector<uint8_t> nameEvent(const std::string& name) {
    std::vector<uint8_t> e = {0xFF, 0x03};
    putVlq(e, uint32_t(name.size()));
    e.insert(e.end(), name.begin(), name.end());
    return e;
}

} // namespace

void MidiTrack::program(uint32_t tick, int channel, int program) {
    // The channel is OR-ed into the status byte unmasked, so it must be 0..15 and the program
    // 0..127. Order 1 places program and controller changes between note-offs and note-ons at the
    // same tick.
    events_.push_back({tick, 1, {uint8_t(0xC0 | channel), uint8_t(program)}});
}

void MidiTrack::control(uint32_t tick, int channel, int controller, int value) {
    events_.push_back({tick, 1, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)}});
}

void MidiTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    // The velocity floor is 1 because a note-on with velocity 0 is read as a note-off. A zero
    // length is raised to one tick, so the off event always comes after its on event.
    key = std::clamp(key, 0, 127);
    velocity = std::clamp(velocity, 1, 127);
    events_.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)}});
    events_.push_back(
        {tick + std::max<uint32_t>(1, length), 0, {uint8_t(0x80 | channel), uint8_t(key), 0}});
}

std::vector<uint8_t> MidiTrack::bytes(uint32_t endTick) const {
    std::vector<Event> sorted = events_;
    // Events are sorted by tick and then by order (off 0, program or control 1, on 2). The stable
    // sort keeps insertion order among equal keys, so two notes added at one tick stay in the
    // order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    putVlq(body, 0);
    const auto name = nameEvent(name_);
    body.insert(body.end(), name.begin(), name.end());
    uint32_t now = 0;
    for (const Event& e : sorted) {
        // Because the events are sorted, each tick is at least the previous one and the unsigned
        // delta cannot wrap.
        putVlq(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // If endTick lies before the last event, the end-of-track event follows that event with a
    // delta of 0.
    putVlq(body, endTick > now ? endTick - now : 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    return chunk("MTrk", body);
}

std::vector<uint8_t> MidiSong::bytes() const {
    std::vector<uint8_t> header;
    header.insert(header.end(), {0, 1}); // format 1
    // The track count includes the conductor track written ahead of the instrument tracks.
    const uint16_t count = uint16_t(tracks.size() + 1);
    header.push_back(uint8_t(count >> 8));
    header.push_back(uint8_t(count));
    header.push_back(uint8_t(ticksPerQuarter >> 8));
    header.push_back(uint8_t(ticksPerQuarter));
    std::vector<uint8_t> out = chunk("MThd", header);

    // the conductor track: tempo and metre
    std::vector<uint8_t> conductor;
    putVlq(conductor, 0);
    // The tempo is microseconds per quarter note in three bytes: 120 bpm gives 500000.
    const uint32_t usPerQuarter = uint32_t(60000000 / bpm);
    conductor.insert(conductor.end(), {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16),
                                       uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)});
    putVlq(conductor, 0);
    // Time signature: the numerator is beatsPerBar, the denominator is 2 to the power 2 (a
    // quarter), then 24 MIDI clocks per click and 8 thirty-seconds per quarter.
    conductor.insert(conductor.end(), {0xFF, 0x58, 0x04, uint8_t(beatsPerBar), 2, 24, 8});
    // The conductor's end-of-track sits exactly at endTick, with no adjustment for the instrument
    // tracks' events.
    putVlq(conductor, endTick);
    conductor.insert(conductor.end(), {0xFF, 0x2F, 0x00});
    const auto c = chunk("MTrk", conductor);
    out.insert(out.end(), c.begin(), c.end());
    for (const MidiTrack& t : tracks) {
        const auto b = t.bytes(endTick);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

bool writeMidi(const std::string& path, const MidiSong& song) {
    const auto data = song.bytes();
    // The result reflects the stream state after the write, so both a failed open and a failed
    // write return false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(file);
}

} // namespace pdata

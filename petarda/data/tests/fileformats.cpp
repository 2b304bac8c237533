/*
 * Parses BMP, WAV and MIDI bytes read whole into memory, filling the caller's structure. Each
 * parser returns an empty string on success, or a short error text at the first problem.
 * Multi-byte fields go through le or be, which do not check bounds, so each parser tests the
 * length before reading a field. parseMidi also gathers tempo changes, which Midi::seconds later
 * uses to turn ticks into seconds.
 */
#include "fileformats.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pdata::test {
namespace {

// The highest byte is shifted in first, so the bytes 0x10 0x27 read as 0x2710.
uint32_t le(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
    return v;
}
uint32_t be(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + size_t(i)];
    return v;
}

} // namespace

// A file that cannot be opened gives an empty vector, which every parser rejects as too short.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f),
                                std::istreambuf_iterator<char>());
}

std::string parseBmp(const std::vector<uint8_t>& d, Bmp& out) {
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return "no BMP signature";
    if (le(d, 2, 4) != d.size()) return "file size field differs from the file";
    const uint32_t offset = le(d, 10, 4);
    if (le(d, 14, 4) < 40) return "header too short";
    const int32_t w = int32_t(le(d, 18, 4)), h = int32_t(le(d, 22, 4));
    if (le(d, 26, 2) != 1 || le(d, 28, 2) != 24) return "not 24 bits per pixel";
    if (le(d, 30, 4) != 0) return "compressed";
    if (w <= 0 || h == 0) return "bad size";
    // A positive height means rows are stored bottom-up, a negative one top-down.
    const bool bottomUp = h > 0;
    const int height = bottomUp ? h : -h;
    // Each row is padded to a multiple of 4 bytes: width 10 takes 30 bytes, stride 32.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    if (offset + stride * size_t(height) > d.size()) return "pixel data cut short";
    out.width = w;
    out.height = height;
    out.pixels.assign(size_t(w) * size_t(height), 0);
    for (int row = 0; row < height; ++row) {
        const size_t src = offset + stride * size_t(row);
        const int y = bottomUp ? height - 1 - row : row;
        for (int x = 0; x < w; ++x) {
            const size_t p = src + size_t(x) * 3;
            // Bytes are stored blue, green, red and packed here as 0xRRGGBB.
            out.pixels[size_t(y) * size_t(w) + size_t(x)] =
                (uint32_t(d[p + 2]) << 16) | (uint32_t(d[p + 1]) << 8) | d[p];
        }
    }
    return "";
}

std::string parseWav(const std::vector<uint8_t>& d, Wav& out) {
    if (d.size() < 12 || be(d, 0, 4) != 0x52494646 || be(d, 8, 4) != 0x57415645)
        return "no RIFF/WAVE header";
    // The RIFF size counts everything after its own 8-byte header.
    if (le(d, 4, 4) + 8 != d.size()) return "RIFF size differs from the file";
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= d.size()) {
        const uint32_t id = be(d, at, 4), size = le(d, at + 4, 4);
        if (at + 8 + size > d.size()) return "chunk runs past the end";
        if (id == 0x666D7420) { // "fmt "
            if (size < 16) return "fmt chunk too short";
            out.format = int(le(d, at + 8, 2));
            out.channels = int(le(d, at + 10, 2));
            out.rate = int(le(d, at + 12, 4));
            out.byteRate = int(le(d, at + 16, 4));
            out.blockAlign = int(le(d, at + 20, 2));
            out.bits = int(le(d, at + 22, 2));
            haveFmt = true;
        } else if (id == 0x64617461) { // "data"
            if (!haveFmt) return "data before fmt";
            if (size % 2) return "odd data size";
            // Samples are read as signed 16-bit little-endian, whatever the fmt chunk says;
            // callers check format and bits themselves.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = int16_t(le(d, at + 8 + 2 * i, 2));
            return "";
        }
        // Chunks are padded to even length, so an odd size skips one extra byte.
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

double Midi::seconds(uint32_t tick) const {
    double s = 0;
    uint32_t lastTick = 0, tempo = 500000;
    for (const auto& [t, us] : tempos) {
        if (t >= tick) break;
        s += double(t - lastTick) * tempo / 1e6 / division;
        lastTick = t;
        tempo = us;
    }
    return s + double(tick - lastTick) * tempo / 1e6 / division;
}

std::string parseMidi(const std::vector<uint8_t>& d, Midi& out) {
    if (d.size() < 14 || be(d, 0, 4) != 0x4D546864 || be(d, 4, 4) != 6) return "no MThd header";
    out.format = int(be(d, 8, 2));
    const int count = int(be(d, 10, 2));
    out.division = int(be(d, 12, 2));
    // A division with the top bit set counts SMPTE frames, not ticks per quarter, and is refused.
    if (out.division <= 0 || out.division & 0x8000) return "unsupported division";
    size_t at = 14;
    for (int t = 0; t < count; ++t) {
        if (at + 8 > d.size() || be(d, at, 4) != 0x4D54726B)
            return "missing MTrk " + std::to_string(t);
        const size_t len = be(d, at + 4, 4);
        const size_t end = at + 8 + len;
        if (end > d.size()) return "track runs past the end";
        size_t p = at + 8;
        MidiTrackInfo info;
        std::map<int, std::vector<std::pair<uint32_t, int>>> open; // channel*128+key -> on ticks
        uint32_t tick = 0;
        uint8_t status = 0;
        while (p < end) {
            uint32_t delta = 0;
            // Variable-length delta: seven bits per byte, high bit set on all but the last, at
            // most four bytes.
            for (int i = 0;; ++i) {
                if (p >= end || i == 4) return "bad delta time";
                const uint8_t b = d[p++];
                delta = (delta << 7) | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            tick += delta;
            if (p >= end) return "event cut short";
            // A byte with the high bit set is a new status; otherwise the previous status is
            // reused (running status).
            if (d[p] & 0x80)
                status = d[p++];
            else if (!status)
                return "running status without a status";
            if (status == 0xFF) {
                if (p >= end) return "meta cut short";
                const uint8_t type = d[p++];
                uint32_t mlen = 0;
                while (p < end && (d[p] & 0x80)) mlen = (mlen << 7) | (d[p++] & 0x7F);
                if (p >= end) return "meta length cut short";
                // The meta length is variable-length too: continuation bytes come first, then this
                // final byte.
                mlen = (mlen << 7) | d[p++];
                if (p + mlen > end) return "meta runs past the track";
                // Only 3-byte tempo events count; tempos from every track go into one list in
                // reading order.
                if (type == 0x51 && mlen == 3) out.tempos.push_back({tick, be(d, p, 3)});
                p += mlen;
                // Clearing status means running status cannot follow a meta event.
                status = 0;
                if (type == 0x2F) {
                    info.endTick = tick;
                    // The end-of-track event must close the chunk exactly; any bytes after it are
                    // skipped, because at jumps to end.
                    info.endedProperly = (p == end);
                    break;
                }
                continue;
            }
            if (status == 0xF0 || status == 0xF7) return "sysex not expected";
            const int kind = status >> 4, channel = status & 15;
            // Program change and channel pressure carry one data byte, all other channel events
            // two.
            const int dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
            if (p + size_t(dataBytes) > end) return "channel event cut short";
            const int a = d[p], b = dataBytes == 2 ? d[p + 1] : 0;
            p += size_t(dataBytes);
            // A note-on with velocity 0 counts as a note-off. Repeated notes on one channel and
            // key close first-in, first-out.
            if (kind == 0x9 && b > 0) {
                open[channel * 128 + a].push_back({tick, b});
            } else if (kind == 0x8 || (kind == 0x9 && b == 0)) {
                auto& v = open[channel * 128 + a];
                if (v.empty()) return "note-off without a note-on";
                info.notes.push_back({channel, a, v.front().second, v.front().first, tick});
                v.erase(v.begin());
            } else if (kind == 0xC) {
                // The last program change on a channel wins; other channel events are consumed and
                // ignored.
                info.programs[channel] = a;
            }
        }
        // Notes still open at the end of the chunk are only counted, never stored as notes.
        for (auto& [k, v] : open) info.hangingNotes += int(v.size());
        out.tracks.push_back(std::move(info));
        at = end;
    }
    // The header's track count must account for the whole file, so trailing bytes are an error.
    if (at != d.size()) return "bytes after the last track";
    return "";
}

} // namespace pdata::test

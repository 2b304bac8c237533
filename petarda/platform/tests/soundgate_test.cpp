/*
 * Tests the content checks in front of the player. isPlainWave accepts only plain or float RIFF
 * WAVE data within limits, and isStandardMidi only well-formed standard MIDI files. The wave and
 * midi builders assemble files from a few settings, so each case differs from a valid file in one
 * thing. A HeadlessAudio player must load only a real wave file and must not block on a FIFO.
 */
#include "audio.h"
#include "soundgate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace petarda {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, least significant first unless big; MIDI fields are big-endian,
// RIFF fields little-endian, so u(b, 6, 4, true) adds 00 00 00 06.
void u(Bytes& b, std::uint32_t v, int n, bool big = false) {
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * (big ? n - 1 - i : i))));
}
// Copies exactly four characters, so t must hold at least four.
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}
void append(Bytes& b, const Bytes& more) {
    for (std::uint8_t c : more) b.push_back(c);
}

struct WaveSpec {
    // The cases treat format 1 as plain samples and 3, at 32 bits, as float.
    std::uint32_t format = 1, channels = 1, rate = 22050, bits = 16;
    std::uint32_t align = 0;    // 0: channels * bits / 8
    std::uint32_t samples = 50; // frames of sound present
    std::int64_t dataSize = -1; // declared data length; -1: what is present
    std::int64_t riffSize = -1; // declared RIFF length; -1: what is present
    bool dataFirst = false;     // the "data" chunk before "fmt "
    bool oddChunk = false;      // an odd-length chunk (padded) before "data"
};

Bytes wave(const WaveSpec& s) {
    const std::uint32_t align = s.align ? s.align : s.channels * s.bits / 8;
    Bytes fmt, data, extra;
    tag(fmt, "fmt ");
    u(fmt, 16, 4);
    u(fmt, s.format, 2);
    u(fmt, s.channels, 2);
    u(fmt, s.rate, 4);
    // The byte rate follows the chosen align, so with align 5 only the block size disagrees with
    // channels * bits / 8.
    u(fmt, s.rate * align, 4);
    u(fmt, align, 2);
    u(fmt, s.bits, 2);
    // Default: 50 frames of 2 bytes, 100 data bytes.
    const std::uint32_t present = s.samples * align;
    tag(data, "data");
    u(data, s.dataSize < 0 ? present : static_cast<std::uint32_t>(s.dataSize), 4);
    for (std::uint32_t i = 0; i < present; ++i) data.push_back(0x55);
    // The LIST chunk declares 3 bytes and carries a fourth, the pad byte keeping the next chunk at
    // an even offset.
    if (s.oddChunk) {
        tag(extra, "LIST");
        u(extra, 3, 4);
        append(extra, {'a', 'b', 'c', 0});
    }
    Bytes body;
    tag(body, "WAVE");
    // With dataFirst the odd chunk is left out.
    for (const Bytes* part : s.dataFirst ? std::vector<const Bytes*>{&data, &fmt}
                                         : std::vector<const Bytes*>{&fmt, &extra, &data})
        append(body, *part);
    Bytes out;
    tag(out, "RIFF");
    // The RIFF length counts everything after its own 8-byte header: for the default, 4 + 24 + 108
    // = 136.
    u(out,
      s.riffSize < 0 ? static_cast<std::uint32_t>(body.size())
                     : static_cast<std::uint32_t>(s.riffSize),
      4);
    append(out, body);
    return out;
}

// A standard MIDI file with `declared` tracks in its header and `present` track chunks.
Bytes midi(std::uint32_t format, std::uint32_t declared, std::uint32_t present,
           std::uint32_t division = 96, std::uint32_t lastTrackExtra = 0) {
    Bytes b;
    tag(b, "MThd");
    // The header chunk is always 6 bytes; each track holds only the 4-byte end-of-track event, and
    // lastTrackExtra lengthens the last track's declared size past the bytes present.
    u(b, 6, 4, true);
    u(b, format, 2, true);
    u(b, declared, 2, true);
    u(b, division, 2, true);
    for (std::uint32_t t = 0; t < present; ++t) {
        tag(b, "MTrk");
        u(b, 4 + (t + 1 == present ? lastTrackExtra : 0), 4, true);
        append(b, {0x00, 0xFF, 0x2F, 0x00});
    }
    return b;
}

TEST(SoundGate, OnlyPlainWavesPass) {
    // At 4000 Hz, 8 bits, mono, one byte per frame, so this is one second longer than
    // kMaxWaveSeconds allows.
    WaveSpec tooLong;
    tooLong.rate = 4000;
    tooLong.bits = 8;
    tooLong.samples = 4000 * (kMaxWaveSeconds + 1);
    struct Case {
        const char* what;
        Bytes bytes;
        bool plain;
    };
    // Starts from the default spec and applies one change.
    const auto with = [](auto change) {
        WaveSpec s;
        change(s);
        return wave(s);
    };
    const Case cases[] = {
        {"16-bit mono", wave({}), true},
        {"8-bit stereo, odd chunk", with([](WaveSpec& s) {
             s.bits = 8;
             s.channels = 2;
             s.oddChunk = true;
         }),
         true},
        {"float", with([](WaveSpec& s) { s.format = 3, s.bits = 32; }), true},
        {"compressed samples", with([](WaveSpec& s) { s.format = 2; }), false},
        {"no channels", with([](WaveSpec& s) { s.channels = 0; }), false},
        {"12 bits", with([](WaveSpec& s) { s.bits = 12; }), false},
        {"block size disagrees", with([](WaveSpec& s) { s.align = 5; }), false},
        {"rate too low", with([](WaveSpec& s) { s.rate = 100; }), false},
        {"data past the end", with([](WaveSpec& s) { s.dataSize = 1 << 20; }), false},
        {"RIFF past the end", with([](WaveSpec& s) { s.riffSize = 1 << 20; }), false},
        {"RIFF too short", with([](WaveSpec& s) { s.riffSize = 2; }), false},
        {"data before its format", with([](WaveSpec& s) { s.dataFirst = true; }), false},
        {"plays too long", wave(tooLong), false},
        {"a tune", midi(1, 1, 1), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPlainWave(c.bytes), c.plain) << c.what;
    // Thirty bytes end inside the fmt fields: 12 for RIFF and WAVE, 8 for the chunk header, then
    // 10.
    Bytes cut = wave({});
    cut.resize(30);
    EXPECT_FALSE(isPlainWave(cut));
}

TEST(SoundGate, OnlyStandardMidiFilesPass) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool midi;
    } const cases[] = {
        {"format 0", midi(0, 1, 1), true},
        {"format 1, three tracks", midi(1, 3, 3), true},
        {"format 0 with two tracks", midi(0, 2, 2), false},
        {"format 3", midi(3, 1, 1), false},
        {"a track missing", midi(1, 3, 2), false},
        {"a track more", midi(1, 1, 2), false},
        {"no time division", midi(1, 1, 1, 0), false},
        {"track past the end", midi(1, 1, 1, 96, 100), false},
        {"no tracks", midi(1, 0, 0), false},
        {"a wave", wave({}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isStandardMidi(c.bytes), c.midi) << c.what;
}

TEST(SoundGate, TheHeadlessPlayerLoadsOnlyPlainWaveFiles) {
    // The process id keeps concurrent runs from sharing a folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("soundgate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto put = [&](const char* name, const Bytes& b) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return (dir / name).string();
    };
    HeadlessAudio audio;
    EXPECT_TRUE(audio.load(0, put("ok.wav", wave({}))));
    // MIDI bytes under a .wav name are refused, so the check goes by content.
    EXPECT_FALSE(audio.load(1, put("tune.wav", midi(1, 1, 1))));
    ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0644), 0);
    EXPECT_FALSE(audio.load(2, (dir / "fifo.wav").string())); // and does not block
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace petarda

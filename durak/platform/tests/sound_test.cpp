/*
 * Tests the SDL sound player and the recording player against a resource library built in memory
 * from generated square-tone waves and a truncated RIFF header. Each SDL test sets SDL_AUDIODRIVER
 * before making a player, and the failing-driver test restores the dummy driver for the tests
 * after it.
 */
#include "reswriter.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>

namespace durak::platform {
namespace {

// A mono 8-bit PCM wave of `ms` milliseconds of a square tone.
std::vector<std::uint8_t> toneWave(int ms) {
    // One byte per sample at 8-bit mono, so 2000 ms gives 22050 samples and 22050 data bytes.
    const std::uint32_t rate = 11025, samples = rate * ms / 1000;
    std::vector<std::uint8_t> w;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk, 8
    // for the data header, then the samples.
    put(36 + samples, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Byte rate equals the sample rate because each frame is one byte; block align 1 and 8 bits
    // follow.
    put(rate, 4);
    put(1, 2);
    put(8, 2);
    tag("data");
    put(samples, 4);
    // Flips every 20 samples around the unsigned 8-bit midpoint 0x80, a 40-sample period of about
    // 275.6 Hz at 11025 samples a second.
    for (std::uint32_t i = 0; i < samples; ++i) w.push_back(i / 20 % 2 ? 0xC0 : 0x40);
    return w;
}

std::unique_ptr<ResLib> soundLibrary() {
    respack::ResWriter w;
    w.addWave("SND1", toneWave(2000));
    w.addWave("SND2", toneWave(2000));
    // Twelve bytes whose RIFF size is zero.
    const std::string header("RIFF\0\0\0\0WAVE", 12); // no format, no data
    w.addWave("BROKEN", std::vector<std::uint8_t>(header.begin(), header.end()));
    return ResLib::fromBytes(w.build());
}

TEST(SdlSound, PlaysWithoutWaitingAndANewSoundCutsTheOld) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto lib = soundLibrary();
    ASSERT_NE(lib, nullptr);
    auto player = makeSdlSoundPlayer();
    ASSERT_TRUE(player->hasOutputDevice());
    const Uint32 start = SDL_GetTicks();
    // Lower case on purpose: the test expects the name to be found regardless of case.
    player->playWave(*lib, "snd1");
    // A 2-second sound must return in under a second.
    EXPECT_LT(SDL_GetTicks() - start, 1000u) << "waited for a 2-second sound";
    EXPECT_EQ(Mix_Playing(-1), 1);
    player->playWave(*lib, "SND2");
    EXPECT_EQ(Mix_Playing(-1), 1) << "a second sound must replace the first, not join it";
    // Absent or undecodable waves are silently skipped; the current sound goes on.
    player->playWave(*lib, "SND9");
    player->playWave(*lib, "BROKEN");
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Destroying the player must cope with a channel still active.
    player.reset(); // closes the device while a sound is still playing
}

TEST(SdlSound, IsSilentWhenAudioCannotOpen) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const auto lib = soundLibrary();
    auto player = makeSdlSoundPlayer();
    EXPECT_FALSE(player->hasOutputDevice());
    // Must return quietly with no device.
    player->playWave(*lib, "SND1");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlSound, OnlyPlainShortWavesReachTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A tune in a card sound would be rendered on the interface thread at every card.
    const std::string tune("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26);
    auto tooLong = toneWave(1000);
    // 39690000 samples, written at offset 40, the data chunk's size field (12 + 24 + 4).
    const std::uint32_t hour = 11025 * 3600; // declared, not present
    for (int i = 0; i < 4; ++i) tooLong[40 + i] = static_cast<std::uint8_t>(hour >> (8 * i));
    auto pastEnd = toneWave(100);
    // Raises the RIFF size from 1138 to 1279 while the bytes after the header stay 1138.
    pastEnd[4] = 0xFF; // RIFF longer than the resource
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool plain;
    } const cases[] = {
        {"TONE", toneWave(500), true},
        {"TUNE", {tune.begin(), tune.end()}, false},
        {"LONG", tooLong, false},
        {"PAST", pastEnd, false},
    };
    respack::ResWriter w;
    for (const Case& c : cases) w.addWave(c.name, c.bytes);
    const auto lib = ResLib::fromBytes(w.build());
    ASSERT_NE(lib, nullptr);
    RecordingSoundPlayer recorder;
    auto player = makeSdlSoundPlayer();
    ASSERT_TRUE(player->hasOutputDevice());
    for (const Case& c : cases) {
        EXPECT_EQ(isPlainWave(c.bytes), c.plain) << c.name;
        // Stops the previous case's sound so the count reflects this case alone.
        Mix_HaltChannel(-1);
        player->playWave(*lib, c.name);
        EXPECT_EQ(Mix_Playing(-1), c.plain ? 1 : 0) << c.name;
        recorder.playWave(*lib, c.name);
        EXPECT_TRUE(recorder.requests.back().found);
        EXPECT_EQ(recorder.requests.back().plain, c.plain) << c.name;
    }
}

TEST(RecordingSound, KeepsEachRequestAndWhetherTheWaveWasThere) {
    const auto lib = soundLibrary();
    RecordingSoundPlayer player(false);
    EXPECT_FALSE(player.hasOutputDevice());
    player.playWave(*lib, "snd2");
    player.playWave(*lib, "SND7");
    ASSERT_EQ(player.requests.size(), 2u);
    EXPECT_EQ(player.requests[0].name, "snd2");
    EXPECT_TRUE(player.requests[0].found);
    EXPECT_FALSE(player.requests[1].found);
}

} // namespace
} // namespace durak::platform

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
    const std::uint32_t rate = 11025, samples = rate * ms / 1000;
    std::vector<std::uint8_t> w;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + samples, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate, 4);
    put(1, 2);
    put(8, 2);
    tag("data");
    put(samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i) w.push_back(i / 20 % 2 ? 0xC0 : 0x40);
    return w;
}

std::unique_ptr<ResLib> soundLibrary() {
    respack::ResWriter w;
    w.addWave("SND1", toneWave(2000));
    w.addWave("SND2", toneWave(2000));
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
    player->playWave(*lib, "snd1");
    EXPECT_LT(SDL_GetTicks() - start, 1000u) << "waited for a 2-second sound";
    EXPECT_EQ(Mix_Playing(-1), 1);
    player->playWave(*lib, "SND2");
    EXPECT_EQ(Mix_Playing(-1), 1) << "a second sound must replace the first, not join it";
    // Absent or undecodable waves are silently skipped; the current sound goes on.
    player->playWave(*lib, "SND9");
    player->playWave(*lib, "BROKEN");
    EXPECT_EQ(Mix_Playing(-1), 1);
    player.reset(); // closes the device while a sound is still playing
}

TEST(SdlSound, IsSilentWhenAudioCannotOpen) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const auto lib = soundLibrary();
    auto player = makeSdlSoundPlayer();
    EXPECT_FALSE(player->hasOutputDevice());
    player->playWave(*lib, "SND1");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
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

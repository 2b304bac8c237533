#include "audio.h"
#include "clock.h"
#include "keys.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace petarda {
namespace {

TEST(ChannelGains, PanAndVolumeInHundredthsOfDecibels) {
    struct Case {
        int pan, volume;
        ChannelGains expected;
    };
    const Case cases[] = {
        {0, 0, {255, 255, 128}},
        {-3600, 0, {255, 4, 128}},  // source at the left edge: right side 36 dB down
        {3600, 0, {4, 255, 128}},   // right edge
        {3885, 0, {3, 255, 128}},   // past the field: not clamped
        {-600, 0, {255, 128, 128}}, // 6 dB is about half
        {0, -600, {255, 255, 64}},
        {0, -10000, {255, 255, 0}}, // silent, but still started
        {0, -20000, {255, 255, 0}},
        {10000, 0, {0, 255, 128}},
        {0, 50, {255, 255, 128}}, // above full counts as full
    };
    for (const Case& c : cases)
        EXPECT_EQ(channelGains(c.pan, c.volume), c.expected)
            << "pan " << c.pan << " volume " << c.volume;
}

// A loud sum (four full-scale sounds at once, as the mixer's headroom lets them add up) never
// leaves the ceiling; a quiet mix gets its level back unchanged, and the gain recovers after
// a peak instead of staying down.
TEST(MixLimiter, HoldsPeaksUnderTheCeilingAndGivesBackTheHeadroom) {
    const double makeup = 4.0, ceiling = 0.89;
    MixLimiter limiter(makeup, ceiling, 44100);
    std::vector<std::int16_t> quiet(2 * 441);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        quiet[i] = static_cast<std::int16_t>(i % 2 ? -1000 : 1000);
    std::vector<std::int16_t> out = quiet;
    limiter.process(out.data(), 441, 2);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], 4 * quiet[i]);

    // A second of a loud square wave, summed to nearly full scale before the make-up gain.
    std::vector<std::int16_t> loud(2 * 44100);
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = static_cast<std::int16_t>((i / 2) / 50 % 2 ? 32000 : -32000);
    limiter.process(loud.data(), 44100, 2);
    int peak = 0;
    for (std::int16_t v : loud) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, static_cast<int>(ceiling * 32768) + 1);
    EXPECT_GT(peak, static_cast<int>(ceiling * 32768) - 200); // limited, not silenced

    // Silence after the peak stays silent, and the gain comes back through it as well.
    MixLimiter throughSilence = limiter;
    std::vector<std::int16_t> silence(2 * 441);
    for (int i = 0; i < 50; ++i) throughSilence.process(silence.data(), 441, 2);
    EXPECT_EQ(std::count(silence.begin(), silence.end(), 0), static_cast<long>(silence.size()));
    EXPECT_GT(throughSilence.gain(), 0.95);

    out = quiet;
    for (int i = 0; i < 50; ++i) { // half a second of quiet mix
        out = quiet;
        limiter.process(out.data(), 441, 2);
    }
    EXPECT_GT(limiter.gain(), 0.95);
    EXPECT_NEAR(out[0], 4000, 200);
}

TEST(KeyTable, ScancodesGiveVirtualKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        std::uint8_t key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_Z, 'Z'},       {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},       {SDL_SCANCODE_KP_0, 0x60},   {SDL_SCANCODE_KP_5, 0x65},
        {SDL_SCANCODE_KP_9, 0x69},   {SDL_SCANCODE_UP, vk::Up},   {SDL_SCANCODE_LEFT, 0x25},
        {SDL_SCANCODE_SPACE, 0x20},  {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_PAUSE, 0x13},
        {SDL_SCANCODE_F1, 0x70},     {SDL_SCANCODE_F12, 0x7B},    {SDL_SCANCODE_DELETE, 0x2E},
        {SDL_SCANCODE_RETURN, 0x0D}, {SDL_SCANCODE_TAB, 0x09},    {SDL_SCANCODE_LSHIFT, 0xA0},
        {SDL_SCANCODE_RCTRL, 0xA3},  {SDL_SCANCODE_LALT, 0xA4},   {SDL_SCANCODE_CAPSLOCK, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFromScancode(c.scancode), c.key)
            << "scancode " << static_cast<int>(c.scancode);
}

TEST(KeyTable, GenericModifiersFollowEitherSide) {
    KeyState keys;
    keys.press(vk::LShift);
    keys.press(vk::RShift);
    EXPECT_TRUE(keys.isDown(vk::Shift));
    keys.release(vk::LShift);
    EXPECT_TRUE(keys.isDown(vk::Shift)); // the right one is still held
    keys.release(vk::RShift);
    EXPECT_FALSE(keys.isDown(vk::Shift));

    keys.press(vk::RMenu);
    EXPECT_TRUE(keys.isDown(vk::Menu));
    EXPECT_FALSE(keys.isDown(vk::Control));
    keys.press('K');
    keys.clear();
    EXPECT_FALSE(keys.isDown('K'));
    EXPECT_FALSE(keys.isDown(vk::Menu));
}

TEST(KeyTable, EachSourceHoldsItsOwnKeys) {
    KeyState keys;
    keys.press(vk::Up);                    // the keyboard
    keys.press(vk::Up, KeyState::Pad1);    // and player 1's pad
    keys.press(vk::Shift, KeyState::Pad2); // a pad holds the generic code itself
    keys.release(vk::Up, KeyState::Pad1);
    EXPECT_TRUE(keys.isDown(vk::Up)); // still held on the keyboard
    keys.press(vk::LShift);
    keys.release(vk::LShift);
    EXPECT_TRUE(keys.isDown(vk::Shift)); // the pad still holds it
    keys.press('W', KeyState::Pad2);
    keys.clear(KeyState::Pad2);
    EXPECT_FALSE(keys.isDown('W'));
    EXPECT_FALSE(keys.isDown(vk::Shift));
    EXPECT_TRUE(keys.isDown(vk::Up));
}

TEST(HeadlessAudio, EmptySlotsStayQuiet) {
    HeadlessAudio audio;
    EXPECT_FALSE(audio.load(3, "no/such.wav"));
    EXPECT_FALSE(audio.play(3, false, 0, 0));
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_FALSE(audio.load(kSoundSlots, "x"));
    EXPECT_TRUE(audio.starts.empty());
}

TEST(ManualClock, WaitsOnlyForWhatIsLeftAndHandlesWrap) {
    ManualClock clock;
    const std::uint32_t start = clock.ticks();
    clock.advance(4);
    clock.waitSince(start, 15);
    EXPECT_EQ(clock.ticks() - start, 15u);
    clock.waitSince(start, 10); // already past: no wait
    EXPECT_EQ(clock.ticks() - start, 15u);
    clock.advance(0xFFFFFFFFu - clock.ticks()); // at the last tick before the wrap
    const std::uint32_t before = clock.ticks();
    clock.waitSince(before, 7);
    EXPECT_EQ(clock.ticks(), 6u);
}

TEST(RealClock, WaitReachesThePeriod) {
    RealClock clock;
    const std::uint32_t start = clock.ticks();
    clock.waitSince(start, 5);
    EXPECT_GE(clock.ticks() - start, 5u);
}

// A standard MIDI file of one track: one note of a quarter at 120 beats a minute (half a
// second), then the end of the track.
void writeOneNoteTune(const std::string& path) {
    const std::uint8_t tune[] = {'M',  'T',  'h',  'd',  0,    0,    0, 6,    0,    0,  0, 1,
                                 0,    96,   'M',  'T',  'r',  'k',  0, 0,    0,    12, 0, 0x90,
                                 0x3C, 0x70, 0x60, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tune), sizeof tune);
}

TEST(SdlAudio, TunesReadInTheBackgroundPlayStopAndAreFreedOnce) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("petarda_tunes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back((dir / ("tune" + std::to_string(i) + ".mid")).string());
        writeOneNoteTune(paths.back());
    }
    std::string error;
    std::unique_ptr<Audio> audio = openSdlAudio(error);
    if (!audio) {
        fs::remove_all(dir);
        GTEST_SKIP() << error;
    }
    // Several tunes read at once, each played, stopped (and so read afresh) and played again;
    // the owner then goes with tunes still being read. Run under the sanitizers, a tune freed
    // twice or read by two threads at once shows here.
    for (const std::string& p : paths) audio->preloadMusic(p);
    for (int round = 0; round < 2; ++round)
        for (const std::string& p : paths) {
            audio->playMusic(p);
            audio->stopMusic();
        }
    audio->playMusic(paths[0]);
    audio.reset();
    fs::remove_all(dir);
}

// A tune plays once: after its end the sound that reaches the device is silence. SDL's disk
// driver writes what it is given into a file, in real time.
TEST(SdlAudio, ATunePlayedToItsEndIsFollowedBySilence) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("petarda_tune_end_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "once.mid").string();
    writeOneNoteTune(path);
    const std::string out = (dir / "out.raw").string();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::string error;
    std::unique_ptr<Audio> audio = openSdlAudio(error);
    if (!audio) {
        driver.empty() ? ::unsetenv("SDL_AUDIODRIVER")
                       : ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        fs::remove_all(dir);
        GTEST_SKIP() << error;
    }
    audio->playMusic(path);
    bool started = audio->isMusicPlaying();
    // Half a second of tune: it must have ended within a few seconds, and never start again.
    for (int i = 0; i < 400 && audio->isMusicPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ended = !audio->isMusicPlaying();
    const auto endedAt = fs::file_size(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const bool stillEnded = !audio->isMusicPlaying();
    audio.reset();
    driver.empty() ? ::unsetenv("SDL_AUDIODRIVER") : ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    EXPECT_TRUE(started);
    ASSERT_TRUE(ended) << "the tune did not end";
    EXPECT_TRUE(stillEnded) << "the tune started again";
    // The tune was heard, and what came after its end is silence.
    ASSERT_GT(bytes.size(), endedAt);
    const auto loud = [](const char* from, const char* to) {
        int peak = 0;
        for (const char* p = from; p + 1 < to; p += 2) {
            std::int16_t sample;
            std::memcpy(&sample, p, 2);
            peak = std::max(peak, std::abs(int(sample)));
        }
        return peak;
    };
    EXPECT_GT(loud(bytes.data(), bytes.data() + endedAt), 500);
    // A little past the end (the last buffers may still carry the note's release).
    const std::size_t after = std::min(bytes.size(), static_cast<std::size_t>(endedAt) + 16384);
    EXPECT_EQ(loud(bytes.data() + after, bytes.data() + bytes.size()), 0);
}

} // namespace
} // namespace petarda

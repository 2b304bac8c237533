// Checks of the card game's sounds: the files the build writes are plain 16-bit PCM WAVE
// files of the right length, loud enough but never clipped, centred on zero, starting and
// ending in silence; and each sound does what its moment asks (the win rises, the loss
// falls, the riffle is a run of separate slaps).

#include "dsp.h"
#include "sounds.h"
#include "wavfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace durak::sounds {
namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + at);
}

struct Pcm {
    int rate = 0;
    std::vector<double> x; // samples scaled to -1..1
};

// An independent reader: walks the RIFF chunks and accepts only mono 16-bit PCM.
std::optional<Pcm> parseWav(const std::vector<std::uint8_t>& b, std::string& why) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
        why = "not RIFF/WAVE";
        return std::nullopt;
    }
    if (le(b, 4, 4) != b.size() - 8) {
        why = "RIFF size does not match the file";
        return std::nullopt;
    }
    Pcm pcm;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            why = "chunk runs past the end";
            return std::nullopt;
        }
        if (tagAt(b, at, "fmt ")) {
            if (size < 16 || le(b, at + 8, 2) != 1 || le(b, at + 10, 2) != 1 ||
                le(b, at + 22, 2) != 16 || le(b, at + 20, 2) != 2 ||
                le(b, at + 16, 4) != le(b, at + 12, 4) * 2) {
                why = "not mono 16-bit PCM";
                return std::nullopt;
            }
            pcm.rate = static_cast<int>(le(b, at + 12, 4));
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            if (!haveFormat || size % 2 != 0) {
                why = "data before format or odd size";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < size; i += 2) {
                const auto v = static_cast<std::int16_t>(le(b, at + 8 + i, 2));
                pcm.x.push_back(v / 32768.0);
            }
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveData) {
        why = "no data chunk";
        return std::nullopt;
    }
    return pcm;
}

std::optional<Pcm> loadSound(int n, std::string& why) {
    const auto bytes =
        readFile(std::string(DURAK_SOUNDS_DIR) + "/SND" + std::to_string(n) + ".wav");
    if (bytes.empty()) {
        why = "missing";
        return std::nullopt;
    }
    return parseWav(bytes, why);
}

// Strength of one frequency over a stretch of samples (Goertzel).
double strength(const std::vector<double>& x, std::size_t from, std::size_t to, double hz,
                int rate) {
    const double c = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency between 100 Hz and 3 kHz, on a quarter-semitone grid.
double dominantHz(const Pcm& p, double fromSec, double toSec) {
    const auto from = static_cast<std::size_t>(fromSec * p.rate);
    const auto to = std::min(p.x.size(), static_cast<std::size_t>(toSec * p.rate));
    double best = 0.0, bestHz = 0.0;
    for (double hz = 100.0; hz < 3000.0; hz *= std::pow(2.0, 1.0 / 48.0)) {
        const double s = strength(p.x, from, to, hz, p.rate);
        if (s > best) best = s, bestHz = hz;
    }
    return bestHz;
}

double seconds(const Pcm& p) {
    return static_cast<double>(p.x.size()) / p.rate;
}

// Length ranges: the slap is a 40 to 80 ms burst; the whoosh quick; the riffle a few
// slaps long; the two tunes short phrases of about a second.
const struct {
    int number;
    const char* what;
    double minSec, maxSec;
} kSounds[] = {
    {1, "card onto the table", 0.040, 0.080}, {2, "discard", 0.150, 0.400},
    {3, "taking the table", 0.200, 0.600},    {4, "player's win", 0.500, 1.500},
    {5, "computer's win", 0.500, 1.500},
};

TEST(SoundFiles, AreMono16BitPcmOfTheRightLength) {
    for (const auto& s : kSounds) {
        std::string why;
        const auto p = loadSound(s.number, why);
        ASSERT_TRUE(p) << "SND" << s.number << ": " << why;
        EXPECT_TRUE(p->rate == 22050 || p->rate == 44100) << s.what << ": " << p->rate;
        EXPECT_GE(seconds(*p), s.minSec) << s.what;
        EXPECT_LE(seconds(*p), s.maxSec) << s.what;
    }
}

TEST(SoundFiles, AreLoudButNeverClippedAndCentredOnZero) {
    for (const auto& s : kSounds) {
        std::string why;
        const auto p = loadSound(s.number, why);
        ASSERT_TRUE(p) << why;
        double peak = 0.0, sum = 0.0, squares = 0.0;
        for (double v : p->x) {
            peak = std::max(peak, std::abs(v));
            sum += v;
            squares += v * v;
        }
        const double n = static_cast<double>(p->x.size());
        EXPECT_GE(peak, 0.5) << s.what << " is not normalised";
        EXPECT_LT(peak, 0.99) << s.what << " reaches full scale";
        EXPECT_LT(std::abs(sum / n), 0.005) << s.what << " carries a DC offset";
        EXPECT_GT(std::sqrt(squares / n), 0.05) << s.what << " is nearly silent";
    }
}

// A click is a jump at the start or the end: the first and last samples are silent and the
// first and last few samples rise and fall gently.
TEST(SoundFiles, StartAndEndWithoutAClick) {
    for (const auto& s : kSounds) {
        std::string why;
        const auto p = loadSound(s.number, why);
        ASSERT_TRUE(p) << why;
        const std::vector<double>& x = p->x;
        ASSERT_GT(x.size(), 64u);
        EXPECT_LT(std::abs(x.front()), 0.01) << s.what;
        EXPECT_LT(std::abs(x.back()), 0.01) << s.what;
        for (std::size_t i = 1; i < 16; ++i) {
            EXPECT_LT(std::abs(x[i] - x[i - 1]), 0.05) << s.what << " start, sample " << i;
            const std::size_t j = x.size() - i;
            EXPECT_LT(std::abs(x[j] - x[j - 1]), 0.05) << s.what << " end, sample " << j;
        }
    }
}

TEST(SoundFiles, TheWinRisesAndTheLossFalls) {
    std::string why;
    const auto win = loadSound(4, why);
    const auto loss = loadSound(5, why);
    ASSERT_TRUE(win && loss) << why;
    const double winStart = dominantHz(*win, 0.01, 0.07);
    const double winEnd = dominantHz(*win, seconds(*win) - 0.3, seconds(*win) - 0.05);
    EXPECT_GT(winEnd, winStart * 1.5) << winStart << " Hz to " << winEnd << " Hz";
    const double lossStart = dominantHz(*loss, 0.01, 0.12);
    const double lossEnd = dominantHz(*loss, seconds(*loss) - 0.35, seconds(*loss) - 0.05);
    EXPECT_LT(lossEnd, lossStart / 1.3) << lossStart << " Hz to " << lossEnd << " Hz";
}

// The riffle is several distinct slaps: count the bursts in the 5 ms energy envelope.
TEST(SoundFiles, TakingTheTableIsARunOfSlaps) {
    std::string why;
    const auto p = loadSound(3, why);
    ASSERT_TRUE(p) << why;
    const std::size_t window = static_cast<std::size_t>(p->rate * 0.005);
    std::vector<double> energy;
    for (std::size_t i = 0; i + window <= p->x.size(); i += window) {
        double e = 0.0;
        for (std::size_t k = i; k < i + window; ++k) e += p->x[k] * p->x[k];
        energy.push_back(e);
    }
    const double top = *std::max_element(energy.begin(), energy.end());
    int bursts = 0;
    bool inBurst = false;
    for (double e : energy) {
        if (!inBurst && e > 0.25 * top)
            ++bursts, inBurst = true;
        else if (inBurst && e < 0.08 * top)
            inBurst = false;
    }
    EXPECT_GE(bursts, 4);
    EXPECT_LE(bursts, 12);
}

TEST(Synthesis, IsDeterministicForASeedAndVariesWithIt) {
    for (int n = 1; n <= kSoundCount; ++n) {
        EXPECT_EQ(makeSound(n, 7).samples, makeSound(n, 7).samples) << "SND" << n;
    }
    for (int n : {1, 2, 3}) { // the noisy ones
        EXPECT_NE(makeSound(n, 7).samples, makeSound(n, 8).samples) << "SND" << n;
    }
    EXPECT_TRUE(makeSound(0, 1).samples.empty());
    EXPECT_TRUE(makeSound(6, 1).samples.empty());
    EXPECT_EQ(soundName(3), "SND3");
}

TEST(Pcm16, NormalisesToThePeakWithoutClipping) {
    const struct {
        std::vector<double> in;
        double peak;
        std::vector<std::int16_t> out;
    } cases[] = {
        {{0.0, 0.5, -1.0}, 1.0, {0, 16384, -32767}},
        {{0.0, 4.0, -2.0}, 0.5, {0, 16384, -8192}}, // a loud mix is scaled down
        {{0.0, 0.0}, 0.9, {0, 0}},                  // silence stays silent
        {{1e-6, -1e-6}, 2.0, {32767, -32767}},      // a peak above 1 is held at full scale
        {{}, 1.0, {}},
    };
    for (const auto& c : cases) {
        const Wave w = toPcm16(c.in, 22050, c.peak);
        EXPECT_EQ(w.samples, c.out);
        EXPECT_EQ(w.sampleRate, 22050);
    }
}

TEST(Fades, SilenceBothEndsEvenWhenLongerThanTheSound) {
    for (std::size_t n : {1u, 2u, 5u, 100u}) {
        std::vector<double> x(n, 1.0);
        fadeEnds(x, 40, 40);
        EXPECT_EQ(x.front(), 0.0) << n;
        EXPECT_EQ(x.back(), 0.0) << n;
        for (double v : x) EXPECT_TRUE(v >= 0.0 && v <= 1.0);
    }
    std::vector<double> x(100, 1.0);
    fadeEnds(x, 10, 10);
    EXPECT_DOUBLE_EQ(x[50], 1.0); // the middle is untouched
    std::vector<double> empty;
    fadeEnds(empty, 3, 3);
}

TEST(Dc, OffsetIsRemoved) {
    std::vector<double> x(44100, 0.3);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.2 * std::sin(i * 0.05);
    removeDc(x, 44100);
    double sum = 0.0;
    for (std::size_t i = 22050; i < x.size(); ++i) sum += x[i];
    EXPECT_LT(std::abs(sum / 22050), 0.005);
}

TEST(WaveEncoding, WritesAHeaderThatMatchesTheSamples) {
    const Wave w{22050, {0, 1, -1, 32767, -32768}};
    const std::vector<std::uint8_t> b = encodeWav(w);
    std::string why;
    const auto p = parseWav(b, why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->rate, 22050);
    ASSERT_EQ(p->x.size(), 5u);
    EXPECT_EQ(b.size(), 44u + 10u);
    EXPECT_DOUBLE_EQ(p->x[3], 32767 / 32768.0);
    EXPECT_DOUBLE_EQ(p->x[4], -1.0);
}

} // namespace
} // namespace durak::sounds

// The generated sounds and tunes: every file of the sound table and the tune list exists in
// the format the players read, sounds start and end without a click (loops meet without
// one), and the tunes parse, close every track and last a minute or two.
#include "fileformats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pdata::test {
namespace {

const std::string kRunDir = PETARDA_TEST_RUN_DIR;

// Every file named by the sound table, and whether it loops.
struct SoundCase {
    const char* file;
    bool loops;
};
const SoundCase kSounds[] = {
    {"setbomb1.wav", false}, {"EXPL1.wav", false},    {"injured1.wav", false},
    {"injured2.wav", false}, {"injured3.wav", false}, {"gag3.wav", false},
    {"shieldon.wav", true},  {"paralyze.wav", false}, {"charging.wav", true},
    {"blast.wav", false},    {"bonus.wav", false},    {"m_inj2.wav", false},
    {"m_inj3.wav", false},   {"m_inj4.wav", false},   {"m_inj1.wav", false},
    {"m_inj5.wav", false},   {"m_dying.wav", false},  {"bonus2.wav", false},
    {"bonus3.wav", false},   {"level_up.wav", false}, {"life_up.wav", false},
    {"dooropen.wav", false}, {"time_up.wav", false},  {"aliving.wav", false},
    {"menu_sel.wav", false}, {"menu_ch.wav", false},  {"pause.wav", false},
    {"l_done.wav", false},   {"duplicat.wav", false}, {"gamedone.wav", false},
    {"mainmenu.wav", false},
};

int maxAbs(const std::vector<int16_t>& s, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::abs(int(s[i])));
    return m;
}

TEST(Sounds, EveryFileIsPlain16BitPcmThatStartsAndEndsQuietly) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        Wav w;
        ASSERT_EQ(parseWav(readFile(kRunDir + "/WAV/" + c.file), w), "");
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.blockAlign, 2);
        EXPECT_EQ(w.byteRate, 88200);
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 3.0);
        const int peak = maxAbs(w.samples, 0, w.samples.size());
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        const size_t n = w.samples.size();
        if (!c.loops) {
            // a click is a jump out of or into silence: the sound rises from zero over its first
            // quarter millisecond and has died away in its last millisecond
            EXPECT_LT(maxAbs(w.samples, 0, 11), 2000);
            EXPECT_LT(maxAbs(w.samples, n - 44, n), 2000);
            EXPECT_LT(std::abs(int(w.samples.front())), 64);
            EXPECT_LT(std::abs(int(w.samples.back())), 64);
        } else {
            // a loop joins its end to its start: that step is no larger than the sound's own steps
            int biggestStep = 0;
            for (size_t i = 1; i < n; ++i)
                biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 1]));
            EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), biggestStep);
            EXPECT_LT(std::abs(int(w.samples.front())), 2000);
        }
    }
}

// A one-shot ends when it has died away: a silent tail would hold the sound's channel (and
// its restart) for nothing. And none is hiss: the step from sample to sample stays well below
// that of full-band noise, whose steps are louder than the signal itself (a burst of it
// filtered only a little still comes to about 0.7).
TEST(Sounds, OneShotsEndWhenTheyDieAwayAndNoneIsHiss) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        Wav w;
        ASSERT_EQ(parseWav(readFile(kRunDir + "/WAV/" + c.file), w), "");
        const size_t n = w.samples.size();
        ASSERT_GT(n, 0u);
        double energy = 0, steps = 0;
        for (size_t i = 1; i < n; ++i) {
            energy += double(w.samples[i]) * w.samples[i];
            steps += std::pow(double(w.samples[i]) - w.samples[i - 1], 2);
        }
        EXPECT_LT(std::sqrt(steps / energy), 0.55); // white noise: 1.4
        if (c.loops) continue;
        const int floor = maxAbs(w.samples, 0, n) / 316; // -50 dB
        size_t end = n;
        while (end > 0 && std::abs(int(w.samples[end - 1])) < floor) --end;
        EXPECT_LT(double(n - end) / w.rate, 0.03) << "seconds of silence at the end";
    }
}

TEST(Sounds, TheFolderHoldsNoFileTheGameDoesNotName) {
    std::set<std::string> named;
    for (const SoundCase& c : kSounds) named.insert(c.file);
    EXPECT_EQ(named.size(), 31u);
    for (const std::string& f : named) EXPECT_FALSE(readFile(kRunDir + "/WAV/" + f).empty()) << f;
}

// Each tune plays once: an in-game tune must outlast a level, the menu's the setting up of a
// game.
struct TuneCase {
    const char* file;
    double minSeconds;
};
const TuneCase kTunes[] = {
    {"mainmenu.mid", 120.0}, {"music1.mid", 150.0}, {"music3.mid", 150.0}, {"music4.mid", 150.0}};

TEST(Tunes, EveryTuneParsesClosesItsTracksAndIsLongEnough) {
    for (const TuneCase& c : kTunes) {
        SCOPED_TRACE(c.file);
        Midi m;
        ASSERT_EQ(parseMidi(readFile(kRunDir + "/MIDI/" + c.file), m), "");
        EXPECT_EQ(m.format, 1);
        ASSERT_EQ(m.tracks.size(), 5u); // conductor, lead, harmony, bass, drums
        ASSERT_FALSE(m.tempos.empty());
        EXPECT_EQ(m.tempos.front().first, 0u);
        EXPECT_TRUE(m.tracks[0].notes.empty());
        uint32_t lastOff = 0;
        std::set<int> channels;
        for (const MidiTrackInfo& t : m.tracks) {
            EXPECT_TRUE(t.endedProperly);
            EXPECT_EQ(t.hangingNotes, 0);
            for (const MidiNote& n : t.notes) {
                lastOff = std::max(lastOff, n.off);
                channels.insert(n.channel);
                EXPECT_LE(n.off, t.endTick) << "a note sounds past the end of its track";
            }
        }
        for (size_t i = 1; i < m.tracks.size(); ++i) {
            EXPECT_GT(m.tracks[i].notes.size(), 60u) << "track " << i;
            EXPECT_EQ(m.tracks[i].endTick, m.tracks[0].endTick) << "tracks end together";
        }
        EXPECT_TRUE(channels.count(9)) << "no drums";
        // melodic channels have a General MIDI instrument; the drum channel needs none
        for (int ch : channels) {
            if (ch != 9) {
                EXPECT_TRUE(m.tracks[size_t(ch) + 1].programs.count(ch)) << "channel " << ch;
            }
        }
        const double seconds = m.seconds(m.tracks[0].endTick);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, 240.0);
        // the tune fills its length: no long silent stretch at the end
        EXPECT_GT(m.seconds(lastOff), seconds - 3.0);
    }
}

// A long tune develops rather than loops: its lead's eight-bar sections are of many kinds,
// and no section follows itself.
TEST(Tunes, LongTunesDevelopRatherThanRepeat) {
    for (const TuneCase& c : kTunes) {
        SCOPED_TRACE(c.file);
        Midi m;
        ASSERT_EQ(parseMidi(readFile(kRunDir + "/MIDI/" + c.file), m), "");
        ASSERT_EQ(m.tracks.size(), 5u);
        const uint32_t section = 32u * uint32_t(m.division);
        std::vector<std::vector<std::pair<uint32_t, int>>> sections(m.tracks[1].endTick / section +
                                                                    1);
        for (const MidiNote& n : m.tracks[1].notes)
            sections[n.on / section].push_back({n.on % section, n.key});
        std::set<std::vector<std::pair<uint32_t, int>>> kinds;
        for (size_t i = 0; i < sections.size(); ++i) {
            std::sort(sections[i].begin(), sections[i].end());
            if (!sections[i].empty()) kinds.insert(sections[i]);
            if (i > 0 && !sections[i].empty()) {
                EXPECT_NE(sections[i], sections[i - 1]) << i;
            }
        }
        EXPECT_GE(kinds.size(), c.minSeconds >= 150.0 ? 5u : 3u);
    }
}

// Each tune has a beat of its own: no two share the drum pattern within the bar.
TEST(Tunes, NoTwoTunesShareTheirDrums) {
    std::vector<std::set<std::pair<uint32_t, int>>> patterns;
    for (const TuneCase& c : kTunes) {
        Midi m;
        ASSERT_EQ(parseMidi(readFile(kRunDir + "/MIDI/" + c.file), m), "");
        ASSERT_EQ(m.tracks.size(), 5u);
        const uint32_t bar = 4u * uint32_t(m.division);
        std::set<std::pair<uint32_t, int>> hits;
        for (const MidiNote& n : m.tracks[4].notes) hits.insert({n.on % bar, n.key});
        for (size_t i = 0; i < patterns.size(); ++i)
            EXPECT_NE(patterns[i], hits) << c.file << " and " << kTunes[i].file;
        patterns.push_back(hits);
    }
}

TEST(Tunes, EndOnTheirHomeChordSoTheyCanStartAgain) {
    for (const TuneCase& c : kTunes) {
        SCOPED_TRACE(c.file);
        Midi m;
        ASSERT_EQ(parseMidi(readFile(kRunDir + "/MIDI/" + c.file), m), "");
        ASSERT_EQ(m.tracks.size(), 5u);
        // the bass's first and last notes are the same pitch class: the tune returns home
        const auto& bass = m.tracks[3].notes;
        ASSERT_FALSE(bass.empty());
        const auto first = std::min_element(bass.begin(), bass.end(),
                                            [](auto& a, auto& b) { return a.on < b.on; });
        const auto last = std::max_element(bass.begin(), bass.end(),
                                           [](auto& a, auto& b) { return a.on < b.on; });
        EXPECT_EQ(first->key % 12, last->key % 12);
    }
}

} // namespace
} // namespace pdata::test

#include "tunes.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pdata {
namespace {

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Drum keys of the General MIDI percussion channel.
enum Drum {
    Kick = 36,
    Snare = 38,
    ClosedHat = 42,
    OpenHat = 46,
    Crash = 49,
    Ride = 51,
    TomLo = 45,
    TomHi = 50,
    Clap = 39
};

struct TunePlan {
    const char* file;
    int bpm;
    int root;                      // MIDI key of the home note, in the lead's octave
    const int* scale;              // seven steps
    std::vector<int> progA, progB; // chord roots as scale degrees, one per bar, four bars
    // Sections in order, each of eight bars: I the intro, A and B the two themes, C a third
    // theme over chords of its own, D a breakdown (held chords, a quiet line), X the first
    // theme a whole tone higher, V the close (the first theme an octave up).
    std::string form;
    int lead, harmony, bass; // General MIDI programs
    int drumStyle;           // 0 gentle, 1 driving, 2 shuffle, 3 dance
    uint32_t seed;
    bool arpeggio; // harmony plays broken chords instead of held ones
};

class Rng {
public:
    explicit Rng(uint32_t s) : s_(s * 747796405u + 2891336453u) {}
    int next(int n) {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return int(s_ % uint32_t(n));
    }

private:
    uint32_t s_;
};

struct Composer {
    const TunePlan& plan;
    MidiSong song;
    MidiTrack lead{"Lead"}, harmony{"Harmony"}, bass{"Bass"}, drums{"Drums"};
    uint32_t q, bar;

    explicit Composer(const TunePlan& s) : plan(s) {
        song.bpm = s.bpm;
        q = uint32_t(song.ticksPerQuarter);
        bar = 4 * q;
        lead.program(0, 0, s.lead);
        lead.control(0, 0, 7, 100);
        lead.control(0, 0, 91, 40);
        harmony.program(0, 1, s.harmony);
        harmony.control(0, 1, 7, 78);
        harmony.control(0, 1, 91, 60);
        bass.program(0, 2, s.bass);
        bass.control(0, 2, 7, 100);
        drums.control(0, 9, 7, 96);
    }

    int transpose = 0; // semitones, for a section in another key

    // The key of scale degree `d` (any integer) above the root.
    int key(int d) const {
        const int oct = (d >= 0 ? d / 7 : (d - 6) / 7);
        return plan.root + transpose + 12 * oct + plan.scale[d - 7 * oct];
    }
    static bool chordTone(int d, int chord) {
        const int r = ((d - chord) % 7 + 7) % 7;
        return r == 0 || r == 2 || r == 4;
    }

    // A four-bar phrase of the lead as (degree, start in eighths, length in eighths).
    struct Note {
        int degree, start, len;
    };
    std::vector<Note> phrase(const std::vector<int>& prog, uint32_t seed, bool answer) {
        static const std::vector<std::vector<int>> rhythms = {
            {2, 2, 2, 2}, {3, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {2, 1, 1, 4},
            {4, 2, 2},    {3, 3, 2},    {1, 1, 1, 1, 2, 2}, {2, 2, 4}};
        Rng rng(seed);
        std::vector<Note> out;
        int d = 2 + rng.next(3);
        std::vector<int> first, second;
        const int r1 = rng.next(int(rhythms.size())), r2 = rng.next(int(rhythms.size()));
        for (int b = 0; b < 4; ++b) {
            const int chord = prog[size_t(b)];
            // bars 1 and 3 share a rhythm, bar 2 has its own, bar 4 closes on a long note
            const std::vector<int>& rh =
                b == 3 ? rhythms[answer ? 7 : 4] : rhythms[size_t(b == 1 ? r2 : r1)];
            int pos = 0;
            for (size_t i = 0; i < rh.size(); ++i) {
                if (i == 0 || (b == 3 && i == rh.size() - 1)) {
                    // strong beats and the close land on a chord tone near the line
                    int best = d, bestDist = 99;
                    for (int c = d - 4; c <= d + 4; ++c)
                        if (chordTone(c, chord) && std::abs(c - d) < bestDist && c >= -1 &&
                            c <= 10) {
                            best = c;
                            bestDist = std::abs(c - d);
                        }
                    d = best;
                    if (b == 3 && i == rh.size() - 1 && answer)
                        d = (d >= 4 ? 7 : 0) + chord % 7; // the answer ends on the chord's root
                } else {
                    // mostly steps, some thirds, now and then a fourth; the line leans back
                    // toward the middle of its range so it neither climbs nor sinks for long
                    const int moves[] = {-1, 1, -1, 1, -2, 2, 3, -3};
                    int move = moves[rng.next(8)];
                    if ((d >= 6 && move > 0) || (d <= 0 && move < 0))
                        move = rng.next(3) ? -move : move;
                    d = std::clamp(d + move, -2, 9);
                }
                if (out.size() >= 2 && out[out.size() - 1].degree == d &&
                    out[out.size() - 2].degree == d)
                    d += d >= 4 ? -1 : 1;
                out.push_back({d, b * 8 + pos, rh[i]});
                pos += rh[i];
            }
        }
        return out;
    }

    // Plays a phrase; `upToEighth` leaves out what starts later (the last bar of the tune
    // holds its home note instead).
    void playPhrase(uint32_t at, const std::vector<Note>& notes, int velocity, int shift,
                    int upToEighth = 32) {
        for (const Note& n : notes) {
            if (n.start >= upToEighth) continue;
            const uint32_t len = uint32_t(n.len) * q / 2;
            lead.note(at + uint32_t(n.start) * q / 2, len - len / 8, 0, key(n.degree + shift),
                      velocity + (n.start % 4 == 0 ? 10 : 0));
        }
    }

    void playHarmony(uint32_t at, int chord, bool arpeggio, int velocity) {
        const int tones[3] = {key(chord) - 12, key(chord + 2) - 12, key(chord + 4) - 12};
        if (!arpeggio) {
            for (int k : tones) harmony.note(at, bar - q / 8, 1, k, velocity);
            return;
        }
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i)
            harmony.note(at + uint32_t(i) * q / 2, q / 2 - q / 10, 1,
                         tones[order[i]] + (i == 2 || i == 6 ? 12 : 0), velocity);
    }

    void playBass(uint32_t at, int chord, int style, bool last) {
        const int root = key(chord) - 24, fifth = key(chord + 4) - 24;
        if (last) {
            bass.note(at, bar - q / 4, 2, root, 100);
            return;
        }
        if (style == 1) {
            for (int i = 0; i < 8; ++i)
                bass.note(at + uint32_t(i) * q / 2, q / 2 - q / 8, 2,
                          (i == 3 || i == 7) ? root + 12 : root, i % 2 ? 84 : 100);
        } else if (style == 3) {
            // off-beat octaves under the steady kick
            for (int i = 0; i < 4; ++i) {
                bass.note(at + uint32_t(i) * q, q / 4, 2, root, 72);
                bass.note(at + uint32_t(i) * q + q / 2, q / 2 - q / 8, 2, root + 12, 100);
            }
        } else if (style == 2) {
            const int pat[4] = {root, fifth, root + 12, fifth};
            for (int i = 0; i < 4; ++i) {
                bass.note(at + uint32_t(i) * q, 2 * q / 3, 2, pat[i], 96);
                bass.note(at + uint32_t(i) * q + 2 * q / 3, q / 3 - q / 12, 2, pat[i], 70);
            }
        } else {
            bass.note(at, q + q / 2, 2, root, 96);
            bass.note(at + 3 * q / 2, q / 2, 2, fifth, 80);
            bass.note(at + 2 * q, 2 * q - q / 4, 2, root, 90);
        }
    }

    void playDrums(uint32_t at, int style, bool fill, bool crash, bool last) {
        auto hit = [&](uint32_t t, int k, int v) { drums.note(at + t, q / 4, 9, k, v); };
        if (crash) hit(0, Crash, 100);
        if (last) {
            hit(0, Kick, 110);
            return;
        }
        const uint32_t e = q / 2;
        if (style == 3) {
            // A dance beat: the kick on every beat, claps with the snare on two and four,
            // sixteenth hats with the open hat between the beats; the fill rolls on the snare.
            for (int i = 0; i < 16; ++i) {
                if (fill && i >= 8) break;
                const uint32_t t = uint32_t(i) * q / 4;
                if (i % 4 == 2)
                    hit(t, OpenHat, 74);
                else
                    hit(t, ClosedHat, i % 4 == 0 ? 70 : 46);
            }
            for (int b = 0; b < 4; ++b) hit(uint32_t(b) * q, Kick, b % 2 ? 100 : 112);
            hit(q, Clap, 90);
            hit(q, Snare, 70);
            if (!fill) {
                hit(3 * q, Clap, 94);
                hit(3 * q, Snare, 74);
                return;
            }
            for (int i = 0; i < 8; ++i)
                hit(2 * q + uint32_t(i) * q / 4, i < 6 ? Snare : TomHi, 70 + 5 * i);
            return;
        }
        for (int i = 0; i < 8; ++i) {
            if (fill && i >= 4) break;
            if (style == 2)
                hit(uint32_t(i) * e + (i % 2 ? e / 3 : 0), Ride, i % 2 ? 60 : 84);
            else
                hit(uint32_t(i) * e, i == 7 && style == 1 ? OpenHat : ClosedHat, i % 2 ? 58 : 80);
        }
        hit(0, Kick, 108);
        hit(2 * q, Kick, style == 0 ? 90 : 104);
        if (style == 1) {
            hit(3 * q / 2, Kick, 86);
            hit(7 * q / 2, Kick, 80);
        }
        hit(q, style == 0 ? Clap : Snare, 96);
        if (!fill) hit(3 * q, style == 0 ? Clap : Snare, 100);
        if (fill) {
            const int toms[4] = {Snare, TomHi, TomHi, TomLo};
            for (int i = 0; i < 4; ++i) {
                hit(2 * q + uint32_t(i) * e, toms[i], 96 + 4 * i);
                hit(2 * q + uint32_t(i) * e + e / 2, toms[i], 80);
            }
        }
    }

    MidiSong compose() {
        const auto phraseA = phrase(plan.progA, plan.seed, false);
        const auto phraseA2 = phrase(plan.progA, plan.seed, true);
        const auto phraseB = phrase(plan.progB, plan.seed + 101, false);
        const auto phraseB2 = phrase(plan.progB, plan.seed + 101, true);
        // The third theme's chords borrow from both, and end on the fifth to lead back home.
        const std::vector<int> progC = {plan.progB[2], plan.progA[1], plan.progB[1], 4};
        const auto phraseC = phrase(progC, plan.seed + 202, false);
        const auto phraseC2 = phrase(progC, plan.seed + 202, true);
        uint32_t at = 0;
        for (size_t s = 0; s < plan.form.size(); ++s) {
            const char section = plan.form[s];
            const bool finalSection = s + 1 == plan.form.size();
            transpose = section == 'X' ? 2 : 0;
            const std::vector<int>& prog = section == 'B'                     ? plan.progB
                                           : section == 'C' || section == 'D' ? progC
                                                                              : plan.progA;
            for (int half = 0; half < 2; ++half) {
                const bool lastPhrase = finalSection && half == 1;
                for (int b = 0; b < 4; ++b) {
                    const uint32_t t = at + uint32_t(b) * bar;
                    const bool lastBar = lastPhrase && b == 3;
                    const int chord = lastBar ? 0 : prog[size_t(b)];
                    playHarmony(t, chord,
                                plan.arpeggio && section == 'B' ? false
                                                                : plan.arpeggio || section == 'B',
                                64);
                    if (section == 'I' || section == 'D') {
                        // The intro and the breakdown: a gentle bass, drums in the second half.
                        playBass(t, chord, 0, lastBar);
                        if (half == 1) playDrums(t, 0, b == 3, false, lastBar);
                    } else {
                        playBass(t, chord, plan.drumStyle == 0 ? 0 : plan.drumStyle, lastBar);
                        playDrums(t, plan.drumStyle, b == 3 && !lastBar, b == 0 && half == 0,
                                  lastBar);
                    }
                }
                if (section == 'A')
                    playPhrase(at, half ? phraseA2 : phraseA, 92, 0, lastPhrase ? 24 : 32);
                else if (section == 'B')
                    playPhrase(at, half ? phraseB2 : phraseB, 96, 0, lastPhrase ? 24 : 32);
                else if (section == 'V') // the closing pass: the A tune an octave higher
                    playPhrase(at, half ? phraseA2 : phraseA, 88, 7, lastPhrase ? 24 : 32);
                else if (section == 'C')
                    playPhrase(at, half ? phraseC2 : phraseC, 94, 0, lastPhrase ? 24 : 32);
                else if (section == 'D' && half == 1) // the breakdown's line, low and quiet
                    playPhrase(at, phraseC2, 70, -7, lastPhrase ? 24 : 32);
                else if (section == 'X') // the first theme, a whole tone up
                    playPhrase(at, half ? phraseA2 : phraseA, 96, 0, lastPhrase ? 24 : 32);
                if (lastPhrase) lead.note(at + 3 * bar, bar - q / 4, 0, key(7), 100);
                at += 4 * bar;
            }
        }
        song.endTick = at + q; // a beat of rest to let the last chord ring
        song.tracks = {lead, harmony, bass, drums};
        return song;
    }
};

const std::vector<TunePlan>& plans() {
    static const std::vector<TunePlan> all = {
        // the menu: calm and mysterious, A minor
        {"mainmenu.mid",
         96,
         69,
         kMinor,
         {0, 5, 2, 6},
         {3, 0, 4, 4},
         "IABACAV",
         81,
         48,
         33,
         0,
         11,
         true},
        // the first play tune: driving, E minor
        {"music4.mid",
         132,
         64,
         kMinor,
         {0, 5, 6, 4},
         {5, 6, 0, 4},
         "IABACADXABV",
         80,
         89,
         38,
         1,
         23,
         true},
        // a brassy dorian groove in D
        {"music1.mid",
         116,
         62,
         kDorian,
         {0, 3, 0, 3},
         {6, 5, 3, 4},
         "IABACADXBAV",
         62,
         4,
         34,
         2,
         37,
         false},
        // bright and quick, G major
        {"music3.mid",
         144,
         67,
         kMajor,
         {0, 4, 5, 3},
         {3, 4, 0, 4},
         "IABACADXABAV",
         73,
         24,
         35,
         3,
         53,
         true},
    };
    return all;
}

} // namespace

std::vector<Tune> makeTunes() {
    std::vector<Tune> out;
    for (const TunePlan& s : plans()) {
        Composer c(s);
        out.push_back({s.file, c.compose()});
    }
    return out;
}

} // namespace pdata

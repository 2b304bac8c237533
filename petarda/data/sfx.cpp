/*
 * Builds every sound effect of the game as sample buffers computed from formulas, then hands each
 * to finish or finishLoop with a peak level and tags it with its file name. Most recipes go
 * through render, which fills a silent buffer by calling a per-sample lambda with the time in
 * seconds. The oscillator, noise and filter objects are created outside that lambda and captured
 * by reference, so each call advances their state by one sample, and the calls must arrive in time
 * order. Note-based sounds instead lay notes into a buffer with addNote. makeSounds calls every
 * recipe once, in the order of its list.
 */
#include "sfx.h"

#include "synth.h"

#include <cmath>
#include <functional>

namespace pdata {
namespace {

// Held as a double so that sample index divided by kR gives a time in seconds without integer
// division.
constexpr double kR = kSampleRate;

// Runs `f(t, i)` for every sample of a buffer `seconds` long.
Samples render(double seconds, const std::function<double(double)>& f) {
    // Sample i is evaluated at time i / kR, and f is called once per sample in increasing order;
    // the stateful oscillators and filters captured by f rely on that order.
    Samples s = silence(seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = f(double(i) / kR);
    return s;
}

// Equal-tempered pitch of a MIDI note number: 69 gives 440 Hz, 81 gives 880 Hz and 60 gives about
// 261.6 Hz. Fractional notes are allowed.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A low sine thump whose pitch falls from 205 Hz toward 55 Hz (150·e^(−14t) + 55), plus a very
// short band of filtered noise around 2500 Hz for the click.
Samples setBomb() {
    Osc o;
    Noise n(1);
    Svf f;
    return render(0.18, [&](double t) {
        const double thump =
            o.next(150 * std::exp(-t * 14) + 55, Wave::Sine) * envAD(t, 0.002, 0.05);
        const double click = f.run(n.next(), 2500, 1.2).band * envAD(t, 0.0005, 0.008);
        return thump + 0.6 * click;
    });
}

// Noise goes through two low-pass stages whose cutoff falls from 4400 Hz toward 200 Hz, a sub sine
// falls from 98 Hz toward 28 Hz, and there is a brief unfiltered crack. The same Noise object
// feeds both body and crack, so it is drawn twice per sample.
Samples explosion() {
    Noise n(2);
    Svf lo, lo2;
    Osc sub;
    return render(1.1, [&](double t) {
        const double cut = 200 + 4200 * std::exp(-t * 5);
        const double body =
            lo2.run(lo.run(n.next(), cut, 0.7).low, cut * 1.2, 0.7).low * envAD(t, 0.003, 0.28);
        const double boom =
            sub.next(70 * std::exp(-t * 3) + 28, Wave::Sine) * envAD(t, 0.004, 0.22);
        const double crack = n.next() * envAD(t, 0.0005, 0.015);
        return 1.6 * body + 0.9 * boom + 0.35 * crack;
    });
}

// A short voiced cry: a buzzing source through two vowel formants.
Samples cry(double seconds, double f0, double f1, double formA, double formB, uint32_t seed) {
    Osc o, vib;
    Svf a, b;
    Noise n(seed);
    return render(seconds, [&](double t) {
        // x runs from 0 to just under 1 over the cry and drives both the pitch glide from f0 to f1
        // and the fade.
        const double x = t / seconds;
        const double pitch = (f0 + (f1 - f0) * x) * (1 + 0.02 * vib.next(7, Wave::Sine));
        const double src = o.next(pitch, Wave::Saw) + 0.15 * n.next();
        const double v = a.run(src, formA, 6).band + 0.7 * b.run(src, formB, 8).band;
        // The attack ramps linearly over the first 15 ms, then (1 − x)^1.5 falls to zero at the
        // end, so the buffer ends silent.
        const double env = std::min(1.0, t / 0.015) * std::pow(1 - x, 1.5);
        return v * env;
    });
}

Samples shieldLoop() {
    // 1 s; every partial and the tremolo complete whole cycles, so the loop has no seam
    return render(1.0, [&](double t) {
        const double trem = 0.75 + 0.25 * std::sin(2 * M_PI * 4 * t);
        double v = std::sin(2 * M_PI * 110 * t) + 0.5 * std::sin(2 * M_PI * 220 * t) +
                   0.3 * std::sin(2 * M_PI * 331 * t) +
                   0.2 * std::sin(2 * M_PI * 662 * t + 2 * std::sin(2 * M_PI * 3 * t));
        return v * trem;
    });
}

Samples chargingLoop() {
    // 0.5 s of a pulsing whine; 8 Hz vibrato and the partials are whole cycles of the loop
    return render(0.5, [&](double t) {
        const double vib = std::sin(2 * M_PI * 8 * t);
        const double pulse = 0.6 + 0.4 * std::sin(2 * M_PI * 16 * t);
        // This is the phase of a 520 Hz tone with 8 Hz frequency modulation. The added term 3·(1 −
        // cos) starts at 0 and is back at 0 at t = 0.5 s after four cycles, so at the loop end the
        // phase is 2π·260, a whole number of cycles.
        const double ph = 2 * M_PI * 520 * t + 3 * (1 - std::cos(2 * M_PI * 8 * t));
        return (std::sin(ph) + 0.4 * std::sin(2 * ph) + 0.2 * std::sin(3 * ph) * vib) * pulse;
    });
}

// A stun: an electric zap that falls in pitch, a buzz through a narrow band that flutters as it
// dies away, and a few soft sparks. Band-limited throughout, so it stings without hiss.
Samples paralyze() {
    Osc zap, buzz, flutter;
    Noise n(5);
    Svf body, sparks;
    return render(0.42, [&](double t) {
        // The zap's pitch falls from 1040 Hz toward 140 Hz.
        const double fall = 900 * std::exp(-t * 9) + 140;
        const double z = zap.next(fall, Wave::Triangle) * envAD(t, 0.002, 0.06);
        const double trem = 0.6 + 0.4 * flutter.next(28, Wave::Sine);
        const double b = body.run(buzz.next(92, Wave::Saw), 1100, 5).band * trem;
        const double crack = sparks.run(n.next(), 2400, 2).band;
        // each spark swells and fades over 6 ms: switched on and off at once it would click
        const double phase = std::fmod(t, 0.055) / 0.006;
        // phase is below 1 only in the first 6 ms of each 55 ms period, so over 0.42 s there are
        // eight sparks, starting at 0, 55, … 385 ms.
        const double spark = phase < 1 ? crack * std::pow(std::sin(M_PI * phase), 2) : 0.0;
        return (0.8 * z + 0.9 * b + 0.25 * spark) * envAD(t, 0.004, 0.14);
    });
}

Samples blast() {
    Osc o, o2;
    return render(0.28, [&](double t) {
        // The sweep starts at 1800 Hz and falls toward 300 Hz: a square at f plus a sine a fifth
        // above it, at 1.5·f.
        const double f = 300 + 1500 * std::exp(-t * 16);
        return (o.next(f, Wave::Square) * 0.6 + o2.next(f * 1.5, Wave::Sine) * 0.4) *
               envAD(t, 0.002, 0.08);
    });
}

// Plays seq as (MIDI note, level) pairs, with one onset every step seconds and each note len long.
// Every note is doubled an octave up (note + 12) as a sine at a quarter of the level, with a
// faster decay. The buffer is n steps plus len plus tail: the two notes of bonus.wav give 2·0.07 +
// 0.2 + 0.3 = 0.64 s.
Samples notes(const std::vector<std::pair<double, double>>& seq, double step, double len, Wave w,
              double decay, double tail = 0.3) {
    Samples s = silence(step * double(seq.size()) + len + tail);
    for (size_t i = 0; i < seq.size(); ++i) {
        addNote(s, step * double(i), len, midiHz(seq[i].first), seq[i].second, w, decay);
        addNote(s, step * double(i), len, midiHz(seq[i].first + 12), seq[i].second * 0.25,
                Wave::Sine, decay * 0.6);
    }
    return s;
}

Samples monsterHurt(int which) {
    // Cases 1 to 4 pick a voice; 5 and every other value fall through to the clang.
    switch (which) {
    case 1: { // a squeak
        Osc o;
        return render(0.18, [&](double t) {
            return o.next(900 + 2400 * t, Wave::Triangle) * envAD(t, 0.003, 0.05);
        });
    }
    case 2: // a growl
        return cry(0.3, 110, 80, 500, 1000, 12);
    case 3: { // a chirp in frequency modulation
        Osc c, m;
        return render(0.22, [&](double t) {
            return c.next(700 + 300 * m.next(45, Wave::Sine) + 800 * t, Wave::Sine) *
                   envAD(t, 0.002, 0.06);
        });
    }
    case 4: // a grunt
        return cry(0.24, 170, 120, 700, 1200, 14);
    default: { // a metallic clang
        Samples s = silence(0.5);
        // The partials are inharmonic, each with level 1/(1 + f/800) and decay argument 0.09 +
        // 6/f. So 412 Hz gets about 0.66 and 0.105, while 2411 Hz gets about 0.25 and 0.092.
        for (double f : {412.0, 1093.0, 1687.0, 2411.0})
            addNote(s, 0, 0.5, f, 1.0 / (1 + f / 800), Wave::Sine, 0.09 + 60 / f * 0.1);
        return s;
    }
    }
}

Samples monsterDying() {
    Osc o, w;
    Noise n(15);
    Svf f;
    return render(0.7, [&](double t) {
        // The pitch falls from 420 Hz by e^(−2.2t) and wobbles ±12 % at 11 Hz.
        const double pitch = 420 * std::exp(-t * 2.2) * (1 + 0.12 * w.next(11, Wave::Sine));
        const double voice = o.next(pitch, Wave::Saw) * envAD(t, 0.01, 0.25);
        // The puff's envelope is given a time shifted by 0.25 s, so it is timed from a quarter
        // second into the sound.
        const double puff = f.run(n.next(), 900, 1).low * envAD(t - 0.25, 0.02, 0.15);
        return 0.6 * voice + 1.4 * puff;
    });
}

Samples doorOpen() {
    Noise n(16);
    Svf f;
    Osc o;
    Samples s = render(1.0, [&](double t) {
        const double rumble =
            f.run(n.next(), 180 + 200 * t, 2).low * std::min(1.0, t / 0.1) * std::exp(-t * 1.5);
        const double rise = o.next(220 + 330 * t, Wave::Triangle) * 0.25 * envAD(t, 0.2, 0.5);
        return 2.0 * rumble + rise;
    });
    // The chord covers the last 0.45 s, from 0.55 s to the buffer's end at 1.0 s.
    for (double f0 : {523.25, 659.25, 783.99, 1046.5})
        addNote(s, 0.55, 0.45, f0, 0.12, Wave::Sine, 0.25);
    return s;
}

Samples whoosh(double seconds, double from, double to, uint32_t seed) {
    Noise n(seed);
    Svf f;
    return render(seconds, [&](double t) {
        const double x = t / seconds;
        // The cutoff moves exponentially as from·(to/from)^x, so at the midpoint it is the
        // geometric mean: 300 to 3000 gives about 949 Hz. sin(πx) is zero at both ends of the
        // sound.
        return f.run(n.next(), from * std::pow(to / from, x), 3).band * std::sin(M_PI * x);
    });
}

Samples duplicate() {
    Osc o;
    Svf f;
    return render(0.42, [&](double t) {
        // Time restarts every 0.2 s, so 0.42 s holds two full rising sweeps from 200 to 1100 Hz
        // and the first 20 ms of a third, each with its own envelope and filter sweep.
        const double local = std::fmod(t, 0.2);
        const double pitch = 200 + 900 * local / 0.2;
        return f.run(o.next(pitch, Wave::Square), 600 + 2500 * local / 0.2, 4).low *
               envAD(local, 0.004, 0.05);
    });
}

Samples gameDone() {
    // a short brassy fanfare: C - F - G - C with the melody on top
    Samples s = silence(2.8);
    // The chords are MIDI note triads, 60 being middle C; the last one is the first an octave up.
    const double chords[4][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
    const double starts[4] = {0.0, 0.45, 0.9, 1.35};
    const double lens[4] = {0.42, 0.42, 0.42, 1.3};
    for (int c = 0; c < 4; ++c)
        for (double note : chords[c])
            addNote(s, starts[c], lens[c], midiHz(note), 0.22, Wave::Saw, c == 3 ? 0.8 : 0.5);
    const double melody[] = {72, 76, 79, 77, 79, 81, 84};
    // Melody notes 0 to 5 start every 0.15 s and last 0.14 s each. The last note is pushed 0.45 s
    // later to 1.35 s, onto the final chord, and held for 1.6 s.
    for (int i = 0; i < 7; ++i)
        addNote(s, 0.15 * i + (i >= 6 ? 0.45 : 0), i == 6 ? 1.6 : 0.14, midiHz(melody[i]), 0.3,
                Wave::Square, i == 6 ? 0.7 : 0.2);
    // soften the saw's edge
    Svf f;
    // One filter pass runs over the whole mix, in sample order, after every note is in place.
    for (double& v : s) v = f.run(v, 3000, 0.8).low;
    return s;
}

Samples mainMenu() {
    Samples s = whoosh(0.6, 300, 3000, 17);
    for (double& v : s) v *= 0.8;
    // Extends the 0.6 s whoosh to 1.3 s with silence, so the chord at 0.35 s, 0.9 s long, ends at
    // 1.25 s inside the buffer.
    s.resize(size_t(1.3 * kR), 0.0);
    for (double note : {57.0, 64.0, 69.0, 72.0, 76.0})
        addNote(s, 0.35, 0.9, midiHz(note), 0.18, Wave::Triangle, 0.45);
    return s;
}

Samples revive() {
    Samples s = silence(1.0);
    // Eight sine notes 50 ms apart; the +1 from the fifth note on gives MIDI 67, 69, 71, 73, 76,
    // 78, 80, 82.
    for (int i = 0; i < 8; ++i)
        addNote(s, 0.05 * i, 0.6, midiHz(67 + 2 * i + (i > 3 ? 1 : 0)), 0.2, Wave::Sine, 0.25);
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kR;
        // A triangle sweeping from 300 to 1200 Hz across the second is added onto the notes sample
        // by sample, with its own envelope.
        s[i] += 0.15 * o.next(300 + 900 * t, Wave::Triangle) * envAD(t, 0.3, 0.2);
    }
    return s;
}

} // namespace

// The returned list follows the order of the calls below, with each name once.
std::vector<SoundFile> makeSounds() {
    std::vector<SoundFile> out;
    // One-shot helper: the default peak is 0.85 and the loop flag is false. The two loops are
    // pushed directly because they go through finishLoop instead.
    auto once = [&](const char* name, Samples s, double peak = 0.85) {
        out.push_back({name, false, finish(std::move(s), peak)});
    };
    once("setbomb1.wav", setBomb());
    once("EXPL1.wav", explosion(), 0.95);
    once("injured1.wav", cry(0.26, 260, 170, 750, 1150, 3));
    once("injured2.wav", cry(0.22, 300, 210, 600, 1000, 4));
    once("injured3.wav", cry(0.3, 230, 150, 850, 1300, 5));
    once("gag3.wav", cry(0.8, 210, 65, 650, 1050, 6));
    // the two loops can sound for a long time, so they sit below the one-shots
    out.push_back({"shieldon.wav", true, finishLoop(shieldLoop(), 0.38)});
    once("paralyze.wav", paralyze(), 0.75);
    out.push_back({"charging.wav", true, finishLoop(chargingLoop(), 0.36)});
    once("blast.wav", blast(), 0.7);
    once("bonus.wav", notes({{88, 0.5}, {95, 0.5}}, 0.07, 0.2, Wave::Sine, 0.1), 0.7);
    once("m_inj1.wav", monsterHurt(1), 0.7);
    once("m_inj2.wav", monsterHurt(2), 0.8);
    once("m_inj3.wav", monsterHurt(3), 0.7);
    once("m_inj4.wav", monsterHurt(4), 0.8);
    once("m_inj5.wav", monsterHurt(5), 0.7);
    once("m_dying.wav", monsterDying());
    once("bonus2.wav",
         notes({{84, 0.4}, {88, 0.4}, {91, 0.4}, {96, 0.5}}, 0.06, 0.25, Wave::Sine, 0.12), 0.7);
    {
        Osc o;
        once("bonus3.wav",
             render(0.45,
                    [&](double t) {
                        // A square wave rises two octaves, from 300 to 1200 Hz, over 0.45 s with a
                        // 3 % vibrato at 18 Hz. It fades linearly over the last 0.1 s, and an
                        // early accent settles to 0.6.
                        return o.next(300 * std::pow(4.0, t / 0.45) *
                                          (1 + 0.03 * std::sin(2 * M_PI * 18 * t)),
                                      Wave::Square) *
                               std::min(1.0, (0.45 - t) / 0.1) * (0.6 + 0.4 * std::exp(-t * 6));
                    }),
             0.32);
    }
    once("level_up.wav",
         notes({{72, 0.4}, {76, 0.4}, {79, 0.4}, {84, 0.5}}, 0.09, 0.45, Wave::Square, 0.25), 0.7);
    once("life_up.wav",
         notes({{76, 0.4}, {79, 0.4}, {88, 0.4}, {84, 0.4}, {86, 0.4}, {91, 0.5}}, 0.1, 0.3,
               Wave::Square, 0.15),
         0.7);
    once("dooropen.wav", doorOpen());
    // A single note: step 0 and tail 0.03 give a buffer of 0.09 + 0.03 = 0.12 s.
    once("time_up.wav", notes({{93, 0.6}}, 0.0, 0.09, Wave::Square, 0.04, 0.03), 0.6);
    once("aliving.wav", revive(), 0.7);
    once("menu_sel.wav", notes({{79, 0.5}, {86, 0.5}}, 0.045, 0.08, Wave::Triangle, 0.05, 0.05),
         0.6);
    once("menu_ch.wav", notes({{74, 0.5}}, 0.0, 0.06, Wave::Triangle, 0.03, 0.03), 0.5);
    once("pause.wav", notes({{81, 0.5}, {74, 0.5}}, 0.1, 0.12, Wave::Square, 0.08, 0.05), 0.6);
    once("l_done.wav",
         notes({{67, 0.4}, {72, 0.4}, {76, 0.4}, {79, 0.45}, {76, 0.35}, {79, 0.5}}, 0.13, 0.35,
               Wave::Square, 0.22, 0.5),
         0.7);
    once("duplicat.wav", duplicate(), 0.7);
    once("gamedone.wav", gameDone(), 0.85);
    once("mainmenu.wav", mainMenu(), 0.7);
    return out;
}

} // namespace pdata

/*
 * Reads and writes the text form of a recorded game, hashes the world's rule fields, starts a game
 * from a recording and steps a replay through it. parseRecording reads header items until "keys",
 * then runs of key masks and marks; a running frame total stamps each mark and must end equal to
 * the declared "frames". formatRecording writes the same layout back, so its output parses to the
 * same runs and marks. beginGame resets the world from a recording's start values.
 * ReplayCursor::apply then runs the marks due at the cursor's frame, comparing worldHash against
 * each check, and next moves the cursor one frame through the runs.
 */
#include "recording.h"

#include "level.h"
#include "player.h"
#include "random.h"
#include "tick.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ranges>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

namespace petarda {

namespace {

// FNV-1a over the values of fields, never over raw record bytes: padding between fields holds
// whatever the compiler left there. Records are taken field by field from the world's lists.
class Hasher {
public:
    // Picks a way to hash by type. A float is hashed by its bit pattern, so 0.0 and -0.0 differ.
    // An integer is widened to 64 bits, so a negative value sign-extends. A range is hashed
    // element by element, and any other record field by field through forEachField.
    template <typename T> void add(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            mix(std::bit_cast<std::uint32_t>(v));
        } else if constexpr (std::is_integral_v<T>) {
            mix(static_cast<std::uint64_t>(v));
        } else if constexpr (std::ranges::range<T>) {
            for (const auto& e : v) add(e);
        } else {
            forEachField(v, [&](const char*, const auto& field) { add(field); });
        }
    }
    std::uint64_t value() const { return h_; }

private:
    // FNV-1a step: every value is fed as eight bytes, low byte first, even when it came from a
    // 32-bit float or a smaller integer. Each byte is XORed in and then multiplied by the 64-bit
    // FNV prime.
    void mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ULL;
        }
    }
    // The 64-bit FNV offset basis, the standard starting value of the hash.
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

// Any mode other than ModeRandom is written as "campaign".
const char* modeName(int mode) {
    return mode == ModeRandom ? "random" : "campaign";
}

// Two lowercase digits per byte, high nibble first, so the output is twice the input length.
std::string hex(std::span<const std::uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Exactly 2 * out.size() hex digits.
bool unhex(const std::string& text, std::span<std::uint8_t> out) {
    // The length check comes first, so text[2 * i + 1] below stays within the text.
    if (text.size() != 2 * out.size()) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

std::string hashText(std::uint64_t hash) {
    char text[32];
    // Always writes 16 digits, zero-padded; readHash also accepts shorter forms.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Up to 16 hex digits.
bool readHash(std::string_view word, std::uint64_t& hash) {
    // Shorter words are left-padded with zeros to 16 digits, so "ff" becomes "00000000000000ff".
    // The bytes are then folded in big-endian order, giving 255.
    if (word.empty() || word.size() > 16) return false;
    std::uint8_t bytes[8] = {};
    std::string digits(16 - word.size(), '0');
    digits += word;
    if (!unhex(digits, bytes)) return false;
    hash = 0;
    for (std::uint8_t b : bytes) hash = hash << 8 | b;
    return true;
}

bool readHash(std::istream& in, std::uint64_t& hash) {
    std::string word;
    return (in >> word) && readHash(word, hash);
}

// The blank-separated words of a line into `out`; gives their count, or one more than `out`
// holds when there are more.
template <std::size_t N> int splitWords(std::string_view line, std::string_view (&out)[N]) {
    // Space plus tab, newline, vertical tab, form feed and carriage return count as blanks.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        // On finding word N + 1, it stops without storing it and reports N + 1. With w[3], a
        // four-word line returns 4, which the callers' count checks reject.
        if (count == N) return static_cast<int>(N + 1);
        out[count++] = line.substr(i, j - i);
        i = j;
    }
    return static_cast<int>(count);
}

// A whole word as a number in `base` (hex may start with "0x").
template <typename T> bool readNumber(std::string_view word, int base, T& value) {
    // The prefix is stripped only when digits follow it, so a bare "0x" still fails below.
    if (base == 16 && word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        word.remove_prefix(2);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be consumed, so "12a" in base 10 is refused rather than read as 12.
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// Nothing but blanks left on the line.
bool atEnd(std::istream& in) {
    in >> std::ws;
    // The stream has skipped blanks just before, so end of file here means no further word
    // followed.
    return in.eof();
}

// The marks between frames, by their words in the file.
constexpr struct {
    const char* word;
    Mark::Kind kind;
} kMarkWords[] = {
    {"check", Mark::Check},    {"experience", Mark::Experience}, {"previous", Mark::PreviousLevel},
    {"next", Mark::NextLevel}, {"debris", Mark::Debris},
};

} // namespace

// Only fields tagged FieldUse::Rules enter the hash, so host switches and other non-rule fields
// can differ without breaking a replay check.
std::uint64_t worldHash() {
    Hasher h;
    forEachField(static_cast<const WorldState&>(world()),
                 [&h](const char*, const auto& field, FieldUse use) {
                     if (use == FieldUse::Rules) h.add(field);
                 });
    return h.value();
}

// `out` is reset at the start and filled line by line, so after a false return it may hold a
// partly read recording.
bool parseRecording(const std::string& text, Recording& out, std::string& error) {
    out = Recording{};
    if (text.size() > kMaxRecordingBytes) {
        error = "too large for a recording";
        return false;
    }
    bool inKeys = false;
    bool sawHash = false;
    long long keyFrames = 0;
    long long declaredFrames = -1;
    int marksHere = 0;      // marks at the frame of the last one
    bool checkHere = false; // and whether one of them is a check
    int lineNo = 0;
    for (std::size_t at = 0; at < text.size();) {
        // When no newline remains, find gives npos and the line runs to the end of the text.
        // Moving at past end then stops the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++lineNo;
        // A '#' starts a comment anywhere on a line, in the header and in the key section alike.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        // Once "keys" has been seen, every later line must be a run or a mark; header items are no
        // longer accepted.
        if (inKeys) {
            // The body of a long recording: read word by word without a stream per line.
            std::string_view w[3];
            const int count = splitWords(line, w);
            if (count == 0) continue; // blank line
            // splitWords yields only non-empty words, so w[0][0] exists. A leading digit marks a
            // key run.
            if (w[0][0] >= '0' && w[0][0] <= '9') {
                long long frames = 0;
                unsigned a = 0, b = 0;
                // A run covers 1 to 10,000,000 frames, and each player's mask is a hex byte, with
                // or without "0x".
                if (count != 3 || !readNumber(w[0], 10, frames) || !readNumber(w[1], 16, a) ||
                    !readNumber(w[2], 16, b) || frames < 1 || frames > 10000000 || a > 255 ||
                    b > 255)
                    return bad("expected '<frames> <hex mask> <hex mask>'");
                keyFrames += frames;
                // Checked at every run, so the total cannot grow far past the limit before being
                // caught.
                if (keyFrames > kMaxRecordingFrames) return bad("too many frames");
                out.keys.push_back({static_cast<int>(frames),
                                    {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)}});
                continue;
            }
            Mark mark;
            // A mark belongs to the frame that follows all runs read so far. Because keyFrames
            // only grows, marks come out in non-decreasing frame order.
            mark.frame = keyFrames;
            bool known = false;
            for (const auto& m : kMarkWords)
                if (w[0] == m.word) {
                    mark.kind = m.kind;
                    known = true;
                }
            if (!known) return bad("expected key states or a mark");
            // Marks other than check and experience take no argument.
            bool ok = count == 1;
            if (mark.kind == Mark::Check) ok = count == 2 && readHash(w[1], mark.hash);
            if (mark.kind == Mark::Experience) {
                ok = count == 2 && readNumber(w[1], 10, mark.player) &&
                     (mark.player == 1 || mark.player == 2);
                // The file numbers players 1 and 2, while Mark stores 0 and 1; "experience 2"
                // gives player 1.
                mark.player -= 1;
            }
            if (!ok) return bad("bad mark");
            // No more than the program itself can write (recording.h): each mark due at a
            // frame runs before it, so a frame piled with them would hold the window.
            if (out.marks.size() >= kMaxRecordingMarks)
                return bad("more marks than a recording holds");
            // The per-frame counters restart whenever this mark's frame differs from the last
            // stored mark's.
            if (out.marks.empty() || out.marks.back().frame != mark.frame) {
                marksHere = 0;
                checkHere = false;
            }
            if (++marksHere > kMaxMarksPerFrame)
                return bad("more marks at one frame than a recording holds");
            // exchange returns the earlier flag, so only a second check at the same frame fails.
            if (mark.kind == Mark::Check && std::exchange(checkHere, true))
                return bad("a second check at one frame");
            out.marks.push_back(mark);
            continue;
        }
        std::istringstream ls{std::string(line)};
        std::string word;
        // Lines that are blank or hold only a comment are skipped.
        if (!(ls >> word)) continue;
        bool ok = true;
        if (word == "seed") {
            ok = static_cast<bool>(ls >> out.seed);
        } else if (word == "mode") {
            std::string mode;
            ok = static_cast<bool>(ls >> mode) && (mode == "campaign" || mode == "random");
            // An unknown mode word still sets a mode here, but ok is false, so the line is refused
            // below.
            out.mode = mode == "random" ? ModeRandom : ModeCampaign;
        } else if (word == "players") {
            ok = (ls >> out.players) && (out.players == 1 || out.players == 2);
        } else if (word == "duel") {
            ok = (ls >> out.duelWins) && out.duelWins >= 0 && out.duelWins <= 20;
        } else if (word == "level") {
            // Any level from 0 to 99 passes here. A campaign is limited further after the loop,
            // because "mode" may come after "level".
            ok = (ls >> out.level) && out.level >= 0 && out.level < 100;
        } else if (word == "classes") {
            ok = (ls >> out.classes[0] >> out.classes[1]) && out.classes[0] >= 0 &&
                 out.classes[0] <= 2 && out.classes[1] >= 0 && out.classes[1] <= 2;
        } else if (word == "grades") {
            ok = (ls >> out.grades[0] >> out.grades[1]) && out.grades[0] >= 0 &&
                 out.grades[0] <= 3 && out.grades[1] >= 0 && out.grades[1] <= 3;
        } else if (word == "frame") {
            ok = static_cast<bool>(ls >> out.frameCount); // any counter value, it wraps
        } else if (word == "debris") {
            ok = (ls >> out.debris) && (out.debris == 0 || out.debris == 1);
        } else if (word == "controls") {
            std::string digits;
            // 36 hex digits: the first nine bytes go to player 0's keys and the next nine to
            // player 1's.
            std::array<std::uint8_t, 2 * 9> bytes{};
            ok = (ls >> digits) && unhex(digits, bytes);
            for (std::size_t i = 0; ok && i < bytes.size(); ++i)
                out.controls[i / 9].key[i % 9] = bytes[i];
        } else if (word == "save") {
            std::string digits;
            // Sizing the vector first makes unhex require exactly 2 * kSaveBytes digits.
            out.save.assign(kSaveBytes, 0);
            ok = (ls >> digits) && unhex(digits, out.save);
        } else if (word == "frames") {
            ok = (ls >> declaredFrames) && declaredFrames >= 0 &&
                 declaredFrames <= kMaxRecordingFrames;
        } else if (word == "hash") {
            ok = readHash(ls, out.hash);
            sawHash = ok;
        } else if (word == "keys") {
            inKeys = true;
        } else {
            return bad("unknown item");
        }
        // Every header item must end its line, so "keys" itself takes no words. A repeated item
        // simply overwrites the earlier value.
        if (!ok || !atEnd(ls)) return bad("bad value");
    }
    if (out.mode == ModeCampaign && out.level >= 44) {
        error = "campaign level out of range";
        return false;
    }
    if (!sawHash) {
        error = "no hash";
        return false;
    }
    if (declaredFrames < 0) {
        error = "no frame count";
        return false;
    }
    // The runs must cover exactly the declared frame count, no more and no fewer.
    if (keyFrames != declaredFrames) {
        error = "key runs cover " + std::to_string(keyFrames) + " frames, not " +
                std::to_string(declaredFrames);
        return false;
    }
    out.frames = static_cast<int>(declaredFrames);
    return true;
}

std::string formatRecording(const Recording& r) {
    std::ostringstream out;
    out << "# A recorded game: replayed, it must end in the world with this hash.\n"
        << "seed " << r.seed << "\n"
        << "mode " << modeName(r.mode) << "\n"
        << "players " << r.players << "\n"
        << "duel " << r.duelWins << "\n"
        << "level " << r.level << "\n"
        << "classes " << r.classes[0] << " " << r.classes[1] << "\n"
        << "grades " << r.grades[0] << " " << r.grades[1] << "\n";
    // Recordings made without the program keep their short form.
    if (r.frameCount != 0) out << "frame " << r.frameCount << "\n";
    // Debris and controls are written only when they differ from 1 and kRecordingControls.
    if (r.debris != 1) out << "debris " << r.debris << "\n";
    if (r.controls != kRecordingControls) {
        std::array<std::uint8_t, 2 * 9> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = r.controls[i / 9].key[i % 9];
        out << "controls " << hex(bytes) << "\n";
    }
    if (!r.save.empty()) out << "save " << hex(r.save) << "\n";
    out << "frames " << r.frames << "\n"
        << "hash " << hashText(r.hash) << "\n"
        << "keys\n";
    long long frame = 0;
    std::size_t mark = 0;
    // Writes, in order, every mark not yet written whose frame is at most f.
    auto marksUpTo = [&](long long f) {
        for (; mark < r.marks.size() && r.marks[mark].frame <= f; ++mark) {
            const Mark& m = r.marks[mark];
            for (const auto& w : kMarkWords)
                if (w.kind == m.kind) out << w.word;
            if (m.kind == Mark::Check) out << " " << hashText(m.hash);
            // Back to the file's 1-based player number.
            if (m.kind == Mark::Experience) out << " " << m.player + 1;
            out << "\n";
        }
    };
    for (const KeyRun& k : r.keys) {
        // A run is split where a mark falls inside it.
        int left = k.frames;
        while (left > 0) {
            marksUpTo(frame);
            int part = left;
            // A run of 10 frames starting at frame 0, with a mark at frame 4, is written as "4",
            // then the mark, then "6". On parsing, the mark is stamped at frame 4 again.
            if (mark < r.marks.size() && r.marks[mark].frame < frame + part)
                part = static_cast<int>(r.marks[mark].frame - frame);
            char line[48];
            std::snprintf(line, sizeof line, "%d %02x %02x\n", part, k.mask[0], k.mask[1]);
            out << line;
            frame += part;
            left -= part;
        }
    }
    // Marks at the final frame, after the last run, are written here.
    marksUpTo(frame);
    return out.str();
}

// Captures only the world's current start values: seed, frame counter, debris switch and controls.
// Mode, players, runs, marks and hash stay at Recording's defaults for the caller to fill.
Recording recordingOfWorld() {
    World& w = world();
    Recording r;
    r.seed = randomState();
    r.frameCount = w.frameCount;
    r.debris = w.particlesOn ? 1 : 0;
    r.controls = w.playerControls;
    return r;
}

void beginGame(const Recording& start, const std::function<void()>& loadSave) {
    World& w = world();
    // Only the host's switches survive from before; nothing of an earlier game does.
    WorldState next;
    // For each Setting field of the fresh state, the current world is searched for a field with
    // the same name and type, and its value is copied across.
    forEachField(next, [](const char* name, auto& field, FieldUse use) {
        if (use != FieldUse::Setting) return;
        forEachField(std::as_const(world()), [&](const char* from, const auto& value, FieldUse) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>,
                                         std::remove_cvref_t<decltype(value)>>)
                if (std::strcmp(name, from) == 0) field = value;
        });
    });
    // The seed is put in place before buildLevel, which draws from the world's random state.
    next.randomState = start.seed;
    next.frameCount = start.frameCount;
    next.particlesOn = start.debris;
    next.playerControls = start.controls;
    world() = next;

    w.gameMode = start.mode;
    // With a save, the loadSave callback supplies the players and the level. An empty callback
    // leaves them as the fresh state has them.
    if (!start.save.empty()) {
        if (loadSave) loadSave();
    } else {
        w.playerCount = start.players;
        w.duelMode = start.duelWins > 0 ? 1 : 0;
        w.duelWinsNeeded = start.duelWins;
        w.levelIndex = start.level;
        createPlayer(w.players[0], 0, start.classes[0], start.grades[0]);
        createPlayer(w.players[1], 1, start.classes[1], start.grades[1]);
    }
    // Runs after the players are set up, with the recording's seed already in place.
    buildLevel();
    w.paused = 0;
}

bool ReplayCursor::apply() {
    World& w = world();
    // Runs every mark that is not yet done and whose frame is at most frame_, so marks at one
    // frame run together before that frame's keys.
    for (; mark_ < r_.marks.size() && r_.marks[mark_].frame <= frame_; ++mark_) {
        const Mark& m = r_.marks[mark_];
        if (m.kind == Mark::Check) {
            if (worldHash() != m.hash) {
                // Records the failing frame and moves past the check, so a later call goes on with
                // the following marks.
                failedAt_ = frame_;
                ++mark_;
                return false;
            }
            lastMatch_ = frame_;
            continue;
        }
        if (m.kind == Mark::Debris) {
            w.particlesOn = w.particlesOn ? 0 : 1;
            continue;
        }
        // The god-mode keys acted when they were pressed; the switch itself is the player's.
        const std::int32_t god = w.godMode;
        w.godMode = 1;
        if (m.kind == Mark::Experience) godGainExperience(m.player);
        if (m.kind == Mark::PreviousLevel) godPreviousLevel();
        if (m.kind == Mark::NextLevel) godNextLevel();
        w.godMode = god;
    }
    return true;
}

void ReplayCursor::next() {
    ++frame_;
    // inRun_ counts frames within the current run; once it reaches that run's length, the cursor
    // moves to the start of the next run.
    if (++inRun_ >= r_.keys[run_].frames) {
        ++run_;
        inRun_ = 0;
    }
}

std::string ReplayCursor::firstDifference() const {
    std::string text = "frame " + std::to_string(failedAt_);
    // Gives, for example, "frame 120 (it matched at frame 100)". A negative lastMatch_ means no
    // check had matched before the failure.
    if (lastMatch_ >= 0) text += " (it matched at frame " + std::to_string(lastMatch_) + ")";
    return text;
}

} // namespace petarda

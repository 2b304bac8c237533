/*
 * Checks the recorded games and the parts that make them work: each `.rec` file in the recordings
 * folder must replay to its stored hash, `worldHash` must cover every rules field and no setting,
 * and separate `World` objects must run without disturbing each other. A `WorldScope` makes a
 * world the one that `world()`, `tickWorld()` and `worldHash()` act on. The tests rely on it
 * giving the previous world back when it ends. The remaining tests cover the recording text
 * format: that it round-trips, that each malformed field is refused with a reason, that the caps
 * on marks and file size hold, and that the key runs invented from a seed cover the frames.
 */
#include "replay.h"
#include "tick.h"
#include "world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace petarda {
namespace {

// Returns the bare names of the `.rec` files, sorted so the parameterised cases keep a stable
// order. The `error_code` overload means a missing folder gives an empty list instead of throwing.
std::vector<std::string> recordingFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PETARDA_RECORDINGS_DIR, ec))
        if (e.path().extension() == ".rec") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// An empty folder would make the parameterised suite run no cases at all, so this test fails
// instead of passing silently.
TEST(Recordings, TheFolderHoldsRecordings) {
    EXPECT_GE(recordingFiles().size(), 3u);
}

class RecordedGame : public ::testing::TestWithParam<std::string> {};

// Replays with the same host twice. The second replay must not inherit anything the first left in
// the world or the host.
TEST_P(RecordedGame, ReplaysToTheStoredWorldTwice) {
    std::ifstream in(std::string(PETARDA_RECORDINGS_DIR) + "/" + GetParam());
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    Recording r;
    std::string error;
    ASSERT_TRUE(parseRecording(text.str(), r, error)) << error;
    ASSERT_GT(r.frames, 0);

    RecordingHost host;
    EXPECT_EQ(replay(r, host), r.hash);
    // Whatever the first run left behind, the second starts from the same world.
    EXPECT_EQ(replay(r, host), r.hash);
}

// Test names may hold only letters, digits and underscores. The name drops the four characters of
// `.rec` and replaces every other character, so `duel-3.rec` becomes `duel_3`.
INSTANTIATE_TEST_SUITE_P(Files, RecordedGame, ::testing::ValuesIn(recordingFiles()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Calls change(path, undo) for each number of the world: every field of every record, taking
// the first and the last record of each pool and the first and last byte of the grid.
template <typename T, typename Change>
void forEachNumber(const std::string& path, T& value, Change& change) {
    // Leaves of the walk. Each arithmetic value is handed to `change` with its dotted and indexed
    // path.
    if constexpr (std::is_arithmetic_v<T>) {
        change(path, value);
    } else if constexpr (std::ranges::range<T>) {
        // Visits only the first and last element. A pool of 64 gives paths `x[0]` and `x[63]`, and
        // a one-element range gives `x[0]` alone.
        const auto n = std::ranges::size(value);
        forEachNumber(path + "[0]", value[0], change);
        if (n > 1) forEachNumber(path + "[" + std::to_string(n - 1) + "]", value[n - 1], change);
    } else {
        // Recurses into each named field of a record, extending the path with `.name`.
        forEachField(value, [&](const char* name, auto& field) {
            forEachNumber(path + "." + name, field, change);
        });
    }
}

// Bumps each number by one and checks the hash. A change to a Rules field must alter the hash, and
// a change to a Setting field must leave it alone.
TEST(WorldHash, SeesEveryRulesFieldAndNoSwitch) {
    Recording r;
    r.players = 2;
    startRecordedGame(r);
    const std::uint64_t before = worldHash();
    std::vector<std::string> missed, noticed;
    forEachField(world(), [&](const char* name, auto& field, FieldUse use) {
        auto change = [&](const std::string& path, auto& number) {
            const auto was = number;
            // Adds one in the field's own type, so that the value stored back has the field's
            // type.
            number = static_cast<std::remove_reference_t<decltype(number)>>(number + 1);
            const bool differs = worldHash() != before;
            number = was;
            if (use == FieldUse::Rules && !differs) missed.push_back(path);
            if (use == FieldUse::Setting && differs) noticed.push_back(path);
        };
        forEachNumber(name, field, change);
    });
    EXPECT_EQ(worldHash(), before);
    EXPECT_TRUE(missed.empty()) << "not in the hash: " << ::testing::PrintToString(missed);
    EXPECT_TRUE(noticed.empty()) << "switches in the hash: " << ::testing::PrintToString(noticed);
}

// Two games in worlds of their own, each with its host and its keys.
struct SideGame {
    Recording start;
    std::vector<KeyRun> keys;
};

// Builds a game start plus 900 frames of keys invented from the seed for the given number of
// players.
SideGame sideGame(int mode, int players, int level, std::uint64_t seed) {
    SideGame g;
    g.start.mode = mode;
    g.start.players = players;
    g.start.level = level;
    g.start.seed = seed;
    g.start.classes[1] = 2;
    g.keys = inventKeys(seed, 900, players);
    return g;
}

// The masks held at frame `frame` of a game's key runs.
const std::uint8_t* masksAt(const SideGame& g, int frame) {
    // Walks the runs, subtracting their lengths. With runs of 10 and 20, frame 15 falls in the
    // second run (15 − 10 = 5 < 20). Frames past the end get no keys.
    for (const KeyRun& run : g.keys) {
        if (frame < run.frames) return run.mask;
        frame -= run.frames;
    }
    static const std::uint8_t none[2] = {0, 0};
    return none;
}

// One frame of a game in its own world; returns the world's hash after it.
std::uint64_t stepIn(World& w, RecordingHost& host, const SideGame& g, int frame) {
    // The scope makes `w` current only for this one frame, so stepping another world in between
    // cannot leak into it.
    WorldScope scope(w);
    pressKeys(host, masksAt(g, frame));
    tickWorld();
    return worldHash();
}

// Reference hashes for a game played in a fresh world of its own, frame by frame.
std::vector<std::uint64_t> playAlone(const SideGame& g, int frames) {
    auto w = std::make_unique<World>();
    WorldScope scope(*w);
    RecordingHost host;
    startRecordedGame(g.start);
    std::vector<std::uint64_t> hashes;
    for (int f = 0; f < frames; ++f) hashes.push_back(stepIn(*w, host, g, f));
    return hashes;
}

TEST(Worlds, TwoWorldsSteppedSideBySideLeaveEachOtherAndTheProgramsWorldAlone) {
    const SideGame a = sideGame(ModeCampaign, 2, 3, 11);
    const SideGame b = sideGame(ModeRandom, 1, 20, 9000);
    const int frames = 900;
    const std::vector<std::uint64_t> aloneA = playAlone(a, frames);
    const std::vector<std::uint64_t> aloneB = playAlone(b, frames);
    // The two games must end differently, or a mix-up between the worlds would go unseen.
    ASSERT_NE(aloneA.back(), aloneB.back());

    RecordingHost programHost;
    startRecordedGame(a.start);
    const std::uint64_t programWorld = worldHash();

    auto wa = std::make_unique<World>(), wb = std::make_unique<World>();
    std::unique_ptr<RecordingHost> hostA, hostB;
    {
        WorldScope scope(*wa);
        // Made inside the scope, so it attaches to `wa` and not to the program's world.
        hostA = std::make_unique<RecordingHost>();
        startRecordedGame(a.start);
    }
    {
        WorldScope scope(*wb);
        hostB = std::make_unique<RecordingHost>();
        startRecordedGame(b.start);
    }
    std::vector<std::uint64_t> sideA, sideB;
    // Interleaves single frames of the two worlds. Any state shared between them would make the
    // hashes drift from the solo runs.
    for (int f = 0; f < frames; ++f) {
        sideA.push_back(stepIn(*wa, *hostA, a, f));
        sideB.push_back(stepIn(*wb, *hostB, b, f));
    }
    EXPECT_EQ(sideA, aloneA);
    EXPECT_EQ(sideB, aloneB);
    EXPECT_FALSE(hostA->sounds.empty()) << "each world talks to its own host";
    // The program's world and host must come through untouched by both side games.
    EXPECT_EQ(worldHash(), programWorld);
    EXPECT_TRUE(programHost.sounds.empty());
    EXPECT_EQ(&worldHost(), &programHost);
}

// A copy of a world is stepped beside it with no host and thrown away; the world it came from
// neither changes nor hears of it, and the copy plays the game on exactly as the original does.
TEST(Worlds, ACopySteppedBesideTheWorldIsAnExactFork) {
    const SideGame a = sideGame(ModeCampaign, 2, 5, 77);
    auto w = std::make_unique<World>();
    WorldScope scope(*w);
    RecordingHost host;
    startRecordedGame(a.start);
    for (int f = 0; f < 300; ++f) stepIn(*w, host, a, f);
    host.clear();
    const std::uint64_t before = worldHash();

    auto copy = std::make_unique<World>(*w);
    copy->host = nullptr;
    std::vector<std::uint64_t> forked;
    for (int f = 300; f < 600; ++f) {
        WorldScope inCopy(*copy);
        tickWorld();
        forked.push_back(worldHash());
    }
    EXPECT_EQ(worldHash(), before);
    EXPECT_TRUE(host.sounds.empty() && host.tunes.empty() && host.stops.empty());

    std::vector<std::uint64_t> original;
    // The original's remaining frames are played with no keys pressed, the same input the copy was
    // ticked with.
    host.releaseAllKeys();
    for (int f = 300; f < 600; ++f) {
        tickWorld();
        original.push_back(worldHash());
    }
    EXPECT_EQ(forked, original);
    EXPECT_FALSE(host.sounds.empty());
}

TEST(RecordingFormat, RoundTripsAndRejectsMalformedFiles) {
    Recording r;
    r.seed = 99;
    r.mode = ModeRandom;
    r.players = 2;
    r.duelWins = 3;
    r.level = 12;
    r.classes[1] = 2;
    r.grades[0] = 3;
    r.frames = 30;
    r.hash = 0xFEDCBA9876543210ULL;
    r.keys = {{10, {0x11, 0x80}}, {20, {0, 0xFF}}};
    Recording back;
    std::string error;
    ASSERT_TRUE(parseRecording(formatRecording(r), back, error)) << error;
    EXPECT_EQ(back.seed, 99u);
    EXPECT_EQ(back.mode, ModeRandom);
    EXPECT_EQ(back.players, 2);
    EXPECT_EQ(back.duelWins, 3);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.classes[1], 2);
    EXPECT_EQ(back.grades[0], 3);
    EXPECT_EQ(back.hash, r.hash);
    ASSERT_EQ(back.keys.size(), 2u);
    EXPECT_EQ(back.keys[1].frames, 20);
    EXPECT_EQ(back.keys[0].mask[0], 0x11);
    EXPECT_EQ(back.keys[1].mask[1], 0xFF);

    const std::string good = formatRecording(r);
    // Each edit breaks one rule and must be refused. For example, `frames 31` no longer matches
    // runs of 10 and 20 frames, `180` does not fit a byte mask, and a run of 0 frames is refused.
    const struct {
        std::string from, to;
    } breaks[] = {
        {"frames 30", "frames 31"},   {"players 2", "players 3"}, {"mode random", "mode duel"},
        {"10 11 80", "10 11 180"},    {"hash ", "hush "},         {"level 12", "level -1"},
        {"classes 0 2", "classes 0"}, {"20 00 ff", "0 00 ff"},
    };
    for (const auto& b : breaks) {
        std::string text = good;
        text.replace(text.find(b.from), b.from.size(), b.to);
        EXPECT_FALSE(parseRecording(text, back, error)) << b.to;
    }
}

// What the program adds when it records a real game: the state carried from the game before,
// a save it started from, and the marks between frames, which split the key runs they fall in.
TEST(RecordingFormat, RoundTripsTheStartAndTheMarksOfARealGame) {
    Recording r;
    r.seed = 0xFFFFFFFFFFFFFFFFULL;
    r.frameCount = -5;
    r.debris = 0;
    r.controls[1].key[3] = 0xA0;
    // A save of the full size whose first and last bytes differ from the zeros between them, so a
    // lost or reordered end would show.
    r.save.assign(kSaveBytes, 0);
    r.save.front() = 0x01;
    r.save.back() = 0xFE;
    r.frames = 30;
    r.keys = {{10, {1, 2}}, {20, {3, 4}}};
    r.marks = {{0, Mark::Check, 0, 0x0123456789ABCDEFULL},
               {5, Mark::Experience, 1, 0},
               {5, Mark::Debris, 0, 0},
               {10, Mark::NextLevel, 0, 0},
               {29, Mark::PreviousLevel, 0, 0},
               {30, Mark::Check, 0, 7}};
    const std::string text = formatRecording(r);
    // The marks split the key runs they fall in. The run of 10 becomes 5 + 5 with `experience` and
    // `debris` between. The mark for player 1 is written as `experience 2`. The run of 20 becomes
    // 19 + 1 around `previous` at frame 29. `next` at frame 10 falls between the runs, and the
    // frame-30 check comes after the last run.
    EXPECT_NE(
        text.find("5 01 02\nexperience 2\ndebris\n5 01 02\nnext\n19 03 04\nprevious\n1 03 04\n"
                  "check 0000000000000007\n"),
        std::string::npos)
        << text;
    Recording back;
    std::string error;
    ASSERT_TRUE(parseRecording(text, back, error)) << error;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.frameCount, -5);
    EXPECT_EQ(back.debris, 0);
    EXPECT_EQ(back.controls, r.controls);
    EXPECT_EQ(back.save, r.save);
    ASSERT_EQ(back.marks.size(), r.marks.size());
    for (std::size_t i = 0; i < r.marks.size(); ++i) {
        EXPECT_EQ(back.marks[i].frame, r.marks[i].frame) << i;
        EXPECT_EQ(back.marks[i].kind, r.marks[i].kind) << i;
        EXPECT_EQ(back.marks[i].player, r.marks[i].player) << i;
        EXPECT_EQ(back.marks[i].hash, r.marks[i].hash) << i;
    }
    // Formatting what was read must reproduce the text byte for byte.
    EXPECT_EQ(formatRecording(back), text);

    // Every field is checked: each of these is refused with a reason.
    const struct {
        std::string from, to;
    } breaks[] = {
        {"frame -5", "frame 5x"},
        {"frame -5", "frame 99999999999"},
        {"debris 0", "debris 2"},
        {"controls ", "controls 0"},
        {"controls ", "controls zz"},
        {"save 01", "save 0"},
        {"save 01", "save 01ff"},
        {"save 01", "save g1"},
        {"experience 2", "experience 3"},
        {"experience 2", "experience"},
        {"next", "jump"},
        {"check 0000000000000007", "check 00000000000000007"},
        {"check 0000000000000007", "check 7 7"},
        {"previous", "previous 1"},
        {"19 03 04", "19 03 04 05"},
        {"19 03 04", "19x 03 04"},
        {"frames 30", "frames -1"},
        {"frames 30", "frames 100000001"},
        {"frames 30\n", ""},
        {"players 1", "players 1 2"},
    };
    // Besides refusing each edit, the parser must leave a non-empty reason in `error`.
    for (const auto& b : breaks) {
        std::string bad = text;
        const auto at = bad.find(b.from);
        ASSERT_NE(at, std::string::npos) << b.from;
        bad.replace(at, b.from.size(), b.to);
        error.clear();
        EXPECT_FALSE(parseRecording(bad, back, error)) << b.to;
        EXPECT_FALSE(error.empty()) << b.to;
    }
    // Appending `kMaxRecordingBytes` of filler pushes the text past the file-size cap.
    EXPECT_FALSE(parseRecording(text + std::string(kMaxRecordingBytes, '#'), back, error));
}

// Marks at one frame and in a file, up to what the program can write: at the caps a file is
// read, past them it is refused with the line that went over.
TEST(RecordingFormat, MarksAreReadUpToWhatARecordingHolds) {
    // The header omits `frames`, so each case can set its own count.
    const std::string head = "seed 1\nmode campaign\nplayers 1\nduel 0\nlevel 0\n"
                             "classes 0 0\ngrades 0 0\nhash 0\n";
    auto repeat = [](const std::string& line, std::size_t n) {
        std::string out;
        out.reserve(line.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += line;
        return out;
    };
    const std::string check = "check 0123456789abcdef\n";
    const int most = kMaxMarksPerFrame;
    // Marks spread over frames, a frame full at each: the most a file may hold.
    const std::size_t fullFrames = kMaxRecordingMarks / static_cast<std::size_t>(most);
    const std::string fullFrame = repeat("next\n", most) + "1 00 00\n";
    const struct {
        const char* name;
        std::string text;
        const char* error; // empty: read
    } cases[] = {
        {"a check and the most other marks at a frame",
         head + "frames 2\nkeys\n" + check + repeat("next\n", most - 1) + "2 00 00\n", ""},
        {"one mark too many at a frame",
         head + "frames 2\nkeys\n" + check + repeat("next\n", most) + "2 00 00\n",
         "more marks at one frame"},
        {"level changes at one frame, past the most",
         head + "frames 1\nkeys\n1 00 00\n" + repeat("previous\nnext\n", 600'000),
         "more marks at one frame"},
        {"two checks at one frame", head + "frames 1\nkeys\n" + check + check + "1 00 00\n",
         "a second check at one frame"},
        {"the most marks a file holds",
         head + "frames " + std::to_string(fullFrames) + "\nkeys\n" +
             repeat(fullFrame, fullFrames) + repeat("next\n", kMaxRecordingMarks % most),
         ""},
        {"one mark more than a file holds",
         head + "frames " + std::to_string(fullFrames) + "\nkeys\n" +
             repeat(fullFrame, fullFrames) + repeat("next\n", kMaxRecordingMarks % most + 1),
         "more marks than a recording holds"},
        {"16 MiB of checks at frame 0",
         head + "frames 1\nkeys\n" +
             repeat(check, (kMaxRecordingBytes - head.size() - 40) / check.size()) + "1 00 00\n",
         "a second check at one frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), kMaxRecordingBytes);
        Recording r;
        std::string error;
        const bool read = parseRecording(c.text, r, error);
        // An empty expected error means the text must be read. Otherwise it must be refused, with
        // the expected words in the error.
        EXPECT_EQ(read, *c.error == '\0') << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // Every refusal names the line it stopped at, starting with `line `.
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

TEST(RecordingKeys, InventedKeysCoverTheFramesAndUseEveryKind) {
    // Over 5000 frames the runs must add up exactly, and every one of the eight keys of both
    // players must be held at some point.
    const auto runs = inventKeys(7, 5000, 2);
    int frames = 0;
    unsigned seen[2] = {0, 0};
    for (const KeyRun& k : runs) {
        frames += k.frames;
        seen[0] |= k.mask[0];
        seen[1] |= k.mask[1];
    }
    EXPECT_EQ(frames, 5000);
    EXPECT_EQ(seen[0], 0xFFu);
    EXPECT_EQ(seen[1], 0xFFu);
    // With one player, the second player's keys stay up in every run.
    for (const KeyRun& k : inventKeys(7, 500, 1)) EXPECT_EQ(k.mask[1], 0);
}

} // namespace
} // namespace petarda

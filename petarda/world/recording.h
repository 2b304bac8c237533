#pragma once

#include "world.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace petarda {

// Recorded games: how a game began and the key states of every frame it ticked. The world's
// rules depend on nothing else, so a recording replays the game exactly, headless or in the
// program; hashes of the world taken while it was played show where a replay first parts from
// it. The program records each game it plays; the tests keep recordings as files.
//
// Text format, one item per line, '#' starts a comment:
//   seed <n>                  the state of the world's random source at the start
//   mode campaign|random
//   players 1|2
//   duel <wins needed, 0 for no duel>
//   level <levelIndex at the start>
//   classes <class of player 1> <class of player 2>
//   grades <start grade of player 1> <start grade of player 2>
//   frame <n>                 the world's frame counter at the start (default 0)
//   debris 0|1                explosion debris at the start (default 1)
//   controls <36 hex digits>  the two key sets of a new game (default: kRecordingControls)
//   save <544 hex digits>     a game loaded from a save: the save file it started from (the
//                             level, player count, classes and grades then come from it)
//   frames <n>
//   hash <16 hex digits>      the world after the last frame and the marks that follow it
//   keys
//   <frames> <mask of player 1> <mask of player 2>      (hex masks, run-length encoded)
//   check <16 hex digits>     the world's hash at this point (after the frames above it)
//   experience 1|2            the god-mode keys and the debris switch, at this point, in the
//   previous                  order they were pressed: a thousand points for a player, one
//   next                      level back or on, debris on or off
//   debris
// Mask bits: 1 up, 2 down, 4 left, 8 right, 16 bomb, 32 detonate, 64 shield, 128 shock; bit k
// holds key k of the player's key set.
//
// What a recording can hold: the program takes a check at the start and one every
// kCheckFrames frames, so a frame holds at most one check; it holds at most kMaxMarksPerFrame
// marks in all, and a file at most kMaxRecordingMarks (a mark's line is at most
// kMaxMarkLineBytes, and a file at most kMaxRecordingBytes). The program ends a recording
// before it would go past either, and the reader refuses a file that does: every mark due at
// a frame is carried out before that frame, so a replay spends little time on any frame and
// the window answers throughout.

struct KeyRun {
    int frames = 0;
    std::uint8_t mask[2] = {0, 0};
};

// Something that happens between two frames (or a hash taken there).
struct Mark {
    enum Kind { Check, Experience, PreviousLevel, NextLevel, Debris };
    long long frame = 0; // frames ticked before it
    Kind kind = Check;
    int player = 0;         // Experience: 0 or 1
    std::uint64_t hash = 0; // Check
};

// The keys of recordings made without the program: arrows, Space, Enter, Shift and Control
// for player 1; letters and digits for player 2.
inline constexpr std::array<ControlSet, kPlayerCount> kRecordingControls{{
    {{0x26, 0x28, 0x25, 0x27, 0x20, 0x0D, 0x10, 0x11, 0}},
    {{'W', 'S', 'A', 'D', 'Q', 'E', '1', '2', 0}},
}};

// A recording file is text of a few kilobytes a minute of play; this is days of it.
constexpr std::size_t kMaxRecordingBytes = 16u << 20;
constexpr long long kMaxRecordingFrames = 100'000'000;
constexpr std::size_t kSaveBytes = 272; // the save file a loaded game started from
// Program recordings take the world's hash this often.
constexpr int kCheckFrames = 300;
// The most marks at one frame: the god-mode keys and the debris switch pressed between two
// frames (in a pause, or while a picture between levels holds the frame), and a check.
constexpr int kMaxMarksPerFrame = 64;
// The longest line of a mark ("check" and 16 hex digits) and the most marks in one file.
constexpr std::size_t kMaxMarkLineBytes = 24;
constexpr std::size_t kMaxRecordingMarks = kMaxRecordingBytes / kMaxMarkLineBytes;

struct Recording {
    std::uint64_t seed = 1;
    int mode = 0; // ModeCampaign or ModeRandom
    int players = 1;
    int duelWins = 0;
    int level = 0;
    int classes[2] = {0, 0};
    int grades[2] = {0, 0};
    std::int32_t frameCount = 0;
    int debris = 1;
    std::array<ControlSet, kPlayerCount> controls = kRecordingControls;
    std::vector<std::uint8_t> save; // empty for a new game
    int frames = 0;
    std::uint64_t hash = 0;
    std::vector<KeyRun> keys;
    std::vector<Mark> marks; // in order of frame, then of happening
};

// Reads a recording; on a malformed file returns false and says why in `error`.
bool parseRecording(const std::string& text, Recording& out, std::string& error);
std::string formatRecording(const Recording& recording);

// A hash over every rules field of the world record (world.h lists them): the grid, the
// pools, the game variables and the random source; the host's switches are left out.
std::uint64_t worldHash();

// The start of a recording from the world as it stands: the random state, frame counter,
// debris switch and key sets that carry from one game into the next. The caller fills in how
// the game is started.
Recording recordingOfWorld();

// Starts the game a recording describes. Everything of an earlier game is cleared apart from
// the host's switches; the random state, frame counter, debris switch and key sets are the
// recording's. A game loaded from a save is put in place by `loadSave` (the world does not
// read save files): it sets the players, `levelIndex` and `playerCount`.
void beginGame(const Recording& start, const std::function<void()>& loadSave = {});

// Steps through a recording frame by frame, for any loop that ticks the world: before each
// frame apply() carries out the marks due there (checks compared with the world), then the
// frame is ticked with masks() held, then next().
class ReplayCursor {
public:
    explicit ReplayCursor(const Recording& recording) : r_(recording) {}
    long long frame() const { return frame_; }
    bool finished() const { return frame_ >= r_.frames; }
    // Applies the marks due now; false when a check finds a different world (firstDifference()
    // then says where).
    bool apply();
    const std::uint8_t* masks() const { return r_.keys[run_].mask; }
    void next();
    // After the last frame and its marks: whether the world is the recorded one.
    bool endsAsRecorded() const { return worldHash() == r_.hash; }
    // "frame N (it matched at frame M)" for the check that failed.
    std::string firstDifference() const;

private:
    const Recording& r_;
    long long frame_ = 0;
    std::size_t run_ = 0;
    int inRun_ = 0;
    std::size_t mark_ = 0;
    long long lastMatch_ = -1;
    long long failedAt_ = -1;
};

} // namespace petarda

#pragma once

#include "recording_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace petarda {

// Recordings: a seed, how a game was started, and the key states of every frame. Replayed
// headless they must give the same world every time; the file keeps a hash of the world after
// its last frame.
//
// Text format, one item per line, '#' starts a comment:
//   seed <n>
//   mode campaign|random
//   players 1|2
//   duel <wins needed, 0 for no duel>
//   level <levelIndex at the start>
//   classes <class of player 1> <class of player 2>
//   grades <start grade of player 1> <start grade of player 2>
//   frames <n>
//   hash <16 hex digits>
//   keys
//   <frames> <mask of player 1> <mask of player 2>      (hex masks, run-length encoded)
// Mask bits: 1 up, 2 down, 4 left, 8 right, 16 bomb, 32 detonate, 64 shield, 128 shock.

struct KeyRun {
    int frames = 0;
    std::uint8_t mask[2] = {0, 0};
};

struct Recording {
    std::uint64_t seed = 1;
    int mode = 0; // ModeCampaign or ModeRandom
    int players = 1;
    int duelWins = 0;
    int level = 0;
    int classes[2] = {0, 0};
    int grades[2] = {0, 0};
    int frames = 0;
    std::uint64_t hash = 0;
    std::vector<KeyRun> keys;
};

// Reads a recording; on a malformed file returns false and says why in `error`.
bool parseRecording(const std::string& text, Recording& out, std::string& error);
std::string formatRecording(const Recording& recording);

// The fixed keys of the two players in recordings and soak runs.
void installTestControls();

// Starts the game a recording describes: world reset, seed, players, first level.
void startRecordedGame(const Recording& recording);

// Holds the keys of one frame's masks through the host.
void pressKeys(RecordingHost& host, const std::uint8_t mask[2]);

// Starts the game and plays all frames; returns the world hash after the last one.
std::uint64_t replay(const Recording& recording, RecordingHost& host);

// A hash over every rules field of the world record (world.h lists them): the grid, the
// pools, the game variables and the random source; the host's switches are left out.
std::uint64_t worldHash();

// Makes up key runs for `frames` frames from a seed: walking, laying bombs, detonating,
// shields and shock charges, held for random stretches.
std::vector<KeyRun> inventKeys(std::uint64_t seed, int frames, int players);

} // namespace petarda

#pragma once

#include "keys.h"
#include "recording.h"

#include <optional>
#include <string>

namespace petarda {

// Recording the games the program plays, and starting a recorded one again. The format and
// the frame-by-frame replay are the world's (recording.h); here the shell's side: the start
// of a game as the menu made it, the keys the world read in each frame, the god-mode keys and
// the debris switch pressed between frames.

// The file in the game's folder that holds the last game played.
constexpr const char* kLastGameFile = "lastgame.rec";

// Starts the game a recording describes, the way the menu starts one. A recording of a loaded
// game must hold a save the menu would load; otherwise nothing changes and `error` says why.
bool beginRecordedGame(const Recording& recording, std::string& error);

// The mask of a key set's keys the game sees held (bit k: key k of the set).
std::uint8_t heldMask(const KeyState& keys, const ControlSet& set);
// Holds exactly the keys of one frame's masks: bit k of a mask is key k of that player's set.
void pressKeyMasks(KeyState& keys, const std::uint8_t masks[2]);

class GameRecorder {
public:
    // A game has just started from `start` (its header: recording.h): the recording begins
    // with the world's hash at frame 0.
    void begin(Recording start);
    bool active() const { return active_; }
    // The frame about to be ticked reads these keys of the players' key sets.
    void frame(const KeyState& keys);
    // The frame was ticked; the world's hash is kept every kCheckFrames frames. False once
    // the recording is as long as a recording may be: it must be finished then.
    bool ticked();
    // Whether one more mark fits before the next frame (recording.h says how many may); when
    // none does, the recording must be finished before the key acts.
    bool roomForMark() const;
    // A god-mode key or the debris switch acted before the next frame.
    void mark(Mark::Kind kind, int player = 0);
    // The game is over or left: the recording ends with the world as it is now.
    Recording finish();

private:
    bool active_ = false;
    Recording r_;
};

} // namespace petarda

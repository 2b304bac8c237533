#pragma once

#include "recording.h"
#include "recording_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace petarda {

// Headless replay of recordings (recording.h) through a host that holds the keys, and keys
// invented from a seed for soak runs and new recordings.

// The fixed keys of the two players in recordings and soak runs.
void installTestControls();

// Starts the game a recording describes from a world reset as at program start.
void startRecordedGame(const Recording& recording);

// Holds the keys of one frame's masks through the host: bit k of a mask is key k of the player.
void pressKeys(RecordingHost& host, const std::uint8_t mask[2]);

// Starts the game and plays all frames and marks; returns the world hash after the last one.
// `difference`, when given, names the first check the world did not match (empty if none).
std::uint64_t replay(const Recording& recording, RecordingHost& host,
                     std::string* difference = nullptr);

// Replays and stores the world's hashes in the recording: at each check and at the end (after
// a deliberate change of the rules). A check comes before the other marks of its frame, as the
// program writes them.
void rehash(Recording& recording, RecordingHost& host);

// Makes up key runs for `frames` frames from a seed: walking, laying bombs, detonating,
// shields and shock charges, held for random stretches.
std::vector<KeyRun> inventKeys(std::uint64_t seed, int frames, int players);

} // namespace petarda

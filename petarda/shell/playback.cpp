/*
 * Starts a game from a recording's header and records each frame's keys as run-length bit masks,
 * with world-hash check marks. heldMask packs a key set's eight keys into bits and pressKeyMasks
 * unpacks them into the world's players' keys. GameRecorder does nothing until begin; frame,
 * ticked and mark then add to the recording, and finish ends it.
 */
#include "playback.h"

#include "files.h"

#include <array>

namespace petarda {

bool beginRecordedGame(const Recording& r, std::string& error) {
    // An empty save means a fresh game; otherwise the save is decoded and applied through the
    // callback that beginGame receives.
    if (r.save.empty()) {
        beginGame(r);
        return true;
    }
    std::string field;
    const auto game = decodeSaveFile(r.save, r.mode, std::array<Player, kPlayerCount>{}, &field);
    if (!game) {
        error = "the save it starts from is refused (" + field + ")";
        return false;
    }
    beginGame(r, [&game] { applySavedGame(*game); });
    return true;
}

std::uint8_t heldMask(const KeyState& keys, const ControlSet& set) {
    std::uint8_t mask = 0;
    // Bit k stands for key k of the set; for example, holding key 0 and key 4 gives 1 | 16 = 17.
    for (int k = 0; k < 8; ++k)
        if (keys.held(set.key[k])) mask |= static_cast<std::uint8_t>(1u << k);
    return mask;
}

void pressKeyMasks(KeyState& keys, const std::uint8_t masks[2]) {
    // All keys are released first, so only the keys in the masks are held afterwards.
    keys.clear();
    for (int p = 0; p < kPlayerCount; ++p)
        for (int k = 0; k < 8; ++k)
            if (masks[p] & (1u << k)) keys.press(world().players[p].keys.key[k]);
}

void GameRecorder::begin(Recording start) {
    r_ = std::move(start);
    r_.frames = 0;
    r_.keys.clear();
    // The recording opens with a check mark at frame 0 that holds the starting world's hash.
    r_.marks = {{0, Mark::Check, 0, worldHash()}};
    active_ = true;
}

void GameRecorder::frame(const KeyState& keys) {
    if (!active_) return;
    KeyRun run{1,
               {heldMask(keys, world().players[0].keys), heldMask(keys, world().players[1].keys)}};
    // A run goes on while the keys stay the same (the file splits it where a mark falls).
    if (!r_.keys.empty() && r_.keys.back().mask[0] == run.mask[0] &&
        r_.keys.back().mask[1] == run.mask[1] && r_.keys.back().frames < 10000000)
        ++r_.keys.back().frames;
    else
        r_.keys.push_back(run);
}

bool GameRecorder::ticked() {
    if (!active_) return false;
    ++r_.frames;
    // Every kCheckFrames frames a check mark stores the world hash.
    if (r_.frames % kCheckFrames == 0) r_.marks.push_back({r_.frames, Mark::Check, 0, worldHash()});
    // The longest line of a key run and of a mark, and room for the header: a recording the
    // program writes must stay one it reads back.
    const std::size_t bytes = 16 * r_.keys.size() + kMaxMarkLineBytes * r_.marks.size() + 2048;
    // Returns false once the frame count, the estimated file size or the mark count reaches its
    // limit.
    return r_.frames < kMaxRecordingFrames && bytes < kMaxRecordingBytes &&
           r_.marks.size() < kMaxRecordingMarks;
}

bool GameRecorder::roomForMark() const {
    // Refuses when one more mark would reach the mark limit, or when the current frame already
    // holds kMaxMarksPerFrame marks, counted back from the newest.
    if (!active_ || r_.marks.size() + 1 >= kMaxRecordingMarks) return false;
    int here = 0;
    for (auto m = r_.marks.rbegin(); m != r_.marks.rend() && m->frame == r_.frames; ++m) ++here;
    return here < kMaxMarksPerFrame;
}

void GameRecorder::mark(Mark::Kind kind, int player) {
    if (roomForMark()) r_.marks.push_back({r_.frames, kind, player, 0});
}

Recording GameRecorder::finish() {
    // Clearing active_ makes later frame, ticked and mark calls do nothing; the recording is moved
    // out of the recorder.
    active_ = false;
    r_.hash = worldHash();
    return std::move(r_);
}

} // namespace petarda

/*
 * Drives recordings without a window. startRecordedGame resets the world and begins the recorded
 * game. replay and rehash then step a ReplayCursor frame by frame: they apply that frame's marks,
 * press its key masks through the host and tick the world. The host's record is cleared after
 * every tick so it never feeds back into the world, and all keys are released at the end. replay
 * keeps the first check the cursor reports as different, while rehash writes the current world
 * hash into each check before the cursor applies it. inventKeys makes the seeded key runs that
 * soak tests and new recordings feed through pressKeys.
 */
#include "replay.h"

#include "level.h"
#include "player.h"
#include "random.h"
#include "tick.h"
#include "world.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <random>
#include <ranges>
#include <sstream>
#include <type_traits>

namespace petarda {

void installTestControls() {
    // Overwrites the controls of both players with the one fixed set that every recording and soak
    // run is played with.
    world().playerControls = kRecordingControls;
}

void startRecordedGame(const Recording& r) {
    // Resetting first makes the game start from the same state each time, so a replay does not
    // depend on whatever ran before it in the same process.
    resetWorld();
    beginGame(r);
}

void pressKeys(RecordingHost& host, const std::uint8_t mask[2]) {
    // Releasing everything first makes the two masks the whole key state of the frame: a key held
    // last frame and absent from this mask is let go.
    host.releaseAllKeys();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 8; ++k)
            if (mask[p] & (1u << k)) host.setKey(world().players[p].keys.key[k], true);
}

std::uint64_t replay(const Recording& r, RecordingHost& host, std::string* difference) {
    startRecordedGame(r);
    ReplayCursor cursor(r);
    // Cleared up front so that an empty string after the call means every check matched.
    if (difference) difference->clear();
    auto apply = [&] {
        // Only the first failing check is kept; later mismatches leave the message as it is.
        if (!cursor.apply() && difference && difference->empty())
            *difference = cursor.firstDifference();
    };
    // Each frame's marks are applied before its keys and tick, so a check compares the world as it
    // stood before that frame ran.
    for (; !cursor.finished(); cursor.next()) {
        apply();
        pressKeys(host, cursor.masks());
        tickWorld();
        host.clear(); // what was asked of the host is not part of the world
    }
    // After the last tick the marks of the final frame still have to be applied, which the loop
    // condition skipped.
    apply();
    host.releaseAllKeys();
    // This end hash is the value rehash stores in r.hash, so a recording rehashed under the
    // current rules replays to its own hash.
    return worldHash();
}

void rehash(Recording& r, RecordingHost& host) {
    startRecordedGame(r);
    ReplayCursor cursor(r); // reads the checks as they are refreshed
    // Index of the first mark not yet visited; since it only moves forward, the marks must be in
    // frame order for each check to be reached at its frame.
    std::size_t next = 0;
    for (;; cursor.next()) {
        // Checks of the current frame take the hash before cursor.apply runs, the same moment at
        // which replay compares them.
        for (; next < r.marks.size() && r.marks[next].frame <= cursor.frame(); ++next)
            if (r.marks[next].kind == Mark::Check) r.marks[next].hash = worldHash();
        cursor.apply();
        // Leaving before the tick stops the world where replay stops it, so r.hash matches what
        // replay returns.
        if (cursor.finished()) break;
        pressKeys(host, cursor.masks());
        tickWorld();
        host.clear();
    }
    host.releaseAllKeys();
    r.hash = worldHash();
}

std::vector<KeyRun> inventKeys(std::uint64_t seed, int frames, int players) {
    // The seed is mixed with a fixed constant before seeding, so the same seed always gives the
    // same runs.
    std::mt19937_64 gen(seed ^ 0x5DEECE66DULL);
    // Returns a value in [0, n); n must be positive.
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<std::uint64_t>(n)); };
    // Each player holds one state for a random stretch; a run ends where either changes.
    struct Held {
        // Bits of the keys this player holds, in the layout pressKeys reads.
        std::uint8_t mask = 0;
        // Frames this state still lasts; 0 makes the next pass draw a new state.
        int left = 0;
    } held[2];
    auto nextState = [&]() -> Held {
        std::uint8_t mask = 0;
        // Values 0 to 7 (eight in ten) hold one of the four direction bits 0 to 3; value 3 adds a
        // second direction, which may repeat the first; 8 and 9 stand still.
        const int walk = pick(10);
        if (walk < 8) mask |= static_cast<std::uint8_t>(1u << pick(4));
        if (walk == 3) mask |= static_cast<std::uint8_t>(1u << pick(4)); // diagonal
        if (pick(5) == 0) mask |= 16;                                    // bomb
        if (pick(12) == 0) mask |= 32;                                   // detonate
        if (pick(25) == 0) mask |= 64;                                   // shield
        if (pick(8) == 0) mask |= 128;                                   // shock
        // A bomb, detonate or shield press is short (1 to 4 frames) unless shock is also held;
        // every other state lasts 5 to 64 frames.
        const int length = (mask & (16 | 32 | 64)) && !(mask & 128) ? 1 + pick(4) : 5 + pick(60);
        return {mask, length};
    };
    std::vector<KeyRun> runs;
    for (int f = 0; f < frames;) {
        for (int p = 0; p < 2; ++p)
            if (held[p].left == 0) held[p] = p < players ? nextState() : Held{0, frames};
        // A run lasts until either player's state runs out or the frames end; for example left
        // counts of 3 and 10 with 50 frames to go give a run of 3, after which only player 0 draws
        // a new state.
        int length = std::min({held[0].left, held[1].left, frames - f});
        KeyRun run;
        run.frames = length;
        run.mask[0] = held[0].mask;
        run.mask[1] = held[1].mask;
        // When a new state equals the old one, the previous run is lengthened instead of a second
        // identical run being added.
        if (!runs.empty() && runs.back().mask[0] == run.mask[0] &&
            runs.back().mask[1] == run.mask[1])
            runs.back().frames += length;
        else
            runs.push_back(run);
        held[0].left -= length;
        held[1].left -= length;
        f += length;
    }
    return runs;
}

} // namespace petarda

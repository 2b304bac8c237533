#pragma once

#include "packet.h"

#include <array>
#include <cstdint>

// Two machines play one game by ticking the same world with the same keys, frame for frame:
// each samples its own player's keys `inputDelay` frames ahead of the frame it ticks and sends
// them to the other, and a frame is ticked only when both players' keys for it are known. The
// first `inputDelay` frames are played with no keys on both. Every kHashFrames frames each
// side notes a hash of its world, sends its latest, and compares the peer's with its own: a
// difference is a desync. This class is the bookkeeping only; it neither sends nor waits, so
// tests drive it over any link and any clock.

namespace petarda::net {

// How often each side hashes its world (the peer's hash is compared as soon as both exist).
constexpr std::uint32_t kHashFrames = 30;
// Frames of keys kept ahead of the frame being ticked; far more than two input delays.
constexpr std::uint32_t kInputRing = 256;
constexpr std::uint32_t kHashRing = 16;

// The input delay for a measured round trip (and its variance) at a frame period, in
// milliseconds: long enough for a frame's keys to cross one way with room for the jitter, so
// neither machine waits for the other while the link is as measured. The host starts ticking
// half a round trip after it sends the game, so both start at about the same moment.
int inputDelayFor(std::uint32_t roundTripMs, std::uint32_t varianceMs, std::uint32_t framePeriodMs);

class Lockstep {
public:
    // `side` 0 plays player 1 (the host), 1 plays player 2. `inputDelay` 1 to kMaxInputDelay.
    // `game` numbers the games of one connection; messages of another game are left alone.
    Lockstep(int side, int inputDelay, std::uint16_t game = 0);

    int side() const { return side_; }
    std::uint16_t game() const { return game_; }
    int inputDelay() const { return delay_; }
    // The next frame to tick (frames ticked so far).
    std::uint32_t frame() const { return tick_; }

    // This machine's keys, sampled once per frame before it is ticked: they apply to frame
    // frame() + inputDelay. False (and nothing changes) when this frame's keys were taken
    // already.
    bool addLocal(std::uint8_t mask);
    // Whether this frame's keys are still to be taken.
    bool wantsLocal() const { return localNext_ == tick_ + delay_; }
    // Whether both players' keys for frame() are known.
    bool ready() const;
    // The keys of frame(), player 1's first. Only when ready().
    std::array<std::uint8_t, 2> masks() const;
    // frame() was ticked. When hashDue() was true before the call, `hash` is the world's
    // hash after it. False when the peer's hash of that frame is known and differs.
    bool advance(std::uint64_t hash = 0);
    // Whether the world's hash is wanted after the frame about to be ticked.
    bool hashDue() const { return (tick_ + 1) % kHashFrames == 0; }

    // What to send now: the keys the peer has not acknowledged and the latest hash.
    Input outgoing() const;
    // Whether the peer holds every key of ours taken so far.
    bool allAcknowledged() const { return peerAck_ >= localNext_; }

    enum class Result {
        Taken,   // applied (or harmless: keys already known)
        Refused, // malformed for this game: contradicts what was received or acknowledged
        Desync,  // the peer's world differs from ours at a frame both hashed
    };
    Result receive(const Input& input);

    // After a desync: the first frame whose hashes differ (0 while none).
    std::uint32_t desyncFrame() const { return desyncFrame_; }

private:
    bool compareHash(std::uint32_t frame, std::uint64_t peerHash);
    int side_;
    std::uint32_t delay_;
    std::uint16_t game_;
    std::uint32_t tick_ = 0;
    std::uint32_t localNext_;   // the next frame to take this machine's keys for
    std::uint32_t remoteKnown_; // all of the peer's keys before this frame are known
    std::uint32_t peerAck_;     // the peer holds all of ours before this frame
    std::array<std::uint8_t, kInputRing> local_{};
    std::array<std::uint8_t, kInputRing> remote_{};
    std::array<bool, kInputRing> remoteHeld_{};
    struct Noted {
        std::uint32_t frame = 0;
        std::uint64_t hash = 0;
    };
    std::array<Noted, kHashRing> ownHashes_{};
    std::array<Noted, kHashRing> peerHashes_{}; // the peer's, ahead of ours
    Noted latest_{};
    std::uint32_t desyncFrame_ = 0;
};

} // namespace petarda::net

#pragma once

#include "link.h"
#include "lockstep.h"
#include "packet.h"

#include <cstdint>
#include <deque>

// A game in progress between two machines, frame by frame: sends this machine's keys and hash
// over the link, takes in the peer's, and notices when the game must stop (the peer left or
// went silent too long, the worlds differ, the peer sent nonsense). The program's frame loop
// and the tests drive it the same way:
//
//   session.lockstep().addLocal(mask); session.exchange(now);
//   while the lockstep is ready: tick the world with its masks, advance (with the hash).

namespace petarda::net {

// After this long without a word from the peer the game shows that it waits; after
// kGiveUpMs it ends.
constexpr std::uint32_t kQuietMs = 1000;
constexpr std::uint32_t kGiveUpMs = 30000;

class PeerSession {
public:
    PeerSession(Link& link, Lockstep& lockstep, std::uint32_t nowMs)
        : link_(link), lockstep_(lockstep), lastHeard_(nowMs) {}

    Lockstep& lockstep() { return lockstep_; }
    // Sends this frame's message and handles everything that arrived. Nothing happens once the
    // game has ended.
    void exchange(std::uint32_t nowMs);
    // Ends the game from this side, telling the peer why.
    void leave(Reason reason);

    bool ended() const { return ended_; }
    Reason endReason() const { return reason_; }
    // Whether the peer ended it (it said so, or the link closed) rather than this machine.
    bool endedByPeer() const { return byPeer_; }
    // Milliseconds since the peer was last heard (0 while it talks).
    std::uint32_t silentMs(std::uint32_t nowMs) const { return nowMs - lastHeard_; }
    bool peerQuiet(std::uint32_t nowMs) const { return silentMs(nowMs) >= kQuietMs; }
    // Messages refused as malformed or contradicting what was received.
    std::uint64_t refused() const { return refused_; }
    // Messages that are not about this game (a host starting the next one while this one's
    // last keys are still exchanged), in the order they came; a few are kept.
    bool takeOther(Message& message);

private:
    void end(Reason reason, bool byPeer);
    Link& link_;
    Lockstep& lockstep_;
    std::uint32_t lastHeard_;
    bool ended_ = false;
    bool byPeer_ = false;
    Reason reason_ = Reason::Quit;
    std::uint64_t refused_ = 0;
    std::deque<Message> others_;
};

} // namespace petarda::net

#pragma once

#include "link.h"
#include "lockstep.h"
#include "packet.h"
#include "session.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One machine's side of a connection, from the handshake to the last game: the joiner says
// who it is, the host accepts it only when both run the same protocol, program version and
// rules, then the host starts games (it chooses everything; the joiner plays player 2) and
// each game runs through a lockstep of its own. Between games the link stays open.

namespace petarda::net {

// What a machine says of itself at the handshake.
struct Identity {
    std::string version;
    std::uint64_t rulesDigest = 0;
};

class Peer {
public:
    enum class Role { Host, Join };
    enum class Phase {
        Connecting, // host: no one has joined yet; joiner: not connected or not accepted yet
        Ready,      // accepted: the host may start a game
        Playing,    // a game runs
        Refused,    // the host refused this joiner (refusal() says why)
        Closed,     // the link is gone
    };

    Peer(std::unique_ptr<Link> link, Role role, Identity self, std::uint32_t framePeriodMs);

    Role role() const { return role_; }
    Phase phase() const { return phase_; }
    // Why the host refused (joiner) or the last joiner was refused (host), and the version the
    // other side named.
    Reason refusal() const { return refusal_; }
    const std::string& peerVersion() const { return peerVersion_; }

    // Between games, each frame: moves traffic, runs the handshake, and lets a game that just
    // ended finish reaching the peer. On the joiner, returns the start of a game the host began
    // (the header of a recording); the game is Playing from then on.
    std::optional<std::string> idle(std::uint32_t nowMs);

    // Host, when Ready: begins a game that starts as `start` says. The first frame is ticked no
    // sooner than startsAt(), half a round trip later, when the joiner has it too.
    bool startGame(const std::string& start, std::uint32_t nowMs);
    std::uint32_t startsAt() const { return startsAt_; }

    // While Playing.
    Lockstep& lockstep() { return *lockstep_; }
    PeerSession& session() { return *session_; }
    // The game is over here (it ended as games end, or the session ended): back to Ready, or
    // Closed when the peer is gone. Keys the peer may still lack keep being sent for a while.
    void endGame(std::uint32_t nowMs);
    // Leaves for good, telling the peer.
    void close();

    Link& link() { return *link_; }

private:
    void handle(const Message& message, std::uint32_t nowMs, std::optional<std::string>& started);
    std::unique_ptr<Link> link_;
    Role role_;
    Identity self_;
    std::uint32_t period_;
    Phase phase_ = Phase::Connecting;
    Reason refusal_ = Reason::Quit;
    std::string peerVersion_;
    bool helloSent_ = false;
    std::uint16_t game_ = 0;
    std::unique_ptr<Lockstep> lockstep_;
    std::unique_ptr<PeerSession> session_;
    std::uint32_t startsAt_ = 0;
    std::uint32_t lingerUntil_ = 0; // the ended game's keys are still sent until then
};

} // namespace petarda::net

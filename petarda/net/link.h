#pragma once

#include <cstdint>
#include <vector>

// One connection to the other machine, as the game sees it: messages sent reliably arrive
// once and in order; the others may be lost but never arrive older than one already handed
// over. The network library's link and the tests' simulated lossy link both serve through it.

namespace petarda::net {

class Link {
public:
    enum class State {
        Waiting,   // listening for a peer (again, once one left), or connecting to one
        Connected, // messages flow
        Closed,    // the peer left, could not be reached, or the link was closed
    };

    virtual ~Link() = default;
    virtual State state() const = 0;
    // Moves traffic: sends what is queued and takes in what arrived, waiting at most `waitMs`
    // for something to arrive.
    virtual void service(std::uint32_t waitMs) = 0;
    virtual void send(const std::vector<std::uint8_t>& message, bool reliable) = 0;
    // The next message received, if any.
    virtual bool receive(std::vector<std::uint8_t>& message) = 0;
    // The measured round trip to the peer and how much it varies, in milliseconds (0 before
    // they are known).
    virtual std::uint32_t roundTripMs() const = 0;
    virtual std::uint32_t roundTripVarianceMs() const = 0;
    // Ends the connection after what was sent is on its way.
    virtual void close() = 0;
};

} // namespace petarda::net

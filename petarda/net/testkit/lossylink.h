#pragma once

#include "link.h"
#include "random.h"

#include <cstdint>
#include <memory>
#include <vector>

// A simulated network between two links in one process, for tests and the network tool: each
// message leaves after a delay with jitter, and unreliable ones may be lost, duplicated or
// overtaken, as UDP's are; reliable ones arrive once and in order (the network library retries
// them), and so does the library's hiding of messages older than one already handed over on
// the unreliable channel. A stall holds everything back for a while. Time is the caller's:
// nothing moves until advance() is called, so a run is exact for a given seed.

namespace petarda::net {

struct LinkConditions {
    std::uint32_t delayMs = 0;  // one way
    std::uint32_t jitterMs = 0; // added to the delay, drawn 0..jitterMs
    int lossPercent = 0;        // unreliable messages lost
    int duplicatePercent = 0;   // unreliable messages sent twice
    // Whether an unreliable message older than one handed over is dropped, as the network
    // library does; off, duplicates and overtaken messages reach the game as they come.
    bool dropOlder = true;
};

// What becomes of one datagram sent under the conditions: how many copies arrive (0: it is
// lost) and how long after it was sent each does. The simulated network and the relay of the
// network tool both draw from here.
struct Fate {
    int copies = 1;
    std::uint32_t afterMs[2] = {0, 0};
};
Fate fateOf(const LinkConditions& conditions, RandomSource& random);

class LossyNetwork {
public:
    explicit LossyNetwork(std::uint64_t seed, LinkConditions conditions = {});
    ~LossyNetwork();
    LossyNetwork(const LossyNetwork&) = delete;
    LossyNetwork& operator=(const LossyNetwork&) = delete;
    Link& end(int side);
    void setConditions(const LinkConditions& c) { conditions_ = c; }
    // Nothing is delivered from now until `ms` later (a cable pulled out and put back).
    void stall(std::uint32_t ms) { stallUntil_ = now_ + ms; }
    // One side leaves: both ends are closed.
    void cut();
    void advance(std::uint32_t ms) { now_ += ms; }
    std::uint32_t now() const { return now_; }
    // Bytes sent by each side so far (what a real link would carry, before the library's own
    // headers).
    std::uint64_t bytesSent(int side) const { return bytes_[side]; }

private:
    class End;
    struct InFlight {
        std::uint32_t at = 0;
        std::uint64_t order = 0;
        bool reliable = false;
        std::uint64_t sequence = 0;
        std::vector<std::uint8_t> bytes;
    };
    void post(int from, const std::vector<std::uint8_t>& bytes, bool reliable);
    bool take(int to, std::vector<std::uint8_t>& bytes);

    RandomSource random_;
    LinkConditions conditions_;
    std::uint32_t now_ = 0;
    std::uint32_t stallUntil_ = 0;
    std::uint64_t order_ = 0;
    std::vector<InFlight> flight_[2];          // towards side 0, side 1
    std::uint32_t lastReliableAt_[2] = {0, 0}; // reliable messages keep their order
    std::uint64_t sequence_[2] = {0, 0};       // unreliable sequence numbers sent towards a side
    std::uint64_t delivered_[2] = {0, 0};      // the newest unreliable one handed over
    std::uint64_t bytes_[2] = {0, 0};
    bool cut_ = false;
    std::unique_ptr<End> ends_[2];
    friend class End;
};

} // namespace petarda::net

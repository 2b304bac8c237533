/*
 * Simulates two link ends in one process. Each End forwards to the shared LossyNetwork, which
 * keeps one queue of messages in flight per receiving side. post draws each message's fate and
 * stamps its arrival on the caller's clock. take hands over the earliest message that is due, with
 * ties broken by send order, and nothing while a stall lasts. Reliable messages are redrawn until
 * they arrive and never arrive before an earlier reliable one; unreliable ones carry a sequence
 * per direction so that older ones can be dropped.
 */
#include "lossylink.h"

#include <algorithm>

namespace petarda::net {

class LossyNetwork::End : public Link {
public:
    End(LossyNetwork& net, int side) : net_(net), side_(side) {}
    // Both ends read the same cut_ flag, so closing either one closes both.
    State state() const override { return net_.cut_ ? State::Closed : State::Connected; }
    void service(std::uint32_t) override {}
    void send(const std::vector<std::uint8_t>& message, bool reliable) override {
        if (!net_.cut_) net_.post(side_, message, reliable);
    }
    bool receive(std::vector<std::uint8_t>& message) override {
        return !net_.cut_ && net_.take(side_, message);
    }
    std::uint32_t roundTripMs() const override {
        return 2 * net_.conditions_.delayMs + net_.conditions_.jitterMs;
    }
    std::uint32_t roundTripVarianceMs() const override { return net_.conditions_.jitterMs; }
    void close() override { net_.cut(); }

private:
    LossyNetwork& net_;
    int side_;
};

LossyNetwork::LossyNetwork(std::uint64_t seed, LinkConditions conditions)
    : random_(seed), conditions_(conditions) {
    ends_[0] = std::make_unique<End>(*this, 0);
    ends_[1] = std::make_unique<End>(*this, 1);
}

LossyNetwork::~LossyNetwork() = default;

Link& LossyNetwork::end(int side) {
    // Any side other than 1 gives end 0.
    return *ends_[side == 1 ? 1 : 0];
}

void LossyNetwork::cut() {
    cut_ = true;
}

Fate fateOf(const LinkConditions& c, RandomSource& random) {
    Fate fate;
    // A lost message returns before any other draw.
    if (random(100) < c.lossPercent) {
        fate.copies = 0;
        return fate;
    }
    fate.copies = random(100) < c.duplicatePercent ? 2 : 1;
    for (int i = 0; i < fate.copies; ++i) {
        // Jitter is drawn for each copy, so the two copies of a duplicate may arrive at different
        // times.
        const int jitter = c.jitterMs ? random(static_cast<int>(c.jitterMs) + 1) : 0;
        fate.afterMs[i] = c.delayMs + static_cast<std::uint32_t>(jitter);
    }
    return fate;
}

void LossyNetwork::post(int from, const std::vector<std::uint8_t>& bytes, bool reliable) {
    const int to = 1 - from;
    bytes_[from] += bytes.size();
    if (reliable) {
        // Retried until it arrives: late now and then, never lost, never ahead of an earlier one.
        std::uint32_t at = now_;
        Fate fate = fateOf(conditions_, random_);
        for (int tries = 0; fate.copies == 0 && tries < 100; ++tries) {
            // Each lost try adds a round trip plus 20 ms; with a 50 ms delay that is 120 ms per
            // retry. After 100 tries the message is delivered at the time reached.
            at += 2 * conditions_.delayMs + 20;
            fate = fateOf(conditions_, random_);
        }
        // Never earlier than the previous reliable message towards this side; an equal time is
        // ordered by `order` in take.
        at = std::max(at + fate.afterMs[0], lastReliableAt_[to]);
        lastReliableAt_[to] = at;
        flight_[to].push_back({at, order_++, true, 0, bytes});
        return;
    }
    // Both copies of a duplicate share one sequence, so with dropOlder the second one is dropped.
    const std::uint64_t sequence = ++sequence_[to];
    const Fate fate = fateOf(conditions_, random_);
    for (int i = 0; i < fate.copies; ++i)
        flight_[to].push_back({now_ + fate.afterMs[i], order_++, false, sequence, bytes});
}

bool LossyNetwork::take(int to, std::vector<std::uint8_t>& bytes) {
    // A stall holds back reliable messages too; they stay queued until it ends.
    if (now_ < stallUntil_) return false;
    auto& queue = flight_[to];
    for (;;) {
        auto due = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->at > now_) continue;
            if (due == queue.end() || it->at < due->at ||
                (it->at == due->at && it->order < due->order))
                due = it;
        }
        if (due == queue.end()) return false;
        InFlight message = std::move(*due);
        queue.erase(due);
        // If sequence 3 was handed over before sequence 2 arrives, sequence 2 is skipped and the
        // scan goes on.
        if (!message.reliable && conditions_.dropOlder) {
            // Older than one handed over already: the library drops it.
            if (message.sequence <= delivered_[to]) continue;
            delivered_[to] = message.sequence;
        }
        bytes = std::move(message.bytes);
        return true;
    }
}

} // namespace petarda::net

#pragma once

#include "lossylink.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A bad network between two programs on this machine: a UDP relay on the loopback interface
// that the joining program connects to in place of the host. It passes each datagram on to
// the other side under the given conditions (delay, jitter, loss, duplicates, overtaking), and
// can hold everything back for a while. The network tool measures games through it; it is not
// part of the game.

namespace petarda::net {

class UdpRelay {
public:
    // Relays between the first program that sends to port() and the host on `targetPort`.
    UdpRelay(std::uint16_t targetPort, LinkConditions conditions, std::uint64_t seed);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // False (with `error`) when no socket could be had.
    bool start(std::string& error);
    std::uint16_t port() const { return port_; }
    void setConditions(const LinkConditions& conditions);
    // Nothing passes for `ms` milliseconds from now.
    void stall(std::uint32_t ms);
    // Bytes passed on towards the host and towards the joiner, UDP payloads only.
    std::uint64_t bytesToHost() const { return toHost_; }
    std::uint64_t bytesToJoiner() const { return toJoiner_; }

private:
    void run();
    std::uint16_t target_;
    LinkConditions conditions_;
    RandomSource random_;
    std::mutex mutex_;
    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> toHost_{0};
    std::atomic<std::uint64_t> toJoiner_{0};
    std::atomic<std::int64_t> stallUntilMs_{0};
    std::thread thread_;
};

} // namespace petarda::net

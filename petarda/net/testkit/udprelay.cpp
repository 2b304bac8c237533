/*
 * Relays UDP datagrams on loopback between one joiner and a host port, delaying, dropping or
 * copying each one as the link conditions decide. start() binds an ephemeral loopback port and
 * launches run() on a worker thread, which owns the socket until the destructor stops it. run()
 * reads every waiting datagram, asks fateOf for its copies and delays, queues them as Pending, and
 * sends those that are due unless a stall is in force. The mutex guards the conditions and the
 * random source, which setConditions() and the worker share; the stall deadline and byte counters
 * are atomics.
 */
#include "udprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace petarda::net {

namespace {

// Steady-clock milliseconds, so due times and stall deadlines are unaffected by wall-clock
// changes.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One queued copy of a datagram: its due time, its direction and its own payload, so copies
// outlive the receive buffer.
struct Pending {
    std::int64_t at = 0;
    bool toHost = false;
    std::vector<std::uint8_t> bytes;
};

} // namespace

UdpRelay::UdpRelay(std::uint16_t targetPort, LinkConditions conditions, std::uint64_t seed)
    : target_(targetPort), conditions_(conditions), random_(seed) {}

UdpRelay::~UdpRelay() {
    // The worker notices stop_ within about a millisecond, when its poll times out; the socket is
    // closed only after the join so the thread never uses a closed descriptor.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) ::close(socket_);
}

bool UdpRelay::start(std::string& error) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        error = std::string("no UDP socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads which one it chose.
    self.sin_port = 0;
    socklen_t length = sizeof self;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&self), &length) != 0) {
        error = std::string("the relay's socket: ") + std::strerror(errno);
        return false;
    }
    port_ = ntohs(self.sin_port);
    thread_ = std::thread([this] { run(); });
    return true;
}

void UdpRelay::setConditions(const LinkConditions& conditions) {
    std::lock_guard lock(mutex_);
    conditions_ = conditions;
}

void UdpRelay::stall(std::uint32_t ms) {
    stallUntilMs_ = nowMs() + ms;
}

void UdpRelay::run() {
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    host.sin_port = htons(target_);
    sockaddr_in joiner{};
    bool joinerKnown = false;
    std::vector<Pending> pending;
    std::vector<std::uint8_t> buffer(65536);
    while (!stop_) {
        pollfd p{socket_, POLLIN, 0};
        ::poll(&p, 1, 1);
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            // MSG_DONTWAIT makes the loop drain every queued datagram and leave once the socket is
            // empty.
            if (n < 0) break;
            // Only the port tells the sides apart, since both ends are on loopback; the first
            // other sender becomes the joiner for good.
            const bool fromHost = from.sin_port == host.sin_port;
            if (!fromHost && !joinerKnown) {
                joiner = from;
                joinerKnown = true;
            }
            Fate fate;
            {
                std::lock_guard lock(mutex_);
                fate = fateOf(conditions_, random_);
            }
            // Zero copies drops the datagram; more than one duplicates it, each copy with its own
            // delay, so copies and later datagrams can overtake each other.
            for (int i = 0; i < fate.copies; ++i)
                pending.push_back(
                    {nowMs() + fate.afterMs[i], !fromHost, {buffer.begin(), buffer.begin() + n}});
        }
        const std::int64_t now = nowMs();
        // During a stall datagrams are still read and queued, then all the overdue ones go out
        // together.
        if (now < stallUntilMs_) continue;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->at > now) {
                ++it;
                continue;
            }
            const sockaddr_in& to = it->toHost ? host : joiner;
            ::sendto(socket_, it->bytes.data(), it->bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
            (it->toHost ? toHost_ : toJoiner_) += it->bytes.size();
            it = pending.erase(it);
        }
    }
}

} // namespace petarda::net

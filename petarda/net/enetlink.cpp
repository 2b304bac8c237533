/*
 * Carries the game's messages over ENet. listen and connect each make a host with one peer slot
 * and two channels and count themselves as library users, so the library starts with the first
 * link and stops with the last. service drains ENet's events into takeEvent, which adopts one
 * peer, moves the state and queues received messages up to a cap; receive only hands out what
 * service queued, so service must be called regularly. send goes straight to the peer and flushes;
 * close and the destructor drop the peer and release the host.
 */
#include "enetlink.h"

#include "packet.h"

#include <enet/enet.h>

#include <mutex>

namespace petarda::net {

namespace {

// Channel 0 carries the reliable messages, channel 1 the per-frame keys.
constexpr enet_uint8 kReliableChannel = 0;
// Carries the unreliable sends.
constexpr enet_uint8 kInputChannel = 1;
constexpr std::size_t kChannels = 2;
// Messages waiting to be handed over; a peer sending faster than the game reads loses the
// excess (the keys are sent again; a reliable message never comes this fast from a sound peer).
constexpr std::size_t kMaxQueued = 1024;
// The library keeps a silent peer for this long before giving up; the game ends a game after
// 30 s of silence on its own, so a peer back within that time finds the link still there.
constexpr enet_uint32 kPeerTimeoutMs = 40000;

// Shared by every link: the mutex guards the user count, so the library starts and stops exactly
// once.
std::mutex libraryMutex;
int libraryUsers = 0;

// Makes ENet refuse anything over one message's size before buffering it, and caps what waits
// unread at 64 messages' worth.
void tune(ENetHost* host) {
    host->maximumPacketSize = kMaxMessageBytes;
    host->maximumWaitingData = 64 * kMaxMessageBytes;
}

} // namespace

// The port is taken after the last colon, so ":7000" leaves an empty host and "a:b:7000" fails on
// the host's colon.
bool parseAddress(const std::string& text, std::string& host, std::uint16_t& port) {
    const std::size_t colon = text.rfind(':');
    host = colon == std::string::npos ? text : text.substr(0, colon);
    port = kDefaultPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        // More than five digits cannot be a port, and this also keeps value from overflowing.
        if (digits.empty() || digits.size() > 5) return false;
        unsigned long value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        // "0" passes the digit check but is refused here; "65536" fits five digits and is refused
        // too.
        if (value < 1 || value > 65535) return false;
        port = static_cast<std::uint16_t>(value);
    }
    // 253 characters is the longest DNS name; only letters, digits, dots and hyphens may follow.
    if (host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Only the first user starts the library; a failed start leaves the count unchanged.
bool EnetLink::open(std::string& error) {
    std::lock_guard lock(libraryMutex);
    if (libraryUsers == 0 && enet_initialize() != 0) {
        error = "the network library could not start";
        return false;
    }
    ++libraryUsers;
    return true;
}

// The peer is dropped at once, with no goodbye; the last link to go stops the library.
EnetLink::~EnetLink() {
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    if (host_) enet_host_destroy(host_);
    if (libraryOpen_) {
        std::lock_guard lock(libraryMutex);
        if (--libraryUsers == 0) enet_deinitialize();
    }
}

std::unique_ptr<EnetLink> EnetLink::listen(std::uint16_t port, std::string& error) {
    std::unique_ptr<EnetLink> link(new EnetLink);
    // The flag is set only after open succeeded, so a link returned as null here does not take a
    // library user it never added.
    if (!open(error)) return nullptr;
    link->libraryOpen_ = true;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    link->host_ = enet_host_create(&address, 1, kChannels, 0, 0);
    if (!link->host_) {
        error = "port " + std::to_string(port) + " cannot be listened on (in use?)";
        // Returning null destroys the link, whose destructor gives back the library user taken
        // above.
        return nullptr;
    }
    tune(link->host_);
    link->listening_ = true;
    return link;
}

std::unique_ptr<EnetLink> EnetLink::connect(const std::string& host, std::uint16_t port,
                                            std::string& error) {
    std::unique_ptr<EnetLink> link(new EnetLink);
    if (!open(error)) return nullptr;
    link->libraryOpen_ = true;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        error = "the address " + host + " is not known";
        return nullptr;
    }
    address.port = port;
    link->host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!link->host_) {
        error = "no network socket could be opened";
        return nullptr;
    }
    tune(link->host_);
    link->peer_ = enet_host_connect(link->host_, &address, kChannels, 0);
    if (!link->peer_) {
        error = "the connection could not be started";
        return nullptr;
    }
    // The same long timeout as a host applies once its peer connects.
    enet_peer_timeout(link->peer_, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    return link;
}

void EnetLink::takeEvent(const void* e) {
    const ENetEvent& event = *static_cast<const ENetEvent*>(e);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        // Any second peer is cut off at once; the one already held keeps the link.
        if (peer_ && peer_ != event.peer) {
            enet_peer_disconnect_now(event.peer, 0); // one game per link
            break;
        }
        peer_ = event.peer;
        enet_peer_timeout(peer_, 0, kPeerTimeoutMs, kPeerTimeoutMs);
        state_ = State::Connected;
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        // Messages from another peer, before the connection, beyond the queue cap or oversized are
        // dropped, but every packet is freed.
        if (event.peer == peer_ && state_ == State::Connected && received_.size() < kMaxQueued &&
            event.packet->dataLength <= kMaxMessageBytes) {
            received_.emplace_back(event.packet->data,
                                   event.packet->data + event.packet->dataLength);
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (event.peer == peer_) {
            peer_ = nullptr;
            received_.clear();
            // A listening host goes back to waiting for a new peer, a connecting link closes; the
            // queue is cleared so nothing from the old peer is read later.
            state_ = listening_ ? State::Waiting : State::Closed;
        }
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void EnetLink::service(std::uint32_t waitMs) {
    if (!host_) return;
    ENetEvent event;
    // Only the first call waits up to waitMs; the loop then takes every event already pending
    // without waiting.
    int got = enet_host_service(host_, &event, waitMs);
    while (got > 0) {
        takeEvent(&event);
        got = enet_host_service(host_, &event, 0);
    }
}

void EnetLink::send(const std::vector<std::uint8_t>& message, bool reliable) {
    // Sending is silently skipped while not connected, and an oversized message is never built.
    if (!peer_ || state_ != State::Connected || message.size() > kMaxMessageBytes) return;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return;
    // A packet the peer did not accept is freed here; the flush sends at once rather than at the
    // next service.
    if (enet_peer_send(peer_, reliable ? kReliableChannel : kInputChannel, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(host_);
}

bool EnetLink::receive(std::vector<std::uint8_t>& message) {
    if (received_.empty()) return false;
    message = std::move(received_.front());
    received_.pop_front();
    return true;
}

std::uint32_t EnetLink::roundTripMs() const {
    return peer_ ? peer_->roundTripTime : 0;
}

void EnetLink::close() {
    if (peer_ && state_ == State::Connected) {
        // The disconnect is queued after what was already sent; up to ten 10 ms services, about
        // 100 ms, wait for it to complete.
        enet_peer_disconnect_later(peer_, 0);
        // Lets the goodbye and the disconnect leave before the link is dropped.
        for (int i = 0; i < 10 && state_ == State::Connected; ++i) service(10);
    }
    // A peer still there after the wait is dropped without further notice.
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
    listening_ = false;
    state_ = State::Closed;
}

std::uint32_t EnetLink::roundTripVarianceMs() const {
    return peer_ ? peer_->roundTripTimeVariance : 0;
}

// Zero when no host was made.
std::uint16_t EnetLink::port() const {
    return host_ ? host_->address.port : 0;
}

} // namespace petarda::net

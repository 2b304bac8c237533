#pragma once

#include "link.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

struct _ENetHost;
struct _ENetPeer;

// The link over the network library: UDP with its own reliable and unreliable channels,
// retransmission, round-trip measurement and keep-alive. One peer per link. Every message
// is at most a few kilobytes, and the library is told so: anything larger is dropped before it
// is buffered.

namespace petarda::net {

// The port a host listens on unless told otherwise.
constexpr std::uint16_t kDefaultPort = 21890;

// "HOST", "HOST:PORT" or ":PORT"; the port is 1 to 65535. False on anything else.
bool parseAddress(const std::string& text, std::string& host, std::uint16_t& port);

class EnetLink : public Link {
public:
    ~EnetLink() override;
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Listens on `port` of every interface for one peer at a time. Null (with `error` set) when the
    // port cannot be had.
    static std::unique_ptr<EnetLink> listen(std::uint16_t port, std::string& error);
    // Starts connecting to `host` (a name or a dotted address) on `port`.
    static std::unique_ptr<EnetLink> connect(const std::string& host, std::uint16_t port,
                                             std::string& error);

    State state() const override { return state_; }
    void service(std::uint32_t waitMs) override;
    void send(const std::vector<std::uint8_t>& message, bool reliable) override;
    bool receive(std::vector<std::uint8_t>& message) override;
    std::uint32_t roundTripMs() const override;
    std::uint32_t roundTripVarianceMs() const override;
    void close() override;
    // The port the link listens on or connects from.
    std::uint16_t port() const;

private:
    EnetLink() = default;
    static bool open(std::string& error);
    void takeEvent(const void* event);
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    State state_ = State::Waiting;
    bool listening_ = false; // a host: when its peer leaves it waits for another
    std::deque<std::vector<std::uint8_t>> received_;
    bool libraryOpen_ = false;
};

} // namespace petarda::net

/*
 * Checks the network address parser and the ENet link on this machine: a direct connection
 * carrying messages both ways, reliable delivery through a UdpRelay that delays, loses and
 * duplicates datagrams, and a clear error for a host that cannot be resolved. pump() drives both
 * ends in turn until a condition holds, and listenSomewhere() finds a free port for the host.
 */
#include "enetlink.h"
#include "packet.h"
#include "udprelay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>

namespace petarda::net {
namespace {

TEST(NetAddress, HostAndPortAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // A bare host takes kDefaultPort and an empty host with a port is accepted; port 0, ports
    // above 65535, empty or non-digit ports, spaces, shell characters and slashes are all refused.
    const Case cases[] = {
        {"localhost", true, "localhost", kDefaultPort},
        {"192.168.1.20:4000", true, "192.168.1.20", 4000},
        {"game-box.lan:65535", true, "game-box.lan", 65535},
        {":4000", true, "", 4000},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:", false, "", 0},
        {"host:12a", false, "", 0},
        {"host:-1", false, "", 0},
        {"bad host:4000", false, "", 0},
        {"$(reboot):4000", false, "", 0},
        {"host/../x", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(parseAddress(c.text, host, port), c.ok) << c.text;
        // On refusal the outputs are not compared.
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

// Services both ends until `done` holds or two seconds pass.
template <typename Done> bool pump(EnetLink& a, EnetLink& b, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        // A two-second limit keeps a link that never reaches the condition from hanging the test.
        if (std::chrono::steady_clock::now() > until) return false;
        a.service(1);
        b.service(1);
    }
    return true;
}

// A host on a port of its own for each run, so tests running side by side do not meet.
std::unique_ptr<EnetLink> listenSomewhere(std::uint16_t& port, std::string& error) {
    std::unique_ptr<EnetLink> host;
    for (int i = 0; i < 50 && !host; ++i) {
        // Ports fall in 30000 to 49999 and vary with the process id; for example pid 12345 tries
        // 42345 first, then 30264 (12345 + 7919 = 20264, mod 20000 = 264).
        port = static_cast<std::uint16_t>(30000 + (::getpid() + i * 7919) % 20000);
        host = EnetLink::listen(port, error);
    }
    return host;
}

TEST(EnetLink, TwoEndsOnThisMachineConnectAndTalkBothWays) {
    std::string error;
    std::uint16_t port = 0;
    auto host = listenSomewhere(port, error);
    ASSERT_TRUE(host) << error;
    auto join = EnetLink::connect("127.0.0.1", port, error);
    ASSERT_TRUE(join) << error;
    ASSERT_TRUE(pump(*host, *join, [&] {
        return host->state() == Link::State::Connected && join->state() == Link::State::Connected;
    }));

    const auto hello = encode(Hello{kProtocolVersion, "1.0.0", 99});
    // The greeting is sent reliably and the keys unreliably, so both kinds of send are exercised.
    join->send(hello, true);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(pump(*host, *join, [&] { return host->receive(got); }));
    EXPECT_EQ(got, hello);

    Input keys;
    keys.count = 1;
    keys.masks[0] = 0x81;
    const auto sent = encode(keys);
    host->send(sent, false);
    ASSERT_TRUE(pump(*host, *join, [&] { return join->receive(got); }));
    EXPECT_EQ(got, sent);

    // Larger than any message: never handed over.
    host->send(std::vector<std::uint8_t>(kMaxMessageBytes + 1, 'P'), true);
    // The oversized message is dropped, so the next thing the joiner receives must be this
    // greeting.
    host->send(hello, true);
    ASSERT_TRUE(pump(*host, *join, [&] { return join->receive(got); }));
    EXPECT_EQ(got, hello);

    join->close();
    // Closing takes effect at once on the closing side.
    EXPECT_EQ(join->state(), Link::State::Closed);
    // The host listens on for another joiner.
    EXPECT_TRUE(pump(*host, *join, [&] { return host->state() == Link::State::Waiting; }));
}

TEST(EnetLink, ReliableMessagesGetThroughABadNetwork) {
    std::string error;
    std::uint16_t port = 0;
    auto host = listenSomewhere(port, error);
    ASSERT_TRUE(host) << error;
    // About 40 ms of delay each way with 20 % loss and some duplicates; the round trip measured
    // must therefore come to at least 60 ms.
    UdpRelay relay(port, {40, 10, 20, 5, false}, 3);
    ASSERT_TRUE(relay.start(error)) << error;
    auto join = EnetLink::connect("127.0.0.1", relay.port(), error);
    ASSERT_TRUE(join) << error;
    ASSERT_TRUE(pump(*host, *join, [&] { return join->state() == Link::State::Connected; }));
    // Ten reliable messages must all arrive despite the loss.
    for (int i = 0; i < 10; ++i) join->send(encode(Bye{Reason::Quit}), true);
    int got = 0;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pump(*host, *join, [&] {
        while (host->receive(bytes)) ++got;
        return got == 10;
    }));
    EXPECT_GE(join->roundTripMs(), 60u);
    // Traffic in both directions shows that the relay sat in the path.
    EXPECT_GT(relay.bytesToHost(), 0u);
    EXPECT_GT(relay.bytesToJoiner(), 0u);
}

TEST(EnetLink, AnUnknownHostIsSaidPlainly) {
    std::string error;
    // The .invalid top-level domain is reserved and never resolves; the error must name the host
    // it failed on.
    EXPECT_FALSE(EnetLink::connect("no-such-host.invalid", kDefaultPort, error));
    EXPECT_NE(error.find("no-such-host.invalid"), std::string::npos);
}

} // namespace
} // namespace petarda::net

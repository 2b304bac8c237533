#include "lossylink.h"
#include "peer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The handshake and the games of one connection, over the simulated network.

namespace petarda::net {
namespace {

constexpr std::uint32_t kPeriod = 15;

// A link that forwards to one end of a simulated network (the peer owns its link).
class EndLink : public Link {
public:
    explicit EndLink(Link& end) : end_(end) {}
    State state() const override { return end_.state(); }
    void service(std::uint32_t ms) override { end_.service(ms); }
    void send(const std::vector<std::uint8_t>& m, bool reliable) override {
        end_.send(m, reliable);
    }
    bool receive(std::vector<std::uint8_t>& m) override { return end_.receive(m); }
    std::uint32_t roundTripMs() const override { return end_.roundTripMs(); }
    std::uint32_t roundTripVarianceMs() const override { return end_.roundTripVarianceMs(); }
    void close() override { end_.close(); }

private:
    Link& end_;
};

struct Pair {
    explicit Pair(Identity hostId, Identity joinId, LinkConditions link = {30, 5, 3, 0, true})
        : net(11, link),
          host(std::make_unique<EndLink>(net.end(0)), Peer::Role::Host, hostId, kPeriod),
          join(std::make_unique<EndLink>(net.end(1)), Peer::Role::Join, joinId, kPeriod) {}
    // Declared before the peers, so it is built before their links refer to its ends and destroyed
    // after them.
    LossyNetwork net;
    Peer host;
    Peer join;
    std::string joinerGame;
    std::uint64_t worlds[2] = {1, 1};

    // One frame of both programs: between games the peers idle, in a game each ticks its
    // stand-in world when both players' keys are there, until `frames` frames.
    void frame(std::uint32_t frames) {
        Peer* peers[2] = {&host, &join};
        for (int s = 0; s < 2; ++s) {
            Peer& p = *peers[s];
            if (p.phase() != Peer::Phase::Playing) {
                // A start returned while idle begins the game on that side: the start text is kept
                // for the test and that side's world goes back to 1.
                if (auto start = p.idle(net.now())) {
                    joinerGame = *start;
                    worlds[s] = 1;
                }
                continue;
            }
            if (net.now() < p.startsAt()) continue;
            Lockstep& l = p.lockstep();
            // With frames at 0, as run uses by default, a game that starts is ended at once.
            if (l.frame() >= frames || p.session().ended()) {
                p.endGame(net.now());
                continue;
            }
            // Keys differ by frame and side and are cut to a byte. Frame 40 of the joiner gives
            // 281, which is kept as 25.
            l.addLocal(static_cast<std::uint8_t>(l.frame() * 7 + static_cast<std::uint32_t>(s)));
            p.session().exchange(net.now());
            if (!l.ready()) continue;
            const auto m = l.masks();
            const bool due = l.hashDue();
            // From 1, with masks 0 and 1, the world becomes 31 + 0 + 1 + 1 = 33. The value goes to
            // the lockstep only on frames where a hash is due.
            worlds[s] = worlds[s] * 31 + m[0] * 257u + m[1] + 1;
            l.advance(due ? worlds[s] : 0);
        }
        net.advance(kPeriod);
    }
    void run(int frames, std::uint32_t gameFrames = 0) {
        for (int i = 0; i < frames; ++i) frame(gameFrames);
    }
};

TEST(NetPeer, TheJoinerIsAcceptedAndPlaysEachGameTheHostStarts) {
    const Identity me{"1.0.0", 77};
    Pair p(me, me);
    p.run(20);
    ASSERT_EQ(p.host.phase(), Peer::Phase::Ready);
    ASSERT_EQ(p.join.phase(), Peer::Phase::Ready);
    for (const char* start : {"seed 1\nplayers 2\n", "seed 2\nduel 3\n"}) {
        ASSERT_TRUE(p.host.startGame(start, p.net.now()));
        // The test resets the host's world itself when the host starts a game.
        p.worlds[0] = 1;
        EXPECT_FALSE(p.host.startGame(start, p.net.now())); // one game at a time
        // 700 frames of 15 ms leave room for the 500-frame game to end and for both peers to get
        // back to Ready.
        p.run(700, 500);
        EXPECT_EQ(p.joinerGame, start);
        EXPECT_EQ(p.host.phase(), Peer::Phase::Ready);
        EXPECT_EQ(p.join.phase(), Peer::Phase::Ready);
        EXPECT_EQ(p.worlds[0], p.worlds[1]);
        EXPECT_NE(p.worlds[0], 1u);
    }
}

TEST(NetPeer, AnotherVersionOrOtherRulesAreRefusedAtTheHandshake) {
    struct Case {
        const char* name;
        Identity host, join;
    };
    const Case cases[] = {
        {"other version", {"1.0.0", 5}, {"1.0.1", 5}},
        {"other rules", {"1.0.0", 5}, {"1.0.0", 6}},
    };
    for (const Case& c : cases) {
        Pair p(c.host, c.join);
        p.run(30);
        EXPECT_EQ(p.join.phase(), Peer::Phase::Refused) << c.name;
        EXPECT_EQ(p.join.refusal(), Reason::Version) << c.name;
        EXPECT_EQ(p.host.refusal(), Reason::Version) << c.name;
        EXPECT_EQ(p.host.peerVersion(), c.join.version) << c.name;
        EXPECT_FALSE(p.host.startGame("seed 1\n", p.net.now())) << c.name;
    }
}

TEST(NetPeer, AHelloOfAnotherProtocolIsRefused) {
    LossyNetwork net(1);
    Peer host(std::make_unique<EndLink>(net.end(0)), Peer::Role::Host, {"1.0.0", 5}, kPeriod);
    // A raw Hello with the next protocol version, sent reliably from the far end, where no peer is
    // running.
    net.end(1).send(encode(Hello{kProtocolVersion + 1, "1.0.0", 5}), true);
    host.idle(net.now());
    EXPECT_EQ(host.phase(), Peer::Phase::Connecting);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(net.end(1).receive(bytes));
    Message answer;
    std::string why;
    ASSERT_TRUE(decode(bytes.data(), bytes.size(), answer, why));
    EXPECT_EQ(answer, Message{Bye{Reason::Version}});
}

} // namespace
} // namespace petarda::net

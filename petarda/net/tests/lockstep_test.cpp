#include "lockstep.h"
#include "lossylink.h"
#include "session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Two machines in one process, each with a stand-in world (a number every frame's keys are
// folded into), playing over the simulated network with its own clock: the worlds must end
// the same as when the same keys are played on one machine, whatever the link does.

namespace petarda::net {
namespace {

constexpr std::uint32_t kFramePeriodMs = 15;

// The keys a side's player holds at a frame: changing often, different for each side.
std::uint8_t scriptedKeys(int side, std::uint32_t frame) {
    std::uint64_t x = (frame / 7 + 1) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(side + 1) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<std::uint8_t>(x);
}

std::uint64_t fold(std::uint64_t world, std::array<std::uint8_t, 2> masks) {
    return world * 6364136223846793005ull + (static_cast<std::uint64_t>(masks[0]) << 8 | masks[1]) +
           1;
}

// The same keys on one machine: frames before the input delay have none.
std::uint64_t localGame(std::uint32_t frames, int delay) {
    std::uint64_t world = 1;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const bool keyed = f >= static_cast<std::uint32_t>(delay);
        world = fold(world, {keyed ? scriptedKeys(0, f) : std::uint8_t{0},
                             keyed ? scriptedKeys(1, f) : std::uint8_t{0}});
    }
    return world;
}

struct Machine {
    Machine(Link& link, int side, int delay) : lockstep(side, delay), session(link, lockstep, 0) {}
    Lockstep lockstep;
    PeerSession session;
    std::uint64_t world = 1;
    std::uint64_t waits = 0; // display frames on which the world could not tick
    int side() { return lockstep.side(); }

    // One frame of the program's loop at time `now`.
    void frame(std::uint32_t now, std::uint32_t last) {
        if (session.ended() || lockstep.frame() >= last) return;
        lockstep.addLocal(scriptedKeys(
            side(), lockstep.frame() + static_cast<std::uint32_t>(lockstep.inputDelay())));
        session.exchange(now);
        if (session.ended()) return;
        if (!lockstep.ready()) {
            ++waits;
            return;
        }
        const bool hash = lockstep.hashDue();
        world = fold(world, lockstep.masks());
        lockstep.advance(hash ? world : 0);
    }
};

struct Match {
    Match(std::uint64_t seed, LinkConditions link, int delay)
        : net(seed, link), a(net.end(0), 0, delay), b(net.end(1), 1, delay) {}
    LossyNetwork net;
    Machine a;
    Machine b;
    // Plays until both ticked `frames` frames or a game ends; the time it took.
    std::uint32_t play(std::uint32_t frames, std::uint32_t stallAt = 0, std::uint32_t stallMs = 0) {
        while ((a.lockstep.frame() < frames || b.lockstep.frame() < frames) && !a.session.ended() &&
               !b.session.ended() && net.now() < 3'600'000) {
            if (stallMs && a.lockstep.frame() == stallAt) {
                net.stall(stallMs);
                stallMs = 0;
            }
            a.frame(net.now(), frames);
            b.frame(net.now(), frames);
            net.advance(kFramePeriodMs);
        }
        // The last messages, so each side hears the other's final hash.
        for (int i = 0; i < 40; ++i) {
            a.session.exchange(net.now());
            b.session.exchange(net.now());
            net.advance(kFramePeriodMs);
        }
        return net.now();
    }
};

TEST(Lockstep, BothWorldsEndAsOneMachineWouldHaveThemOverAnyLink) {
    struct Case {
        const char* name;
        LinkConditions link;
        std::uint32_t stallMs;
    };
    const Case cases[] = {
        {"clean", {}, 0},
        {"100 ms round trip, jitter, 2 % loss", {50, 20, 2, 0, true}, 0},
        {"300 ms round trip, 10 % loss", {150, 10, 10, 0, true}, 0},
        {"loss, duplicates and overtaking reach the game", {40, 60, 10, 10, false}, 0},
        {"a stall of 2 s", {20, 5, 1, 1, true}, 2000},
    };
    constexpr std::uint32_t kFrames = 3000;
    for (const Case& c : cases) {
        const int delay = inputDelayFor(2 * c.link.delayMs, c.link.jitterMs, kFramePeriodMs);
        Match m(42, c.link, delay);
        m.play(kFrames, 1000, c.stallMs);
        EXPECT_FALSE(m.a.session.ended()) << c.name;
        EXPECT_FALSE(m.b.session.ended()) << c.name;
        EXPECT_EQ(m.a.lockstep.frame(), kFrames) << c.name;
        EXPECT_EQ(m.b.lockstep.frame(), kFrames) << c.name;
        EXPECT_EQ(m.a.world, localGame(kFrames, delay)) << c.name;
        EXPECT_EQ(m.b.world, localGame(kFrames, delay)) << c.name;
        EXPECT_EQ(m.a.session.refused() + m.b.session.refused(), 0u) << c.name;
        if (c.stallMs) {
            EXPECT_GE(m.a.waits, c.stallMs / kFramePeriodMs / 2) << c.name;
        }
    }
}

TEST(Lockstep, AClearLinkNeverMakesAFrameWait) {
    Match m(7, {}, inputDelayFor(0, 0, kFramePeriodMs));
    m.play(2000);
    EXPECT_EQ(m.a.waits, 0u);
    EXPECT_EQ(m.b.waits, 0u);
}

TEST(Lockstep, WorldsThatPartAreFoundOutOnBothMachinesWithinTwoHashes) {
    Match m(3, {30, 10, 2, 0, true}, 4);
    m.play(500);
    m.b.world ^= 1; // something only one machine did
    m.play(1000);
    ASSERT_TRUE(m.a.session.ended());
    ASSERT_TRUE(m.b.session.ended());
    EXPECT_EQ(m.a.session.endReason(), Reason::Desync);
    EXPECT_EQ(m.b.session.endReason(), Reason::Desync);
    EXPECT_LE(m.a.lockstep.frame(), 500u + 2 * kHashFrames);
    EXPECT_LE(m.b.lockstep.frame(), 500u + 2 * kHashFrames);
}

TEST(Lockstep, KeysThatContradictWhatWasReceivedAreRefused) {
    Lockstep lockstep(0, 3);
    Input m;
    m.first = 3;
    m.count = 2;
    m.masks[0] = 5;
    m.masks[1] = 6;
    ASSERT_EQ(lockstep.receive(m), Lockstep::Result::Taken);
    EXPECT_EQ(lockstep.receive(m), Lockstep::Result::Taken); // the same again: harmless
    Input earlierGame = m;
    earlierGame.game = 1;
    earlierGame.masks[0] = 77;
    EXPECT_EQ(lockstep.receive(earlierGame), Lockstep::Result::Taken); // and left alone
    m.masks[1] = 7;
    EXPECT_EQ(lockstep.receive(m), Lockstep::Result::Refused);
    Input ahead;
    ahead.ack = 100; // holds keys of ours never taken
    EXPECT_EQ(lockstep.receive(ahead), Lockstep::Result::Refused);
    Input far;
    far.first = kMaxFrame - 10;
    far.count = 5;
    EXPECT_EQ(lockstep.receive(far), Lockstep::Result::Taken); // beyond the ring: left alone
    // The frames before the delay are empty; frame 3 has the first keys received.
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(lockstep.addLocal(9));
        ASSERT_TRUE(lockstep.ready());
        EXPECT_EQ(lockstep.masks(), (std::array<std::uint8_t, 2>{0, 0}));
        lockstep.advance();
    }
    ASSERT_TRUE(lockstep.addLocal(1));
    EXPECT_FALSE(lockstep.addLocal(1)); // once a frame
    ASSERT_TRUE(lockstep.ready());
    EXPECT_EQ(lockstep.masks(), (std::array<std::uint8_t, 2>{9, 5}));
}

TEST(Lockstep, APeerThatFallsSilentIsWaitedForThenLeft) {
    Match m(1, {}, 2);
    m.play(100);
    LossyNetwork& net = m.net;
    Machine& a = m.a;
    const std::uint32_t quietFrom = net.now();
    // b stops answering (its program hangs or its machine is gone).
    bool sawQuiet = false;
    while (!a.session.ended() && net.now() - quietFrom < 40000) {
        a.frame(net.now(), 100000);
        if (a.session.peerQuiet(net.now())) sawQuiet = true;
        net.advance(kFramePeriodMs);
    }
    EXPECT_TRUE(sawQuiet);
    ASSERT_TRUE(a.session.ended());
    EXPECT_EQ(a.session.endReason(), Reason::Timeout);
    EXPECT_GE(net.now() - quietFrom, kGiveUpMs);
    EXPECT_LE(net.now() - quietFrom, kGiveUpMs + 1000);
}

TEST(Lockstep, APeerThatLeavesEndsTheGameOnTheOtherSide) {
    Match m(1, {20, 0, 0, 0, true}, 2);
    m.play(50);
    LossyNetwork& net = m.net;
    Machine& a = m.a;
    m.b.session.leave(Reason::Quit);
    for (int i = 0; i < 10; ++i) {
        a.frame(net.now(), 100000);
        net.advance(kFramePeriodMs);
    }
    ASSERT_TRUE(a.session.ended());
    EXPECT_TRUE(a.session.endedByPeer());
    EXPECT_EQ(a.session.endReason(), Reason::Quit);
}

TEST(Lockstep, InputDelayCoversOneWayAndJitter) {
    struct Case {
        std::uint32_t rtt, variance;
        int delay;
    };
    const Case cases[] = {{0, 0, 2}, {10, 1, 2}, {100, 20, 7}, {300, 30, 15}, {5000, 500, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(inputDelayFor(c.rtt, c.variance, kFramePeriodMs), c.delay) << c.rtt;
}

} // namespace
} // namespace petarda::net

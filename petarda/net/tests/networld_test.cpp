#include "lockstep.h"
#include "lossylink.h"
#include "replay.h"
#include "session.h"
#include "tick.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Two machines in one process, each with a world of its own, play a game over the simulated
// network (a stretch of a duel, a two-player campaign to its end): both must end in the world
// the same keys give when played on one machine.

namespace petarda::net {
namespace {

constexpr std::uint32_t kPeriod = 15;

// The keys of every frame, one mask per player, expanded from key runs.
std::vector<std::array<std::uint8_t, 2>> framesOf(const std::vector<KeyRun>& runs) {
    std::vector<std::array<std::uint8_t, 2>> frames;
    for (const KeyRun& r : runs)
        for (int i = 0; i < r.frames; ++i) frames.push_back({r.mask[0], r.mask[1]});
    return frames;
}

struct Machine {
    Machine(Link& link, int side, int delay, const Recording& start,
            const std::vector<std::array<std::uint8_t, 2>>& script)
        : lockstep(side, delay), session(link, lockstep, 0), script(script) {
        WorldScope scope(own);
        host = std::make_unique<RecordingHost>();
        installTestControls();
        startRecordedGame(start);
    }
    Lockstep lockstep;
    PeerSession session;
    const std::vector<std::array<std::uint8_t, 2>>& script;
    World own; // this machine's world
    std::unique_ptr<RecordingHost> host;

    void frame(std::uint32_t now, std::uint32_t last) {
        WorldScope scope(own);
        if (session.ended() || own.gameMode == ModeMenu || lockstep.frame() >= last) return;
        const std::uint32_t f =
            lockstep.frame() + static_cast<std::uint32_t>(lockstep.inputDelay());
        lockstep.addLocal(f < script.size() ? script[f][static_cast<std::size_t>(lockstep.side())]
                                            : 0);
        session.exchange(now);
        if (session.ended() || !lockstep.ready()) return;
        const auto masks = lockstep.masks();
        const bool due = lockstep.hashDue();
        pressKeys(*host, masks.data());
        tickWorld();
        host->clear();
        lockstep.advance(due ? worldHash() : 0);
    }
    std::uint64_t hash() {
        WorldScope scope(own);
        return worldHash();
    }
};

TEST(NetWorld, TwoMachinesPlayTheGameOneMachineWouldOverABadLink) {
    struct Case {
        const char* name;
        int mode, duel, level;
        LinkConditions link;
        std::uint32_t stallAt, stallMs;
        std::uint32_t frames; // played for so long; 0: to the game's end
    };
    const Case cases[] = {
        {"duel, clean", ModeRandom, 3, 0, {}, 0, 0, 2400},
        {"duel, loss, duplicates and overtaking",
         ModeRandom,
         3,
         0,
         {40, 40, 8, 8, false},
         0,
         0,
         2400},
        {"campaign level, jitter, loss and a 2 s stall",
         ModeCampaign,
         0,
         4,
         {50, 20, 2, 0, true},
         900,
         2000,
         0},
    };
    // The random keys lose every life of both players in a few thousand frames.
    constexpr std::uint32_t kMostFrames = 20000;
    for (const Case& c : cases) {
        const std::uint32_t kFrames = c.frames ? c.frames : kMostFrames;
        Recording start;
        start.seed = 4242;
        start.mode = c.mode;
        start.players = 2;
        start.duelWins = c.duel;
        start.level = c.level;
        start.classes[1] = 2;
        const int delay = inputDelayFor(2 * c.link.delayMs, c.link.jitterMs, kPeriod);
        // The script's first frames are played with no keys on both machines.
        std::vector<KeyRun> runs = inventKeys(17, static_cast<int>(kFrames), 2);
        runs.insert(runs.begin(), KeyRun{delay, {0, 0}});
        const auto script = framesOf(runs);

        LossyNetwork net(5, c.link);
        Machine a(net.end(0), 0, delay, start, script);
        Machine b(net.end(1), 1, delay, start, script);
        std::uint32_t stallMs = c.stallMs;
        while ((a.lockstep.frame() < kFrames || b.lockstep.frame() < kFrames) &&
               net.now() < 600'000) {
            if (stallMs && a.lockstep.frame() == c.stallAt) {
                net.stall(stallMs);
                stallMs = 0;
            }
            a.frame(net.now(), kFrames);
            b.frame(net.now(), kFrames);
            net.advance(kPeriod);
            if (a.own.gameMode == ModeMenu && b.own.gameMode == ModeMenu) break;
        }
        ASSERT_FALSE(a.session.ended()) << c.name;
        ASSERT_FALSE(b.session.ended()) << c.name;
        ASSERT_EQ(a.lockstep.frame(), b.lockstep.frame()) << c.name;

        // The same keys on one machine, for as many frames as were played.
        Recording local = start;
        std::vector<KeyRun> played;
        for (std::uint32_t f = 0; f < a.lockstep.frame(); ++f)
            played.push_back({1, {script[f][0], script[f][1]}});
        local.keys = played;
        local.frames = static_cast<int>(a.lockstep.frame());
        World alone;
        WorldScope scope(alone);
        RecordingHost host;
        installTestControls();
        const std::uint64_t expected = replay(local, host);
        EXPECT_EQ(a.hash(), expected) << c.name;
        EXPECT_EQ(b.hash(), expected) << c.name;
        EXPECT_GT(a.lockstep.frame(), 300u) << c.name;
        if (!c.frames) {
            EXPECT_EQ(a.own.gameMode, ModeMenu) << c.name << ": the game played to its end";
            EXPECT_EQ(b.own.gameMode, ModeMenu) << c.name;
        }
    }
}

} // namespace
} // namespace petarda::net

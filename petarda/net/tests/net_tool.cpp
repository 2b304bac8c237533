// Figures of network play: two processes on this machine play games of the action game over
// the network library, through a relay that makes the link as bad as asked, for as long as
// asked, and this prints what came of it: desyncs, frames that waited for the other machine's
// keys, how late frames started against the same loop played alone, and the bytes each way.
//
//   petarda_net_tool [--seconds N] [clean|lossy|bad|kill ...]
//
// clean  loopback as it is                 lossy  100 ms round trip, +-20 ms, 2 % loss
// bad    300 ms round trip, 10 % loss       kill   the joiner is killed mid-game
// Each runs N seconds (default 600). Each machine's player is a strong computer player, which
// sees its world as a person on that machine would (the keys it gives reach the world an input
// delay later); duels follow one another until the time is up.
#include "bot.h"
#include "enetlink.h"
#include "peer.h"
#include "replay.h"
#include "session.h"
#include "tick.h"
#include "udprelay.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace petarda;
using namespace petarda::net;

namespace {

constexpr std::uint32_t kPeriodMs = 15;

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
std::uint32_t nowMs() {
    return static_cast<std::uint32_t>(nowNs() / 1'000'000);
}
void sleepUntil(std::int64_t ns) {
    timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// What one machine saw.
struct Tally {
    long frames = 0;  // world frames ticked
    long waits = 0;   // display frames that could not tick for want of the peer's keys
    long games = 0;   // games played to their end
    long desyncs = 0; // games that ended with the worlds differing
    int endReason = 0;
    double endAfterSilenceS = 0; // kill: from the peer's last word to the end
    double endedAtS = 0;         // when the link ended, from the start of play
    bool replayed = true;        // every game's keys, replayed alone, gave the same world
    std::vector<double> lateMs;  // how late each frame started
};

Recording duelStart(std::uint64_t seed) {
    Recording r;
    r.seed = seed;
    r.mode = ModeRandom;
    r.players = 2;
    r.duelWins = 3;
    r.classes[1] = 2;
    return r;
}

// The same loop with no network: how late frames start on this machine anyway.
std::vector<double> localLoop(double seconds) {
    std::vector<double> late;
    RecordingHost host;
    installTestControls();
    std::uint64_t seed = 1;
    startRecordedGame(duelStart(seed));
    std::int64_t next = nowNs();
    const std::int64_t end = next + static_cast<std::int64_t>(seconds * 1e9);
    while (next < end) {
        sleepUntil(next);
        late.push_back(static_cast<double>(nowNs() - next) / 1e6);
        const std::uint8_t masks[2] = {static_cast<std::uint8_t>(late.size() % 5), 0};
        pressKeys(host, masks);
        tickWorld();
        host.clear();
        if (world().gameMode == ModeMenu) startRecordedGame(duelStart(++seed));
        next += kPeriodMs * 1'000'000;
    }
    return late;
}

// Plays games as one side until `seconds` pass or the link ends; the host starts each game.
Tally play(Peer& peer, double seconds, int side) {
    Tally t;
    RecordingHost host;
    installTestControls();
    std::int64_t next = nowNs();
    const std::int64_t begun = next;
    const std::int64_t end = next + static_cast<std::int64_t>(seconds * 1e9);
    std::uint64_t gameSeed = 100;
    std::optional<Bot> bot;
    Recording start;
    std::vector<KeyRun> played;
    auto begin = [&](const Recording& r) {
        start = r;
        played.clear();
        startRecordedGame(r);
        bot.emplace(side, BotStrength::Strong, r.seed * 31 + static_cast<std::uint64_t>(side));
    };
    auto checkReplay = [&] {
        // The game's keys, played alone from its start, must give the world this machine has.
        const std::uint64_t live = worldHash();
        Recording r = start;
        r.keys = played;
        r.frames = 0;
        for (const KeyRun& k : played) r.frames += k.frames;
        World alone;
        std::uint64_t again = 0;
        {
            WorldScope scope(alone);
            RecordingHost quiet;
            installTestControls();
            again = replay(r, quiet);
        }
        if (again != live) t.replayed = false;
    };
    std::uint32_t lastHeard = nowMs();
    while (nowNs() < end) {
        sleepUntil(next);
        const std::int64_t started = nowNs();
        t.lateMs.push_back(static_cast<double>(started - next) / 1e6);
        next += kPeriodMs * 1'000'000;
        const std::uint32_t now = nowMs();
        if (peer.phase() != Peer::Phase::Playing) {
            if (peer.phase() == Peer::Phase::Closed || peer.phase() == Peer::Phase::Refused) break;
            if (auto text = peer.idle(now)) {
                Recording r;
                std::string why;
                if (!parseRecording(*text, r, why)) {
                    std::fprintf(stderr, "joiner: bad start: %s\n", why.c_str());
                    break;
                }
                begin(r);
            } else if (side == 0 && peer.phase() == Peer::Phase::Ready) {
                Recording r = duelStart(++gameSeed);
                if (peer.startGame(formatRecording(r), now)) begin(r);
            }
            continue;
        }
        Lockstep& l = peer.lockstep();
        PeerSession& s = peer.session();
        if (static_cast<std::int32_t>(now - peer.startsAt()) < 0) continue;
        if (l.wantsLocal() && bot) l.addLocal(bot->think());
        s.exchange(now);
        if (!s.peerQuiet(now)) lastHeard = now - s.silentMs(now);
        if (s.ended()) {
            t.endReason = static_cast<int>(s.endReason());
            if (s.endReason() == Reason::Desync) ++t.desyncs;
            t.endAfterSilenceS = static_cast<double>(now - lastHeard) / 1000.0;
            checkReplay();
            peer.endGame(now);
            if (s.endReason() == Reason::Timeout || s.endedByPeer()) {
                t.endedAtS = static_cast<double>(nowNs() - begun) / 1e9;
                break;
            }
            continue;
        }
        if (!l.ready()) {
            ++t.waits;
            continue;
        }
        const auto masks = l.masks();
        const bool due = l.hashDue();
        pressKeys(host, masks.data());
        tickWorld();
        host.clear();
        ++t.frames;
        if (!played.empty() && played.back().mask[0] == masks[0] &&
            played.back().mask[1] == masks[1])
            ++played.back().frames;
        else
            played.push_back({1, {masks[0], masks[1]}});
        if (!l.advance(due ? worldHash() : 0)) {
            s.leave(Reason::Desync);
            ++t.desyncs;
            peer.endGame(now);
            continue;
        }
        if (world().gameMode == ModeMenu) {
            ++t.games;
            checkReplay();
            peer.endGame(now);
        }
    }
    return t;
}

struct Case {
    const char* name;
    LinkConditions link;
    bool kill;
};

void runCase(const Case& c, double seconds, double localP99) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const Identity self{"tool", 1};
    const pid_t child = fork();
    if (child == 0) {
        // The joiner: connects to the relay's port and plays until the host is done.
        std::uint16_t port = 0;
        if (read(toChild[0], &port, sizeof port) != sizeof port) _exit(1);
        std::string error;
        auto link = EnetLink::connect("127.0.0.1", port, error);
        if (!link) _exit(1);
        Peer peer(std::move(link), Peer::Role::Join, self, kPeriodMs);
        const Tally t = play(peer, seconds + 40, 1);
        peer.close();
        const double sums[6] = {static_cast<double>(t.frames),  static_cast<double>(t.waits),
                                static_cast<double>(t.desyncs), percentile(t.lateMs, 0.99),
                                t.replayed ? 1.0 : 0.0,         static_cast<double>(t.games)};
        if (write(fromChild[1], sums, sizeof sums) != sizeof sums) _exit(1);
        _exit(0);
    }
    std::string error;
    std::unique_ptr<EnetLink> link;
    std::uint16_t port = 0;
    for (int i = 0; i < 50 && !link; ++i) {
        port = static_cast<std::uint16_t>(30000 + (getpid() * 13 + i * 7919) % 20000);
        link = EnetLink::listen(port, error);
    }
    if (!link) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    UdpRelay relay(port, c.link, 9);
    if (!relay.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    const std::uint16_t relayPort = relay.port();
    if (write(toChild[1], &relayPort, sizeof relayPort) != sizeof relayPort) std::exit(1);
    Peer peer(std::move(link), Peer::Role::Host, self, kPeriodMs);
    if (c.kill) {
        // The joiner dies a third of the way in: the host must end 30 s after its last word.
        const pid_t killer = fork();
        if (killer == 0) {
            usleep(static_cast<useconds_t>(seconds / 3 * 1e6));
            kill(child, SIGKILL);
            _exit(0);
        }
    }
    const std::int64_t began = nowNs();
    // After a kill the host plays on until it gives the silent joiner up.
    const Tally h = play(peer, c.kill ? seconds / 3 + kGiveUpMs / 1000.0 + 10 : seconds, 0);
    const double ran = static_cast<double>(nowNs() - began) / 1e9;
    peer.close();
    double j[6] = {0, 0, 0, 0, 1, 0};
    bool joinerReported = false;
    if (!c.kill) joinerReported = read(fromChild[0], j, sizeof j) == sizeof j;
    int status = 0;
    waitpid(child, &status, 0);
    while (wait(nullptr) > 0) {
    }
    std::printf("%-7s %7.0f s  games %4ld  frames %8ld  desyncs %ld/%ld  waits per 1000 frames "
                "%.2f/%.2f\n",
                c.name, ran, h.games, h.frames, h.desyncs, static_cast<long>(j[2]),
                h.frames ? 1000.0 * static_cast<double>(h.waits) / static_cast<double>(h.frames)
                         : 0,
                j[0] > 0 ? 1000.0 * j[1] / j[0] : 0);
    std::printf("        frame start late p99: host %.2f ms, joiner %.2f ms (alone %.2f ms); "
                "bytes/s to host %.0f, to joiner %.0f\n",
                percentile(h.lateMs, 0.99), j[3], localP99,
                static_cast<double>(relay.bytesToHost()) / ran,
                static_cast<double>(relay.bytesToJoiner()) / ran);
    std::printf("        recordings replay alone: host %s, joiner %s%s\n",
                h.replayed ? "yes" : "NO",
                c.kill     ? "(killed)"
                : j[4] > 0 ? "yes"
                           : "NO",
                joinerReported || c.kill ? "" : " (no report from the joiner)");
    if (c.kill)
        std::printf(
            "        joiner killed at %.1f s; the host ended the game %.1f s after its last "
            "word (%s)\n",
            seconds / 3, h.endAfterSilenceS,
            h.endReason == static_cast<int>(Reason::Timeout) ? "gave it up" : "NOT ENDED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 600;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else
            names.emplace_back(argv[i]);
    }
    if (seconds <= 0) seconds = 600;
    if (names.empty()) names = {"clean", "lossy", "bad", "kill"};
    const Case cases[] = {
        {"clean", {}, false},
        {"lossy", {40, 20, 2, 0, false}, false},
        {"bad", {140, 20, 10, 0, false}, false},
        {"kill", {}, true},
    };
    const double localP99 = percentile(localLoop(std::min(seconds, 30.0)), 0.99);
    for (const std::string& name : names) {
        bool found = false;
        for (const Case& c : cases)
            if (name == c.name) {
                runCase(c, seconds, localP99);
                found = true;
            }
        if (!found) {
            std::fprintf(stderr, "unknown case %s\n", name.c_str());
            return 2;
        }
    }
    return 0;
}

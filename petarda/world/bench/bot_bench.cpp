// Prints how the computer players do, from seeded games of the world alone: duels between
// the strengths, the strong bot alone in the first campaign levels and beside a partner who
// stands still, how often a strong bot dies by its own bomb, and what thinking costs a frame.
// `petarda_bot_bench quick` plays 50 duels and 10 seeds a level instead of 1,000 and 100; a
// further word (duels, levels, partner, time) prints only that part, and after `duels` the
// name of the better side (strong, medium) only that pair. A long run of duels prints its
// share so far every 100 duels. A last word `why` prints, for each duel left undecided, where
// it stood when the frames ran out.

#include "bot_match.h"
#include "world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

using namespace petarda;

namespace {

// A duel not decided after this many frames (over ten minutes of play) counts as undecided.
constexpr long kDuelFrames = 60000;

struct Tally {
    int games = 0, wins = 0, undecided = 0;
    long deaths = 0, ownBombDeaths = 0, rivalDeaths = 0;
};

const char* name(BotStrength s) {
    return s == BotStrength::Strong ? "strong" : s == BotStrength::Medium ? "medium" : "weak";
}

double percent(long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void printShares(BotStrength better, BotStrength worse, const Tally& t) {
    std::printf("%s vs %s, %d duels to 3 wins: %s wins %.1f %% (%d), %s %.1f %% (%d), %d "
                "undecided after %ld frames\n",
                name(better), name(worse), t.games, name(better), percent(t.wins, t.games), t.wins,
                name(worse), percent(t.games - t.undecided - t.wins, t.games),
                t.games - t.undecided - t.wins, t.undecided, kDuelFrames);
}

// Where an undecided duel stood at its end: the level and its clock, each player, and the
// monsters still about.
void printStanding(int number) {
    const World& w = world();
    std::printf("  undecided duel %d: level %d, clock %d, door %s, wins %d:%d", number,
                w.levelIndex + 1, w.timeLeft, w.doorOpen ? "open" : "shut", w.duelWins[0],
                w.duelWins[1]);
    for (int s = 0; s < 2; ++s) {
        const Player& p = w.players[static_cast<std::size_t>(s)];
        std::printf("; player %d %s, %d lives, health %d", s + 1, p.alive ? "in" : "out",
                    static_cast<int>(p.lives), p.health);
    }
    int monsters = 0, wallWalkers = 0;
    for (const Monster& m : w.monsters)
        if (m.active && m.health > 0) {
            monsters += 1;
            wallWalkers += m.passWalls ? 1 : 0;
        }
    std::printf("; %d monsters (%d through walls)\n", monsters, wallWalkers);
}

Tally duels(BotStrength better, BotStrength worse, int count, int wins, bool why) {
    Tally t;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(i);
        // Both seats in turn for each of the four starts the seed picks.
        const bool betterFirst = (i / 4) % 2 == 0;
        const DuelResult r = betterFirst ? playDuel(better, worse, seed, wins, kDuelFrames)
                                         : playDuel(worse, better, seed, wins, kDuelFrames);
        const int seat = betterFirst ? 0 : 1;
        t.games += 1;
        if (r.winner < 0) {
            t.undecided += 1;
            if (why) printStanding(i);
        } else if (r.winner == seat)
            t.wins += 1;
        t.deaths += r.game.deaths[seat];
        t.rivalDeaths += r.game.deaths[1 - seat];
        t.ownBombDeaths += r.game.ownBombDeaths[seat];
        if (count > 100 && (i + 1) % 100 == 0 && i + 1 < count) {
            std::printf("  so far: ");
            printShares(better, worse, t);
            std::fflush(stdout);
        }
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const bool why = argc > 1 && std::strcmp(argv[argc - 1], "why") == 0;
    if (why) argc -= 1;
    const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const int duelCount = quick ? 50 : 1000;
    const int seedsPerLevel = quick ? 10 : 100;
    const char* only = argc > 2 ? argv[2] : nullptr;
    auto part = [&](const char* word) { return !only || std::strcmp(only, word) == 0; };

    long deaths = 0, ownBombDeaths = 0;
    const std::pair<BotStrength, BotStrength> pairs[] = {{BotStrength::Strong, BotStrength::Medium},
                                                         {BotStrength::Medium, BotStrength::Weak}};
    for (auto [a, b] : pairs) {
        if (!part("duels")) break;
        if (only && argc > 3 && std::strcmp(argv[3], name(a)) != 0) continue;
        const Tally t = duels(a, b, duelCount, 3, why);
        printShares(a, b, t);
        std::printf("  lives lost per duel: %s %.2f, %s %.2f\n", name(a),
                    static_cast<double>(t.deaths) / t.games, name(b),
                    static_cast<double>(t.rivalDeaths) / t.games);
        if (a == BotStrength::Strong) {
            deaths += t.deaths;
            ownBombDeaths += t.ownBombDeaths;
        }
        std::fflush(stdout);
    }

    int cleared = 0, played = 0;
    for (int level = 0; level < (part("levels") ? 10 : 0); ++level)
        for (int s = 0; s < seedsPerLevel; ++s) {
            const LevelResult r =
                playLevel(BotStrength::Strong, level, 500 + static_cast<std::uint64_t>(s), false);
            played += 1;
            cleared += r.cleared ? 1 : 0;
            deaths += r.game.deaths[0];
            ownBombDeaths += r.game.ownBombDeaths[0];
        }
    if (played > 0)
        std::printf("strong bot alone, campaign levels 1-10, %d seeds each: %.1f %% cleared in "
                    "time\n",
                    seedsPerLevel, percent(cleared, played));
    std::fflush(stdout);

    int partnerOk = 0, partnerGames = 0;
    for (int level = 0; level < (part("partner") ? 5 : 0); ++level)
        for (int s = 0; s < seedsPerLevel; ++s) {
            const LevelResult r =
                playLevel(BotStrength::Strong, level, 900 + static_cast<std::uint64_t>(s), true);
            partnerGames += 1;
            partnerOk += r.cleared && r.game.hurtByPartner[0] == 0 ? 1 : 0;
        }
    if (partnerGames > 0)
        std::printf(
            "strong bot as player 2 beside a player 1 who stands still, levels 1-5: %.1f %% "
            "cleared without hurting player 1\n",
            percent(partnerOk, partnerGames));
    if (deaths > 0)
        std::printf("deaths by its own bomb: %.1f %% of a strong bot's %ld deaths\n",
                    percent(ownBombDeaths, deaths), deaths);

    // Thinking time: two strong bots in full duels, every frame timed.
    std::vector<double> us;
    for (int i = 0; i < (!part("time") ? 0 : quick ? 5 : 20); ++i) {
        DuelResult r = playDuelTimed(BotStrength::Strong, BotStrength::Strong,
                                     7000 + static_cast<std::uint64_t>(i), 3, 100000);
        us.insert(us.end(), r.game.thinkMicros.begin(), r.game.thinkMicros.end());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty())
        std::printf("thinking time per frame, two strong bots, %zu frames: median %.2f us, p99 "
                    "%.2f us, max %.2f us\n",
                    us.size(), us[us.size() / 2], us[us.size() * 99 / 100], us.back());
    return 0;
}

// Benchmark of the card game's rules: whole games per second with no animation, the time of
// one computer turn, how the computer fares against each scripted person in each variant, and
// a match of both strengths of the computer against the scripted persons and against a person
// who plays by the normal computer's rules, with the strong computer's time for a move.
//
// Usage: durak_rules_bench [games per persona and variant, default 10000]
//                          [match games per cell, default 200] [samples of the search, default
//                          as the game's]

#include "selfplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using durak::Persona;
using durak::SelfPlay;
using durak::Variant;
using durak::Variants;

constexpr int MaxActions = 2000;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One cell of the match: the computer of this strength against this person in this variant,
// the same deals for every cell of a row, each side leading half of them.
struct Cell {
    int win = 0, loss = 0, draw = 0, unended = 0;
};

Cell PlayMatch(durak::Strength level, Persona who, const Variant& v, int games, int samples,
               std::vector<double>& moveTimes) {
    Cell cell;
    for (int i = 0; i < games; ++i) {
        const auto seed = 15485863ull * static_cast<std::uint64_t>(i) + v.arul;
        SelfPlay sp(who, v.arul, seed);
        sp.Game.Level = level;
        sp.Game.Budget.Seed = seed;
        if (samples > 0) sp.Game.Budget.Samples = samples;
        sp.Game.FirstMove = i % 2 == 0 ? 1 : 0;
        if (level == durak::Strength::Strong)
            sp.Game.OnHMTime = [&moveTimes](double, double cpu) { moveTimes.push_back(cpu); };
        switch (sp.PlayToEnd(MaxActions)) {
        case 1:
            ++cell.win;
            break;
        case -1:
            ++cell.loss;
            break;
        case 2:
            ++cell.draw;
            break;
        default:
            ++cell.unended;
            break;
        }
    }
    return cell;
}

int Count(int argc, char** argv, int i, int fallback) {
    if (argc <= i) return fallback;
    const int n = std::atoi(argv[i]);
    if (n <= 0) {
        std::fprintf(stderr,
                     "usage: %s [games per persona and variant] [match games per cell] "
                     "[samples of the search]\n",
                     argv[0]);
        std::exit(2);
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int games = Count(argc, argv, 1, 10000);
    const int matchGames = Count(argc, argv, 2, 200);
    const int samples = Count(argc, argv, 3, durak::SearchBudget{}.Samples);

    std::printf("Computer against scripted persons, %d games each\n", games);
    std::printf("%-9s %-30s %8s %8s %8s %9s\n", "person", "variant", "win%", "loss%", "draw%",
                "unended");
    long long total = 0;
    std::chrono::steady_clock::duration spent{};
    // The processor time as well: on a shared machine the clock on the wall also counts the
    // time the benchmark waited for a core.
    const std::clock_t cpuStart = std::clock();
    for (Persona who : {Persona::Random, Persona::Beginner}) {
        for (const Variant& v : Variants) {
            int win = 0, loss = 0, draw = 0, unended = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < games; ++i) {
                SelfPlay sp(who, v.arul, 7919ull * static_cast<std::uint64_t>(i) + v.arul);
                switch (sp.PlayToEnd(MaxActions)) {
                case 1:
                    ++win;
                    break; // the computer won
                case -1:
                    ++loss;
                    break;
                case 2:
                    ++draw;
                    break;
                default:
                    ++unended;
                    break;
                }
            }
            spent += std::chrono::steady_clock::now() - start;
            total += games;
            const double n = games;
            std::printf("%-9s %-30s %8.2f %8.2f %8.2f %9d\n",
                        who == Persona::Random ? "random" : "beginner", v.name, 100.0 * win / n,
                        100.0 * loss / n, 100.0 * draw / n, unended);
        }
    }
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("\nWhole games, rules only, no animation: %lld games in %.2f s = %.0f games/s "
                "(%.0f games a second of processor time)\n",
                total, Seconds(spent), static_cast<double>(total) / Seconds(spent),
                static_cast<double>(total) / cpu);

    // The time of one computer turn, over games of every variant and both persons.
    std::vector<double> turns;
    for (Persona who : {Persona::Random, Persona::Beginner})
        for (const Variant& v : Variants)
            for (int i = 0; i < std::max(1, games / 20); ++i) {
                SelfPlay sp(who, v.arul, 104729ull * static_cast<std::uint64_t>(i) + v.arul);
                sp.Game.OnHMTime = [&turns](double wall, double) { turns.push_back(wall); };
                sp.PlayToEnd(MaxActions);
            }
    std::sort(turns.begin(), turns.end());
    if (!turns.empty())
        std::printf("Computer turn (HM): %zu calls, median %.2f us, 99th percentile %.2f us, "
                    "worst %.2f us\n",
                    turns.size(), turns[turns.size() / 2] / 1000.0,
                    turns[turns.size() * 99 / 100] / 1000.0, turns.back() / 1000.0);

    // Both strengths against each person; the computer's wins (losses, draws) in per cent.
    std::printf("\nMatch, %d games a cell (the same deals in every cell of a variant, each side "
                "leading half), strong search of %d samples a move\n",
                matchGames, samples);
    std::printf("%-8s %-30s %-22s %-22s %-22s\n", "computer", "variant", "against random",
                "against beginner", "against Normal");
    std::vector<double> moveTimes;
    for (durak::Strength level : {durak::Strength::Normal, durak::Strength::Strong}) {
        for (const Variant& v : Variants) {
            std::printf("%-8s %-30s", level == durak::Strength::Normal ? "Normal" : "Strong",
                        v.name);
            for (Persona who : {Persona::Random, Persona::Beginner, Persona::Normal}) {
                const Cell c = PlayMatch(level, who, v, matchGames, samples, moveTimes);
                const double n = matchGames;
                char text[64];
                std::snprintf(text, sizeof text, "%5.1f (%4.1f, %4.1f)%s", 100.0 * c.win / n,
                              100.0 * c.loss / n, 100.0 * c.draw / n, c.unended ? " !" : "");
                std::printf(" %-22s", text);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    std::sort(moveTimes.begin(), moveTimes.end());
    if (!moveTimes.empty())
        std::printf("Strong computer's turn, processor time: %zu turns, median %.2f ms, 99th "
                    "percentile %.2f ms, worst %.2f ms\n",
                    moveTimes.size(), moveTimes[moveTimes.size() / 2] / 1e6,
                    moveTimes[moveTimes.size() * 99 / 100] / 1e6, moveTimes.back() / 1e6);
    return 0;
}

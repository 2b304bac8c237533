// Benchmark of the card game's rules: whole games per second with no animation, the time of
// one computer turn, and how the computer fares against each scripted person in each variant.
//
// Usage: durak_rules_bench [games per persona and variant, default 10000]

#include "selfplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using durak::Persona;
using durak::SelfPlay;

struct Variant {
    const char* name;
    std::uint16_t arul; // 1 hot cards, 2 transfer, 4 several-card lead, 8 sound
};

const Variant Variants[] = {
    {"throw-in", 1 | 8},
    {"throw-in + several-card lead", 1 | 4 | 8},
    {"transfer", 1 | 2 | 8},
    {"transfer + several-card lead", 1 | 2 | 4 | 8},
};

constexpr int MaxActions = 2000;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    int games = 10000;
    if (argc > 1) {
        games = std::atoi(argv[1]);
        if (games <= 0) {
            std::fprintf(stderr, "usage: %s [games per persona and variant]\n", argv[0]);
            return 2;
        }
    }

    std::printf("Computer against scripted persons, %d games each\n", games);
    std::printf("%-9s %-30s %8s %8s %8s %9s\n", "person", "variant", "win%", "loss%", "draw%",
                "unended");
    long long total = 0;
    std::chrono::steady_clock::duration spent{};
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
    std::printf("\nWhole games, rules only, no animation: %lld games in %.2f s = %.0f games/s\n",
                total, Seconds(spent), static_cast<double>(total) / Seconds(spent));

    // The time of one computer turn, over games of every variant and both persons.
    std::vector<double> turns;
    for (Persona who : {Persona::Random, Persona::Beginner})
        for (const Variant& v : Variants)
            for (int i = 0; i < std::max(1, games / 20); ++i) {
                SelfPlay sp(who, v.arul, 104729ull * static_cast<std::uint64_t>(i) + v.arul);
                sp.Game.OnHMTime = [&turns](double ns) { turns.push_back(ns); };
                sp.PlayToEnd(MaxActions);
            }
    std::sort(turns.begin(), turns.end());
    if (!turns.empty())
        std::printf("Computer turn (HM): %zu calls, median %.2f us, 99th percentile %.2f us, "
                    "worst %.2f us\n",
                    turns.size(), turns[turns.size() / 2] / 1000.0,
                    turns[turns.size() * 99 / 100] / 1000.0, turns.back() / 1000.0);
    return 0;
}

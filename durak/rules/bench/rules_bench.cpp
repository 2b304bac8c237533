// Benchmark of the card game's rules: whole games per second with no animation, the time of
// one computer turn, how the computer fares against each scripted person in each variant, and
// a match of both strengths of the computer against the scripted persons and against a person
// who plays by the normal computer's rules, with the strong computer's time for a move.
//
// Usage: durak_rules_bench [games per persona and variant, default 10000]
//                          [match games per cell, default 200] [samples of the search, default
//                          as the game's] [--match-only] [--strengths=normal,strong]
//                          [--against=random,beginner,normal] [--variants=1,2,3,4]
//                          [--first=N] [--report=N] [--print-lost] [--eager=P]
//                          [--eager-seen=P] [--any=P] [--any-seen=P]
// --match-only leaves out the scripted persons' games and the speed; --strengths, --against
// and --variants (numbered in the table's order) choose the rows and columns of the match;
// --first=N starts each cell at game N, so that a long match can be played in parts (a game's
// number alone fixes its deal, seed and who leads); --print-lost names every game the
// computer does not win; --report prints the match so far after every N
// games a cell (every cell plays its game i before any plays game i + 1); --eager and
// --eager-seen set how many of every 100 sampled deals the search plays out with an eager
// person, before and after the person was seen to play unlike the normal rules; --any and
// --any-seen how many with a person who makes any move the rules allow, before and after the
// person was seen to play unlike both the normal rules and the eager way.

#include "selfplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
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

// The tally of one cell: the computer's wins, losses, draws and games that did not end.
struct Cell {
    int win = 0, loss = 0, draw = 0, unended = 0;
    int Games() const { return win + loss + draw + unended; }
    void Add(int result) {
        switch (result) {
        case 1:
            ++win;
            break;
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
};

// The computer against the scripted persons, the rules' speed and the time of one turn.
void RunSpeed(int games) {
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
            Cell cell;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < games; ++i) {
                SelfPlay sp(who, v.arul, 7919ull * static_cast<std::uint64_t>(i) + v.arul);
                cell.Add(sp.PlayToEnd(MaxActions));
            }
            spent += std::chrono::steady_clock::now() - start;
            total += games;
            const double n = games;
            std::printf("%-9s %-30s %8.2f %8.2f %8.2f %9d\n",
                        who == Persona::Random ? "random" : "beginner", v.name,
                        100.0 * cell.win / n, 100.0 * cell.loss / n, 100.0 * cell.draw / n,
                        cell.unended);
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
}

// One game of the match: the computer of this strength against this person in this variant,
// game i of the same deals in every cell of a variant, each side leading half of them.
int PlayMatchGame(durak::Strength level, Persona who, const Variant& v, int i,
                  const durak::SearchBudget& budget, std::vector<double>& moveTimes) {
    const auto seed = 15485863ull * static_cast<std::uint64_t>(i) + v.arul;
    SelfPlay sp(who, v.arul, seed);
    sp.Game.Level = level;
    sp.Game.Budget = budget;
    sp.Game.Budget.Seed = seed;
    sp.Game.FirstMove = i % 2 == 0 ? 1 : 0;
    if (level == durak::Strength::Strong)
        sp.Game.OnHMTime = [&moveTimes](double, double cpu) { moveTimes.push_back(cpu); };
    return sp.PlayToEnd(MaxActions);
}

const char* LevelName(durak::Strength level) {
    return level == durak::Strength::Normal ? "Normal" : "Strong";
}

const char* PersonName(Persona who) {
    return who == Persona::Random ? "random" : who == Persona::Beginner ? "beginner" : "Normal";
}

// The rows and columns of the match.
struct MatchChoice {
    std::vector<durak::Strength> Strengths{durak::Strength::Normal, durak::Strength::Strong};
    std::vector<Persona> Persons{Persona::Random, Persona::Beginner, Persona::Normal};
    int Report = 0; // the table so far after every this many games a cell; 0 only at the end
    int First = 0;  // the number of the first game of each cell: a later part of a longer match
    std::vector<std::size_t> VariantsChosen{0, 1, 2, 3}; // indices into Variants
    bool PrintLost = false; // name every game the computer loses, to replay it
};

// The table (the computer's wins, losses and draws in per cent) and the strong computer's
// time for a move.
void PrintMatch(const MatchChoice& c, const std::vector<Cell>& cells,
                std::vector<double> moveTimes) {
    std::printf("%-8s %-30s", "computer", "variant");
    for (Persona who : c.Persons) std::printf(" against %-14s", PersonName(who));
    std::printf("\n");
    std::size_t k = 0;
    for (durak::Strength level : c.Strengths)
        for (std::size_t vi : c.VariantsChosen) {
            std::printf("%-8s %-30s", LevelName(level), Variants[vi].name);
            for (std::size_t p = 0; p < c.Persons.size(); ++p, ++k) {
                const Cell& cell = cells[k];
                const double n = std::max(1, cell.Games());
                char text[64];
                std::snprintf(text, sizeof text, "%5.1f (%4.1f, %4.1f)%s", 100.0 * cell.win / n,
                              100.0 * cell.loss / n, 100.0 * cell.draw / n,
                              cell.unended ? " !" : "");
                std::printf(" %-22s", text);
            }
            std::printf("\n");
        }
    std::sort(moveTimes.begin(), moveTimes.end());
    if (!moveTimes.empty())
        std::printf("Strong computer's turn, processor time: %zu turns, median %.2f ms, 99th "
                    "percentile %.2f ms, worst %.2f ms\n",
                    moveTimes.size(), moveTimes[moveTimes.size() / 2] / 1e6,
                    moveTimes[moveTimes.size() * 99 / 100] / 1e6, moveTimes.back() / 1e6);
    std::fflush(stdout);
}

// Every cell plays its game i before any cell plays game i + 1, so that a match reported on
// the way (or stopped early) has played as many games in every cell. A game's number alone
// fixes its deal, its seed and who leads, so that games first..first+n-1 played at one time
// and the ones after them played at another add up to the same cells as one run.
void PlayMatch(const MatchChoice& c, int games, const durak::SearchBudget& budget) {
    std::vector<Cell> cells(c.Strengths.size() * c.VariantsChosen.size() * c.Persons.size());
    std::vector<double> moveTimes;
    for (int n = 0; n < games; ++n) {
        const int i = c.First + n;
        std::size_t k = 0;
        for (durak::Strength level : c.Strengths)
            for (std::size_t vi : c.VariantsChosen)
                for (Persona who : c.Persons) {
                    const int result =
                        PlayMatchGame(level, who, Variants[vi], i, budget, moveTimes);
                    cells[k++].Add(result);
                    if (c.PrintLost && result != 1) {
                        std::printf("%s %s against %s: game %d %s\n", LevelName(level),
                                    Variants[vi].name, PersonName(who), i,
                                    result == -1  ? "lost"
                                    : result == 2 ? "drawn"
                                                  : "did not end");
                        std::fflush(stdout);
                    }
                }
        if (c.Report > 0 && (n + 1) % c.Report == 0 && n + 1 < games) {
            std::printf("\nAfter %d games a cell (games %d to %d):\n", n + 1, c.First, i);
            PrintMatch(c, cells, moveTimes);
        }
    }
    std::printf("\n%d games a cell (games %d to %d):\n", games, c.First, c.First + games - 1);
    PrintMatch(c, cells, moveTimes);
    // The counts themselves, by which parts of a match played at different times add up.
    std::printf("\nGames %d to %d, counts (won lost drawn unended):\n", c.First,
                c.First + games - 1);
    std::size_t k = 0;
    for (durak::Strength level : c.Strengths)
        for (std::size_t vi : c.VariantsChosen)
            for (Persona who : c.Persons) {
                const Cell& cell = cells[k++];
                std::printf("%-8s %-30s against %-9s %6d %6d %6d %6d\n", LevelName(level),
                            Variants[vi].name, PersonName(who), cell.win, cell.loss, cell.draw,
                            cell.unended);
            }
    std::fflush(stdout);
}

[[noreturn]] void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [games per persona and variant] [match games per cell] [samples of "
                 "the search] [--match-only] [--strengths=normal,strong] "
                 "[--against=random,beginner,normal] [--variants=1,2,3,4] [--first=N] "
                 "[--report=N] [--print-lost] [--eager=P] [--eager-seen=P] [--any=P] "
                 "[--any-seen=P]\n",
                 program);
    std::exit(2);
}

// The values a comma-separated list names, each word one of `names`.
template <class T>
std::vector<T> ListOption(const std::string& text,
                          const std::vector<std::pair<std::string, T>>& names,
                          const char* program) {
    std::vector<T> list;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string word = text.substr(at, comma - at);
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const auto& n) { return n.first == word; });
        if (it == names.end()) Usage(program);
        list.push_back(it->second);
        at = comma + 1;
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    bool speed = true;
    int eager = -1, eagerSeen = -1; // the search's own shares unless given
    MatchChoice match;
    durak::SearchBudget budget;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (arg.rfind(name + "=", 0) != 0) return std::nullopt;
            return arg.substr(name.size() + 1);
        };
        if (arg == "--match-only") {
            speed = false;
        } else if (const auto list = value("--strengths")) {
            match.Strengths = ListOption<durak::Strength>(
                *list, {{"normal", durak::Strength::Normal}, {"strong", durak::Strength::Strong}},
                argv[0]);
        } else if (const auto persons = value("--against")) {
            match.Persons = ListOption<Persona>(*persons,
                                                {{"random", Persona::Random},
                                                 {"beginner", Persona::Beginner},
                                                 {"normal", Persona::Normal}},
                                                argv[0]);
        } else if (const auto chosen = value("--variants")) {
            match.VariantsChosen =
                ListOption<std::size_t>(*chosen, {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}}, argv[0]);
        } else if (const auto first = value("--first")) {
            match.First = std::atoi(first->c_str());
            if (match.First < 0 || match.First > 100000000) Usage(argv[0]);
        } else if (arg == "--print-lost") {
            match.PrintLost = true;
        } else if (const auto any = value("--any")) {
            budget.RandomShare = std::atoi(any->c_str());
            if (budget.RandomShare < 0 || budget.RandomShare > 100) Usage(argv[0]);
        } else if (const auto anySeen = value("--any-seen")) {
            budget.RandomShareSeen = std::atoi(anySeen->c_str());
            if (budget.RandomShareSeen < 0 || budget.RandomShareSeen > 100) Usage(argv[0]);
        } else if (const auto share = value("--eager")) {
            eager = std::atoi(share->c_str());
            if (eager < 0 || eager > 100) Usage(argv[0]);
        } else if (const auto seen = value("--eager-seen")) {
            eagerSeen = std::atoi(seen->c_str());
            if (eagerSeen < 0 || eagerSeen > 100) Usage(argv[0]);
        } else if (const auto every = value("--report")) {
            match.Report = std::atoi(every->c_str());
            if (match.Report <= 0) Usage(argv[0]);
        } else {
            const int n = std::atoi(arg.c_str());
            if (n <= 0 || counts.size() == 3) Usage(argv[0]);
            counts.push_back(n);
        }
    }
    const int games = counts.size() > 0 ? counts[0] : 10000;
    const int matchGames = counts.size() > 1 ? counts[1] : 200;
    if (counts.size() > 2) budget.Samples = counts[2];
    if (eager >= 0) budget.EagerShare = eager;
    if (eagerSeen >= 0) budget.EagerShareSeen = eagerSeen;

    if (speed) RunSpeed(games);
    std::printf("\nMatch, %d games a cell (the same deals in every cell of a variant, each side "
                "leading half), strong search of %d samples a move, %d of 100 eager and %d "
                "playing any way (%d and %d once the person played unlike the normal rules)\n",
                matchGames, budget.Samples, budget.EagerShare, budget.RandomShare,
                budget.EagerShareSeen, budget.RandomShareSeen);
    PlayMatch(match, matchGames, budget);
    return 0;
}

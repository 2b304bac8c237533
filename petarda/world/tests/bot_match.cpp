/*
 * Plays headless games with bots at the keys. BotTable::step asks each seated bot for a key mask,
 * adds the frame to the run-length key list, presses the keys through the host and ticks the world
 * once. It then tallies hurts and deaths by comparing each player's health before and after the
 * tick. duel and playLevel build a Recording, start it, seat the bots and call step until the menu
 * returns, the frame limit is hit or, for a level, the level changes or its clock runs out.
 */
#include "bot_match.h"

#include "replay.h"
#include "tick.h"

#include <ctime>

namespace petarda {

namespace {

// Processor time of the calling thread in microseconds; only the difference between two readings
// is used, so the clock's origin does not matter.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A frame equal to the last run lengthens that run, and any change starts a new run of one frame:
// masks A, A, B give runs {2, A} and {1, B}.
void keep(std::vector<KeyRun>& runs, const std::uint8_t mask[2]) {
    if (!runs.empty() && runs.back().mask[0] == mask[0] && runs.back().mask[1] == mask[1]) {
        runs.back().frames += 1;
        return;
    }
    KeyRun run;
    run.frames = 1;
    run.mask[0] = mask[0];
    run.mask[1] = mask[1];
    runs.push_back(run);
}

// Whether a burning flame of `owner` touches the player (the world's hit rule).
bool flameOfTouches(const Player& p, int owner) {
    // Positions are compared in whole pixels, and a flame touches only when both offsets are
    // strictly under 20, so a flame exactly 20 pixels off does not count.
    const int x = wholePixels(p.x), y = wholePixels(p.y);
    for (const Flame& f : world().flames) {
        if (!f.active || f.age <= 0 || f.owner != owner) continue;
        const int dx = wholePixels(f.x) - x, dy = wholePixels(f.y) - y;
        if (dx > -20 && dx < 20 && dy > -20 && dy < 20) return true;
    }
    return false;
}

} // namespace

BotTable::BotTable(RecordingHost& host, std::optional<Bot> first, std::optional<Bot> second)
    : host_(host), bots_{first, second} {}

bool BotTable::step(BotGame& game, bool timeThinking) {
    World& w = world();
    // Nothing is pressed or ticked while the menu is up, so a finished game stays finished.
    if (w.gameMode == ModeMenu) return false;
    std::uint8_t mask[2] = {0, 0};
    // Timing covers only the think calls, both seats together; empty seats keep mask 0.
    const double start = timeThinking ? threadMicros() : 0.0;
    for (int s = 0; s < 2; ++s)
        if (bots_[s]) mask[s] = bots_[s]->think();
    if (timeThinking) game.thinkMicros.push_back(threadMicros() - start);
    keep(game.keys, mask);
    pressKeys(host_, mask);
    // Read before the tick so that damage taken during it can be told from the values after it.
    int health[2], guard[2];
    for (int s = 0; s < 2; ++s) {
        health[s] = w.players[static_cast<std::size_t>(s)].health;
        guard[s] = w.players[static_cast<std::size_t>(s)].guard;
    }
    const int levelBefore = w.levelIndex;
    // Taken before the tick because a level change resets the round; these flags show who was
    // still in it.
    const bool alive[2] = {w.players[0].alive != 0, w.players[1].alive != 0};
    tickWorld();
    game.frames += 1;
    // After a level change the health checks are skipped, and only a duel round's winner is
    // recorded.
    if (w.levelIndex != levelBefore) {
        // In a duel the exit opens only once one player is out: the other one got there.
        if (w.duelMode && alive[0] != alive[1]) game.lastRoundWinner = alive[0] ? 0 : 1;
        return w.gameMode != ModeMenu;
    }
    for (int s = 0; s < 2; ++s) {
        const Player& p = w.players[static_cast<std::size_t>(s)];
        if (s >= w.playerCount) continue;
        // A hit counts only for a player unguarded before the tick who had at least 1 health and
        // lost some; health from 3 to 1 counts as a hit, and from 3 to 0 also as a death.
        const bool hurt = !guard[s] && p.health < health[s] && health[s] >= 1;
        if (hurt && !w.duelMode && flameOfTouches(p, 1 - s)) game.hurtByPartner[s] += 1;
        if (health[s] >= 1 && p.health < 1) {
            game.deaths[s] += 1;
            if (flameOfTouches(p, s)) game.ownBombDeaths[s] += 1;
        }
    }
    return w.gameMode != ModeMenu;
}

namespace {
DuelResult duel(BotStrength first, BotStrength second, std::uint64_t seed, int wins, long maxFrames,
                bool timed) {
    Recording r;
    r.seed = seed;
    r.mode = ModeRandom;
    r.players = 2;
    r.duelWins = wins;
    // As the menu starts a duel of random levels: from the first level with new characters,
    // or from the 11th, 21st or 41st with seasoned ones.
    const int start = static_cast<int>(seed % 4);
    // seed % 4 chooses the start, so 0, 1, 2 and 3 give levels 0, 10, 20 and 40, with grades 0 to
    // 3.
    r.level = start == 3 ? 40 : 10 * start;
    r.grades[0] = r.grades[1] = start;
    RecordingHost host;
    installTestControls();
    startRecordedGame(r);
    // Each bot gets its own seed from the duel's: seed 5 gives 11 and 12.
    BotTable table(host, Bot(0, first, seed * 2 + 1), Bot(1, second, seed * 2 + 2));
    DuelResult result;
    while (result.game.frames < maxFrames && table.step(result.game, timed)) {
    }
    // Without a won duel, for example when the frames ran out, the winner stays -1.
    if (world().duelWon) result.winner = result.game.lastRoundWinner;
    return result;
}
} // namespace

DuelResult playDuel(BotStrength first, BotStrength second, std::uint64_t seed, int wins,
                    long maxFrames) {
    return duel(first, second, seed, wins, maxFrames, false);
}

DuelResult playDuelTimed(BotStrength first, BotStrength second, std::uint64_t seed, int wins,
                         long maxFrames) {
    return duel(first, second, seed, wins, maxFrames, true);
}

LevelResult playLevel(BotStrength strength, int level, std::uint64_t seed, bool besideStill) {
    Recording r;
    r.seed = seed;
    r.mode = ModeCampaign;
    r.players = besideStill ? 2 : 1;
    r.level = level;
    RecordingHost host;
    installTestControls();
    startRecordedGame(r);
    const int seat = besideStill ? 1 : 0;
    BotTable table = besideStill ? BotTable(host, std::nullopt, Bot(seat, strength, seed))
                                 : BotTable(host, Bot(seat, strength, seed), std::nullopt);
    LevelResult result;
    const long limit = 400000;
    while (result.game.frames < limit && world().levelIndex == level && world().timeLeft > 0 &&
           table.step(result.game)) {
    }
    // Only a move to a later level counts; a clock that ran out, the frame cap or a return to the
    // menu leaves it false.
    result.cleared = world().levelIndex > level;
    return result;
}

} // namespace petarda

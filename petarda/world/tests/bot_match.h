#pragma once

#include "bot.h"
#include "recording.h"
#include "recording_host.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace petarda {

// Headless games played by computer players in the current world: the bots' keys go through
// the host's key table, as the program's do, and the frames' key masks are kept so that the
// game can be written as a recording and replayed without the bots.

struct BotGame {
    long frames = 0;
    std::vector<KeyRun> keys;        // what was held, frame by frame (run-length)
    int deaths[2] = {0, 0};          // lives lost
    int ownBombDeaths[2] = {0, 0};   // of those, with a flame of the player's own bomb on it
    int hurtByPartner[2] = {0, 0};   // hits by the other player's flames outside a duel
    std::vector<double> thinkMicros; // processor time of all bots' thinking, per frame
    int lastRoundWinner = -1;        // in a duel: who reached the exit last
};

// One frame: each seat with a bot holds that bot's keys, then the world ticks. Seats
// without a bot hold nothing.
class BotTable {
public:
    BotTable(RecordingHost& host, std::optional<Bot> first, std::optional<Bot> second);
    // Steps one frame; false when no game is running.
    bool step(BotGame& game, bool timeThinking = false);

private:
    RecordingHost& host_;
    std::optional<Bot> bots_[2];
};

struct DuelResult {
    int winner = -1; // 0 or 1; -1 when the frames ran out first
    BotGame game;
};
// A duel to `wins` wins on random levels, bot against bot.
DuelResult playDuel(BotStrength first, BotStrength second, std::uint64_t seed, int wins,
                    long maxFrames);
// The same, with the bots' thinking timed frame by frame.
DuelResult playDuelTimed(BotStrength first, BotStrength second, std::uint64_t seed, int wins,
                         long maxFrames);

struct LevelResult {
    bool cleared = false; // the exit reached before the level's clock ran out
    BotGame game;
};
// One campaign level (index `level`) played by a bot as player 1, or as player 2 beside a
// player 1 who stands still (`besideStill`).
LevelResult playLevel(BotStrength strength, int level, std::uint64_t seed, bool besideStill);

} // namespace petarda

/*
 * Soak tests drive whole games with invented keys and, after every frame, check a list of world
 * rules through brokenRule, which returns the first broken rule as text. soak plays one setup: it
 * starts games from successive seeds derived from the run's name and feeds inventKeys runs through
 * pressKeys and tickWorld. It starts a new game whenever play falls back to the menu, until the
 * frame budget is spent. Seen counts games, level changes, kills and blasts over all runs, so a
 * run that did nothing fails the totals. A second test scrambles the world's records with
 * Scrambler, plays on, and expects a rebuilt level to be sound again.
 */
#include "level.h"
#include "replay.h"
#include "tick.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace petarda {
namespace {

// Only floor-through-hazard codes, bonus codes and the bomb code may lie in the grid.
bool allowedCell(int code) {
    return (code >= CellFloor && code <= CellHazardLast) ||
           (code >= CellBonus && code <= CellBonusLast) || code == CellBomb;
}

// The far edge kFieldPixels is inclusive, and infinite values are refused before the comparisons.
bool onField(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && x >= 0.0f && y >= 0.0f &&
           x <= static_cast<float>(kFieldPixels) && y <= static_cast<float>(kFieldPixels);
}

// The first broken rule of the world as it stands, or an empty string.
std::string brokenRule() {
    // Each message fits in 160 bytes; snprintf cuts a longer one short instead of overrunning.
    char why[160];
    // Formats the message and turns it into the return value, so each check can end with `return
    // fail(...)`.
    auto fail = [&](const char* format, auto... args) {
        std::snprintf(why, sizeof why, format, args...);
        return std::string(why);
    };
    for (int row = 0; row < kGridCells; ++row) {
        for (int col = 0; col < kGridCells; ++col) {
            const int code = cellAt(col, row);
            // The outer ring at index 0 and 14 must stay solid.
            const bool border = row == 0 || col == 0 || row == 14 || col == 14;
            if (border && code != CellSolid) return fail("border cell %d,%d is %d", col, row, code);
            if (!allowedCell(code)) return fail("cell %d,%d holds %d", col, row, code);
        }
    }
    for (int i = 0; i < kPlayerCount; ++i) {
        const Player& p = world().players[static_cast<std::size_t>(i)];
        if (!onField(p.x, p.y)) return fail("player %d at %f,%f", i, p.x, p.y);
        int live = 0;
        // Counts the active bombs owned by player i; bombsOut must equal this count exactly.
        for (const Bomb& b : world().bombs) live += b.active && b.owner == i ? 1 : 0;
        if (p.bombsOut != live)
            return fail("player %d: %d bombs out, %d live", i, p.bombsOut, live);
        if (p.bombsOut > kBombQueueSize) return fail("player %d: %d bombs out", i, p.bombsOut);
        // Every queue entry must be a valid bomb index, whether that slot is in use or not.
        for (std::uint8_t q : p.bombQueue)
            if (q >= kBombCount) return fail("player %d: bomb queue names %d", i, q);
    }
    for (const Bomb& b : world().bombs) {
        if (!b.active) continue;
        if (b.owner >= kPlayerCount) return fail("bomb owner %d", b.owner);
        // Active bombs must lie inside the border, in cells 1 to 13 on both axes.
        if (b.col < 1 || b.col > 13 || b.row < 1 || b.row > 13)
            return fail("bomb at cell %d,%d", b.col, b.row);
        if (!onField(b.x, b.y)) return fail("bomb at %f,%f", b.x, b.y);
    }
    for (const Flame& f : world().flames) {
        if (!f.active) continue;
        if (f.owner >= kPlayerCount) return fail("flame owner %d", f.owner);
        if (f.shape < 0 || f.shape > 6) return fail("flame shape %d", f.shape);
        if (f.age >= 64) return fail("flame age %d", f.age);
        if (!onField(f.x, f.y)) return fail("flame at %f,%f", f.x, f.y);
    }
    for (const Monster& m : world().monsters) {
        if (!m.active) continue;
        if (m.tag < 10 || m.tag > 17) return fail("monster kind %d", m.tag);
        if (m.variant < 1 || m.variant > 2) return fail("monster variant %d", m.variant);
        if (m.direction < 0 || m.direction > 4) return fail("monster direction %d", m.direction);
        if (!onField(m.x, m.y)) return fail("monster at %f,%f", m.x, m.y);
        if (m.health > static_cast<int>(m.healthMax)) return fail("monster health %d", m.health);
    }
    for (const Shot& s : world().shots) {
        if (!s.active) continue;
        if (s.owner >= kPlayerCount) return fail("shot owner %d", s.owner);
        if (s.direction > 3) return fail("shot direction %d", s.direction);
        if (s.size < 0 || s.size > 4) return fail("shot size %d", s.size);
        if (!onField(s.x, s.y)) return fail("shot at %f,%f", s.x, s.y);
    }
    for (const Particle& p : world().particles) {
        if (!p.active) continue;
        // Particle positions are integers bounded by 480000, not the float pixel positions checked
        // above.
        if (p.x < 0 || p.y < 0 || p.x > 480000 || p.y > 480000)
            return fail("particle at %d,%d", p.x, p.y);
    }
    for (const HiddenBonus& b : world().hiddenBonuses) {
        if (!b.active) continue;
        if (b.row < 1 || b.row > 13 || b.col < 1 || b.col > 13 || b.code < 20 || b.code > 28)
            return fail("hidden bonus %d at %d,%d", b.code, b.col, b.row);
    }
    // -1 is the stopped clock; anything lower is broken.
    if (world().timeLeft < -1) return fail("clock at %d", world().timeLeft);
    if (world().doorOpen != 0 && world().doorOpen != 1) return fail("door %d", world().doorOpen);
    // The exit must lie inside the border, like bombs and hidden bonuses.
    if (world().exitRow < 1 || world().exitRow > 13 || world().exitCol < 1 || world().exitCol > 13)
        return fail("exit at %d,%d", world().exitCol, world().exitRow);
    return {};
}

// One soak setup: the Recording settings a game starts from, whether god-mode level jumps are
// made, and the frame budget shared by all its games.
struct Soak {
    const char* name;
    int mode;
    int players;
    int duelWins;
    int level;
    int grade;
    bool godJumps;
    int frames;
};

// What a soak run went through, so that a run that did nothing does not pass unnoticed.
struct Seen {
    int games = 0;
    int levels = 0;
    int kills = 0;
    // Counts frames in which the number of active bombs fell, not the number of bombs that went
    // off.
    int blasts = 0;
};

void soak(const Soak& s, Seen& seen) {
    RecordingHost host;
    Recording r;
    r.mode = s.mode;
    r.players = s.players;
    r.duelWins = s.duelWins;
    r.level = s.level;
    r.grades[0] = r.grades[1] = s.grade;
    std::uint64_t seed = 1;
    // Derives the seed from the name, so each run is repeatable: "ab" gives (1 * 131 + 97) * 131 +
    // 98 = 29966.
    for (char c : std::string(s.name)) seed = seed * 131 + static_cast<unsigned char>(c);

    int frame = 0;
    while (frame < s.frames) {
        // Each new game takes the next seed, so a game lost early is followed by a different one.
        r.seed = seed++;
        // The classes come from the seed's lowest base-3 digits: seed 7 gives 7 % 3 = 1 and (7 /
        // 3) % 3 = 2.
        r.classes[0] = static_cast<int>(r.seed % 3);
        r.classes[1] = static_cast<int>((r.seed / 3) % 3);
        startRecordedGame(r);
        world().godMode = s.godJumps ? 1 : 0;
        ++seen.games;
        ASSERT_EQ(brokenRule(), "") << s.name << " at the start";
        // Keys are made only for the frames left, so all games together play at most s.frames
        // frames.
        const auto runs = inventKeys(r.seed, s.frames - frame, s.players);
        for (const KeyRun& run : runs) {
            pressKeys(host, run.mask);
            // Stops as soon as the game falls back to the menu after a loss or a win; `frame`
            // counts only frames that were ticked.
            for (int i = 0; i < run.frames && world().gameMode != ModeMenu; ++i, ++frame) {
                const int level = world().levelIndex;
                int bombsBefore = 0, monstersBefore = 0;
                for (const Bomb& b : world().bombs) bombsBefore += b.active ? 1 : 0;
                for (const Monster& m : world().monsters)
                    monstersBefore += m.active && m.health > 0;
                // Every 400th frame jumps a level; of each three jumps the first two go forward
                // and the third goes back (frames 399 and 799 forward, 1199 back).
                if (s.godJumps && frame % 400 == 399) {
                    if ((frame / 400) % 3 == 2)
                        godPreviousLevel();
                    else
                        godNextLevel();
                }
                tickWorld();
                // A level change replaces bombs and monsters, so counts are compared only when the
                // level stayed the same.
                if (world().levelIndex != level) {
                    ++seen.levels;
                } else {
                    int bombsAfter = 0, monstersAfter = 0;
                    for (const Bomb& b : world().bombs) bombsAfter += b.active ? 1 : 0;
                    for (const Monster& m : world().monsters)
                        monstersAfter += m.active && m.health > 0;
                    seen.blasts += bombsAfter < bombsBefore ? 1 : 0;
                    seen.kills += monstersAfter < monstersBefore ? 1 : 0;
                }
                const std::string broken = brokenRule();
                ASSERT_EQ(broken, "") << s.name << ", seed " << r.seed << ", frame " << frame;
            }
            // What the host recorded during this run is dropped before the next run's keys are
            // pressed.
            host.clear();
            if (world().gameMode == ModeMenu) break;
        }
        // Still in play here means the key runs were used up, so the budget is spent; back in the
        // menu, the loop starts the next seed's game.
        if (world().gameMode != ModeMenu) break; // all frames played
    }
}

// Frames of each run: 40000, or PETARDA_SOAK_FRAMES for the longer runs of tools/soak.sh.
int soakFrames() {
    const char* text = std::getenv("PETARDA_SOAK_FRAMES");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    // A missing variable, text that is not a number, or a value outside 1 to 100000000 all give
    // 40000.
    return n > 0 && n <= 100000000 ? static_cast<int>(n) : 40000;
}

TEST(Soak, LongRandomRunsKeepTheWorldSound) {
    const int frames = soakFrames();
    const Soak runs[] = {
        {"campaign, one player", ModeCampaign, 1, 0, 0, 0, false, frames},
        {"campaign, two players", ModeCampaign, 2, 0, 20, 3, false, frames},
        {"random, one player", ModeRandom, 1, 0, 40, 1, false, frames},
        {"random, two players", ModeRandom, 2, 0, 90, 2, false, frames},
        {"campaign duel", ModeCampaign, 2, 3, 10, 2, false, frames},
        {"random duel", ModeRandom, 2, 5, 60, 0, false, frames},
        {"campaign, god-mode jumps", ModeCampaign, 2, 0, 30, 3, true, frames},
        {"random, god-mode jumps", ModeRandom, 1, 0, 85, 3, true, frames},
    };
    Seen seen;
    for (const Soak& s : runs) {
        SCOPED_TRACE(s.name);
        soak(s, seen);
        // A fatal assertion inside soak only leaves soak, so the test has to stop here itself.
        if (HasFatalFailure()) return;
    }
    std::printf("soak: %d games, %d level changes, %d kills, %d blasts\n", seen.games, seen.levels,
                seen.kills, seen.blasts);
    // The runs did go through the things the rules are about.
    if (frames < 40000) return;
    EXPECT_GT(seen.games, 8);
    EXPECT_GT(seen.levels, 20);
    EXPECT_GT(seen.kills, 20);
    EXPECT_GT(seen.blasts, 200);
}

// Records as a damaged save file or a stray write could leave them: every index-like byte
// anywhere in its range, counters and timers far out of their usual ranges, positions off the
// field. The world must go on without reaching outside any of its arrays (the sanitizer
// builds watch for that); what it then does with the nonsense is not checked.
class Scrambler {
public:
    explicit Scrambler(std::uint64_t seed) : gen_(seed) {}

    // Any byte value, so index-like fields may name any slot.
    void byte(std::uint8_t& v) { v = static_cast<std::uint8_t>(gen_()); }
    void number(std::int32_t& v) {
        static const std::int32_t edges[] = {-1000, -113, -1, 0, 1, 12, 14, 15, 29, 30, 50, 350};
        // Two times in three one of the edge values, otherwise a uniform value from -100000 to
        // 99999.
        v = gen_() % 3 ? edges[gen_() % std::size(edges)]
                       : static_cast<std::int32_t>(gen_() % 200000) - 100000;
    }
    // Half-pixel steps from -200 to 499.5.
    void real(float& v) { v = static_cast<float>(static_cast<int>(gen_() % 1400) - 400) / 2.0f; }
    // Sends each argument to byte, number or real by its type; a field of any other type will not
    // compile here.
    template <typename... T> void all(T&... v) { (one(v), ...); }

private:
    void one(std::uint8_t& v) { byte(v); }
    void one(std::int32_t& v) { number(v); }
    void one(float& v) { real(v); }
    std::mt19937_64 gen_;
};

void scrambleHeader(Scrambler& s, WorldObject& o) {
    s.all(o.tag, o.x, o.y, o.prevX, o.prevY, o.sheet, o.frame);
}

void scrambleRecords(Scrambler& s) {
    for (Player& p : world().players) {
        scrambleHeader(s, p);
        s.all(p.animTicks, p.animStep, p.guard, p.guardTimer, p.power, p.paralysed, p.resistance,
              p.passBombs, p.passWalls, p.level, p.direction, p.playerClass, p.lives, p.remote);
        s.all(p.rangeMax, p.range, p.bombsMax, p.bombs, p.bombsOut, p.shieldOn, p.speedBoost,
              p.speedBoostTimer, p.experience, p.nextLevelAt, p.bombLatch, p.moveY, p.moveX);
        for (std::uint8_t& q : p.bombQueue) s.byte(q);
    }
    for (Bomb& b : world().bombs) {
        scrambleHeader(s, b);
        s.all(b.animTicks, b.animStep, b.active, b.damage, b.col, b.row, b.fuse, b.range, b.owner,
              b.remote);
    }
    for (Flame& f : world().flames) {
        scrambleHeader(s, f);
        s.all(f.active, f.damage, f.age, f.shape, f.owner);
    }
    for (Monster& m : world().monsters) {
        scrambleHeader(s, m);
        s.all(m.animTicks, m.animStep, m.guard, m.guardTimer, m.active, m.damage, m.frozen,
              m.frozenTimer, m.resistance, m.passBombs, m.passWalls, m.variant, m.health,
              m.direction, m.facing, m.decisionPeriod, m.decisionTimer, m.attraction, m.caution,
              m.splits);
    }
    for (Shot& sh : world().shots) {
        scrambleHeader(s, sh);
        s.all(sh.animTicks, sh.active, sh.damage, sh.speed, sh.direction, sh.owner, sh.stun,
              sh.size);
    }
    for (HiddenBonus& b : world().hiddenBonuses) s.all(b.row, b.col, b.active, b.code);
    for (int row = 1; row < 14; ++row)
        for (int col = 1; col < 14; ++col) {
            std::uint8_t code = 0;
            s.byte(code);
            // Codes 64 and above are skipped, leaving that cell as the level built it.
            if (code < 64) setCell(col, row, code);
        }
    s.all(world().exitRow, world().exitCol, world().timeLeft, world().doorOpen);
    s.all(world().duelWins[0], world().duelWins[1]);
}

TEST(Soak, DamagedRecordsNeverReachOutsideTheArrays) {
    RecordingHost host;
    Recording r;
    r.players = 2;
    for (int round = 0; round < 40; ++round) {
        r.seed = 9000 + static_cast<std::uint64_t>(round);
        r.mode = round % 2 ? ModeRandom : ModeCampaign;
        r.duelWins = round % 3 == 2 ? 3 : 0;
        r.level = round % 40;
        startRecordedGame(r);
        // Seeded with the round's seed, so each round is repeatable.
        Scrambler scrambler(r.seed);
        scrambleRecords(scrambler);
        // God mode is on so that godNextLevel at frame 150 takes effect.
        world().godMode = 1;
        int frame = 0;
        for (const KeyRun& run : inventKeys(r.seed, 300, 2)) {
            pressKeys(host, run.mask);
            for (int i = 0; i < run.frames; ++i, ++frame) {
                if (world().gameMode == ModeMenu)
                    world().gameMode = r.mode; // keep the nonsense running
                if (frame == 150) godNextLevel();
                tickWorld();
            }
            host.clear();
        }
        // Whatever happened, a fresh level makes a sound world again.
        world().gameMode = r.mode;
        // Resets only the records the new level is built from: level, player bomb bookkeeping and
        // positions.
        world().levelIndex = r.level;
        for (Player& p : world().players) {
            p.bombsOut = 0;
            p.bombQueue.fill(0);
            p.x = p.y = 48;
            p.startX = p.startY = 48;
        }
        // A spawned monster keeps the direction its record held until its first decision.
        for (Monster& m : world().monsters) m.direction = DirDown;
        buildLevel();
        // Nothing is checked during the scrambled play itself; only the rebuilt world must keep
        // every rule.
        EXPECT_EQ(brokenRule(), "") << "round " << round;
    }
}

} // namespace
} // namespace petarda

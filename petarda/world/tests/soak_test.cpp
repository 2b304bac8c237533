#include "replay.h"
#include "tick.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace petarda {
namespace {

bool allowedCell(int code) {
    return (code >= CellFloor && code <= CellHazardLast) ||
           (code >= CellBonus && code <= CellBonusLast) || code == CellBomb;
}

bool onField(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && x >= 0.0f && y >= 0.0f &&
           x <= static_cast<float>(kFieldPixels) && y <= static_cast<float>(kFieldPixels);
}

// The first broken rule of the world as it stands, or an empty string.
std::string brokenRule() {
    char why[160];
    auto fail = [&](const char* format, auto... args) {
        std::snprintf(why, sizeof why, format, args...);
        return std::string(why);
    };
    for (int row = 0; row < kGridCells; ++row) {
        for (int col = 0; col < kGridCells; ++col) {
            const int code = cellAt(col, row);
            const bool border = row == 0 || col == 0 || row == 14 || col == 14;
            if (border && code != CellSolid) return fail("border cell %d,%d is %d", col, row, code);
            if (!allowedCell(code)) return fail("cell %d,%d holds %d", col, row, code);
        }
    }
    for (int i = 0; i < kPlayerCount; ++i) {
        const Player& p = players[static_cast<std::size_t>(i)];
        if (!onField(p.x, p.y)) return fail("player %d at %f,%f", i, p.x, p.y);
        int live = 0;
        for (const Bomb& b : bombs) live += b.active && b.owner == i ? 1 : 0;
        if (p.bombsOut != live)
            return fail("player %d: %d bombs out, %d live", i, p.bombsOut, live);
        if (p.bombsOut > kBombQueueSize) return fail("player %d: %d bombs out", i, p.bombsOut);
        for (std::uint8_t q : p.bombQueue)
            if (q >= kBombCount) return fail("player %d: bomb queue names %d", i, q);
    }
    for (const Bomb& b : bombs) {
        if (!b.active) continue;
        if (b.owner >= kPlayerCount) return fail("bomb owner %d", b.owner);
        if (b.col < 1 || b.col > 13 || b.row < 1 || b.row > 13)
            return fail("bomb at cell %d,%d", b.col, b.row);
        if (!onField(b.x, b.y)) return fail("bomb at %f,%f", b.x, b.y);
    }
    for (const Flame& f : flames) {
        if (!f.active) continue;
        if (f.owner >= kPlayerCount) return fail("flame owner %d", f.owner);
        if (f.shape < 0 || f.shape > 6) return fail("flame shape %d", f.shape);
        if (f.age >= 64) return fail("flame age %d", f.age);
        if (!onField(f.x, f.y)) return fail("flame at %f,%f", f.x, f.y);
    }
    for (const Monster& m : monsters) {
        if (!m.active) continue;
        if (m.tag < 10 || m.tag > 17) return fail("monster kind %d", m.tag);
        if (m.variant < 1 || m.variant > 2) return fail("monster variant %d", m.variant);
        if (m.direction < 0 || m.direction > 4) return fail("monster direction %d", m.direction);
        if (!onField(m.x, m.y)) return fail("monster at %f,%f", m.x, m.y);
        if (m.health > static_cast<int>(m.healthMax)) return fail("monster health %d", m.health);
    }
    for (const Shot& s : shots) {
        if (!s.active) continue;
        if (s.owner >= kPlayerCount) return fail("shot owner %d", s.owner);
        if (s.direction > 3) return fail("shot direction %d", s.direction);
        if (s.size < 0 || s.size > 4) return fail("shot size %d", s.size);
        if (!onField(s.x, s.y)) return fail("shot at %f,%f", s.x, s.y);
    }
    for (const Particle& p : particles) {
        if (!p.active) continue;
        if (p.x < 0 || p.y < 0 || p.x > 480000 || p.y > 480000)
            return fail("particle at %d,%d", p.x, p.y);
    }
    for (const HiddenBonus& b : hiddenBonuses) {
        if (!b.active) continue;
        if (b.row < 1 || b.row > 13 || b.col < 1 || b.col > 13 || b.code < 20 || b.code > 28)
            return fail("hidden bonus %d at %d,%d", b.code, b.col, b.row);
    }
    if (timeLeft < -1) return fail("clock at %d", timeLeft);
    if (doorOpen != 0 && doorOpen != 1) return fail("door %d", doorOpen);
    if (exitRow < 1 || exitRow > 13 || exitCol < 1 || exitCol > 13)
        return fail("exit at %d,%d", exitCol, exitRow);
    return {};
}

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
    for (char c : std::string(s.name)) seed = seed * 131 + static_cast<unsigned char>(c);

    int frame = 0;
    while (frame < s.frames) {
        r.seed = seed++;
        r.classes[0] = static_cast<int>(r.seed % 3);
        r.classes[1] = static_cast<int>((r.seed / 3) % 3);
        startRecordedGame(r);
        godMode = s.godJumps ? 1 : 0;
        ++seen.games;
        ASSERT_EQ(brokenRule(), "") << s.name << " at the start";
        const auto runs = inventKeys(r.seed, s.frames - frame, s.players);
        for (const KeyRun& run : runs) {
            pressKeys(host, run.mask);
            for (int i = 0; i < run.frames && gameMode != ModeMenu; ++i, ++frame) {
                const int level = levelIndex;
                int bombsBefore = 0, monstersBefore = 0;
                for (const Bomb& b : bombs) bombsBefore += b.active ? 1 : 0;
                for (const Monster& m : monsters) monstersBefore += m.active && m.health > 0;
                if (s.godJumps && frame % 400 == 399) {
                    if ((frame / 400) % 3 == 2)
                        godPreviousLevel();
                    else
                        godNextLevel();
                }
                tickWorld();
                if (levelIndex != level) {
                    ++seen.levels;
                } else {
                    int bombsAfter = 0, monstersAfter = 0;
                    for (const Bomb& b : bombs) bombsAfter += b.active ? 1 : 0;
                    for (const Monster& m : monsters) monstersAfter += m.active && m.health > 0;
                    seen.blasts += bombsAfter < bombsBefore ? 1 : 0;
                    seen.kills += monstersAfter < monstersBefore ? 1 : 0;
                }
                const std::string broken = brokenRule();
                ASSERT_EQ(broken, "") << s.name << ", seed " << r.seed << ", frame " << frame;
            }
            host.clear();
            if (gameMode == ModeMenu) break;
        }
        if (gameMode != ModeMenu) break; // all frames played
    }
}

TEST(Soak, LongRandomRunsKeepTheWorldSound) {
    const Soak runs[] = {
        {"campaign, one player", ModeCampaign, 1, 0, 0, 0, false, 40000},
        {"campaign, two players", ModeCampaign, 2, 0, 20, 3, false, 40000},
        {"random, one player", ModeRandom, 1, 0, 40, 1, false, 40000},
        {"random, two players", ModeRandom, 2, 0, 90, 2, false, 40000},
        {"campaign duel", ModeCampaign, 2, 3, 10, 2, false, 40000},
        {"random duel", ModeRandom, 2, 5, 60, 0, false, 40000},
        {"campaign, god-mode jumps", ModeCampaign, 2, 0, 30, 3, true, 40000},
        {"random, god-mode jumps", ModeRandom, 1, 0, 85, 3, true, 40000},
    };
    Seen seen;
    for (const Soak& s : runs) {
        SCOPED_TRACE(s.name);
        soak(s, seen);
        if (HasFatalFailure()) return;
    }
    std::printf("soak: %d games, %d level changes, %d kills, %d blasts\n", seen.games, seen.levels,
                seen.kills, seen.blasts);
    // The runs did go through the things the rules are about.
    EXPECT_GT(seen.games, 8);
    EXPECT_GT(seen.levels, 20);
    EXPECT_GT(seen.kills, 20);
    EXPECT_GT(seen.blasts, 200);
}

} // namespace
} // namespace petarda

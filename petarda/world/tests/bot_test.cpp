#include "bomb.h"
#include "bot.h"
#include "bot_match.h"
#include "field.h"
#include "monster.h"
#include "player.h"
#include "recording_host.h"
#include "replay.h"
#include "tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace petarda {
namespace {

// A bot alone on a walled field with no monsters and the exit out of reach, and whatever a
// case puts there.
class BotPosition : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        installTestControls();
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassMiner, 0);
        world().gameMode = ModeCampaign;
        world().playerCount = 1;
        world().timeLeft = 1000;
        emptyWalledField();
        world().exitCol = world().exitRow = 0; // in the border: never a door
    }
    void TearDown() override { resetWorld(); }

    static void put(int col, int row, std::uint8_t code) { setCell(col, row, code); }
    static void stand(int col, int row) {
        Player& p = world().players[0];
        p.x = p.prevX = static_cast<float>(cellCentre(col));
        p.y = p.prevY = static_cast<float>(cellCentre(row));
    }
    static Bomb& lit(int col, int row, int fuse, int range, int owner = 1) {
        Bomb& b = *firstFree(world().bombs);
        layBomb(b, cellCentre(col), cellCentre(row), range, 20, owner, 0);
        b.fuse = fuse;
        return b;
    }

    // A remote bomb of the bot's player, with range 3, on the player's queue.
    static void remoteBomb(int col, int row) {
        Player& p = world().players[0];
        p.remote = 1;
        Bomb& b = lit(col, row, kBombFuse, 3, 0);
        b.remote = 1;
        p.bombsOut = 1;
        p.bombQueue[0] = static_cast<std::uint8_t>(&b - world().bombs.data());
    }

    // A dead end along row 3 with the bot at its end: its own remote bomb closes the only
    // way out.
    static void shutInByOwnRemote() {
        for (int col = 1; col < 14; ++col) {
            put(col, 2, CellSolid);
            put(col, 4, CellSolid);
        }
        put(1, 3, CellSolid);
        stand(2, 3);
        remoteBomb(4, 3);
    }

    RecordingHost host;
};

struct PositionCase {
    const char* name;
    BotStrength strength;
    std::function<void()> arrange;
    int frames;
    std::function<std::string()> check; // empty when the bot did right
};

TEST_F(BotPosition, ArrangedPositions) {
    const int startHealth = world().players[0].health;
    const auto unhurt = [startHealth]() -> std::string {
        const Player& p = world().players[0];
        return p.health == startHealth && p.lives == 3 ? ""
                                                       : "hurt: health " + std::to_string(p.health);
    };
    const auto setOff = [unhurt]() -> std::string {
        if (world().players[0].bombsOut != 0) return "the bomb was not set off";
        return unhurt();
    };
    const PositionCase cases[] = {
        {"next to a lit bomb it leaves the blast in time", BotStrength::Strong,
         [] {
             stand(5, 5);
             lit(6, 5, 40, 4);
         },
         200, unhurt},
        {"a weak bot leaves the blast too", BotStrength::Weak,
         [] {
             stand(5, 5);
             lit(6, 5, 60, 4);
         },
         200, unhurt},
        {"on a cell of a chain it leaves both blasts", BotStrength::Strong,
         [] {
             // The far bomb sets off the near one long before its own fuse.
             stand(3, 7);
             lit(9, 7, 20, 6);
             lit(5, 7, 149, 3);
         },
         260, unhurt},
        {"boxed in by walls it does not bomb itself", BotStrength::Strong,
         [] {
             stand(5, 5);
             put(4, 5, CellWall);
             put(6, 5, CellWall);
             put(5, 4, CellWall);
             put(5, 6, CellWall);
         },
         400,
         [unhurt]() -> std::string {
             if (world().players[0].bombsOut != 0 || cellAt(4, 5) != CellWall) return "it bombed";
             return unhurt();
         }},
        {"with a way out it bombs the wall in its way", BotStrength::Strong,
         [] {
             // A corridor along row 3 closed by a wall; the bot stands at its open end.
             for (int col = 1; col < 14; ++col) {
                 put(col, 2, CellSolid);
                 put(col, 4, CellSolid);
             }
             put(1, 4, CellFloor);
             put(6, 3, CellWall);
             stand(3, 3);
         },
         700,
         [unhurt]() -> std::string {
             if (cellAt(6, 3) == CellWall) return "the wall still stands";
             return unhurt();
         }},
        {"it sets its remote bomb off only once clear of the blast", BotStrength::Strong,
         [] {
             // Pillars at the corners of its cell, as in the usual layouts: only its own
             // cell and the row and column through it are open.
             for (int col : {5, 7})
                 for (int row : {4, 6}) put(col, row, CellSolid);
             stand(6, 5);
             remoteBomb(5, 5);
         },
         300, setOff},
        {"with no wall in reach it goes to one far off and bombs it", BotStrength::Weak,
         [] {
             stand(1, 1);
             put(13, 13, CellWall);
         },
         900,
         [unhurt]() -> std::string {
             if (cellAt(13, 13) == CellWall) return "the far wall still stands";
             return unhurt();
         }},
        {"it sets off its remote bomb from the cell diagonally beside it", BotStrength::Strong,
         [] {
             // Out of the blast's cross, though its body reaches over the bomb's corner.
             stand(6, 6);
             remoteBomb(5, 5);
         },
         300, setOff},
        {"shut in by its own remote bomb it sets it off behind its shield", BotStrength::Medium,
         shutInByOwnRemote, 300, setOff},
        {"shut in so without a shield it takes the hit rather than wait", BotStrength::Weak,
         shutInByOwnRemote, 300,
         []() -> std::string {
             const Player& p = world().players[0];
             if (p.bombsOut != 0) return "the bomb was not set off";
             return p.health >= 1 && p.lives == 3 ? ""
                                                  : "it died: health " + std::to_string(p.health);
         }},
        {"it takes the bonus rather than standing about", BotStrength::Medium,
         [] {
             stand(3, 9);
             put(9, 9, CellBonus); // an extra bomb
         },
         300,
         [unhurt]() -> std::string {
             if (world().players[0].bombs != 2) return "the bonus was not taken";
             return unhurt();
         }},
        {"it lays its bomb where a passing monster will be when it goes off", BotStrength::Strong,
         [] {
             // A monster that walks straight down column 9 and does not turn by itself;
             // the bomb must be laid well ahead of it, beside its way.
             stand(3, 9);
             Monster& m = world().monsters[0];
             spawnMonster(m, 10, 1);
             m.x = m.prevX = static_cast<float>(cellCentre(9));
             m.y = m.prevY = static_cast<float>(cellCentre(1));
             m.direction = DirDown;
             m.guard = 0;
             m.decisionTimer = 5000;
         },
         400,
         [unhurt]() -> std::string {
             if (world().monsters[0].health > 0) return "the monster walked by unharmed";
             return unhurt();
         }},
        {"it turns to a monster in line beside it and shoots it", BotStrength::Strong,
         [] {
             // Walled in on three sides and a hazard on the fourth, facing down, with no bomb
             // to lay: a held monster three cells to its right can only be reached with a
             // shot (over the hazard).
             world().players[0].bombs = 0;
             stand(4, 5);
             for (int col = 3; col <= 8; ++col) {
                 put(col, 4, CellSolid);
                 put(col, 6, CellSolid);
             }
             put(3, 5, CellSolid);
             put(5, 5, CellHazard);
             put(8, 5, CellSolid);
             Monster& m = world().monsters[0];
             spawnMonster(m, 11, 1);
             m.x = m.prevX = static_cast<float>(cellCentre(7));
             m.y = m.prevY = static_cast<float>(cellCentre(5));
             m.guard = 0;
             m.frozen = 1;
             m.frozenTimer = 3000;
         },
         300,
         [unhurt]() -> std::string {
             const Monster& m = world().monsters[0];
             if (m.health >= static_cast<int>(m.healthMax)) return "the monster was not shot";
             return unhurt();
         }},
        {"it does not walk into a burning blast to reach a bonus", BotStrength::Strong,
         [] {
             stand(2, 5);
             put(6, 5, CellBonus + 1);
             lit(8, 5, 2, 6);
         },
         300, unhurt},
    };
    for (const PositionCase& c : cases) {
        SetUp();
        c.arrange();
        BotGame game;
        BotTable table(host, Bot(0, c.strength, 7), std::nullopt);
        for (int f = 0; f < c.frames; ++f) table.step(game);
        EXPECT_EQ(c.check(), "") << c.name;
    }
}

TEST_F(BotPosition, OpenExitIsReachedHoweverFar) {
    // Much further off than a weak player plans its ways.
    stand(1, 1);
    world().exitCol = world().exitRow = 13;
    put(13, 13, CellDoor);
    world().doorOpen = 1;
    BotGame game;
    BotTable table(host, Bot(0, BotStrength::Weak, 3), std::nullopt);
    for (int f = 0; f < 900 && world().levelIndex == 0; ++f) table.step(game);
    EXPECT_EQ(world().levelIndex, 1) << "the exit was not reached";
}

// A strong bot and a rival who stands still in a duel on a walled field: a corridor along
// row 5 with a pocket one cell deep below it at column 8, where the rival stands.
class BotDuelPosition : public BotPosition {
protected:
    void SetUp() override {
        BotPosition::SetUp();
        world().gameMode = ModeRandom;
        world().duelMode = 1;
        world().playerCount = 2;
        world().duelWinsNeeded = 3;
        for (int col = 1; col < 14; ++col) {
            put(col, 4, CellSolid);
            put(col, 6, CellSolid);
        }
        put(8, 6, CellFloor);
        put(8, 7, CellSolid);
        put(7, 7, CellSolid);
        put(9, 7, CellSolid);
        Player& rival = world().players[1];
        rival.x = rival.prevX = static_cast<float>(cellCentre(8));
        rival.y = rival.prevY = static_cast<float>(cellCentre(6));
    }
    // Frames until the rival is first hurt, or -1 within `frames`; the bot must stay unhurt.
    int framesToHit(BotTable& table, int frames) {
        BotGame game;
        const int rivalHealth = world().players[1].health;
        for (int f = 0; f < frames; ++f) {
            table.step(game);
            if (world().players[1].health < rivalHealth) return f;
        }
        return -1;
    }
};

TEST_F(BotDuelPosition, ShutsTheRivalInWithABomb) {
    stand(2, 5);
    BotTable table(host, Bot(0, BotStrength::Strong, 5), std::nullopt);
    const int startHealth = world().players[0].health;
    EXPECT_GE(framesToHit(table, 500), 0) << "the rival in the pocket was never caught";
    for (int f = 0; f < 150; ++f) {
        BotGame game;
        table.step(game);
    }
    EXPECT_EQ(world().players[0].health, startHealth) << "the bot was caught too";
}

TEST_F(BotDuelPosition, SetsOffABombBesideTheRivalWithAShot) {
    // The rival's own bomb at the pocket's mouth, a long way from going off by itself; the
    // bot stands in line with it, clear of its blast.
    stand(4, 5);
    lit(8, 5, kBombFuse - 1, 2, 1);
    BotTable table(host, Bot(0, BotStrength::Strong, 5), std::nullopt);
    const int hit = framesToHit(table, 140);
    EXPECT_GE(hit, 0) << "the bomb was left to its fuse";
    EXPECT_LT(hit, 60) << "the bomb was left to its fuse";
}

TEST_F(BotPosition, DangerMapFollowsFusesAndChains) {
    stand(1, 1);
    lit(5, 5, 30, 3);  // reaches (3..7, 5) and (5, 3..7)
    lit(7, 5, 149, 2); // set off by the first: its blast reaches (8, 5)
    const Bot strong(0, BotStrength::Strong, 1), weak(0, BotStrength::Weak, 1);
    const Bot::Danger seen = strong.dangerMap();
    const auto at = [](int col, int row) { return static_cast<std::size_t>(row * 15 + col); };
    EXPECT_EQ(seen.from[at(5, 5)], 29);
    EXPECT_EQ(seen.from[at(6, 5)], 29);
    EXPECT_EQ(seen.from[at(7, 5)], 31) << "the second cell out catches two frames later";
    EXPECT_GT(seen.from[at(8, 5)], 31);
    EXPECT_LT(seen.from[at(8, 5)], 60) << "the chain sets the second bomb off early";
    EXPECT_GT(seen.from[at(1, 1)], seen.to[at(1, 1)]) << "a cell no blast reaches never burns";
    EXPECT_GT(weak.dangerMap().from[at(8, 5)], 140) << "a weak bot does not think of chains";
    put(6, 5, CellWall);
    EXPECT_GT(strong.dangerMap().from[at(7, 5)], 140) << "a wall stops the blast";
}

// Seeded duels, each bot in each seat in turn: the strong bot loses fewer lives than
// the weak one and few to its own bombs, so a broken bot cannot pass.
TEST(BotDuels, StrongIsAheadOfWeak) {
    int strongDeaths = 0, weakDeaths = 0, strongOwn = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const bool strongFirst = seed % 2 == 0;
        const DuelResult r = strongFirst
                                 ? playDuel(BotStrength::Strong, BotStrength::Weak, seed, 3, 25000)
                                 : playDuel(BotStrength::Weak, BotStrength::Strong, seed, 3, 25000);
        const int strong = strongFirst ? 0 : 1;
        strongDeaths += r.game.deaths[strong];
        weakDeaths += r.game.deaths[1 - strong];
        strongOwn += r.game.ownBombDeaths[strong];
    }
    EXPECT_LT(strongDeaths, weakDeaths) << strongDeaths << " against " << weakDeaths;
    // At most one in four of its lives to its own bombs; with the handful it loses here, one
    // such life is let pass (the benchmark measures the share over hundreds of deaths).
    EXPECT_LE(strongOwn * 4, std::max(strongDeaths, 4))
        << strongOwn << " of " << strongDeaths << " lives lost to its own bombs";
    resetWorld();
}

} // namespace
} // namespace petarda

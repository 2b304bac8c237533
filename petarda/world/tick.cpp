#include "tick.h"

#include "bomb.h"
#include "host.h"
#include "level.h"
#include "monster.h"
#include "player.h"
#include "random.h"
#include "shot.h"

#include <cmath>

namespace petarda {

void playBonusSound(int code, int x) {
    if (code == 23 || code == 24)
        playSound(SoundBonusPassing, x);
    else if (code == 22 || code == 28)
        playSound(SoundBonusRare, x);
    else
        playSound(SoundBonus, x);
}

namespace {

int playerX(const Player& p) {
    return std::isfinite(p.x) && std::fabs(p.x) < 1.0e6f ? static_cast<int>(p.x) : 0;
}

void endGameWon() {
    if (duelMode)
        duelWon = 1;
    else
        gameWon = 1;
    worldHost().stopAllSounds();
    worldHost().stopMusic();
    gameMode = ModeMenu;
    playSound(SoundGameDone, 220);
}

bool campaignOrRandom() {
    return gameMode == ModeCampaign || gameMode == ModeRandom;
}

void reviveBoth() {
    revivePlayer(players[0]);
    revivePlayer(players[1]);
}

} // namespace

void gridPass() {
    for (int row = 0; row < kGridCells; ++row) {
        for (int col = 0; col < kGridCells; ++col) {
            std::uint8_t& cell = grid[static_cast<std::size_t>(row * kGridCells + col)];
            if (cell >= CellBurning && cell <= CellBurningLast) cell += 1;
            if (cell >= CellHazard && cell <= CellHazardLast)
                cell = cell == CellHazardLast ? std::uint8_t{CellHazard} : cell + 1;

            const bool exit = row == exitRow && col == exitCol;
            if (exit && (cell < CellSolid || cell >= CellHazard)) cell = CellDoor;
            if (cell >= CellDoor && cell <= CellDoorLast) {
                if (exit) {
                    cell = doorOpen ? (cell == CellDoorLast ? std::uint8_t{CellDoor} : cell + 1)
                                    : std::uint8_t{CellDoor};
                } else {
                    // A wall burnt away here: floor, or the bonus that was hidden under it.
                    cell = CellBurnt;
                    for (const HiddenBonus& b : hiddenBonuses)
                        if (b.active && b.row == row && b.col == col && b.code >= CellBonus &&
                            b.code <= CellBonusLast)
                            cell = b.code;
                }
            }
        }
    }
}

void doorCheck() {
    const std::int32_t wasOpen = doorOpen;
    doorOpen = 1;
    for (const Monster& m : monsters)
        if (m.active) doorOpen = 0;
    if (duelMode && players[0].alive && players[1].alive) doorOpen = 0;
    if (!wasOpen && doorOpen) playSound(SoundDoorOpens, 200);
}

void timeUp() {
    int kind = levelIndex / 2 + 11;
    int count = 5;
    int variant = 1;
    if (kind > 17) {
        kind = std::min(kind - 8, 17);
        variant = 2;
        count = kind >= 15 ? 2 : 3;
    }
    for (int i = 0; i < count; ++i) {
        Monster* m = firstFree(monsters);
        int col = 0, row = 0;
        if (!m || !pickFreeCell(col, row)) break;
        spawnMonster(*m, kind, variant);
        m->x = static_cast<float>(cellCentre(col));
        m->y = static_cast<float>(cellCentre(row));
    }
    doorOpen = 0;
}

void takeBonus(Player& p, int col, int row) {
    const int code = cellAt(col, row);
    if (code < CellBonus || code > CellBonusLast) return;
    bool taken = true;
    switch (code) {
    case 20:
        taken = p.bombs < p.bombsMax;
        if (taken) p.bombs += 1;
        break;
    case 21:
        taken = p.range < p.rangeMax;
        if (taken) p.range += 1;
        break;
    case 22:
        taken = !p.speedBoost;
        if (taken) {
            p.speedBoost = 1;
            p.speedBoostTimer += 1800;
            p.speed = static_cast<float>(p.speed * 1.35);
        }
        break;
    case 23:
        taken = !p.passBombs;
        p.passBombs = 1;
        break;
    case 24:
        taken = !p.passWalls;
        p.passWalls = 1;
        break;
    case 25:
        taken = !p.remote;
        p.remote = 1;
        break;
    case 26:
        taken = p.health < 0.94 * p.healthMax;
        if (taken) p.health = static_cast<std::int32_t>(p.healthMax);
        break;
    case 27:
        taken = timeLeft > 0;
        if (taken) timeLeft += 60;
        break;
    case 28:
        for (Monster& m : monsters) {
            if (!m.active) continue;
            m.frozen = 1;
            m.frozenTimer += 1200;
        }
        break;
    default:
        break; // 29: nothing
    }
    if (!taken) return;
    playBonusSound(code, playerX(p));
    setCell(col, row, CellFloor);
}

void completeLevel(Player& p) {
    // Both players can stand in the open door in the same frame. When the first of them has
    // just won the game, the second must not start another level of a game that is over.
    if (!campaignOrRandom()) return;
    levelIndex += 1;
    const std::size_t who = p.tag < kPlayerCount ? p.tag : 0;

    const bool won = (gameMode == ModeCampaign && levelIndex > campaignLevelCount - 1) ||
                     (gameMode == ModeRandom && levelIndex > randomLevelCount - 1) ||
                     (duelMode && duelWins[who] >= duelWinsNeeded - 1);
    if (won) {
        endGameWon();
        return;
    }

    if (levelIndex % 5 == 0) {
        playSound(SoundExtraLife, playerX(p));
        if (p.lives < 255) p.lives += 1;
    } else {
        playSound(SoundLevelDone, playerX(p));
    }

    if (duelMode) {
        duelWins[who] += 1;
    } else {
        // Every full minute left on the clock is a level-up for each player still in play.
        for (int minutes = timeLeft / 60; minutes > 0; --minutes)
            for (int i = 0; i < kPlayerCount; ++i)
                if (isLivePlayer(i)) gainExperience(players[static_cast<std::size_t>(i)], 0, true);
    }

    worldHost().levelTransition();
    if (!duelMode) worldHost().saveGame();
    if (random(200) > 143) worldHost().playNextGameTune();
    buildLevel();
}

void tickWorld() {
    if (paused || gameMode == ModeMenu) return;

    // The flames are read by every bomb and then by every monster: they are taken once for
    // each of the two turns. Both turns and the shots' only take free records.
    FlameSpots flameSpots;
    flameSpots.take();
    {
        const FreeRecordSearch search;
        for (Bomb& b : bombs) tickBomb(b, flameSpots);
    }
    for (Flame& f : flames) tickFlame(f);
    flameSpots.take();
    {
        const FreeRecordSearch search;
        for (Monster& m : monsters) tickMonster(m, flameSpots);
        for (Shot& s : shots) tickShot(s);
    }
    tickParticles();

    if (frameCount % kLevelUpCheckFrames == 0) {
        gainExperience(players[0], 0, false);
        gainExperience(players[1], 0, false);
    }

    if (frameCount % kClockFrames == 0) {
        if (timeLeft > 0 && timeLeft <= kClockWarning) playSound(SoundClockTick, 250);
        timeLeft -= 1;
        if (timeLeft == 0) timeUp();
        if (timeLeft < 0) timeLeft = -1;
    }

    if (frameCount % kGridPassFrames == 0) {
        gridPass();
        doorCheck();
    }

    tickPlayer(players[0]);
    if (playerCount > 1) tickPlayer(players[1]);

    // Looping sounds stop when nobody uses them any more.
    if (!players[0].shieldOn && !players[1].shieldOn) worldHost().stopBuffer(SoundShieldLoop, true);
    for (Player& p : players)
        if (!p.alive) p.shockKey = 0;
    if (!players[0].shockKey && !players[1].shockKey)
        worldHost().stopBuffer(SoundChargeLoop, false);

    if (playerCount > 1) {
        if (!players[0].alive && !players[1].alive) {
            if (duelMode) {
                // Nobody scores: the round is played again on the same level.
                worldHost().levelTransition();
                buildLevel();
            } else {
                gameMode = ModeMenu;
            }
        }
    } else if (!players[0].alive) {
        gameMode = ModeMenu;
    }

    // Wraps instead of overflowing after a year or so of play.
    frameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameCount) + 1u);
}

bool checkGodModeKeys() {
    WorldHost& host = worldHost();
    if (!host.isKeyDown('K') || !host.isKeyDown('I') || !host.isKeyDown('T')) return false;
    toggleGodMode();
    return true;
}

void toggleGodMode() {
    godMode = godMode ? 0 : 1;
    playSound(SoundMenuSelect, 250);
}

void godGainExperience(int playerIndex) {
    if (!godMode) return;
    if (Player* p = playerByIndex(playerIndex)) gainExperience(*p, 1000, false);
}

bool godPreviousLevel() {
    if (!godMode || !campaignOrRandom() || levelIndex <= 0) return false;
    levelIndex -= 1;
    reviveBoth();
    buildLevel();
    return true;
}

bool godNextLevel() {
    if (!godMode) return false;
    const bool more = (gameMode == ModeCampaign && levelIndex < campaignLevelCount - 1) ||
                      (gameMode == ModeRandom && levelIndex < randomLevelCount - 1);
    if (!more) return false;
    levelIndex += 1;
    reviveBoth();
    buildLevel();
    return true;
}

} // namespace petarda

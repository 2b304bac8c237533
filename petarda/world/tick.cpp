/*
 * Advances the shared world() record by one frame and handles the events that end a level.
 * tickWorld runs bombs, flames, monsters, shots and particles in a fixed order. It then runs
 * checks tied to the frame count: level-ups, the clock, and the grid pass followed by the door
 * check. Last come the players, the stopping of looping sounds and the game-over test. takeBonus
 * and completeLevel react to what a player touches, and the god-mode calls change level or
 * experience only while godMode is set. Sounds, keys, music and saving all go through worldHost().
 */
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

// Codes 23 and 24 get the passing sound, 22 and 28 the rare sound, and every other code the plain
// bonus sound. x is passed on to playSound with the sound.
void playBonusSound(int code, int x) {
    if (code == 23 || code == 24)
        playSound(SoundBonusPassing, x);
    else if (code == 22 || code == 28)
        playSound(SoundBonusRare, x);
    else
        playSound(SoundBonus, x);
}

namespace {

// A position that is not finite or is a million or more in size becomes 0, so the float-to-int
// cast only ever sees values an int can hold.
int playerX(const Player& p) {
    return std::isfinite(p.x) && std::fabs(p.x) < 1.0e6f ? static_cast<int>(p.x) : 0;
}

// Every sound and the music stop before the victory sound, so it is heard alone; the mode drops
// back to the menu, which makes tickWorld idle.
void endGameWon() {
    World& w = world();
    if (w.duelMode)
        w.duelWon = 1;
    else
        w.gameWon = 1;
    worldHost().stopAllSounds();
    worldHost().stopMusic();
    w.gameMode = ModeMenu;
    playSound(SoundGameDone, 220);
}

bool campaignOrRandom() {
    World& w = world();
    return w.gameMode == ModeCampaign || w.gameMode == ModeRandom;
}

void reviveBoth() {
    World& w = world();
    revivePlayer(w.players[0]);
    revivePlayer(w.players[1]);
}

} // namespace

void gridPass() {
    World& w = world();
    for (int row = 0; row < kGridCells; ++row) {
        for (int col = 0; col < kGridCells; ++col) {
            std::uint8_t& cell = w.grid[static_cast<std::size_t>(row * kGridCells + col)];
            // A burning cell steps forward one value each pass, including the step past
            // CellBurningLast.
            if (cell >= CellBurning && cell <= CellBurningLast) cell += 1;
            // Hazard cells cycle without end: CellHazardLast wraps back to CellHazard.
            if (cell >= CellHazard && cell <= CellHazardLast)
                cell = cell == CellHazardLast ? std::uint8_t{CellHazard} : cell + 1;

            const bool exit = row == w.exitRow && col == w.exitCol;
            // The exit cell is forced back to a door whenever it is floor-like or hazard, so
            // burning or bonuses never hide the exit.
            if (exit && (cell < CellSolid || cell >= CellHazard)) cell = CellDoor;
            if (cell >= CellDoor && cell <= CellDoorLast) {
                if (exit) {
                    // An open door cycles through its frames; a closed one is held on its first
                    // frame.
                    cell = w.doorOpen ? (cell == CellDoorLast ? std::uint8_t{CellDoor} : cell + 1)
                                      : std::uint8_t{CellDoor};
                } else {
                    // A wall burnt away here: floor, or the bonus that was hidden under it.
                    cell = CellBurnt;
                    // Of the active hidden bonuses at this cell, the last one in the list with a
                    // bonus-range code wins. With none, the cell stays burnt floor.
                    for (const HiddenBonus& b : w.hiddenBonuses)
                        if (b.active && b.row == row && b.col == col && b.code >= CellBonus &&
                            b.code <= CellBonusLast)
                            cell = b.code;
                }
            }
        }
    }
}

// The door opens only when no monster is active; in a duel it also stays shut while both players
// live. The sound plays only on the closed-to-open change.
void doorCheck() {
    World& w = world();
    const std::int32_t wasOpen = w.doorOpen;
    w.doorOpen = 1;
    for (const Monster& m : w.monsters)
        if (m.active) w.doorOpen = 0;
    if (w.duelMode && w.players[0].alive && w.players[1].alive) w.doorOpen = 0;
    if (!wasOpen && w.doorOpen) playSound(SoundDoorOpens, 200);
}

void timeUp() {
    World& w = world();
    // For example, levelIndex 4 gives kind 13, five monsters, variant 1. levelIndex 14 gives 18,
    // then kind 10, variant 2, three monsters. levelIndex 30 gives 26, then kind 17 and two
    // monsters.
    int kind = w.levelIndex / 2 + 11;
    int count = 5;
    int variant = 1;
    if (kind > 17) {
        kind = std::min(kind - 8, 17);
        variant = 2;
        count = kind >= 15 ? 2 : 3;
    }
    for (int i = 0; i < count; ++i) {
        Monster* m = firstFree(w.monsters);
        int col = 0, row = 0;
        // Spawning stops early when the monster records are full or no free cell is found.
        if (!m || !pickFreeCell(col, row)) break;
        spawnMonster(*m, kind, variant);
        m->x = static_cast<float>(cellCentre(col));
        m->y = static_cast<float>(cellCentre(row));
    }
    // Closing the door lets the next doorCheck reopen it only once the new monsters are gone.
    w.doorOpen = 0;
}

void takeBonus(Player& p, int col, int row) {
    World& w = world();
    const int code = cellAt(col, row);
    // Any cell that is not a bonus is left untouched.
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
        // The flag is set either way; taken only says whether the player lacked it, so an
        // already-held bonus stays on the floor.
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
        // A heal is taken only below 94% of the maximum, and it refills health completely.
        taken = p.health < 0.94 * p.healthMax;
        if (taken) p.health = static_cast<std::int32_t>(p.healthMax);
        break;
    case 27:
        taken = w.timeLeft > 0;
        if (taken) w.timeLeft += 60;
        break;
    case 28:
        // Freezing is always taken, even with no active monster; each active monster's frozen time
        // adds 1200 to what it already had.
        for (Monster& m : w.monsters) {
            if (!m.active) continue;
            m.frozen = 1;
            m.frozenTimer += 1200;
        }
        break;
    default:
        break; // 29: nothing
    }
    // A refused bonus makes no sound and stays in its cell.
    if (!taken) return;
    playBonusSound(code, playerX(p));
    setCell(col, row, CellFloor);
}

void completeLevel(Player& p) {
    World& w = world();
    // Both players can stand in the open door in the same frame. When the first of them has
    // just won the game, the second must not start another level of a game that is over.
    if (!campaignOrRandom()) return;
    w.levelIndex += 1;
    // A tag outside the player range falls back to slot 0 for duel wins.
    const std::size_t who = p.tag < kPlayerCount ? p.tag : 0;

    // With 44 campaign levels, the game is won when levelIndex passes 43. Duel wins are counted
    // before this round's win is added, so reaching duelWinsNeeded-1 and winning once more ends
    // it.
    const bool won = (w.gameMode == ModeCampaign && w.levelIndex > w.campaignLevelCount - 1) ||
                     (w.gameMode == ModeRandom && w.levelIndex > w.randomLevelCount - 1) ||
                     (w.duelMode && w.duelWins[who] >= w.duelWinsNeeded - 1);
    if (won) {
        endGameWon();
        return;
    }

    if (w.levelIndex % 5 == 0) {
        playSound(SoundExtraLife, playerX(p));
        // Each fifth level gives an extra life, capped at 255.
        if (p.lives < 255) p.lives += 1;
    } else {
        playSound(SoundLevelDone, playerX(p));
    }

    if (w.duelMode) {
        w.duelWins[who] += 1;
    } else {
        // Every full minute left on the clock is a level-up for each player still in play.
        for (int minutes = w.timeLeft / 60; minutes > 0; --minutes)
            for (int i = 0; i < kPlayerCount; ++i)
                if (isLivePlayer(i))
                    gainExperience(w.players[static_cast<std::size_t>(i)], 0, true);
    }

    worldHost().levelTransition();
    if (!w.duelMode) worldHost().saveGame();
    // random(200) yields 0..199, so 56 of the 200 values change the tune.
    if (random(200) > 143) worldHost().playNextGameTune();
    buildLevel();
}

void tickWorld() {
    World& w = world();
    if (w.paused || w.gameMode == ModeMenu) return;

    // The flames are read by every bomb and then by every monster: they are taken once for
    // each of the two turns. Both turns and the shots' only take free records.
    FlameSpots flameSpots;
    // Spots are taken again after the flames tick, so monsters see this frame's flames rather than
    // those the bombs saw.
    flameSpots.take();
    {
        const FreeRecordSearch search;
        for (Bomb& b : w.bombs) tickBomb(b, flameSpots);
    }
    for (Flame& f : w.flames) tickFlame(f);
    flameSpots.take();
    {
        const FreeRecordSearch search;
        for (Monster& m : w.monsters) tickMonster(m, flameSpots);
        for (Shot& s : w.shots) tickShot(s);
    }
    tickParticles();

    if (w.frameCount % kLevelUpCheckFrames == 0) {
        gainExperience(w.players[0], 0, false);
        gainExperience(w.players[1], 0, false);
    }

    if (w.frameCount % kClockFrames == 0) {
        if (w.timeLeft > 0 && w.timeLeft <= kClockWarning) playSound(SoundClockTick, 250);
        w.timeLeft -= 1;
        if (w.timeLeft == 0) timeUp();
        // Clamping at -1 keeps the clock negative, so timeUp fires only the once, when it reaches
        // zero.
        if (w.timeLeft < 0) w.timeLeft = -1;
    }

    if (w.frameCount % kGridPassFrames == 0) {
        gridPass();
        doorCheck();
    }

    tickPlayer(w.players[0]);
    if (w.playerCount > 1) tickPlayer(w.players[1]);

    // Looping sounds stop when nobody uses them any more.
    if (!w.players[0].shieldOn && !w.players[1].shieldOn)
        worldHost().stopBuffer(SoundShieldLoop, true);
    // Clearing a dead player's shockKey lets the charge loop stop below.
    for (Player& p : w.players)
        if (!p.alive) p.shockKey = 0;
    if (!w.players[0].shockKey && !w.players[1].shockKey)
        worldHost().stopBuffer(SoundChargeLoop, false);

    if (w.playerCount > 1) {
        // With two players, play ends only when both are dead; a duel instead replays the level
        // with nobody scoring.
        if (!w.players[0].alive && !w.players[1].alive) {
            if (w.duelMode) {
                // Nobody scores: the round is played again on the same level.
                worldHost().levelTransition();
                buildLevel();
            } else {
                w.gameMode = ModeMenu;
            }
        }
    } else if (!w.players[0].alive) {
        w.gameMode = ModeMenu;
    }

    // Wraps instead of overflowing after a year or so of play.
    w.frameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(w.frameCount) + 1u);
}

bool checkGodModeKeys() {
    WorldHost& host = worldHost();
    if (!host.isKeyDown('K') || !host.isKeyDown('I') || !host.isKeyDown('T')) return false;
    toggleGodMode();
    return true;
}

void toggleGodMode() {
    World& w = world();
    w.godMode = w.godMode ? 0 : 1;
    playSound(SoundMenuSelect, 250);
}

void godGainExperience(int playerIndex) {
    if (!world().godMode) return;
    if (Player* p = playerByIndex(playerIndex)) gainExperience(*p, 1000, false);
}

bool godPreviousLevel() {
    World& w = world();
    // Stepping back needs a campaign or random game past its first level; both players are revived
    // before the rebuild.
    if (!w.godMode || !campaignOrRandom() || w.levelIndex <= 0) return false;
    w.levelIndex -= 1;
    reviveBoth();
    buildLevel();
    return true;
}

bool godNextLevel() {
    World& w = world();
    if (!w.godMode) return false;
    // Unlike completeLevel, this never ends the game: it refuses on the last level.
    const bool more = (w.gameMode == ModeCampaign && w.levelIndex < w.campaignLevelCount - 1) ||
                      (w.gameMode == ModeRandom && w.levelIndex < w.randomLevelCount - 1);
    if (!more) return false;
    w.levelIndex += 1;
    reviveBoth();
    buildLevel();
    return true;
}

} // namespace petarda

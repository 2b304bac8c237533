#pragma once

#include "world.h"

namespace petarda {

// The referee of a running game: the order of one frame, the level clock and its monster
// wave, the grid pass that burns walls down and opens the door, the bonuses, completing a
// level, winning and losing a game or a duel, and the god-mode operations.

constexpr int kClockFrames = 66;   // frames per unit of the level clock
constexpr int kClockWarning = 21;  // the last units of the clock tick audibly
constexpr int kGridPassFrames = 8; // burning walls, hazards and the door step this often
constexpr int kLevelUpCheckFrames = 20;

// One frame of the world; nothing while paused or when no game runs.
void tickWorld();
// Burns walls down, cycles hazards and the door, and reveals the exit and hidden bonuses.
void gridPass();
// Opens the door when no monster is left (and, in a duel, at most one player still lives).
void doorCheck();
// The clock ran out: a wave of monsters and a closed door.
void timeUp();
// A player reached the open exit: next level, or the game is won. Declared in world.h.
// void completeLevel(Player& player);
// A player steps on a bonus. Declared in world.h.
// void takeBonus(Player& player, int col, int row);

// The sound of a bonus being taken, by a player or eaten by a monster alike.
void playBonusSound(int code, int x);

// God mode: the pause screen asks whether K, I and T are held together and, if so, toggles
// it (returns true; the caller then waits so that one press toggles once).
bool checkGodModeKeys();
void toggleGodMode();
// F5 / F6: a thousand points of experience for player 0 / 1.
void godGainExperience(int playerIndex);
// F7 / F8: one level back / forward, with both players revived. Return whether they acted.
bool godPreviousLevel();
bool godNextLevel();

} // namespace petarda

#pragma once

#include "world.h"

namespace petarda {

// Player characters: the three classes and their start grades, experience, keys, movement,
// shield, shock charge, bombs, hurts, dying and coming back.

constexpr int kStartGuardFrames = 202;
constexpr int kExperienceCap = 700000;
constexpr float kSpeedCap = 2.1f;

// The picture set a class is drawn from (also for a player loaded from a save).
int playerSheet(int playerClass);

// Sets up player `index` (0 or 1) of a class (0..2) at a start grade (0..3) for a new game,
// with the keys of playerControls[index]. Returns true.
bool createPlayer(Player& player, int index, int playerClass, int grade);
// Adds experience (with forceLevelUp the experience first jumps to nextLevelAt) and grants
// at most one level-up.
void gainExperience(Player& player, int amount, bool forceLevelUp);
// Full strength at the start cell, with 202 more frames of hurt protection.
void revivePlayer(Player& player);
// Samples the player's keys through the host once per frame.
void readPlayerKeys(Player& player);
// Whether the cell (row, col) stops this player.
bool isBlockedForPlayer(const Player& player, int row, int col);
// Flames, monsters, the other player's shots and hazards that touch the player this frame.
void checkPlayerHits(Player& player);
// One frame of the player.
void tickPlayer(Player& player);

} // namespace petarda

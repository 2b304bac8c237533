#pragma once

#include "world.h"

namespace petarda {

// Shock shots: fired by a player with the charge gathered while the shock key was held; they
// fly straight until something stops them, stun what they hit and hurt it.

constexpr int kShotSheet = 19;

// Size 0..4, stun in frames and speed in pixels per frame of a shot of `damage` charge.
int shotSize(int damage);
int shotStun(int damage);
int shotSpeed(int damage);

// Starts a shot from (x, y), moved out to the muzzle on the side it flies to.
void fireShot(Shot& shot, int x, int y, int damage, int direction, int owner);
// One frame of a shot: a wall, a hard wall, a burning wall or a bomb cell ends it; then it
// flickers and moves.
void tickShot(Shot& shot);

} // namespace petarda

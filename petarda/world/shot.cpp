/*
 * Derives a shock shot's size, stun and speed from its charge, places a new shot at its muzzle,
 * and moves it frame by frame until a blocking cell stops it. fireShot fills the shot's fields
 * from the three formulas. tickShot then reads the cell under the shot and clears active on a
 * blocking cell. Otherwise it steps the two-picture flicker of the shot's size and moves the shot
 * by its speed along its direction.
 */
#include "shot.h"

#include <algorithm>
#include <cmath>

namespace petarda {

// The charge is never negative; the lower bounds only keep pictures and timers sane.
int shotSize(int damage) {
    // Damage 25 gives size 2, and any charge of 40 or more gives size 4.
    return std::clamp(damage / 10, 0, 4);
}
int shotStun(int damage) {
    // Computed in long long so that 7 × damage cannot overflow int. Damage 10 gives 78 frames;
    // from damage 114 on (806) it is held at 800.
    return static_cast<int>(std::clamp(7LL * damage + 8, 0LL, 800LL));
}
int shotSpeed(int damage) {
    // Damage 0 gives 4 pixels per frame and 70 gives 6; from 140 on it stays at 8.
    return std::clamp(damage / 35 + 4, 0, 8);
}

void fireShot(Shot& shot, int x, int y, int damage, int direction, int owner) {
    shot.damage = damage;
    shot.direction = static_cast<std::uint8_t>(direction);
    shot.owner = static_cast<std::uint8_t>(owner);
    // Each offset puts the shot 16 pixels ahead and 3 to one side, and that side turns with the
    // direction.
    switch (direction) {
    case DirRight:
        x += 16;
        y += 3;
        break;
    case DirLeft:
        x -= 16;
        y -= 3;
        break;
    case DirUp:
        x += 3;
        y -= 16;
        break;
    case DirDown:
        x -= 3;
        y += 16;
        break;
    default:
        break;
    }
    shot.x = static_cast<float>(x);
    shot.y = static_cast<float>(y);
    shot.sheet = kShotSheet;
    shot.active = 1;
    shot.size = shotSize(damage);
    shot.stun = shotStun(damage);
    shot.speed = static_cast<float>(shotSpeed(damage));
    // Each size owns two pictures, and the even one comes first.
    shot.frame = static_cast<std::uint8_t>(shot.size * 2);
}

void tickShot(Shot& shot) {
    if (!shot.active) return;

    // A position that is not on the field at all counts as inside a wall.
    const bool onField = std::isfinite(shot.x) && std::isfinite(shot.y) && shot.x >= 0.0f &&
                         shot.y >= 0.0f && shot.x < kFieldPixels && shot.y < kFieldPixels;
    const int cell = onField ? cellAt(cellOf(shot.x), cellOf(shot.y)) : int{CellSolid};
    // Every cell from CellSolid through the last burning cell, and every cell from CellBomb up,
    // stops the shot. Floor and the cells between let it through.
    if ((cell >= CellSolid && cell <= CellBurningLast) || cell >= CellBomb) {
        shot.active = 0;
        return;
    }

    // Clamped so that a size outside 0..4 still picks one of the picture pairs.
    const int size = std::clamp(shot.size, 0, 4);
    shot.frame = static_cast<std::uint8_t>(size * 2);
    shot.animTicks += 1;
    // animTicks runs 1..7 and then wraps to 0: the first picture shows for three frames and the
    // second for four, a seven-frame cycle.
    if (shot.animTicks > 3) shot.frame = static_cast<std::uint8_t>(size * 2 + 1);
    if (shot.animTicks >= 7) shot.animTicks = 0;

    switch (shot.direction) {
    case DirRight:
        shot.x += shot.speed;
        break;
    case DirLeft:
        shot.x -= shot.speed;
        break;
    case DirUp:
        shot.y -= shot.speed;
        break;
    case DirDown:
        shot.y += shot.speed;
        break;
    default:
        break;
    }
}

} // namespace petarda

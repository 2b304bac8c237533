#pragma once

#include "bomb.h"
#include "world.h"

#include <array>
#include <cstdint>

namespace petarda {

// Monsters: eight kinds, each ordinary or strong, that walk the grid cell by cell, steer by a
// weighted random draw toward the nearest player and away from bombs and flames, eat some
// bonuses, split, freeze when shot, and die in blasts.

constexpr int kMonsterKindFirst = 10;
constexpr int kMonsterKindLast = 17;
constexpr int kMonsterKinds = kMonsterKindLast - kMonsterKindFirst + 1;
constexpr int kMonsterGuardFrames = 130; // a new or freshly hurt monster cannot be hurt
constexpr int kMonsterTouch = 20;        // strict reach of a flame or shot, on both axes
constexpr double kStrongSpeed = 1.35;
constexpr double kStrongHealth = 3.2;
constexpr double kStrongPeriod = 0.7407407407407407; // the inverse of 1.35
constexpr double kSpeedBonus = 1.35;                 // a monster eating the speed bonus

// One row of the kind table. The decision period is a number of frames divided by the
// ordinary speed (see decisionFrames).
struct MonsterKind {
    std::uint8_t sheet;
    float speed;
    float healthMax;
    std::int32_t damage;
    std::uint8_t resistance;
    std::uint8_t attraction;
    std::uint8_t caution;
    std::int32_t decisionFrames;
    std::int32_t passBombs;
    std::int32_t passWalls;
    std::int32_t splitsWhenOrdinary;
    std::int32_t splitsWhenStrong;
};

// Kinds 10..17 in order.
extern const std::array<MonsterKind, kMonsterKinds> monsterKinds;

// Turns the record into a fresh monster of kind 10..17 and variant 1 (ordinary) or 2
// (strong); any other kind or variant leaves the record untouched. The caller places it.
void spawnMonster(Monster& monster, int kind, int variant);
// Whether cell (row, col) stops this monster; cells off the field always do.
bool isBlockedForMonster(const Monster& monster, int row, int col);
// Each of these takes the flames as they stand, or is handed them (`flames`, taken after
// the flames' turn of the frame: the monsters' turn adds none).
// Picks a new direction; only at a cell centre (within 3 pixels on both axes). `forced` is
// set when the way ahead is blocked.
void chooseDirection(Monster& monster, bool forced, const FlameSpots& flames);
void chooseDirection(Monster& monster, bool forced);
// Turns when blocked, keeps to the middle of its lane, and eats a bonus it stands on.
void stepMonster(Monster& monster, const FlameSpots& flames);
void stepMonster(Monster& monster);
// Flames and shots that touch the monster this frame.
void checkMonsterHits(Monster& monster, const FlameSpots& flames);
void checkMonsterHits(Monster& monster);
// One frame of a monster: hits, guard, freeze, decisions, walking; or dying.
void tickMonster(Monster& monster, const FlameSpots& flames);
void tickMonster(Monster& monster);

// A player's index (tag) is used to reach the players pool; anything else is ignored.
Player* playerByIndex(int index);
// Whether player `index` takes part in this game and still has lives.
bool isLivePlayer(int index);

} // namespace petarda

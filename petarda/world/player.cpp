/*
 * Runs the players: createPlayer fills a record from the class and grade tables, and tickPlayer
 * advances it one frame. A living player's frame takes hits first, then reads keys (latches turn
 * bomb, detonate and shield keys into single presses, and releasing the shock key fires the
 * gathered charge), then runs the guard, paralysis, speed boost and shield, moves one axis at a
 * time against the grid, and acts on the pressed keys and on the cell under its centre. prevX and
 * prevY, saved at the end of each frame, are where a blocked move snaps back to. A player whose
 * health falls below 1 goes through tickDying instead: a countdown through frames 16..19 that
 * spends a life and revives at the start cell, or ends play when no lives are left. Experience
 * from kills feeds gainExperience, which applies one class growth row per level.
 */
#include "player.h"

#include "bomb.h"
#include "host.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace petarda {

namespace {

// The numbers of one class at one grade. The base rows (grade 0) also fix the caps.
struct ClassRow {
    // Caps for the shield and shock pools, their per-frame regeneration, the charge moved per
    // frame while the shock key is held, and the shield drain per frame while it is on.
    float healthMax, shieldMax, shockMax, speed;
    int power;
    float shockRegen, shieldRegen, chargeRate, shieldDrain;
    int range, bombs, remote;
};

// Indexed [class][grade]; grade 0 is the start row, and grades 1..3 replace it for players created
// at a higher grade.
constexpr ClassRow kClassRows[3][4] = {
    {
        {35, 12, 12, 1.6f, 14, 0.025f, 0.015f, 0.07f, 0.09f, 2, 1, 0},
        {160, 30, 30, 1.7f, 50, 0.065f, 0.024f, 0.22f, 0.13f, 3, 2, 0},
        {280, 50, 50, 1.8f, 90, 0.12f, 0.032f, 0.38f, 0.16f, 4, 3, 1},
        {550, 80, 80, 2.0f, 150, 0.2f, 0.045f, 0.7f, 0.2f, 6, 5, 1},
    },
    {
        {20, 24, 8, 1.5f, 12, 0.025f, 0.022f, 0.06f, 0.07f, 2, 1, 0},
        {85, 65, 20, 1.69f, 25, 0.052f, 0.025f, 0.2f, 0.1f, 3, 2, 0},
        {140, 100, 30, 1.78f, 30, 0.06f, 0.031f, 0.35f, 0.12f, 4, 3, 0},
        {260, 165, 50, 1.95f, 50, 0.09f, 0.045f, 0.65f, 0.15f, 6, 5, 1},
    },
    {
        {25, 10, 25, 1.4f, 10, 0.05f, 0.015f, 0.1f, 0.1f, 2, 1, 0},
        {110, 20, 60, 1.67f, 30, 0.2f, 0.023f, 0.5f, 0.12f, 3, 2, 0},
        {180, 30, 90, 1.74f, 50, 0.35f, 0.031f, 0.85f, 0.15f, 4, 3, 0},
        {350, 50, 165, 1.9f, 90, 0.65f, 0.045f, 1.5f, 0.2f, 6, 5, 1},
    },
};

// Per class, the upper limits for range and bomb allowance and the sprite sheet.
struct ClassCaps {
    int rangeMax, bombsMax, sheet;
};
constexpr ClassCaps kClassCaps[3] = {{13, 9, 0}, {6, 5, 1}, {8, 7, 27}};

// The level, experience and next threshold given to a player created at grades 1..3; grade 0 uses
// createPlayer's own 1, 0 and 30.
struct GradeRow {
    int level, experience, nextLevelAt;
};
constexpr GradeRow kGrades[4] = {
    {1, 0, 30}, {11, 2000, 2330}, {21, 6000, 6630}, {41, 25000, 26230}};

// What each level-up adds, by class.
struct Growth {
    float speed, healthMax, shieldMax, shockMax;
    int power;
    float shockRegen, shieldRegen, chargeRate, shieldDrain;
};
// Indexed by classOf, so an out-of-range class grows like class 0.
constexpr Growth kGrowth[3] = {
    {0.005f, 12, 1.5f, 1.5f, 3, 0.004f, 0.0008f, 0.015f, 0.002f},
    {0.005f, 6, 3.5f, 1.0f, 1, 0.003f, 0.0024f, 0.015f, 0.002f},
    {0.005f, 8, 1.0f, 3.5f, 2, 0.015f, 0.0008f, 0.035f, 0.002f},
};

// Guard length after any hurt, and after a revive in tickDying.
constexpr int kHurtFrames = 202;
constexpr int kHitReach = 20;     // hit box: pixels each way from the centre
constexpr int kCollideReach = 10; // collision box against the grid
// Paralysis at or above this many frames paralyses the player and lets the shot's damage through.
constexpr int kStunThreshold = 12;

// A record inside the pool is known by its position; any other record falls back to the low bit of
// its tag.
int playerIndex(const Player& player) {
    World& w = world();
    if (&player >= w.players.data() && &player < w.players.data() + w.players.size())
        return static_cast<int>(&player - w.players.data());
    return player.tag & 1;
}

int wholeX(const Player& player) {
    return static_cast<int>(player.x);
}

int classOf(const Player& player) {
    return player.playerClass < 3 ? player.playerClass : 0;
}

// Whether an object centred at (x, y) touches the player's hit box.
bool touches(const Player& player, float x, float y) {
    // Both centres are truncated first and the bounds are strict, so the reach is 19 whole pixels
    // each way: x 100.9 against 119.5 gives dx 19, which touches.
    const int dx = static_cast<int>(x) - static_cast<int>(player.x);
    const int dy = static_cast<int>(y) - static_cast<int>(player.y);
    return dx > -kHitReach && dx < kHitReach && dy > -kHitReach && dy < kHitReach;
}

std::uint8_t centreCell(const Player& player) {
    return cellAt(cellOf(player.x), cellOf(player.y));
}

// Health loss from a flame or a monster: hurt, then guarded for a while.
void hurt(Player& player, int damage) {
    // Health 0 is not pinned, but tickPlayer treats anything below 1 as dying, so every death
    // begins the countdown.
    player.health -= damage;
    if (player.health < 0) {
        player.health = -1;
        playSound(SoundPlayerDies, wholeX(player));
    }
    player.guard = 1;
    player.guardTimer = kHurtFrames;
    playSound(SoundHurt, wholeX(player));
}

// Overwrites the stats only; caps, health and pools are set by the caller.
void applyRow(Player& player, const ClassRow& row) {
    player.healthMax = row.healthMax;
    player.shieldMax = row.shieldMax;
    player.shockMax = row.shockMax;
    player.speed = row.speed;
    player.power = row.power;
    player.shockRegen = row.shockRegen;
    player.shieldRegen = row.shieldRegen;
    player.chargeRate = row.chargeRate;
    player.shieldDrain = row.shieldDrain;
    player.range = static_cast<std::uint8_t>(row.range);
    player.bombs = static_cast<std::uint8_t>(row.bombs);
    player.remote = row.remote;
}

int pixelCell(float coordinate) {
    return static_cast<int>(coordinate / kCellPixels);
}

// moveY 2 is down and 1 is up; both leading corners 10 pixels to each side are tested, and a
// blocked step puts y back to last frame's value.
void moveVertically(Player& player) {
    if (player.moveY == 0) return;
    const bool down = player.moveY == 2;
    player.y += down ? player.speed : -player.speed;
    player.direction = down ? DirDown : DirUp;
    const int row = pixelCell(down ? player.y + kCollideReach : player.y - kCollideReach);
    if (isBlockedForPlayer(player, row, pixelCell(player.x - kCollideReach)) ||
        isBlockedForPlayer(player, row, pixelCell(player.x + kCollideReach)))
        player.y = player.prevY;
}

// Runs after the vertical move, so a diagonal press is checked one axis at a time and a player can
// slide along a wall on the free axis.
void moveHorizontally(Player& player) {
    if (player.moveX == 0) return;
    const bool left = player.moveX == 1;
    player.x += left ? -player.speed : player.speed;
    player.direction = left ? DirLeft : DirRight;
    const int col = pixelCell(left ? player.x - kCollideReach : player.x + kCollideReach);
    if (isBlockedForPlayer(player, pixelCell(player.y - kCollideReach), col) ||
        isBlockedForPlayer(player, pixelCell(player.y + kCollideReach), col))
        player.x = player.prevX;
}

void layPlayerBomb(Player& player) {
    World& w = world();
    const std::uint8_t under = centreCell(player);
    // Bombs go down only on floor or burnt cells, never on a bonus, door, hazard or another bomb.
    if (under != CellFloor && under != CellBurnt) return;
    Bomb* bomb = firstFree(w.bombs);
    // The queue of laid bombs has room for 15, whatever allowance a player has gathered.
    if (!bomb || player.bombsOut >= player.bombs || player.bombsOut >= kBombQueueSize) return;
    layBomb(*bomb, wholeX(player), static_cast<int>(player.y), player.range, player.power,
            playerIndex(player), player.remote);
    // The queue keeps pool indices in laying order, so detonate sets off the oldest remote bomb
    // first.
    player.bombQueue[player.bombsOut] = static_cast<std::uint8_t>(bomb - w.bombs.data());
    player.bombsOut += 1;
    playSound(SoundSetBomb, wholeX(player));
}

void dropQueueHead(Player& player) {
    // Shifts every entry one place toward the head; the last slot keeps its old value.
    std::copy(player.bombQueue.begin() + 1, player.bombQueue.end(), player.bombQueue.begin());
}

// The bomb a queue entry names, or nullptr for an entry that names no bomb record.
Bomb* queuedBomb(const Player& player) {
    // An index of kBombCount or more names no bomb and gives nullptr.
    const int index = player.bombQueue[0];
    return index < kBombCount ? &world().bombs[index] : nullptr;
}

void detonate(Player& player) {
    // Skip bombs that already went off by themselves or in another blast.
    for (int i = 0; i < kBombQueueSize; ++i) {
        const Bomb* head = queuedBomb(player);
        if (head && head->active) break;
        dropQueueHead(player);
    }
    // Only a remote bomb is set off by zeroing its fuse, but the head is dropped either way.
    if (Bomb* head = queuedBomb(player); head && head->remote) head->fuse = 0;
    dropQueueHead(player);
}

void releaseShot(Player& player) {
    Shot* shot = firstFree(world().shots);
    if (!shot) return; // every shot is in flight: keep the charge for later
    // Charge is truncated to whole units for the shot's strength and cleared only once the shot is
    // out.
    if (player.charge > 0) {
        fireShot(*shot, wholeX(player), static_cast<int>(player.y), static_cast<int>(player.charge),
                 player.direction, playerIndex(player));
        playSound(SoundShotFired, wholeX(player));
        player.charge = 0;
    }
}

void tickDying(Player& player) {
    // Far below anything the rules produce; keeps the arithmetic safe for any loaded value.
    const int h = std::max(player.health, -1000);
    player.guard = 0;
    player.frame = static_cast<std::uint8_t>(std::min(19, 16 - h / 15));
    player.health = h - 1;
    if (player.health >= -60) return;
    // Health steps by one into this window, so it is reached exactly at −61: with no lives the
    // player leaves play for good, otherwise a life is spent and health jumps to −81, past the
    // window so it is not entered again.
    if (player.health >= -69 && player.health <= -61) {
        if (player.lives == 0) {
            player.alive = 0;
            return;
        }
        player.lives -= 1;
        player.health -= 20;
        player.x = static_cast<float>(player.startX);
        player.y = static_cast<float>(player.startY);
        playSound(SoundRevive, wholeX(player));
    }
    // In this phase health falls by two each frame; the frame count drops below 16 once health
    // reaches −140, about 30 frames after the respawn, and then the player is revived at full
    // health and guarded.
    if (player.health < -80) {
        const int frame = 19 - (-80 - player.health) / 15;
        player.health -= 1;
        if (frame < 16) {
            player.frame = 16;
            player.guard = 1;
            player.guardTimer = kHurtFrames;
            revivePlayer(player);
        } else {
            player.frame = static_cast<std::uint8_t>(frame);
        }
    }
}

} // namespace

int playerSheet(int playerClass) {
    // An out-of-range class gets class 0's sheet.
    return kClassCaps[playerClass >= 0 && playerClass < 3 ? playerClass : 0].sheet;
}

bool createPlayer(Player& player, int index, int playerClass, int grade) {
    // Any index other than 1 becomes 0, a bad class becomes ClassMiner, and a bad grade becomes 0;
    // the call always succeeds.
    index = index == 1 ? 1 : 0;
    if (playerClass < 0 || playerClass > 2) playerClass = ClassMiner;
    if (grade < 0 || grade > 3) grade = 0;

    player.tag = static_cast<std::uint8_t>(index);
    player.playerClass = static_cast<std::uint8_t>(playerClass);
    player.sheet = static_cast<std::uint8_t>(playerSheet(playerClass));
    player.lives = 3;
    player.alive = 1;
    player.remote = 0;
    player.experience = 0;
    player.nextLevelAt = 30;
    player.level = 1;
    player.range = 2;
    player.bombs = 1;
    player.resistance = 0;
    player.guard = 0;
    player.paralysed = 0;
    player.paralysis = 0;
    // Both coordinates are the same, so player 0 starts at (48, 48) and player 1 at (430, 430).
    player.startX = player.startY = index == 0 ? 48 : 430;
    player.keys = world().playerControls[index];
    player.x = player.prevX = static_cast<float>(player.startX);
    player.y = player.prevY = static_cast<float>(player.startY);

    // Caps come from the class only; a higher grade then overwrites the stats and level figures
    // from its own rows.
    applyRow(player, kClassRows[playerClass][0]);
    player.rangeMax = static_cast<std::uint8_t>(kClassCaps[playerClass].rangeMax);
    player.bombsMax = static_cast<std::uint8_t>(kClassCaps[playerClass].bombsMax);
    if (grade > 0) {
        player.level = static_cast<std::uint8_t>(kGrades[grade].level);
        player.experience = kGrades[grade].experience;
        player.nextLevelAt = kGrades[grade].nextLevelAt;
        applyRow(player, kClassRows[playerClass][grade]);
    }

    // Pools are filled after the rows, so they match the final maxima; health truncates healthMax.
    player.health = static_cast<int>(player.healthMax);
    player.shield = player.shieldMax;
    player.shock = player.shockMax;
    player.charge = 0;
    player.direction = DirDown;
    player.frame = 0;
    player.bombsOut = 0;
    player.passBombs = 0;
    player.passWalls = 0;
    player.speedBoost = 0;
    player.speedBoostTimer = 0;
    player.shieldOn = 0;
    return true;
}

void gainExperience(Player& player, int amount, bool forceLevelUp) {
    // Summed wide so that no stored value can overflow; the cap holds it in range.
    std::int64_t experience = static_cast<std::int64_t>(player.experience) + amount;
    // A forced level-up ignores `amount` and sets experience to exactly the threshold.
    if (forceLevelUp) experience = player.nextLevelAt;
    // At the cap, experience is pinned and nextLevelAt set to 0, and the call returns before any
    // level-up, so later gains return here too.
    if (experience >= kExperienceCap) {
        player.experience = kExperienceCap;
        player.nextLevelAt = 0;
        return;
    }
    player.experience = static_cast<std::int32_t>(experience);
    if (player.experience < player.nextLevelAt) return;

    playSound(SoundLevelUp, wholeX(player));
    // Only one level is gained per call, however far the threshold is passed; level stops at 255
    // while growth goes on.
    if (player.level < 255) player.level += 1;
    // The next threshold grows by 30 times the new level: from level 1 with threshold 30, level 2
    // needs 90.
    player.nextLevelAt += player.level * 30;
    const Growth& g = kGrowth[classOf(player)];
    player.speed += g.speed;
    player.healthMax += g.healthMax;
    player.shieldMax += g.shieldMax;
    player.shockMax += g.shockMax;
    player.power += g.power;
    player.shockRegen += g.shockRegen;
    player.shieldRegen += g.shieldRegen;
    player.chargeRate += g.chargeRate;
    player.shieldDrain += g.shieldDrain;
    // Shield and shock are refilled, but health is not, even though healthMax grew.
    if (player.speed > kSpeedCap) player.speed = kSpeedCap;
    if (player.resistance < 95) player.resistance += 1;
    player.shield = player.shieldMax;
    player.shock = player.shockMax;
}

// No life is spent here; tickDying does that before it calls this.
void revivePlayer(Player& player) {
    player.alive = 1;
    player.health = static_cast<int>(player.healthMax);
    player.shield = player.shieldMax;
    player.shock = player.shockMax;
    player.x = static_cast<float>(player.startX);
    player.y = static_cast<float>(player.startY);
    player.guard = 1;
    // Held below the point where the guard is cleared as bogus, so a stored value cannot
    // overflow here.
    player.guardTimer = std::min(player.guardTimer, 1000) + kStartGuardFrames;
    player.paralysis = 0;
    player.paralysed = 0;
}

void readPlayerKeys(Player& player) {
    // Last frame's latches are kept so a held key does not act again until released.
    const std::uint8_t bombWas = player.bombLatch;
    const std::uint8_t detonateWas = player.detonateLatch;
    const std::uint8_t shieldWas = player.shieldLatch;
    player.moveY = player.moveX = 0;
    player.bombLatch = player.detonateLatch = player.shieldLatch = 0;
    player.shockHeld = 0;
    player.bombKey = player.detonateKey = player.shieldKey = player.shockKey = 0;

    WorldHost& host = worldHost();
    auto down = [&](int slot) { return host.isKeyDown(player.keys.key[slot]); };
    // Down wins over up and left over right when both are held.
    if (down(KeyDown))
        player.moveY = 2;
    else if (down(KeyUp))
        player.moveY = 1;
    if (down(KeyLeft))
        player.moveX = 1;
    else if (down(KeyRight))
        player.moveX = 2;

    // A key acts once per press: it must be released before it acts again.
    auto press = [&](int slot, std::uint8_t was, std::uint8_t& key, std::uint8_t& latch) {
        if (!down(slot)) return;
        latch = 1;
        // The key acts only on the first frame of a press; the latch stays set while it is held.
        key = was ? 0 : 1;
    };
    press(KeyBomb, bombWas, player.bombKey, player.bombLatch);
    press(KeyDetonate, detonateWas, player.detonateKey, player.detonateLatch);
    press(KeyShield, shieldWas, player.shieldKey, player.shieldLatch);

    // The shock key is level-triggered: charging runs every frame it is held, and so does its
    // sound.
    if (down(KeyShock)) {
        player.shockKey = 1;
        player.shockHeld = 1;
        playSound(SoundChargeLoop, wholeX(player));
    }
    // Releasing the shock key with charge gathered fires on that frame.
    player.fireShot = (player.shockHeld == 0 && player.charge > 0) ? 1 : 0;
}

bool isBlockedForPlayer(const Player& player, int row, int col) {
    const std::uint8_t c = cellAt(col, row);
    if (c >= CellWall && c <= CellBurningLast && player.passWalls) return false;
    if (c >= CellSolid && c <= CellBurningLast) return true;
    // With passBombs, only solid-to-burning cells block.
    if (player.passBombs) return false;
    // Off a bomb only: a player can leave the bomb it stands on but not step onto one.
    if (c >= CellBomb && centreCell(player) < CellSolid) return true;
    return false;
}

void checkPlayerHits(Player& player) {
    World& w = world();
    const int index = playerIndex(player);
    for (const Flame& flame : w.flames) {
        // Flames with age 0 or less never hurt; unguarded, the first touching flame hurts and sets
        // the guard, so any later touching flames this frame only drain the shield, and only if it
        // is on.
        if (!flame.active || flame.age <= 0 || !touches(player, flame.x, flame.y)) continue;
        if (player.guard == 0)
            hurt(player, flame.damage);
        else if (player.shieldOn)
            player.shield -= player.shieldMax * 0.0004f;
    }
    for (const Monster& monster : w.monsters) {
        if (player.guard != 0) break;
        // Dying monsters (health 0 or less) are harmless, and once any hit has guarded the player
        // the loop stops.
        if (!monster.active || monster.health <= 0 || !touches(player, monster.x, monster.y))
            continue;
        hurt(player, monster.damage);
    }
    for (Shot& shot : w.shots) {
        if (player.guard != 0) break;
        // A player's own shots pass through; each other touching shot is spent whether or not it
        // paralyses, and shots do not set the guard.
        if (!shot.active || shot.owner == index || !touches(player, shot.x, shot.y)) continue;
        // The part of the stun that resistance lets through, in whole percent so that 95%
        // resistance of 200 is exactly 10 and not a rounding error below it. The sum with the
        // stun gathered so far is truncated as a whole, as for monsters: two shots of which
        // 0.6 each gets through add up to 1.
        const std::int64_t kept =
            (100 - std::min<std::int64_t>(player.resistance, 100)) * shot.stun;
        const std::int64_t stun = (kept + 100 * std::int64_t{player.paralysis}) / 100;
        player.paralysis = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(stun, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
        if (player.paralysis >= kStunThreshold) {
            player.paralysed = 1;
            // Unlike for monsters, shot damage is not reduced by resistance.
            player.health -= shot.damage;
            if (player.health < 0) {
                player.health = -1;
                playSound(SoundPlayerDies, wholeX(player));
            }
            playSound(SoundParalyze, wholeX(player));
        }
        shot.active = 0;
    }
    const std::uint8_t under = centreCell(player);
    // A hazard under the centre takes a fifth of healthMax, truncated: at 160 that is 32.
    if (under >= CellHazard && under <= CellHazardLast && player.guard == 0) {
        player.health -= static_cast<int>(0.2 * player.healthMax);
        if (player.health < 0) player.health = -1;
        player.guard = 1;
        player.guardTimer = kHurtFrames;
        playSound(SoundHurt, wholeX(player));
    }
}

void tickPlayer(Player& player) {
    if (!player.alive) return;
    if (player.health < 1) {
        tickDying(player);
        return;
    }

    // Hits are checked before keys and guard countdown, so they see last frame's guard and shield
    // state.
    checkPlayerHits(player);
    readPlayerKeys(player);

    if (player.guard) {
        player.guardTimer -= 1;
        // Unlike monsters, the guard ends when the timer reaches 0.
        if (player.guardTimer <= 0) player.guard = 0;
    }
    // Timers of 1000 or more are treated as bogus and cleared; revivePlayer keeps its sum below
    // that level only for a small kStartGuardFrames.
    if (player.guardTimer >= 1000) player.guard = player.guardTimer = 0;

    if (player.paralysed) {
        player.paralysis -= 1;
        if (player.paralysis < 0) player.paralysed = 0;
        // While paralysed, nothing below runs: no movement, shield drain or regeneration,
        // charging, bombs or animation.
        if (player.paralysed) return;
    }

    if (player.speedBoost) {
        player.speedBoostTimer -= 1;
        if (player.speedBoostTimer < 0) {
            player.speedBoost = 0;
            player.speed *= 0.7407407407407407f; // undoes the boost's factor 1.35
        }
    }

    if (player.shieldOn) {
        playSound(SoundShieldLoop, wholeX(player));
        // Each frame the shield refreshes a three-frame guard, which the countdown above then
        // ticks.
        player.guard = 1;
        player.guardTimer = 3;
        player.shield -= player.shieldDrain;
        if (!(player.shield > 0)) {
            player.shieldOn = 0;
            // An exhausted shield is set to −1, so it cannot be turned on again until regeneration
            // lifts it above 0.
            player.shield = -1.0f;
            player.guard = 0;
            player.guardTimer = 0;
        }
    } else {
        player.shield = std::min(player.shield + player.shieldRegen, player.shieldMax);
    }

    moveVertically(player);
    moveHorizontally(player);
    const bool moving = player.moveY != 0 || player.moveX != 0;

    // The toggle comes after this frame's shield update, so turning it on guards from the next
    // frame.
    if (player.shieldKey) {
        if (player.shieldOn)
            player.shieldOn = 0;
        else if (player.shield > 0)
            player.shieldOn = 1;
    }

    if (player.shockKey) {
        if (player.shock > 0) {
            // The last step can take shock below zero, and charge has no cap here.
            player.shock -= player.chargeRate;
            player.charge += player.chargeRate;
        }
    } else {
        player.shock = std::min(player.shock + player.shockRegen, player.shockMax);
    }

    if (player.fireShot) releaseShot(player);
    if (player.bombKey) layPlayerBomb(player);

    const std::uint8_t under = centreCell(player);
    // The door is taken only while it is open; the bonus test uses the centre cell as well.
    if (under >= CellDoor && under <= CellDoorLast && world().doorOpen) completeLevel(player);
    const int col = cellOf(player.x), row = cellOf(player.y);
    if (cellAt(col, row) >= CellBonus && cellAt(col, row) <= CellBonusLast)
        takeBonus(player, col, row);

    // Only remote players with bombs out can detonate, and then only the oldest live bomb goes off
    // per press.
    if (player.detonateKey && player.remote && player.bombsOut > 0) detonate(player);

    if (moving) {
        player.animTicks += 1;
        // At speed 1.6 the limit is 9.375, so the step advances every 10th tick; standing still
        // resets it.
        if (player.animTicks > 15.0f / player.speed) {
            player.animTicks = 0;
            player.animStep = (player.animStep + 1) % 4;
        }
    } else {
        player.animStep = 0;
    }
    // Four frames per step, picked by the low two bits of the direction.
    player.frame = static_cast<std::uint8_t>(player.animStep * 4 + (player.direction & 3));
    // These become the snap-back point for next frame's blocked moves.
    player.prevX = player.x;
    player.prevY = player.y;
}

} // namespace petarda

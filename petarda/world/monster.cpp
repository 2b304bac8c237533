/*
 * Runs the monsters frame by frame on the cell grid. spawnMonster fills a record from the
 * monsterKinds row for its kind and scales it when strong. Each frame tickMonster first checks
 * hits (flames, then shots), counts down the guard and the freeze, and sometimes re-draws the
 * direction once the decision timer has run out. It then calls stepMonster, which turns when
 * blocked, pulls the monster to its lane centre and lets it eat a bonus, and finally moves it one
 * speed step. A dead monster keeps its record while health counts down below zero for the dying
 * frames, and is freed past -112. Each entry point comes in two forms: one is handed a FlameSpots
 * snapshot shared across the frame, and the other takes its own.
 */
#include "monster.h"

#include "bomb.h"
#include "host.h"
#include "player.h"
#include "random.h"
#include "tick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace petarda {

// sheet, speed, healthMax, damage, resistance, attraction, caution, decision frames,
// passBombs, passWalls, splits (ordinary, strong)
const std::array<MonsterKind, kMonsterKinds> monsterKinds{{
    {7, 0.6f, 12.0f, 8, 0, 0, 0, 1000, 0, 0, 0, 1},
    {8, 0.9f, 32.0f, 18, 20, 20, 10, 64, 0, 0, 0, 0},
    {9, 0.8f, 74.0f, 18, 35, 5, 40, 200, 0, 0, 0, 0},
    {10, 0.9f, 74.0f, 24, 55, 50, 5, 45, 1, 0, 0, 0},
    {11, 0.4f, 220.0f, 40, 35, 0, 70, 100, 1, 1, 0, 0},
    {12, 1.1f, 220.0f, 40, 65, 20, 60, 100, 0, 1, 0, 0},
    {13, 1.0f, 340.0f, 60, 50, 30, 10, 40, 0, 0, 0, 0},
    {14, 1.5f, 150.0f, 48, 30, 10, 5, 140, 0, 1, 1, 1},
}};

// Checks only the pool bounds, not playerCount, so it can return a player who is not in this game;
// creditKill relies on that for any owner index.
Player* playerByIndex(int index) {
    if (index < 0 || index >= kPlayerCount) return nullptr;
    return &world().players[static_cast<std::size_t>(index)];
}

// Requires both a slot within this game's playerCount and a nonzero alive flag; monsters neither
// chase nor paralyse anyone else.
bool isLivePlayer(int index) {
    World& w = world();
    return index >= 0 && index < kPlayerCount && index < w.playerCount &&
           w.players[static_cast<std::size_t>(index)].alive != 0;
}

namespace {

// Converts to whole pixels first and then divides as integers, so every pixel of one cell maps to
// the same index.
int cellOfPixel(float value) {
    return wholePixels(value) / kCellPixels;
}

// isBlockedForMonster takes (row, col), so the y coordinate goes first here.
bool blockedAt(const Monster& m, float x, float y) {
    return isBlockedForMonster(m, cellOfPixel(y), cellOfPixel(x));
}

// A square box with strict bounds: a difference of 19 on both axes touches, and 20 on either axis
// does not.
bool touches(int ax, int ay, int bx, int by) {
    return std::abs(ax - bx) < kMonsterTouch && std::abs(ay - by) < kMonsterTouch;
}

bool touches(int ax, int ay, float bx, float by) {
    return touches(ax, ay, wholePixels(bx), wholePixels(by));
}

// Squared distance from the monster to an object's centre in whole pixels.
double distanceSquared(const Monster& m, int ox, int oy) {
    // Only the object is reduced to whole pixels; the monster's float position is used as it is.
    const double dx = ox - static_cast<double>(m.x);
    const double dy = oy - static_cast<double>(m.y);
    return dx * dx + dy * dy;
}

double distanceSquared(const Monster& m, float ox, float oy) {
    return distanceSquared(m, wholePixels(ox), wholePixels(oy));
}

// The active flame nearest to the monster; the first in the pool among equally near ones.
const Flame* nearestFlame(const Monster& m, const FlameSpots& flames) {
    // Returns nullptr when the snapshot holds no flames, and the caller then skips flame
    // avoidance.
    const Flame* found = nullptr;
    double bestDist = 0.0;
    for (int i = 0; i < flames.count(); ++i) {
        const double dist = distanceSquared(m, flames.x(i), flames.y(i));
        if (!found || dist < bestDist) {
            found = &flames.flame(i);
            bestDist = dist;
        }
    }
    return found;
}

// DirStuck and any other value are left as they are.
void reverse(Monster& m) {
    switch (m.direction) {
    case DirUp:
        m.direction = DirDown;
        break;
    case DirDown:
        m.direction = DirUp;
        break;
    case DirLeft:
        m.direction = DirRight;
        break;
    case DirRight:
        m.direction = DirLeft;
        break;
    default:
        break;
    }
}

// The killer earns experience equal to the monster's maximum health in whole pixels, without a
// forced level-up; an owner outside the player pool earns nothing.
void creditKill(int owner, const Monster& m) {
    if (Player* p = playerByIndex(owner)) gainExperience(*p, wholePixels(m.healthMax), false);
}

// A copy of a hurt splitting monster goes the other way from the first free record.
void split(const Monster& m, int x, int y) {
    // No copy is made when the monster pool is full.
    Monster* copy = firstFree(world().monsters);
    if (!copy) return;
    *copy = m;
    // The copy shares the position and every field, including the current health, the guard just
    // set by the hit and the split flag, so it can split again; a monster killed by the hit leaves
    // a dying copy.
    reverse(*copy);
    playSound(SoundMonsterSplits, x);
    spawnParticles(x, y, 4);
}

// Eats the bonus under the monster when the monster has a use for it; the cell is then
// cleared.
void eatBonus(Monster& m, int col, int row) {
    // A code outside the bonus range leaves the cell alone; inside it the cell is cleared only
    // when `eaten` is still true after the switch.
    World& w = world();
    const int code = cellAt(col, row);
    if (code < CellBonus || code > CellBonusLast) return;
    bool eaten = true;
    switch (code) {
    case 20: // extra bomb and longer blast are left for the players
    case 21:
        eaten = false;
        break;
    case 22:
        // This always counts as eaten, and each helping multiplies speed by 1.35 again, e.g. 0.9
        // becomes 1.215.
        m.speed = static_cast<float>(m.speed * kSpeedBonus);
        break;
    case 23:
        // Eaten only if the monster lacked the ability, so a second helping stays on the grid for
        // the players.
        eaten = m.passBombs == 0;
        m.passBombs = 1;
        break;
    case 24:
        eaten = m.passWalls == 0;
        m.passWalls = 1;
        break;
    case 26:
        // Heals to full only below 94% of the maximum: at healthMax 32 the monster eats at health
        // 30 (30 < 30.08) but not at 31.
        eaten = m.health < 0.94 * m.healthMax;
        if (eaten) m.health = static_cast<std::int32_t>(m.healthMax);
        break;
    case 27:
        // Takes 60 off the level clock and clamps anything below zero to -1.
        w.timeLeft -= 60;
        if (w.timeLeft < 0) w.timeLeft = -1;
        break;
    case 28:
        for (int i = 0; i < kPlayerCount; ++i) {
            if (!isLivePlayer(i)) continue;
            Player& p = w.players[static_cast<std::size_t>(i)];
            p.paralysed = 1;
            // Paralysis is added on top of any already running, so two helpings give a live player
            // 2400 more frames.
            p.paralysis += 1200;
        }
        break;
    default:
        break; // 25 and 29: eaten for nothing
    }
    if (!eaten) return;
    playBonusSound(code, wholePixels(m.x));
    setCell(col, row, CellFloor);
}

} // namespace

// Invalid kinds or variants return before anything is written, so the record keeps its earlier
// state.
void spawnMonster(Monster& m, int kind, int variant) {
    if (kind < kMonsterKindFirst || kind > kMonsterKindLast) return;
    if (variant != 1 && variant != 2) return;
    // Kinds 10..17 map to rows 0..7.
    const MonsterKind& k = monsterKinds[static_cast<std::size_t>(kind - kMonsterKindFirst)];

    m.tag = static_cast<std::uint8_t>(kind);
    m.variant = static_cast<std::uint8_t>(variant);
    m.sheet = k.sheet;
    m.speed = k.speed;
    m.attraction = k.attraction;
    m.caution = k.caution;
    m.healthMax = k.healthMax;
    // The quotient is taken in double precision from the float speed, so 200 / 0.8f gives
    // 249 frames, not 250.
    m.decisionPeriod = static_cast<std::int32_t>(k.decisionFrames / static_cast<double>(k.speed));
    m.damage = k.damage;
    m.resistance = k.resistance;
    m.passBombs = k.passBombs;
    m.passWalls = k.passWalls;
    // Whether copies appear when hurt depends on the variant: in the table only kind 10 (strong)
    // and kind 17 (both) split.
    m.splits = variant == 2 ? k.splitsWhenStrong : k.splitsWhenOrdinary;
    // Example, kind 12 strong: speed 0.8f becomes 1.08, the period 249 becomes 184 (249 × 0.7407 =
    // 184.4), healthMax becomes 236.8, the starting health is 236, and damage 18 becomes 36.
    if (variant == 2) {
        m.healthMax = static_cast<float>(m.healthMax * kStrongHealth);
        m.damage *= 2;
        m.speed = static_cast<float>(m.speed * kStrongSpeed);
        m.decisionPeriod = static_cast<std::int32_t>(m.decisionPeriod * kStrongPeriod);
    }
    m.active = 1;
    m.health = static_cast<std::int32_t>(m.healthMax);
    m.facing = 0;
    m.frozen = 0;
    m.frozenTimer = 0;
    // A new monster begins guarded, so flames and shots cannot hurt it for its first 130 frames or
    // so.
    m.guard = 1;
    m.guardTimer = kMonsterGuardFrames;
}

// Only solid-to-burning cells block; with passWalls the whole wall-to-burning range is open.
bool isBlockedForMonster(const Monster& m, int row, int col) {
    const int c = cellAt(col, row);
    if (c >= CellWall && c <= CellBurningLast && m.passWalls) return false;
    if (c >= CellSolid && c <= CellBurningLast) return true;
    // Bomb cells block a monster only while its own cell is below CellSolid; one standing on a
    // bomb (or within a wall) can walk off it.
    if (c >= CellBomb) {
        const int own = cellAt(cellOfPixel(m.x), cellOfPixel(m.y));
        if (own < CellSolid && !m.passBombs) return true;
    }
    return false;
}

void chooseDirection(Monster& m, bool forced) {
    FlameSpots flames;
    flames.take();
    chooseDirection(m, forced, flames);
}

void chooseDirection(Monster& m, bool forced, const FlameSpots& flameSpots) {
    World& w = world();
    const int col = cellOfPixel(m.x);
    const int row = cellOfPixel(m.y);
    // Off-centre calls return without touching decisionTimer, so an expired timer stays negative
    // and tickMonster keeps retrying until the monster reaches a centre.
    if (std::fabs(m.x - static_cast<float>(cellCentre(col))) > 3.0f ||
        std::fabs(m.y - static_cast<float>(cellCentre(row))) > 3.0f)
        return;

    // Walled in on all four sides: nowhere to go until something opens.
    if (isBlockedForMonster(m, row, col - 1) && isBlockedForMonster(m, row, col + 1) &&
        isBlockedForMonster(m, row - 1, col) && isBlockedForMonster(m, row + 1, col)) {
        // stepMonster calls again, unforced, every frame a monster is stuck, so it moves on once a
        // neighbour opens.
        m.direction = DirStuck;
        return;
    }
    // The sides are judged by the points half a cell away from the centre, as when walking.
    const bool leftBlocked = blockedAt(m, m.x - 16.0f, m.y);
    const bool rightBlocked = blockedAt(m, m.x + 16.0f, m.y);
    const bool upBlocked = blockedAt(m, m.x, m.y - 16.0f);
    const bool downBlocked = blockedAt(m, m.x, m.y + 16.0f);

    // Each direction starts at 40 and is then shifted by attraction, caution and momentum before
    // the draw.
    int up = 40, down = 40, left = 40, right = 40;

    // Toward the nearest player.
    const Player* target = nullptr;
    // The nearest live player by squared distance; among equally near ones the lower index wins.
    double best = 0.0;
    for (int i = 0; i < kPlayerCount; ++i) {
        if (!isLivePlayer(i)) continue;
        const Player& p = w.players[static_cast<std::size_t>(i)];
        const double dist = distanceSquared(m, p.x, p.y);
        if (!target || dist < best) {
            target = &p;
            best = dist;
        }
    }
    if (target) {
        // Example: attraction 50 gives t = 30, so toward the player on each axis weighs 70 and
        // away weighs 10.
        const int t = m.attraction * 60 / 100;
        // A player exactly level with the monster counts as being to the left (or above).
        if (static_cast<float>(wholePixels(target->x)) - m.x > 0) {
            right += t;
            left -= t;
        } else {
            right -= t;
            left += t;
        }
        if (static_cast<float>(wholePixels(target->y)) - m.y > 0) {
            down += t;
            up -= t;
        } else {
            down -= t;
            up += t;
        }
    }

    // Away from the nearest bomb, and more strongly from the nearest flame.
    auto avoid = [&](float ox, float oy, int u) {
        // An object exactly in line counts as right of (or below) the monster, so it pushes left
        // (or up).
        if (ox - m.x >= 0) {
            right -= u;
            left += u;
        } else {
            right += u;
            left -= u;
        }
        if (oy - m.y >= 0) {
            down -= u;
            up += u;
        } else {
            down += u;
            up -= u;
        }
    };
    // Works for any pool with active, x and y fields; inactive records are skipped and the first
    // of equally near ones wins.
    auto nearest = [&](const auto& pool) {
        decltype(&pool[0]) found = nullptr;
        double bestDist = 0.0;
        for (const auto& o : pool) {
            if (!o.active) continue;
            const double dist = distanceSquared(m, o.x, o.y);
            if (!found || dist < bestDist) {
                found = &o;
                bestDist = dist;
            }
        }
        return found;
    };
    if (const Bomb* b = nearest(w.bombs)) avoid(b->x, b->y, m.caution * 60 / 100);
    // Caution 40 shifts 24 away from the nearest bomb and 36 away from the nearest flame.
    if (const Flame* f = nearestFlame(m, flameSpots)) avoid(f->x, f->y, m.caution * 90 / 100);

    // Keep going rather than turn, and never run back into what stopped the monster.
    switch (m.direction) {
    case DirUp:
    case DirDown: {
        if (leftBlocked) left = 0;
        if (rightBlocked) right = 0;
        int& forward = m.direction == DirUp ? up : down;
        int& backward = m.direction == DirUp ? down : up;
        if (forced) {
            forward = 0;
            backward -= 15;
        } else {
            forward += 30;
        }
        break;
    }
    case DirLeft:
    case DirRight: {
        if (upBlocked) up = 0;
        if (downBlocked) down = 0;
        int& forward = m.direction == DirLeft ? left : right;
        int& backward = m.direction == DirLeft ? right : left;
        if (forced) {
            forward = 0;
            backward -= 15;
        } else {
            forward += 30;
        }
        break;
    }
    default:
        break;
    }

    // Negative weights are clamped to 0 before the draw, and the largest draw wins.
    const int ru = random(std::max(up, 0));
    const int rd = random(std::max(down, 0));
    const int rl = random(std::max(left, 0));
    const int rr = random(std::max(right, 0));
    // With every draw 0 the fallback tries down, left and right in order and takes up last,
    // without testing whether up is blocked.
    if (ru == 0 && rd == 0 && rl == 0 && rr == 0) {
        if (!downBlocked)
            m.direction = DirDown;
        else if (!leftBlocked) {
            m.direction = DirLeft;
            m.facing = 1;
        } else if (!rightBlocked) {
            m.direction = DirRight;
            m.facing = 0;
        } else
            m.direction = DirUp;
    } else if (ru >= rd && ru >= rl && ru >= rr) {
        m.direction = DirUp;
    } else if (rd >= rl && rd >= rr) {
        m.direction = DirDown;
    } else if (rl >= rr) {
        m.direction = DirLeft;
        m.facing = 1;
    } else {
        m.direction = DirRight;
        m.facing = 0;
    }

    // A forced turn leaves a running timer alone, so hitting a wall does not put off the next free
    // decision.
    if (m.decisionTimer < 0) m.decisionTimer = m.decisionPeriod;
}

void stepMonster(Monster& m) {
    FlameSpots flames;
    flames.take();
    stepMonster(m, flames);
}

void stepMonster(Monster& m, const FlameSpots& flames) {
    // The lane centre is taken before any movement this frame.
    const float cx = static_cast<float>(cellCentre(cellOfPixel(m.x)));
    const float cy = static_cast<float>(cellCentre(cellOfPixel(m.y)));

    if (m.direction == DirLeft || m.direction == DirRight) {
        const bool left = m.direction == DirLeft;
        m.facing = left ? 1 : 0;
        // A blocked turn may change direction to up or down, and then the vertical branch below
        // runs in the same call and centres x.
        if (blockedAt(m, left ? m.x - 16.0f : m.x + 16.0f, m.y)) chooseDirection(m, true, flames);
        // A full speed step is taken toward the lane centre, so the monster can pass the centre by
        // less than one step and come back on the next frame.
        if (cy > m.y) m.y += m.speed;
        if (cy < m.y) m.y -= m.speed;
    }
    if (m.direction == DirUp || m.direction == DirDown) {
        const bool up = m.direction == DirUp;
        if (blockedAt(m, m.x, up ? m.y - 16.0f : m.y + 16.0f)) chooseDirection(m, true, flames);
        if (cx > m.x) m.x += m.speed;
        if (cx < m.x) m.x -= m.speed;
    }
    if (m.direction == DirStuck) chooseDirection(m, false, flames);

    // The bonus under the monster's current cell is tried every frame, including while it is
    // stuck.
    eatBonus(m, cellOfPixel(m.x), cellOfPixel(m.y));
}

void checkMonsterHits(Monster& m) {
    FlameSpots flames;
    flames.take();
    checkMonsterHits(m, flames);
}

void checkMonsterHits(Monster& m, const FlameSpots& flames) {
    const int x = wholePixels(m.x);
    const int y = wholePixels(m.y);

    // Once guarded, nothing further can hurt the monster this frame: only the first flame
    // touching it counts.
    if (const Flame* hit = m.guard ? nullptr : flames.firstBurningNear(x, y, kMonsterTouch)) {
        const Flame& f = *hit;
        // Flame damage hits in full: unlike shots, resistance plays no part.
        m.health -= f.damage;
        if (m.health <= 0) {
            // Any death is pinned to -1, so the dying countdown always starts from the same point.
            m.health = -1;
            creditKill(f.owner, m);
            playSound(SoundMonsterDies, x);
        }
        m.guard = 1;
        m.guardTimer = kMonsterGuardFrames;
        // The hurt sound is chosen by tag and played only for a valid kind.
        if (m.tag >= kMonsterKindFirst && m.tag <= kMonsterKindLast)
            playSound(monsterHurtSound(m.tag), x);
        if (m.splits) split(m, x, y);
    }

    // Shots do not set the guard, so several touching shots can land in one frame; after a flame
    // hit none are checked.
    for (Shot& s : world().shots) {
        if (m.guard) break;
        if (!s.active || !touches(x, y, s.x, s.y)) continue;
        // The share of the shot that gets through the monster's resistance, in exact
        // hundredths so that 35% of 800 is 280 and not 279.
        const long long share = 100 - static_cast<long long>(m.resistance);
        // Example: resistance 20, shot stun 10 and 5 frozen frames left give (80 × 10 + 500) / 100
        // = 13, which freezes the monster.
        const long long stun = (share * s.stun + 100LL * m.frozenTimer) / 100;
        m.frozenTimer = static_cast<std::int32_t>(
            std::clamp<long long>(stun, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()));
        // Below 12 the stun still builds up in frozenTimer, but no damage is done and the monster
        // is not frozen.
        if (m.frozenTimer >= 12) {
            m.frozen = 1;
            // Damage is scaled like the stun: health 32, damage 10 and share 80 give (3200 − 800)
            // / 100 = 24.
            const long long left = (100LL * m.health - share * s.damage) / 100;
            m.health = static_cast<std::int32_t>(
                std::clamp<long long>(left, -1, std::numeric_limits<std::int32_t>::max()));
            if (m.health <= 0) {
                m.health = -1;
                creditKill(s.owner, m);
                playSound(SoundMonsterDies, x);
            }
            // The paralyse sound plays even when this shot killed.
            playSound(SoundParalyze, x);
        }
        // Every shot that touches is spent, frozen or not.
        s.active = 0;
    }
}

void tickMonster(Monster& m) {
    FlameSpots flames;
    flames.take();
    tickMonster(m, flames);
}

void tickMonster(Monster& m, const FlameSpots& flames) {
    if (!m.active) return;

    if (m.health > 0) {
        checkMonsterHits(m, flames);
        // Guards count down after the hit check and clear once the timer is below zero, so a
        // 130-frame guard lasts 131 ticks.
        if (m.guard) {
            m.guardTimer -= 1;
            if (m.guardTimer < 0) m.guard = 0;
        }
        // A frozen monster shows frame 6 and neither decides nor moves until its timer drops below
        // zero.
        if (m.frozen) {
            m.frozenTimer -= 1;
            if (m.frozenTimer < 0) m.frozen = 0;
            m.frame = 6;
            return;
        }
        m.decisionTimer -= 1;
        // Once the timer has expired, each frame only a draw above 84 triggers a new decision.
        if (m.decisionTimer < 0 && random(100) > 84) chooseDirection(m, false, flames);
        stepMonster(m, flames);
        switch (m.direction) {
        case DirRight:
            m.x += m.speed;
            break;
        case DirLeft:
            m.x -= m.speed;
            break;
        case DirUp:
            m.y -= m.speed;
            break;
        case DirDown:
            m.y += m.speed;
            break;
        default:
            break;
        }
        m.animTicks += 1;
        // The walk cycle steps faster at higher speed: at 0.6 it needs more than 23.3 ticks, so it
        // advances on the 24th.
        if (m.animTicks > 14.0 / m.speed) {
            m.animTicks = 0;
            m.animStep = m.animStep >= 2 ? 0 : m.animStep + 1;
        }
        // Frames 0..2 walk facing right, 3..5 facing left; frame 6 is frozen.
        m.frame = static_cast<std::uint8_t>((m.facing ? 1 : 0) * 3 + m.animStep);
    } else {
        m.guard = 0;
        // Health −1 shows frame 6, −28 frame 7, −56 frame 8 and −84 on frame 9, since the division
        // truncates toward zero.
        m.frame = static_cast<std::uint8_t>(std::min(6 - m.health / 28, 9));
        if (m.health > std::numeric_limits<std::int32_t>::min()) m.health -= 1;
    }
    // From −1, health drops by one each frame, so the record is freed 112 frames after death.
    if (m.health < -112) m.active = 0;
}

} // namespace petarda

#include "bot.h"

#include "bomb.h"
#include "random.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace petarda {

namespace {

constexpr std::int16_t kNever = std::numeric_limits<std::int16_t>::max();
constexpr int kFlameFrames = 62; // frames a flame burns once it has caught
constexpr int kFar = 30000;      // "never" in frames, below kNever so sums cannot overflow
constexpr int kRemoteWait = 60;  // frames within which the player's own remote bomb goes off
constexpr int kFarEvery = 8;     // frames between two looks for a wall far off
constexpr int kTrapLooks = 4;    // places weighed at most for a bomb that shuts the rival in

// How far a strength looks and how soon it reacts.
struct Traits {
    int replanEvery;  // frames between two looks at the world
    int reachCells;   // the longest way it plans
    bool chains;      // sees that a blast sets off the bombs in its way
    int margin;       // frames kept clear of a flame on either side
    bool shield;      // switches its shield on and off
    bool shock;       // charges and fires shocks
    int monsterReach; // 1: keeps off the cells beside a monster too, not only its own
    int trapReach;    // cells it walks to lay a bomb the rival cannot get away from
    int shotSight;    // cells over which it sets a bomb off under the rival with a shot; 0: never
    bool fearsShots;  // counts on the rival setting off, with a shot, a bomb it can see
    int rivalShot;    // cells over which it stuns the rival with a charged shot; 0: never
};
constexpr Traits kTraits[kBotStrengths] = {
    {8, 6, false, 2, false, false, 0, 0, 0, false, 0}, // weak
    {3, 10, true, 3, true, false, 1, 2, 4, false, 3},  // medium
    {1, 16, true, 4, true, true, 1, 8, 9, true, 6},    // strong
};

int cellIndex(int col, int row) {
    return row * kGridCells + col;
}
int colOf(int cell) {
    return cell % kGridCells;
}
int rowOf(int cell) {
    return cell / kGridCells;
}
int cellOfPoint(float x, float y) {
    const int col = cellOf(static_cast<float>(wholePixels(x)));
    const int row = cellOf(static_cast<float>(wholePixels(y)));
    return inGrid(col, row) ? cellIndex(col, row) : -1;
}

constexpr int kStepCol[4] = {0, -1, 0, 1};
constexpr int kStepRow[4] = {1, 0, -1, 0};

// Whether a blast goes on past a cell of this code (floor, hazard, bonus, bomb).
bool blastPasses(std::uint8_t code) {
    return code < CellSolid || code >= CellHazard;
}

// Calls visit(cell, distance) for every cell a blast of `range` from `cell` reaches, the
// bomb's own cell (distance 1) first.
template <typename Visit> void forBlastCells(int cell, int range, Visit&& visit) {
    visit(cell, 1);
    for (int arm = 0; arm < 4; ++arm) {
        int col = colOf(cell), row = rowOf(cell);
        for (int d = 2; d <= range; ++d) {
            col += kStepCol[arm];
            row += kStepRow[arm];
            if (!blastPasses(cellAt(col, row))) break;
            visit(cellIndex(col, row), d);
        }
    }
}

// Whether a blast of `range` from `cell` is stopped, close enough to act on it (at most five
// cells out), by a cell whose code `what` accepts.
template <typename What> bool blastStopsAt(int cell, int range, What&& what) {
    for (int arm = 0; arm < 4; ++arm) {
        int col = colOf(cell), row = rowOf(cell);
        for (int d = 2; d <= range; ++d) {
            col += kStepCol[arm];
            row += kStepRow[arm];
            const std::uint8_t code = cellAt(col, row);
            if (blastPasses(code)) continue;
            if (what(code) && d < 7) return true;
            break;
        }
    }
    return false;
}

// Whether such a blast reaches the exit door, which lets monsters out and closes the door.
bool reachesDoor(int cell, int range) {
    return blastStopsAt(cell, range,
                        [](std::uint8_t code) { return code >= CellDoor && code <= CellDoorLast; });
}

// Whether such a blast reaches a wall or hard wall.
bool hitsWall(int cell, int range) {
    return blastStopsAt(cell, range,
                        [](std::uint8_t code) { return code == CellWall || code == CellHard; });
}

// The frame a flame of a blast at distance d catches, from the frame the bomb goes off.
int catchDelay(int d) {
    return d <= 2 ? 0 : 2 * (d - 2);
}

bool walkable(const Player& p, std::uint8_t code) {
    if (code >= CellHazard && code <= CellHazardLast) return false; // hurts
    if (code >= CellWall && code <= CellBurningLast) return p.passWalls != 0;
    if (code >= CellSolid && code <= CellBurningLast) return false;
    if (code >= CellBomb) return p.passBombs != 0;
    return true;
}

int frameOfCell(const Player& p) {
    const float speed = std::max(p.speed, 0.5f);
    return static_cast<int>(std::ceil(static_cast<float>(kCellPixels) / speed));
}

// The cells a player's hit box overlaps (a flame strictly within 20 pixels of its centre
// touches it): up to three by three.
template <typename Visit> void forCellsOfBody(const Player& p, Visit&& visit) {
    const int x = wholePixels(p.x), y = wholePixels(p.y);
    for (int row = cellOf(y - 19); row <= cellOf(y + 19); ++row)
        for (int col = cellOf(x - 19); col <= cellOf(x + 19); ++col)
            if (inGrid(col, row)) visit(cellIndex(col, row));
}

// Whether a flame on cell `cell` could touch the player (strictly within 20 pixels of its
// centre on both axes), with a few pixels to spare for a step.
bool withinReach(const Player& p, int cell) {
    const int dx = cellCentre(colOf(cell)) - wholePixels(p.x);
    const int dy = cellCentre(rowOf(cell)) - wholePixels(p.y);
    return std::abs(dx) < 24 && std::abs(dy) < 24;
}

bool burns(const Bot::Danger& d, int cell) {
    return d.from[static_cast<std::size_t>(cell)] <= d.to[static_cast<std::size_t>(cell)];
}

// Whether a shot ends on a cell of this code: walls, burning walls and bombs stop it.
bool stopsShot(std::uint8_t code) {
    return (code >= CellSolid && code <= CellBurningLast) || code >= CellBomb;
}

// The frames a shot from player `p` takes to touch a bomb on cell `target`, along a row or
// column with nothing between that stops it and with the player within `slack` pixels of
// the cell's line; -1 when no shot of the player gets there. The player may have to turn
// first: that costs no frame, since a shot leaves in the way of the frame's step.
int shotFlight(const Player& p, int target, int slack) {
    const int from = cellOfPoint(p.x, p.y);
    if (from < 0 || target < 0 || from == target) return -1;
    const int x = wholePixels(p.x), y = wholePixels(p.y);
    const int tx = cellCentre(colOf(target)), ty = cellCentre(rowOf(target));
    int stepCol = 0, stepRow = 0, along = 0;
    if (rowOf(from) == rowOf(target) && std::abs(y - ty) <= slack) {
        stepCol = tx > x ? 1 : -1;
        along = std::abs(tx - x);
    } else if (colOf(from) == colOf(target) && std::abs(x - tx) <= slack) {
        stepRow = ty > y ? 1 : -1;
        along = std::abs(ty - y);
    } else {
        return -1;
    }
    for (int c = cellIndex(colOf(from) + stepCol, rowOf(from) + stepRow); c != target;
         c = cellIndex(colOf(c) + stepCol, rowOf(c) + stepRow))
        if (stopsShot(world().grid[static_cast<std::size_t>(c)])) return -1;
    // The shot starts 16 pixels out, flies 4 pixels a frame at least, and sets the bomb off
    // once within 20 pixels of it.
    return std::max(0, (along - 16 - 19) / 4);
}

// The cells from `from` to `to` along a row or column with nothing between that stops a
// shot; -1 when they are not in line so.
int lineDistance(int from, int to) {
    if (from < 0 || to < 0 || (colOf(from) != colOf(to) && rowOf(from) != rowOf(to))) return -1;
    const int stepCol = colOf(to) > colOf(from) ? 1 : colOf(to) < colOf(from) ? -1 : 0;
    const int stepRow = rowOf(to) > rowOf(from) ? 1 : rowOf(to) < rowOf(from) ? -1 : 0;
    const int dist = std::abs(colOf(to) - colOf(from)) + std::abs(rowOf(to) - rowOf(from));
    for (int k = 1; k < dist; ++k)
        if (stopsShot(cellAt(colOf(from) + k * stepCol, rowOf(from) + k * stepRow))) return -1;
    return dist;
}

// The arrow key that turns a player on cell `from` toward cell `to` in line with it.
std::uint8_t faceMask(int from, int to) {
    return colOf(to) < colOf(from)   ? kMaskLeft
           : colOf(to) > colOf(from) ? kMaskRight
           : rowOf(to) < rowOf(from) ? kMaskUp
                                     : kMaskDown;
}

// Whether a bomb lies close enough to a player for a shot it lets go to set it off.
bool bombNextTo(const Player& p) {
    for (const Bomb& b : world().bombs)
        if (b.active && std::abs(wholePixels(b.x) - wholePixels(p.x)) < 40 &&
            std::abs(wholePixels(b.y) - wholePixels(p.y)) < 40)
            return true;
    return false;
}

// Whether a monster can walk into a cell of this code.
bool monsterBlocked(const Monster& m, std::uint8_t code) {
    if (code >= CellWall && code <= CellBurningLast && m.passWalls) return false;
    if (code >= CellSolid && code <= CellBurningLast) return true;
    return code >= CellBomb && !m.passBombs;
}

// Where a monster will be: the cells it walks through with the frames it enters and leaves
// each, from the way it is heading now. It goes straight on until the way is blocked, turns
// where only one way goes on (or back at a dead end), and the guess ends where it would
// have to choose between ways or `horizon` frames are past.
struct MonsterWay {
    std::array<std::uint8_t, 24> cell;
    std::array<std::int16_t, 24> enter, leave;
    int length = 0;
};

MonsterWay predictWay(const Monster& m, int horizon) {
    MonsterWay way;
    int cell = cellOfPoint(m.x, m.y);
    if (cell < 0) return way;
    int dir = m.direction;
    if (m.frozen || dir > 3) {
        // Standing still: it stays about its cell for a while.
        way.cell[0] = static_cast<std::uint8_t>(cell);
        way.enter[0] = 0;
        way.leave[0] = static_cast<std::int16_t>(m.frozen ? 40 : horizon);
        way.length = 1;
        return way;
    }
    const float speed = std::max(m.speed, 0.1f);
    const int cellFrames = static_cast<int>(std::ceil(static_cast<float>(kCellPixels) / speed));
    // From the monster's place to the far edge of its cell along its way.
    const float centreX = static_cast<float>(cellCentre(colOf(cell)));
    const float centreY = static_cast<float>(cellCentre(rowOf(cell)));
    const float ahead = (centreX - m.x) * static_cast<float>(kStepCol[dir]) +
                        (centreY - m.y) * static_cast<float>(kStepRow[dir]);
    int enter = 0;
    int leave = static_cast<int>((16.0f + ahead) / speed);
    for (; way.length < static_cast<int>(way.cell.size());) {
        const auto at = static_cast<std::size_t>(way.length++);
        way.cell[at] = static_cast<std::uint8_t>(cell);
        way.enter[at] = static_cast<std::int16_t>(enter);
        way.leave[at] = static_cast<std::int16_t>(std::min(leave, kFar));
        if (leave > horizon) break;
        auto open = [&](int d) {
            const int col = colOf(cell) + kStepCol[d], row = rowOf(cell) + kStepRow[d];
            return inGrid(col, row) && !monsterBlocked(m, cellAt(col, row));
        };
        if (!open(dir)) {
            const int back = dir ^ 2; // down <-> up, left <-> right
            int only = -1, ways = 0;
            for (int d = 0; d < 4; ++d)
                if (d != dir && d != back && open(d)) {
                    only = d;
                    ++ways;
                }
            if (ways > 1) {
                way.leave[at] = static_cast<std::int16_t>(std::min(leave + cellFrames, kFar));
                break;
            }
            dir = ways == 1 ? only : open(back) ? back : -1;
            if (dir < 0) {
                way.leave[at] = static_cast<std::int16_t>(horizon);
                break;
            }
        }
        cell = cellIndex(colOf(cell) + kStepCol[dir], rowOf(cell) + kStepRow[dir]);
        enter = leave;
        leave = enter + cellFrames;
    }
    return way;
}

} // namespace

Bot::Bot(int index, BotStrength strength, std::uint64_t seed)
    : index_(index), strength_(strength), random_(seed) {
    for (int i = 0; i < 4; ++i) seed_ = seed_ << 16 | static_cast<std::uint64_t>(random_(1 << 16));
}

Bot::Danger Bot::dangerMap(int extraBomb, bool monsters, bool rivalBody, bool ownRemote) const {
    const World& w = world();
    const Traits& traits = kTraits[static_cast<int>(strength_)];
    Danger d;
    d.from.fill(kNever);
    d.to.fill(-1);
    auto mark = [&](int cell, int from, int to) {
        const auto c = static_cast<std::size_t>(cell);
        d.from[c] = static_cast<std::int16_t>(std::min<int>(d.from[c], std::clamp(from, 0, kFar)));
        d.to[c] = static_cast<std::int16_t>(std::max<int>(d.to[c], std::clamp(to, 0, kFar)));
    };

    for (const Flame& f : w.flames) {
        if (!f.active) continue;
        const int cell = cellOfPoint(f.x, f.y);
        if (cell < 0) continue;
        // It is aged before the players are hurt: it burns from the frame its age passes 0.
        mark(cell, std::max(0, -f.age), 63 - f.age);
    }

    struct Lying {
        int cell, range, at; // `at`: the frame it goes off
    };
    std::array<Lying, kBombCount + 1> lying{};
    int count = 0;
    for (const Bomb& b : w.bombs) {
        if (!b.active) continue;
        const int cell = cellIndex(b.col, b.row);
        if (!inGrid(b.col, b.row) || (!ownRemote && b.remote && b.owner == index_)) continue;
        int at = std::max(0, b.fuse - 1);
        // Another player's remote bomb may go off at any moment; our own is set off as soon
        // as the player stands clear of it, so it is left as if it went off before long.
        // Once set off (its fuse down to 0) it goes up in the coming frame.
        if (b.remote && b.fuse > 0) at = b.owner == index_ ? kRemoteWait : 0;
        lying[static_cast<std::size_t>(count++)] = {cell, b.range, at};
    }
    if (extraBomb >= 0 && count < static_cast<int>(lying.size())) {
        const Player& me = w.players[static_cast<std::size_t>(index_)];
        // A remote one is set off as soon as the player stands clear: it must get clear in
        // the time its lying bombs are given, or it shuts itself in.
        lying[static_cast<std::size_t>(count++)] = {extraBomb, me.range,
                                                    me.remote ? kRemoteWait : kBombFuse - 1};
    }
    // A rival with shock to spend can set off any bomb along a clear line from it with a
    // shot, the moment it stands clear of the blast itself.
    const Player& rival = w.players[static_cast<std::size_t>(1 - index_)];
    const bool rivalPlays = w.duelMode && rival.alive && rival.health >= 1;
    if (traits.fearsShots && rivalPlays && rival.shock > 0.0f) {
        for (int i = 0; i < count; ++i) {
            Lying& b = lying[static_cast<std::size_t>(i)];
            const int flight = shotFlight(rival, b.cell, 22);
            if (flight < 0 || flight >= b.at) continue;
            bool rivalInBlast = false;
            forBlastCells(b.cell, b.range, [&](int c, int) {
                forCellsOfBody(rival, [&](int r) { rivalInBlast = rivalInBlast || r == c; });
            });
            if (!rivalInBlast) b.at = flight;
        }
    }

    if (traits.chains) {
        // A blast sets off the bombs it reaches on the frame after its flame catches there.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < count; ++i) {
                const Lying& b = lying[static_cast<std::size_t>(i)];
                if (b.at >= kFar) continue;
                forBlastCells(b.cell, b.range, [&](int cell, int dist) {
                    for (int j = 0; j < count; ++j) {
                        Lying& o = lying[static_cast<std::size_t>(j)];
                        const int at = b.at + catchDelay(dist) + 1;
                        if (o.cell == cell && o.at > at) {
                            o.at = at;
                            changed = true;
                        }
                    }
                });
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const Lying& b = lying[static_cast<std::size_t>(i)];
        if (b.at >= kFar) continue;
        forBlastCells(b.cell, b.range, [&](int cell, int dist) {
            const int from = b.at + catchDelay(dist);
            mark(cell, from, from + kFlameFrames);
        });
    }

    // The rival's shots in flight: the cells ahead of each about when it passes.
    for (const Shot& shot : w.shots) {
        if (!traits.fearsShots || !shot.active || shot.owner == index_ || !rivalPlays) continue;
        const int dir = shot.direction & 3;
        const float speed = std::max(shot.speed, 1.0f);
        int c = cellOfPoint(shot.x, shot.y);
        for (int k = 0; c >= 0 && k < kGridCells; ++k) {
            const float along = (static_cast<float>(cellCentre(colOf(c))) - shot.x) *
                                    static_cast<float>(kStepCol[dir]) +
                                (static_cast<float>(cellCentre(rowOf(c))) - shot.y) *
                                    static_cast<float>(kStepRow[dir]);
            const int at = static_cast<int>(along / speed);
            mark(c, at - 12, at + 12);
            const int col = colOf(c) + kStepCol[dir], row = rowOf(c) + kStepRow[dir];
            if (!inGrid(col, row) || stopsShot(cellAt(col, row))) break;
            c = cellIndex(col, row);
        }
    }
    // In a duel the rival may drop a bomb where it stands at any moment: a way out past it is
    // no way out.
    if (monsters && rivalBody && rivalPlays)
        forCellsOfBody(rival, [&](int cell) { mark(cell, 0, 30); });
    // Monsters hurt on touch and walk about: their cells and the cells beside them.
    for (const Monster& m : w.monsters) {
        if (!monsters) break;
        if (!m.active || m.health <= 0) continue;
        const int cell = cellOfPoint(m.x, m.y);
        if (cell < 0) continue;
        mark(cell, 0, 40);
        if (traits.monsterReach < 1) continue;
        for (int k = 0; k < 4; ++k) {
            const int col = colOf(cell) + kStepCol[k], row = rowOf(cell) + kStepRow[k];
            if (inGrid(col, row)) mark(cellIndex(col, row), 0, 25);
        }
    }
    return d;
}

Bot::Search Bot::search(const Danger& danger, int from, int maxCells, bool strict, int who,
                        int blocked) const {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(who < 0 ? index_ : who)];
    const int margin = kTraits[static_cast<int>(strength_)].margin;
    const int cellFrames = frameOfCell(me);
    Search s;
    s.steps.fill(-1);
    s.parent.fill(-1);
    s.stay.fill(false);
    if (from < 0) return s;
    // Clear while the player is on it: from half a cell before it arrives to half a cell
    // after it has left.
    auto clearDuring = [&](int cell, int enter, int leave) {
        const auto c = static_cast<std::size_t>(cell);
        return danger.from[c] > danger.to[c] || danger.to[c] < enter - margin ||
               (!strict && danger.from[c] > leave + margin);
    };
    auto clearFrom = [&](int cell, int enter) {
        const auto c = static_cast<std::size_t>(cell);
        return danger.from[c] > danger.to[c] || danger.to[c] < enter - margin;
    };
    // A flame touches the body once its centre is within 20 pixels of the flame's cell, 12
    // pixels out from its own cell's centre; a player already off the centre of the cell
    // it starts from is that much closer to the cell ahead.
    const int touchFrames = cellFrames * 3 / 8;
    const float speed = std::max(me.speed, 0.5f);
    const float offCol = me.x - static_cast<float>(cellCentre(colOf(from)));
    const float offRow = me.y - static_cast<float>(cellCentre(rowOf(from)));
    std::array<std::uint8_t, kGridBytes> queue{};
    int head = 0, tail = 0;
    queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(from);
    s.steps[static_cast<std::size_t>(from)] = 0;
    while (head < tail) {
        const int cell = queue[static_cast<std::size_t>(head++)];
        const int steps = s.steps[static_cast<std::size_t>(cell)];
        const int arrive = steps * cellFrames;
        if (clearFrom(cell, arrive - cellFrames / 2)) {
            s.stay[static_cast<std::size_t>(cell)] = true;
            if (s.nearestStay < 0) s.nearestStay = cell;
        }
        if (steps >= maxCells) continue;
        for (int k = 0; k < 4; ++k) {
            const int col = colOf(cell) + kStepCol[k], row = rowOf(cell) + kStepRow[k];
            if (!inGrid(col, row)) continue;
            const int next = cellIndex(col, row);
            if (s.steps[static_cast<std::size_t>(next)] >= 0) continue;
            if (!walkable(me, cellAt(col, row)) || (next == blocked && !me.passBombs)) continue;
            int enter = arrive + touchFrames;
            if (steps == 0) {
                const float toward = offCol * static_cast<float>(kStepCol[k]) +
                                     offRow * static_cast<float>(kStepRow[k]);
                enter = std::max(0, static_cast<int>((12.0f - toward) / speed));
            }
            if (!clearDuring(next, enter, enter + cellFrames + cellFrames / 2)) continue;
            s.steps[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(steps + 1);
            s.parent[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(cell);
            queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(next);
        }
    }
    return s;
}

std::uint8_t Bot::steerTo(int cell) const {
    const Player& me = world().players[static_cast<std::size_t>(index_)];
    const float dx = static_cast<float>(cellCentre(colOf(cell))) - me.x;
    const float dy = static_cast<float>(cellCentre(rowOf(cell))) - me.y;
    const float near = std::max(1.0f, me.speed * 0.6f);
    std::uint8_t mask = 0;
    // One way at a time, the nearer first: cutting a corner brings the body within reach of
    // a flame on the cell beside the way.
    if (std::fabs(dx) > near && std::fabs(dy) > near) {
        if (std::fabs(dx) < std::fabs(dy)) return dx > 0 ? kMaskRight : kMaskLeft;
        return dy > 0 ? kMaskDown : kMaskUp;
    }
    if (dy > near) mask |= kMaskDown;
    if (dy < -near) mask |= kMaskUp;
    if (dx > near) mask |= kMaskRight;
    if (dx < -near) mask |= kMaskLeft;
    return mask;
}

bool Bot::safeToBomb(int cell, const Danger& danger, bool rivalBody) const {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    const Player& other = w.players[static_cast<std::size_t>(1 - index_)];
    if (me.bombsOut >= me.bombs || w.grid[static_cast<std::size_t>(cell)] >= CellSolid ||
        burns(danger, cell))
        return false;
    const Danger withBomb = dangerMap(cell, true, rivalBody);
    const Search out =
        search(withBomb, cell, kTraits[static_cast<int>(strength_)].reachCells, false);
    if (out.nearestStay < 0 || out.nearestStay == cell) return false;
    bool harmsPartner = false;
    if (!w.duelMode && w.playerCount > 1 && other.alive && other.health >= 1)
        forCellsOfBody(other, [&](int c) {
            if (burns(withBomb, c) && !burns(danger, c)) harmsPartner = true;
        });
    return !harmsPartner;
}

void Bot::plan(int cell, const Danger& danger) {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    const Traits& traits = kTraits[static_cast<int>(strength_)];
    bombHere_ = false;
    Search s;
    const bool duel = w.duelMode != 0;
    const Player& other = w.players[static_cast<std::size_t>(1 - index_)];
    const bool otherPlays = w.playerCount > 1 && other.alive && other.health >= 1;
    const bool wasCornered = cornered_;
    cornered_ = false;

    // In a duel, a cell from which a bomb would shut the rival in with no way out, its
    // blinking over by the time the blast comes: there, and the bomb. Beside the rival
    // is no place to stand otherwise (it may lay a bomb there any moment), but this
    // bomb leaves it none.
    const int rivalCell = cellOfPoint(other.x, other.y);
    // Only when such a cell, or one to shoot from, lies within the steps it looks.
    bool placeInReach = false;
    if (duel && otherPlays && me.bombsOut < me.bombs && rivalCell >= 0) {
        auto inReach = [&](int c) {
            return std::abs(colOf(cell) - colOf(c)) + std::abs(rowOf(cell) - rowOf(c)) <=
                   traits.trapReach;
        };
        forBlastCells(rivalCell, std::max<int>(me.range, std::min(traits.rivalShot, 2) + 1),
                      [&](int c, int) { placeInReach = placeInReach || inReach(c); });
    }
    if (placeInReach) {
        const Danger open = dangerMap(-1, true, false);
        const Search near = search(open, cell, traits.trapReach, true);
        int trap = -1;
        // A rival held still by a shot is caught by a bomb beside it that this player, once
        // clear of the blast, sets off with a shot of its own before the rival can move.
        const int held = std::max(0, rivalFreeUntil_ - w.frameCount);
        const int setOff = traits.shotSight > 0 ? (me.range - 1) * frameOfCell(me) + 14 +
                                                      (me.range * kCellPixels - 35) / 4 + 6
                                                : kFar;
        if (near.stay[static_cast<std::size_t>(cell)]) {
            const Danger blasts = dangerMap(-1, false);
            const int cellFrames = frameOfCell(me);
            // The nearest few places first; a long blast has many.
            std::array<std::uint8_t, 4 * kGridCells> places{};
            int count = 0;
            forBlastCells(rivalCell, me.range, [&](int c, int) {
                const auto at = static_cast<std::size_t>(c);
                if (!near.stay[at] || w.grid[at] >= CellSolid || reachesDoor(c, me.range)) return;
                if (count < static_cast<int>(places.size()))
                    places[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(c);
            });
            std::sort(places.begin(), places.begin() + count, [&](std::uint8_t a, std::uint8_t b) {
                return near.steps[a] < near.steps[b] || (near.steps[a] == near.steps[b] && a < b);
            });
            for (int i = 0; i < std::min(count, kTrapLooks) && trap < 0; ++i) {
                const int c = places[static_cast<std::size_t>(i)];
                const int delay = near.steps[static_cast<std::size_t>(c)] * cellFrames;
                if (other.guard && rivalGuardUntil_ > w.frameCount + delay + kBombFuse + 20)
                    continue;
                if (delay + setOff < held || !rivalEscapes(blasts, c, delay)) trap = c;
            }
        }
        // With a full charge, a cell in line with the rival close enough to stun it and then
        // lay that bomb in time.
        if (trap < 0 && traits.rivalShot > 0 && charged(me) && !other.guard && !other.paralysed) {
            for (int k = 0; k < 4; ++k)
                for (int d = 1; d <= std::min(traits.rivalShot, 2); ++d) {
                    const int col = colOf(rivalCell) + d * kStepCol[k];
                    const int row = rowOf(rivalCell) + d * kStepRow[k];
                    if (!inGrid(col, row)) break;
                    const int c = cellIndex(col, row);
                    if (stopsShot(w.grid[static_cast<std::size_t>(c)])) break;
                    if (!near.stay[static_cast<std::size_t>(c)] ||
                        (trap >= 0 && near.steps[static_cast<std::size_t>(c)] >=
                                          near.steps[static_cast<std::size_t>(trap)]))
                        continue;
                    trap = c;
                }
            if (trap >= 0) {
                plan(cell, near, trap);
                return;
            }
        }
        if (trap >= 0 && (trap != cell || safeToBomb(cell, open, false))) {
            bombHere_ = trap == cell;
            plan(cell, near, trap);
            return;
        }
    }
    int best = -1;
    int bestScore = 0;
    // (The player's own cell is one that stays clear exactly when it does not burn.)
    if (burns(danger, cell)) {
        // Get off a cell that will burn: the nearest cell that stays clear; past a monster if
        // it must; if none is in reach, the cell that burns last. With the rival stunned
        // beside a bomb of this player's, a cell in line with the bomb, to set it off from.
        s = search(danger, cell, traits.reachCells, false);
        best = s.nearestStay;
        if (duel && otherPlays && rivalFreeUntil_ > w.frameCount && traits.shotSight > 0) {
            for (const Bomb& b : w.bombs) {
                if (!b.active || b.owner != index_ || !inGrid(b.col, b.row)) continue;
                const int bc = cellIndex(b.col, b.row);
                for (int c = 0; c < kGridBytes; ++c) {
                    const auto at = static_cast<std::size_t>(c);
                    if (!s.stay[at] || lineDistance(c, bc) < 2) continue;
                    if (best < 0 || !s.stay[static_cast<std::size_t>(best)] ||
                        lineDistance(best, bc) < 2 ||
                        s.steps[at] < s.steps[static_cast<std::size_t>(best)])
                        best = c;
                }
            }
        }
        if (best < 0) {
            // Past a monster or the rival if it must: the nearest cell clear of everything
            // that way, else the nearest one clear of blasts.
            const Search past = search(dangerMap(-1, false), cell, traits.reachCells, false);
            int way = -1, wayBlastsOnly = -1;
            for (int c = 0; c < kGridBytes; ++c) {
                const auto at = static_cast<std::size_t>(c);
                if (!past.stay[at] || c == cell) continue;
                if (!burns(danger, c) &&
                    (way < 0 || past.steps[at] < past.steps[static_cast<std::size_t>(way)]))
                    way = c;
                if (wayBlastsOnly < 0 ||
                    past.steps[at] < past.steps[static_cast<std::size_t>(wayBlastsOnly)])
                    wayBlastsOnly = c;
            }
            if (way < 0) way = wayBlastsOnly;
            if (way >= 0) {
                plan(cell, past, way);
                return;
            }
            if (!wasCornered) corneredSince_ = w.frameCount;
            cornered_ = true;
            int latest = -1;
            for (int c = 0; c < kGridBytes; ++c)
                if (s.steps[static_cast<std::size_t>(c)] >= 0 &&
                    danger.from[static_cast<std::size_t>(c)] > latest) {
                    latest = danger.from[static_cast<std::size_t>(c)];
                    best = c;
                }
        }
    } else {
        // Once the exit is open and in sight, straight there, however far.
        for (int c = 0; c < kGridBytes && w.doorOpen; ++c) {
            const std::uint8_t code = w.grid[static_cast<std::size_t>(c)];
            if (code < CellDoor || code > CellDoorLast) continue;
            const Search far = search(danger, cell, kGridBytes, true);
            if (!far.stay[static_cast<std::size_t>(c)]) break;
            plan(cell, far, c);
            return;
        }
        // Going somewhere by choice: only through cells no known blast will reach.
        s = search(danger, cell, traits.reachCells, true);
        // The monsters a bomb laid on a cell, once the player has walked there, would catch
        // where they will be when it goes off.
        std::array<std::uint64_t, kGridBytes> catches{};
        const int cellFrames = frameOfCell(me);
        const int horizon = kBombFuse + kFlameFrames + traits.reachCells * cellFrames;
        int monsterNo = 0;
        for (const Monster& m : w.monsters) {
            if (me.bombsOut >= me.bombs) break; // no bomb to lay: nothing to weigh
            if (!m.active || m.health <= 0) continue;
            const std::uint64_t bit = std::uint64_t{1} << (monsterNo++ % 64);
            const MonsterWay way = predictWay(m, horizon);
            for (int i = 0; i < way.length; ++i) {
                const int enter = way.enter[static_cast<std::size_t>(i)];
                const int leave = way.leave[static_cast<std::size_t>(i)];
                forBlastCells(
                    way.cell[static_cast<std::size_t>(i)], me.range, [&](int c, int dist) {
                        if (dist == 1 && enter > 0) return; // it will not walk onto the bomb
                        const int steps = s.steps[static_cast<std::size_t>(c)];
                        if (steps < 0) return;
                        // The flame at the monster's cell burns from `from` for
                        // the flame's life; it must overlap the monster's stay.
                        const int from = steps * cellFrames + kBombFuse + catchDelay(dist);
                        if (from + kFlameFrames - 8 >= enter && from + 8 <= leave)
                            catches[static_cast<std::size_t>(c)] |= bit;
                    });
            }
        }
        const bool canBomb = me.bombsOut < me.bombs;
        for (int c = 0; c < kGridBytes; ++c) {
            if (!s.stay[static_cast<std::size_t>(c)]) continue;
            const std::uint8_t code = w.grid[static_cast<std::size_t>(c)];
            int value = 0;
            if (code >= CellBonus && code <= CellBonusLast) {
                const bool wanted = code != 29 &&
                                    !(code == 26 && me.health >= 0.94f * me.healthMax) &&
                                    !(code == 27 && w.timeLeft <= 0);
                value = wanted ? 120 : 0;
            } else if (code >= CellDoor && code <= CellDoorLast && w.doorOpen) {
                value = 400;
            } else if (canBomb && code < CellSolid) {
                // A place to lay a bomb: walls and monsters its blast would reach.
                int hits = 60 * std::popcount(catches[static_cast<std::size_t>(c)]);
                bool spoils = false;
                for (int arm = 0; arm < 4; ++arm) {
                    int col = colOf(c), row = rowOf(c);
                    for (int d = 2; d <= me.range; ++d) {
                        col += kStepCol[arm];
                        row += kStepRow[arm];
                        const std::uint8_t hit = cellAt(col, row);
                        if (blastPasses(hit)) continue;
                        if ((hit == CellWall || hit == CellHard) && d < 7) hits += 30;
                        if (hit >= CellDoor && hit <= CellDoorLast) spoils = true;
                        break;
                    }
                }
                value = spoils ? 0 : hits;
            }
            if (value > 0 && c == cell && code < CellSolid && !safeToBomb(cell, danger)) value = 0;
            if (value <= 0) continue;
            // Ties are broken the same way every time, so the aim does not flicker.
            const int score = value * 4 - s.steps[static_cast<std::size_t>(c)] * 10 +
                              static_cast<int>((seed_ >> (c % 60)) & 7) + (c == target_ ? 20 : 0);
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        if (best < 0) {
            // Nothing in reach worth going for: close in on the monsters (a bomb only
            // catches them close by), then on the rival in a duel, otherwise walk somewhere
            // else for a while, and think again there.
            if (const int near = nearMonsters(s); near >= 0) {
                best = near;
            } else if (duel && otherPlays) {
                // Close in on the rival; a player that can set bombs off with a shot waits in
                // line with it, just beyond the reach of a bomb the rival lays where it
                // stands, for that bomb.
                const int oc = rivalCell;
                int bestDist = 1 << 20;
                for (int c = 0; c < kGridBytes; ++c) {
                    if (!s.stay[static_cast<std::size_t>(c)] || oc < 0) continue;
                    const int dist =
                        std::abs(colOf(c) - colOf(oc)) + std::abs(rowOf(c) - rowOf(oc));
                    int score = dist * 4;
                    const int line = lineDistance(c, oc);
                    const int steps = s.steps[static_cast<std::size_t>(c)];
                    if (traits.fearsShots && !charged(me)) {
                        // Gathering a charge: out of the rival's lines, where its shots fly.
                        if (line >= 1 && line <= 7) score += 60;
                    } else if (charged(me) && line >= 1 && line <= traits.rivalShot) {
                        score = steps - 100; // a shot from there
                    } else if (traits.shotSight > 0 && line >= other.range &&
                               line <= std::min(other.range + 2, traits.shotSight)) {
                        score = steps - 50;
                    }
                    if (score < bestDist) {
                        bestDist = score;
                        best = c;
                    }
                }
            } else if (planFarWall(cell, danger)) {
                // Walls further off than it plans its ways: the nearest place to bomb one,
                // however far (the exit may lie under any of them).
                return;
            } else if (w.frameCount < wanderUntil_ && target_ >= 0 &&
                       s.stay[static_cast<std::size_t>(target_)]) {
                best = target_;
            } else {
                int reached = 0;
                for (int c = 0; c < kGridBytes; ++c) reached += s.stay[static_cast<std::size_t>(c)];
                int pick = reached > 0 ? random_(reached) : -1;
                for (int c = 0; c < kGridBytes && pick >= 0; ++c)
                    if (s.stay[static_cast<std::size_t>(c)] && pick-- == 0) best = c;
                wanderUntil_ = w.frameCount + 90;
            }
        }
    }
    bombHere_ = best == cell && best >= 0 && bestScore > 0 &&
                w.grid[static_cast<std::size_t>(cell)] < CellSolid;
    plan(cell, s, best);
}

bool Bot::planFarWall(int cell, const Danger& danger) {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    // A long way is looked for again only now and then; in between it is kept.
    if (w.frameCount < farUntil_ && w.frameCount >= farUntil_ - kFarEvery && target_ >= 0 &&
        pathAt_ < pathLength_)
        return true;
    farUntil_ = w.frameCount + kFarEvery;
    const Search far = search(danger, cell, kGridBytes, true);
    int spot = -1;
    for (int c = 0; c < kGridBytes; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!far.stay[at] || w.grid[at] >= CellSolid ||
            (spot >= 0 && far.steps[at] >= far.steps[static_cast<std::size_t>(spot)]))
            continue;
        if (hitsWall(c, me.range) && !reachesDoor(c, me.range)) spot = c;
    }
    if (spot < 0) return false;
    plan(cell, far, spot);
    return true;
}

bool Bot::rivalEscapes(const Danger& blasts, int cell, int delay) const {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    const Player& rival = w.players[static_cast<std::size_t>(1 - index_)];
    Danger d = blasts;
    forBlastCells(cell, me.range, [&](int c, int dist) {
        const auto at = static_cast<std::size_t>(c);
        const int from = delay + kBombFuse - 1 + catchDelay(dist);
        d.from[at] = static_cast<std::int16_t>(std::min<int>(d.from[at], from));
        d.to[at] = static_cast<std::int16_t>(std::max<int>(d.to[at], from + kFlameFrames));
    });
    const Search out = search(d, cellOfPoint(rival.x, rival.y), 16, false, 1 - index_, cell);
    return out.nearestStay >= 0;
}

int Bot::bombToShoot() const {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    const Player& other = w.players[static_cast<std::size_t>(1 - index_)];
    const Traits& traits = kTraits[static_cast<int>(strength_)];
    if (traits.shotSight <= 0 || (me.shock <= 0.0f && me.charge <= 0.0f)) return -1;
    const int mine = cellOfPoint(me.x, me.y);
    if (mine < 0) return -1;
    const bool otherPlays = w.playerCount > 1 && other.alive && other.health >= 1;
    const bool rivalTarget = w.duelMode && otherPlays && !other.guard;
    const bool partner = !w.duelMode && otherPlays;
    struct Lying {
        int cell, range;
        bool mine;
    };
    std::array<Lying, kBombCount> lying{};
    int count = 0;
    if (bombNextTo(me)) return -1; // a shot let go there sets that bomb off first
    bool monstersLeft = false;
    for (const Monster& m : w.monsters) monstersLeft = monstersLeft || (m.active && m.health > 0);
    for (const Bomb& b : w.bombs) {
        if (!b.active || !inGrid(b.col, b.row)) continue;
        lying[static_cast<std::size_t>(count++)] = {cellIndex(b.col, b.row), b.range,
                                                    b.owner == index_};
    }
    for (int i = 0; i < count; ++i) {
        const int target = lying[static_cast<std::size_t>(i)].cell;
        const int flight = shotFlight(me, target, 15);
        if (flight < 0) continue;
        if (std::abs(colOf(target) - colOf(mine)) + std::abs(rowOf(target) - rowOf(mine)) >
            traits.shotSight)
            continue;
        // A monster on the way takes the shot.
        bool monsterInWay = false;
        for (const Monster& m : w.monsters) {
            if (!m.active || m.health <= 0) continue;
            const int mc = cellOfPoint(m.x, m.y);
            if (mc < 0) continue;
            const bool between = (rowOf(mc) == rowOf(mine) && rowOf(mc) == rowOf(target) &&
                                  (colOf(mc) - colOf(mine)) * (colOf(mc) - colOf(target)) <= 0) ||
                                 (colOf(mc) == colOf(mine) && colOf(mc) == colOf(target) &&
                                  (rowOf(mc) - rowOf(mine)) * (rowOf(mc) - rowOf(target)) <= 0);
            monsterInWay = monsterInWay || between;
        }
        if (monsterInWay) continue;
        // What goes up and when, in frames from the shot's arrival: this bomb and every bomb
        // its blasts reach in turn, each a frame after its flame catches there.
        std::array<std::int16_t, kGridBytes> burnAt{};
        burnAt.fill(kNever);
        std::array<int, kBombCount> at{};
        at.fill(kFar);
        at[static_cast<std::size_t>(i)] = 0;
        for (bool more = true; more;) {
            more = false;
            for (int j = 0; j < count; ++j) {
                const Lying& b = lying[static_cast<std::size_t>(j)];
                const int from = at[static_cast<std::size_t>(j)];
                if (from >= kFar) continue;
                forBlastCells(b.cell, b.range, [&](int c, int dist) {
                    const int catches = from + catchDelay(dist);
                    auto& when = burnAt[static_cast<std::size_t>(c)];
                    if (catches < when) when = static_cast<std::int16_t>(catches);
                    for (int k = 0; k < count; ++k)
                        if (lying[static_cast<std::size_t>(k)].cell == c &&
                            at[static_cast<std::size_t>(k)] > catches + 1) {
                            at[static_cast<std::size_t>(k)] = catches + 1;
                            more = true;
                        }
                });
            }
        }
        auto burning = [&](int c) { return burnAt[static_cast<std::size_t>(c)] < kNever; };
        bool door = false;
        for (int j = 0; j < count; ++j)
            if (at[static_cast<std::size_t>(j)] < kFar)
                door = door || reachesDoor(lying[static_cast<std::size_t>(j)].cell,
                                           lying[static_cast<std::size_t>(j)].range);
        if (door) continue;
        bool spared = true;
        forCellsOfBody(me, [&](int c) { spared = spared && !burning(c); });
        if (partner) forCellsOfBody(other, [&](int c) { spared = spared && !burning(c); });
        if (!spared) continue;
        // The rival: caught unless it can walk out before the flames come.
        if (rivalTarget) {
            bool inIt = false;
            forCellsOfBody(other, [&](int c) { inIt = inIt || burning(c); });
            const int theirs = cellOfPoint(other.x, other.y);
            if (inIt && theirs >= 0) {
                std::array<std::int8_t, kGridBytes> steps{};
                steps.fill(-1);
                std::array<std::uint8_t, kGridBytes> queue{};
                int head = 0, tail = 0, out = -1;
                queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(theirs);
                steps[static_cast<std::size_t>(theirs)] = 0;
                while (head < tail) {
                    const int c = queue[static_cast<std::size_t>(head++)];
                    if (!burning(c)) {
                        out = steps[static_cast<std::size_t>(c)];
                        break;
                    }
                    if (steps[static_cast<std::size_t>(c)] >= 4) continue;
                    for (int k = 0; k < 4; ++k) {
                        const int col = colOf(c) + kStepCol[k], row = rowOf(c) + kStepRow[k];
                        if (!inGrid(col, row)) continue;
                        const int next = cellIndex(col, row);
                        if (steps[static_cast<std::size_t>(next)] >= 0 ||
                            !walkable(other, cellAt(col, row)))
                            continue;
                        steps[static_cast<std::size_t>(next)] =
                            static_cast<std::int8_t>(steps[static_cast<std::size_t>(c)] + 1);
                        queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(next);
                    }
                }
                // Its body clears a burning cell some way into the next one.
                const int cellFrames = frameOfCell(other);
                const int escape = std::max(0, rivalFreeUntil_ - w.frameCount) +
                                   (out < 0 ? kFar : out * cellFrames - cellFrames / 2);
                if (escape > flight + burnAt[static_cast<std::size_t>(theirs)] + 2) return target;
            }
        }
        // With the monsters gone, a bomb of this player's laid for walls (the exit is under
        // one of them): set off now rather than after its fuse, once its player stands clear.
        if (lying[static_cast<std::size_t>(i)].mine && !monstersLeft &&
            !(w.duelMode && otherPlays) &&
            hitsWall(target, lying[static_cast<std::size_t>(i)].range))
            return target;
        // A monster: caught unless it walks out of the flames' way first (it walks straight
        // on between cells).
        for (const Monster& m : w.monsters) {
            if (!m.active || m.health <= 0 || m.guard) continue;
            const int mc = cellOfPoint(m.x, m.y);
            if (mc < 0 || !burning(mc)) continue;
            int escape = kFar;
            if (!m.frozen && m.direction <= 3 && m.speed > 0.0f) {
                // The last burning cell ahead, and 20 pixels past its centre.
                int last = mc;
                for (int k = 1; k < 6; ++k) {
                    const int col = colOf(mc) + k * kStepCol[m.direction];
                    const int row = rowOf(mc) + k * kStepRow[m.direction];
                    if (!inGrid(col, row) || !burning(cellIndex(col, row))) break;
                    last = cellIndex(col, row);
                }
                const float ahead = (static_cast<float>(cellCentre(colOf(last))) - m.x) *
                                        static_cast<float>(kStepCol[m.direction]) +
                                    (static_cast<float>(cellCentre(rowOf(last))) - m.y) *
                                        static_cast<float>(kStepRow[m.direction]);
                escape = static_cast<int>((ahead + 20.0f) / m.speed);
            }
            if (escape > flight + burnAt[static_cast<std::size_t>(mc)] + 2) return target;
        }
    }
    return -1;
}

bool Bot::charged(const Player& p) {
    return p.charge >= std::min(p.shockMax - 0.25f, 24.0f) || (p.shock <= 0.0f && p.charge >= 1.0f);
}

int Bot::nearMonsters(const Search& s) const {
    std::array<std::uint8_t, 64> at{};
    int count = 0;
    for (const Monster& m : world().monsters)
        if (m.active && m.health > 0 && count < static_cast<int>(at.size()))
            if (const int c = cellOfPoint(m.x, m.y); c >= 0)
                at[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(c);
    int best = -1, bestScore = std::numeric_limits<int>::max();
    for (int c = 0; c < kGridBytes && count > 0; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (!s.stay[i]) continue;
        int nearest = std::numeric_limits<int>::max();
        for (int k = 0; k < count; ++k) {
            const int m = at[static_cast<std::size_t>(k)];
            nearest =
                std::min(nearest, std::abs(colOf(c) - colOf(m)) + std::abs(rowOf(c) - rowOf(m)));
        }
        if (nearest < 2) continue; // not within a monster's reach
        const int score = nearest * 8 + s.steps[i];
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

void Bot::plan(int cell, const Search& s, int best) {
    if (best >= 0 && best == target_ && best != cell && pathAt_ < pathLength_) {
        // The same aim as before: keep to the way already taken while it is still open and no
        // longer than the new one. A player between two cells otherwise sees the way from
        // each in turn and steps back and forth.
        int at = pathAt_;
        while (at < pathLength_ && path_[static_cast<std::size_t>(at)] == cell) ++at;
        bool open = at < pathLength_;
        if (open) {
            const int next = path_[static_cast<std::size_t>(at)];
            open = std::abs(colOf(next) - colOf(cell)) + std::abs(rowOf(next) - rowOf(cell)) == 1;
        }
        // Each cell of it must be reached by the search in as many steps as the way takes:
        // a cell reached only by a longer way elsewhere was found clear at a later time, and
        // may burn when the old way gets there.
        for (int i = at; i < pathLength_ && open; ++i)
            open = s.steps[path_[static_cast<std::size_t>(i)]] == i - at + 1;
        if (open && pathLength_ - at <= s.steps[static_cast<std::size_t>(best)] + 1) {
            pathAt_ = at;
            return;
        }
    }
    target_ = best;
    pathLength_ = 0;
    pathAt_ = 0;
    if (best < 0) return;
    std::array<std::uint8_t, kGridBytes> back{};
    int n = 0;
    for (int c = best; c != cell && c >= 0 && n < kGridBytes;
         c = s.parent[static_cast<std::size_t>(c)])
        back[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(c);
    for (int i = 0; i < n; ++i)
        path_[static_cast<std::size_t>(i)] = back[static_cast<std::size_t>(n - 1 - i)];
    pathLength_ = n;
}

std::uint8_t Bot::think() {
    const World& w = world();
    const Player& me = w.players[static_cast<std::size_t>(index_)];
    const Traits& traits = kTraits[static_cast<int>(strength_)];
    if (w.gameMode == ModeMenu || !me.alive || me.health < 1 || w.playerCount <= index_) {
        lastMask_ = 0;
        target_ = -1;
        pathLength_ = 0;
        lastPlanFrame_ = -1000000;
        return 0;
    }
    const int cell = cellOfPoint(me.x, me.y);
    if (cell < 0) return lastMask_ = 0;
    // The rival blinks while nothing can hurt it: about 200 frames after a hit, twice that
    // after it comes back with its health full.
    const Player& rival = w.players[static_cast<std::size_t>(1 - index_)];
    if (rival.guard && !rivalGuarded_)
        rivalGuardUntil_ =
            w.frameCount + (static_cast<float>(rival.health) >= rival.healthMax - 1.0f ? 404 : 202);
    rivalGuarded_ = rival.guard != 0;
    // It stands still after a shot of ours for about as long as that shot stuns.
    if (rival.paralysed && !rivalParalysed_) {
        rivalFreeUntil_ = w.frameCount + (shotDamage_ > 0 ? (7 * shotDamage_ + 8) * 95 / 100 : 20);
        shotDamage_ = 0;
    }
    if (!rival.paralysed) rivalFreeUntil_ = std::min(rivalFreeUntil_, w.frameCount);
    rivalParalysed_ = rival.paralysed != 0;
    const bool fresh =
        w.frameCount - lastPlanFrame_ >= traits.replanEvery || w.frameCount < lastPlanFrame_;
    Danger danger{};
    if (fresh) {
        danger = dangerMap();
        plan(cell, danger);
        lastPlanFrame_ = w.frameCount;
    }
    while (pathAt_ < pathLength_ && path_[static_cast<std::size_t>(pathAt_)] == cell) ++pathAt_;

    std::uint8_t mask = 0;
    const bool arrived = pathAt_ >= pathLength_;
    mask |= steerTo(arrived ? cell : path_[static_cast<std::size_t>(pathAt_)]);

    // Looks that need the danger of this very frame: a strong bot has them from its plan,
    // the weaker ones see only what they saw when they last looked.
    if (fresh) {
        const Player& other = w.players[static_cast<std::size_t>(1 - index_)];
        const bool partner = !w.duelMode && w.playerCount > 1 && other.alive && other.health >= 1;
        // Lay a bomb where the plan meant to: the plan has made sure that a cell that stays
        // clear is still in reach with the bomb lying, and that it does not catch a partner.
        // A shot close by would set the bomb off at once.
        bool shotNear = false;
        for (const Shot& shot : w.shots)
            if (shot.active && std::abs(wholePixels(shot.x) - wholePixels(me.x)) < 48 &&
                std::abs(wholePixels(shot.y) - wholePixels(me.y)) < 48)
                shotNear = true;
        if (arrived && bombHere_ && target_ == cell && !shotNear && !(lastMask_ & kMaskBomb))
            mask |= kMaskBomb;
        // An ambush: a monster two or three cells off along the blast's way (monsters make
        // for the nearest player): a bomb now, when it is safe.
        if (traits.chains && !(mask & kMaskBomb) && !(lastMask_ & kMaskBomb) && !shotNear &&
            me.bombsOut < me.bombs) {
            bool prey = false;
            forBlastCells(cell, me.range, [&](int c, int dist) {
                if (dist < 2 || dist > 3) return;
                for (const Monster& m : w.monsters)
                    if (m.active && m.health > 0 && cellOfPoint(m.x, m.y) == c) prey = true;
            });
            if (prey && !reachesDoor(cell, me.range) && safeToBomb(cell, dangerMap(-1, false)))
                mask |= kMaskBomb;
        }
        // Set off remote bombs once standing clear of them.
        if (me.remote && me.bombsOut > 0 && !(lastMask_ & kMaskDetonate)) {
            bool clear = true;
            for (const Bomb& b : w.bombs) {
                if (!b.active || b.owner != index_ || !b.remote) continue;
                forBlastCells(cellIndex(b.col, b.row), b.range, [&](int c, int) {
                    clear = clear && !withinReach(me, c);
                    if (partner) clear = clear && !withinReach(other, c);
                });
            }
            if (clear) mask |= kMaskDetonate;
            // Shut in by its own remote bombs (a wall or a bomb closed the last way out):
            // waiting helps nothing, so after a moment it sets them off behind its shield,
            // or takes the hit, rather than stand there for the rest of the round.
            if (!clear && cornered_ &&
                w.frameCount - corneredSince_ >= 8 * traits.replanEvery + 20 &&
                !burns(dangerMap(-1, true, true, false), cell)) {
                const bool partnerClear = !partner || !burns(danger, cellOfPoint(other.x, other.y));
                const bool shieldReady =
                    traits.shield && me.shieldMax > 0.0f && me.shield > 0.25f * me.shieldMax;
                if (me.guard || me.shieldOn || !shieldReady) {
                    if (partnerClear) mask |= kMaskDetonate;
                    if (partnerClear && me.shieldOn) keepShieldUntil_ = w.frameCount + 80;
                } else if (!(lastMask_ & kMaskShield)) {
                    mask |= kMaskShield;
                }
            }
        }
        // The shield: on when a flame is about to reach the player, off again after.
        if (traits.shield && me.shieldMax > 0.0f && !(lastMask_ & kMaskShield)) {
            int soonest = kFar;
            forCellsOfBody(me, [&](int c) {
                if (burns(danger, c))
                    soonest = std::min<int>(soonest, danger.from[static_cast<std::size_t>(c)]);
            });
            const bool threat = soonest <= 3;
            if (threat && !me.shieldOn && me.shield > 0.25f * me.shieldMax) mask |= kMaskShield;
            // Off again only with no flame in sight for a while: once below a quarter it
            // cannot be switched on again for a blast that comes soon after.
            if (!threat && soonest > 90 && me.shieldOn && w.frameCount >= keepShieldUntil_)
                mask |= kMaskShield;
        }
    }
    // A bomb that would catch the rival, set off with a shot before the rival gets clear:
    // a moment's charge, let go facing the bomb (the frame's step turns the player).
    const int shootAt = traits.shotSight > 0 && (fresh || me.charge > 0.0f) ? bombToShoot() : -1;
    // The rival close by in a clear line, neither blinking nor held already: a full charge
    // at it stuns it long enough for a bomb beside it. The charge is gathered while it is
    // near.
    int rivalAim = -1;
    bool rivalCharge = false;
    const bool bombBeside = bombNextTo(me);
    const int rivalCell = cellOfPoint(rival.x, rival.y);
    if (traits.rivalShot > 0 && w.duelMode && rival.alive && rival.health >= 1 && !rival.guard &&
        !rival.paralysed && rivalCell >= 0 && !bombBeside) {
        const int near =
            std::abs(colOf(cell) - colOf(rivalCell)) + std::abs(rowOf(cell) - rowOf(rivalCell));
        // Gathered in one go from a full store: a key held with the shock spent keeps it
        // from coming back.
        rivalCharge = near <= traits.rivalShot + 4 && me.shock > 0.0f &&
                      (me.charge > 0.0f || me.shock >= std::min(me.shockMax - 0.25f, 24.0f));
        const int line = lineDistance(cell, rivalCell);
        const bool aligned = colOf(cell) == colOf(rivalCell)
                                 ? std::abs(wholePixels(me.x) - wholePixels(rival.x)) < 12
                                 : std::abs(wholePixels(me.y) - wholePixels(rival.y)) < 12;
        // Close enough to lay a bomb beside it while it stands stunned, or any shot when no
        // bomb is to hand.
        const int reach = me.bombsOut < me.bombs ? std::min(traits.rivalShot, 2) : traits.rivalShot;
        if (line >= 1 && line <= reach && aligned && charged(me) && fresh && !(mask & kMaskBomb))
            rivalAim = rivalCell;
    }
    // Facing a target: an arrow only to turn, since each frame it is held is a step, and a
    // step taken while charging may walk into a flame.
    const auto face = [&](int target) -> std::uint8_t {
        const std::uint8_t key = faceMask(cell, target);
        const int dir = key == kMaskDown   ? DirDown
                        : key == kMaskLeft ? DirLeft
                        : key == kMaskUp   ? DirUp
                                           : DirRight;
        return me.direction == dir ? 0 : key;
    };
    if (shootAt >= 0) {
        mask = static_cast<std::uint8_t>(face(shootAt) | (mask & (kMaskShield | kMaskDetonate)));
        if (me.charge <= 0.0f) mask |= kMaskShock;
    } else if (rivalAim >= 0) {
        mask = static_cast<std::uint8_t>(face(rivalAim) | (mask & (kMaskShield | kMaskDetonate)));
        shotDamage_ = static_cast<int>(me.charge);
    } else if (rivalCharge) {
        mask |= kMaskShock;
    } else if (!traits.shock) {
        // Any charge goes the moment the key is let go: it is kept for a good shot.
        if (me.charge > 0.0f) mask |= kMaskShock;
    } else {
        // The shock: charge while a rival or a monster stands in line with nothing between,
        // and let go only then, charged, turned toward it (the shot leaves the way of the
        // frame's step, or the way the player faces); a shot sets off any bomb it touches, so
        // never with a bomb in the way or beside the player. Any charge is fired the moment
        // the key is let go, so once charging the key stays down until the shot is a good one.
        const Player& other = w.players[static_cast<std::size_t>(1 - index_)];
        const auto targetIn = [&](int dir) {
            // Along a row or column only with the body on its line.
            const float off = dir == DirUp || dir == DirDown
                                  ? me.x - static_cast<float>(cellCentre(colOf(cell)))
                                  : me.y - static_cast<float>(cellCentre(rowOf(cell)));
            if (std::fabs(off) > 8.0f) return false;
            int col = colOf(cell), row = rowOf(cell);
            for (int k = 0; k < 6; ++k) {
                col += kStepCol[dir];
                row += kStepRow[dir];
                const std::uint8_t code = cellAt(col, row);
                if (!blastPasses(code) || code >= CellBomb) return false;
                const int c = cellIndex(col, row);
                // Not turning to it with the cell ahead about to burn or within a monster's or
                // the rival's reach: the turning step leans into it.
                if (k == 0 && dir != me.direction && burns(danger, c) &&
                    danger.from[static_cast<std::size_t>(c)] < 8)
                    return false;
                for (const Monster& m : w.monsters)
                    if (m.active && m.health > 0 && cellOfPoint(m.x, m.y) == c) return true;
                if (w.duelMode && other.alive && other.health >= 1 &&
                    cellOfPoint(other.x, other.y) == c)
                    return true;
            }
            return false;
        };
        int aim = -1;
        if (fresh && !bombBeside)
            for (int turn = 0; turn < 4 && aim < 0; ++turn)
                if (const int dir = (me.direction + turn) & 3; targetIn(dir)) aim = dir;
        const bool inLine = aim >= 0;
        const bool bombNear = bombBeside;
        const bool charged = me.charge >= std::min(me.shockMax * 0.5f, 20.0f) ||
                             (me.shock <= 0.0f && me.charge >= 1.0f);
        // A shot let go in the frame a bomb is laid would set that bomb off at once.
        const bool good =
            inLine && !bombNear && !(mask & kMaskBomb) && fresh && !burns(danger, cell);
        if (me.charge > 0.0f || (lastMask_ & kMaskShock)) {
            if (!(good && charged))
                mask |= kMaskShock; // keep charging, or wait for the shot
            else { // let go standing still, or with a step that turns the player to it
                constexpr std::uint8_t kArrow[4] = {kMaskDown, kMaskLeft, kMaskUp, kMaskRight};
                mask &= static_cast<std::uint8_t>(~(kMaskUp | kMaskDown | kMaskLeft | kMaskRight));
                if (aim != me.direction) mask |= kArrow[aim];
            }
        } else if (good && me.shock >= std::min(me.shockMax * 0.5f, 20.0f)) {
            mask |= kMaskShock;
        }
    }
    // A scrap of charge with the shock spent is let go where it sets off no bomb and stuns
    // nothing for nothing: held, it keeps the shock from coming back.
    if ((mask & kMaskShock) && me.shock <= 0.0f && me.charge < 1.0f && !bombBeside) {
        bool bombAhead = false;
        for (int c = cell, k = 0; k < kGridCells; ++k) {
            const int col = colOf(c) + kStepCol[me.direction & 3];
            const int row = rowOf(c) + kStepRow[me.direction & 3];
            if (!inGrid(col, row)) break;
            c = cellIndex(col, row);
            const std::uint8_t code = w.grid[static_cast<std::size_t>(c)];
            if (code >= CellBomb) bombAhead = true;
            for (const Monster& m : w.monsters)
                if (m.active && m.health > 0 && cellOfPoint(m.x, m.y) == c) bombAhead = true;
            if (stopsShot(code)) break;
        }
        if (!bombAhead) mask &= static_cast<std::uint8_t>(~kMaskShock);
    }
    // The bomb goes down where the frame's step leaves the player: a step over a cell's edge
    // would lay it on a cell the bot never weighed. It stands still for that frame.
    if (mask & kMaskBomb)
        mask &= static_cast<std::uint8_t>(~(kMaskUp | kMaskDown | kMaskLeft | kMaskRight));
    lastMask_ = mask;
    return mask;
}

} // namespace petarda

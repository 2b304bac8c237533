#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

// The state of the action game's world: the 15 by 15 grid, the fixed pools of object records,
// the game variables and the world's random source, all in one record (`WorldState`, below),
// held by a `World` that the rules reach through `world()`; nothing is allocated while a level
// is played, and several worlds can be stepped side by side. Positions are object centres in
// pixels, x to the right and y downwards; the cell of a point is its coordinates divided by
// 32, truncated.

namespace petarda {

// ---- Geometry ---------------------------------------------------------------------------

constexpr int kGridCells = 15;  // cells per row and per column
constexpr int kCellPixels = 32; // cell edge in pixels
constexpr int kFieldPixels = kGridCells * kCellPixels;
constexpr int kGridBytes = kGridCells * kGridCells;

// Directions of players, monsters and shots.
constexpr int DirDown = 0;
constexpr int DirLeft = 1;
constexpr int DirUp = 2;
constexpr int DirRight = 3;
constexpr int DirStuck = 4; // monsters only: no way out

// ---- Cell codes ---------------------------------------------------------------------------

enum CellCode : std::uint8_t {
    CellFloor = 0,       // open floor
    CellBurnt = 1,       // floor left by a burnt wall; same rules as 0
    CellSolid = 2,       // border and layout walls: never change
    CellHard = 3,        // hard wall: a blast turns it into a wall
    CellWall = 4,        // wall: a blast sets it burning
    CellBurning = 5,     // 5..9 burning wall, one step every 8 frames
    CellBurningLast = 9, //
    CellDoor = 10,       // 10..13 exit door (10 closed; cycling while open)
    CellDoorLast = 13,   //
    CellHazard = 14,     // 14..17 hazard, cycling; hurts a player standing on it
    CellHazardLast = 17, //
    CellBonus = 20,      // 20..29 bonus lying on the floor
    CellBonusLast = 29,  //
    CellBomb = 40,       // a bomb lies here (rewritten by the bomb every frame)
};

// ---- Records ---------------------------------------------------------------------------
// Each record's fields are listed once, in a PETARDA_..._FIELDS list of X(type, name, initial
// value): the record declares them from it, and its field visitor (below), which the replay
// hash, the field-by-field comparisons of the tests and the check that a record has no
// unlisted bytes walk, follows from the same list.

#define PETARDA_DECLARE_FIELD(type, name, init) type name = init;
#define PETARDA_DECLARE_WORLD_FIELD(use, type, name, init) type name = init;

// The header every object record starts with. prevX and prevY hold the position at the end
// of the previous frame so a blocked move can be undone; sheet and frame pick the picture.
// The fields of WorldObject, in order: X(type, name, init).
#define PETARDA_HEADER_FIELDS(X)                                                                   \
    X(std::uint8_t, tag, 0) /* player index in a Player, monster kind in a Monster */              \
    X(float, x, 16.0f)                                                                             \
    X(float, y, 16.0f)                                                                             \
    X(float, prevX, 16.0f)                                                                         \
    X(float, prevY, 16.0f)                                                                         \
    X(std::uint8_t, sheet, 0)                                                                      \
    X(std::uint8_t, frame, 0)

struct WorldObject {
    PETARDA_HEADER_FIELDS(PETARDA_DECLARE_FIELD)
};

// A player's eight keys as virtual-key codes, then a spare byte (0).
constexpr int KeyUp = 0;
constexpr int KeyDown = 1;
constexpr int KeyLeft = 2;
constexpr int KeyRight = 3;
constexpr int KeyBomb = 4;
constexpr int KeyDetonate = 5;
constexpr int KeyShield = 6;
constexpr int KeyShock = 7;
constexpr int KeySpare = 8;
struct ControlSet {
    std::array<std::uint8_t, 9> key{};
    bool operator==(const ControlSet&) const = default;
};

// Player classes.
constexpr int ClassMiner = 0;
constexpr int ClassArmour = 1;
constexpr int ClassShooter = 2;

constexpr int kBombQueueSize = 15;
using BombQueue = std::array<std::uint8_t, kBombQueueSize>;

// The fields of Player, in order: X(type, name, init).
#define PETARDA_PLAYER_FIELDS(X)                                                                   \
    X(std::int32_t, animTicks, 0)                                                                  \
    X(std::int32_t, animStep, 0)                                                                   \
    X(std::int32_t, guard, 0)      /* while set nothing hurts the player */                        \
    X(std::int32_t, guardTimer, 0) /* frames of guard left */                                      \
    X(std::int32_t, alive, 0)      /* takes part in the level; 0 once all lives are lost */        \
    X(std::int32_t, power, 0)      /* damage of the player's bombs */                              \
    X(float, speed, 0.0f)          /* pixels per frame */                                          \
    X(std::int32_t, paralysed, 0)                                                                  \
    X(std::int32_t, paralysis, 0)  /* stun countdown, or stun gathered below the threshold */      \
    X(std::uint8_t, resistance, 0) /* percent by which a shot's stun is reduced (0..95) */         \
    X(std::int32_t, passBombs, 0)                                                                  \
    X(std::int32_t, passWalls, 0)                                                                  \
    X(float, healthMax, 0.0f)                                                                      \
    X(std::uint8_t, level, 0)  /* character level */                                               \
    X(std::int32_t, health, 0) /* below 1 the player is dying */                                   \
    X(std::int32_t, direction, DirDown)                                                            \
    X(std::uint8_t, playerClass, ClassMiner)                                                       \
    X(std::uint8_t, lives, 0) /* spare lives */                                                    \
    X(std::int32_t, startX, 0)                                                                     \
    X(std::int32_t, startY, 0)                                                                     \
    X(float, shockMax, 0.0f)                                                                       \
    X(float, shockRegen, 0.0f)                                                                     \
    X(float, chargeRate, 0.0f)                                                                     \
    X(float, shock, 0.0f)                                                                          \
    X(float, charge, 0.0f)                                                                         \
    X(std::int32_t, experience, 0)                                                                 \
    X(std::int32_t, nextLevelAt, 0)                                                                \
    X(BombQueue, bombQueue, {}) /* bombs indices, oldest first */                                  \
    X(std::uint8_t, rangeMax, 0)                                                                   \
    X(std::uint8_t, range, 0)                                                                      \
    X(std::int32_t, remote, 0) /* bombs wait for the detonate key */                               \
    X(std::uint8_t, bombsMax, 0)                                                                   \
    X(std::uint8_t, bombs, 0)    /* bomb allowance */                                              \
    X(std::uint8_t, bombsOut, 0) /* bombs lying now */                                             \
    X(float, shieldMax, 0.0f)                                                                      \
    X(float, shield, 0.0f)                                                                         \
    X(std::int32_t, shieldOn, 0)                                                                   \
    X(float, shieldRegen, 0.0f)                                                                    \
    X(float, shieldDrain, 0.0f)                                                                    \
    X(std::int32_t, speedBoost, 0)                                                                 \
    X(std::int32_t, speedBoostTimer, 0)                                                            \
    X(ControlSet, keys, {})                                                                        \
    /* Key state of the current frame. */                                                          \
    X(std::uint8_t, bombLatch, 0) /* the key was down last frame */                                \
    X(std::uint8_t, detonateLatch, 0)                                                              \
    X(std::uint8_t, shieldLatch, 0)                                                                \
    X(std::uint8_t, shockHeld, 0)                                                                  \
    X(std::uint8_t, moveY, 0)   /* 0 none, 1 up, 2 down */                                         \
    X(std::uint8_t, moveX, 0)   /* 0 none, 1 left, 2 right */                                      \
    X(std::uint8_t, bombKey, 0) /* pressed this frame */                                           \
    X(std::uint8_t, detonateKey, 0)                                                                \
    X(std::uint8_t, shieldKey, 0)                                                                  \
    X(std::uint8_t, shockKey, 0)                                                                   \
    X(std::uint8_t, fireShot, 0) /* a charged shock is released this frame */

struct Player : WorldObject {
    PETARDA_PLAYER_FIELDS(PETARDA_DECLARE_FIELD)
};

// The fields of Bomb, in order: X(type, name, init).
#define PETARDA_BOMB_FIELDS(X)                                                                     \
    X(std::int32_t, animTicks, 0)                                                                  \
    X(std::int32_t, animStep, 0)                                                                   \
    X(std::int32_t, active, 0)                                                                     \
    X(std::int32_t, damage, 0)                                                                     \
    X(std::uint8_t, col, 0)                                                                        \
    X(std::uint8_t, row, 0)                                                                        \
    X(std::int32_t, fuse, 0) /* frames */                                                          \
    X(std::uint8_t, range, 0)                                                                      \
    X(std::uint8_t, owner, 0) /* player index */                                                   \
    X(std::int32_t, remote, 0)

struct Bomb : WorldObject {
    PETARDA_BOMB_FIELDS(PETARDA_DECLARE_FIELD)
};

// Flame shapes.
constexpr int FlameCentre = 0;
constexpr int FlameVertical = 1;
constexpr int FlameHorizontal = 2;
constexpr int FlameEndDown = 3;
constexpr int FlameEndLeft = 4;
constexpr int FlameEndUp = 5;
constexpr int FlameEndRight = 6;

// The fields of Flame, in order: X(type, name, init).
#define PETARDA_FLAME_FIELDS(X)                                                                    \
    X(std::int32_t, active, 0)                                                                     \
    X(std::int32_t, damage, 0)                                                                     \
    X(std::int32_t, age, 0) /* negative until the blast front reaches the cell */                  \
    X(std::int32_t, shape, FlameCentre)                                                            \
    X(std::uint8_t, owner, 0)

struct Flame : WorldObject {
    PETARDA_FLAME_FIELDS(PETARDA_DECLARE_FIELD)
};

// The fields of Monster, in order: X(type, name, init).
#define PETARDA_MONSTER_FIELDS(X)                                                                  \
    X(std::int32_t, animTicks, 0)                                                                  \
    X(std::int32_t, animStep, 0)                                                                   \
    X(std::int32_t, guard, 0)                                                                      \
    X(std::int32_t, guardTimer, 0)                                                                 \
    X(std::int32_t, active, 0)                                                                     \
    X(std::int32_t, damage, 0) /* done to a player on contact */                                   \
    X(float, speed, 0.0f)                                                                          \
    X(std::int32_t, frozen, 0)                                                                     \
    X(std::int32_t, frozenTimer, 0)                                                                \
    X(std::uint8_t, resistance, 0) /* percent off a shot's stun and damage */                      \
    X(std::int32_t, passBombs, 0)                                                                  \
    X(std::int32_t, passWalls, 0)                                                                  \
    X(float, healthMax, 0.0f)                                                                      \
    X(std::uint8_t, variant, 1) /* 1 ordinary, 2 strong */                                         \
    X(std::int32_t, health, 0)                                                                     \
    X(std::int32_t, direction, DirDown) /* 0..4 */                                                 \
    X(std::uint8_t, facing, 0)          /* 0 right, 1 left */                                      \
    X(std::int32_t, decisionPeriod, 0)                                                             \
    X(std::int32_t, decisionTimer, 0)                                                              \
    X(std::uint8_t, attraction, 0) /* percent */                                                   \
    X(std::uint8_t, caution, 0)    /* percent */                                                   \
    X(std::int32_t, splits, 0)

struct Monster : WorldObject {
    // An unused record waits as an idle kind-10 monster off the middle of the field.
    Monster() {
        tag = 10;
        sheet = 7;
        x = prevX = 98.0f;
        y = prevY = 48.0f;
    }
    PETARDA_MONSTER_FIELDS(PETARDA_DECLARE_FIELD)
};

// The fields of Shot, in order: X(type, name, init).
#define PETARDA_SHOT_FIELDS(X)                                                                     \
    X(std::int32_t, animTicks, 0)                                                                  \
    X(std::int32_t, active, 0)                                                                     \
    X(std::int32_t, damage, 0)                                                                     \
    X(float, speed, 0.0f)                                                                          \
    X(std::uint8_t, direction, DirDown)                                                            \
    X(std::uint8_t, owner, 0) /* player index */                                                   \
    X(std::int32_t, stun, 0)                                                                       \
    X(std::int32_t, size, 0) /* 0..4 */

struct Shot : WorldObject {
    PETARDA_SHOT_FIELDS(PETARDA_DECLARE_FIELD)
};

// Debris of an explosion; drawn only. Positions and speeds in thousandths of a pixel.
// The fields of Particle, in order: X(type, name, init).
#define PETARDA_PARTICLE_FIELDS(X)                                                                 \
    X(std::int32_t, x, 0)                                                                          \
    X(std::int32_t, y, 0)                                                                          \
    X(std::int32_t, vx, 0)                                                                         \
    X(std::int32_t, vy, 0)                                                                         \
    X(std::int32_t, active, 0)                                                                     \
    X(std::int32_t, life, 0) /* frames */                                                          \
    X(std::uint8_t, colourA, 0)                                                                    \
    X(std::uint8_t, colourB, 0)

struct Particle {
    PETARDA_PARTICLE_FIELDS(PETARDA_DECLARE_FIELD)
};

// A bonus hidden under a wall; it appears when the wall of its cell has burnt away.
// The fields of HiddenBonus, in order: X(type, name, init).
#define PETARDA_HIDDEN_BONUS_FIELDS(X)                                                             \
    X(std::int32_t, row, 0)                                                                        \
    X(std::int32_t, col, 0)                                                                        \
    X(std::int32_t, active, 0)                                                                     \
    X(std::uint8_t, code, 0) /* 20..28 */

struct HiddenBonus {
    PETARDA_HIDDEN_BONUS_FIELDS(PETARDA_DECLARE_FIELD)
};

// One level of the campaign, 23 bytes as the program stores them.
struct CampaignLevel {
    std::array<std::uint8_t, 10> monsters{}; // 0 ends; 1..8 ordinary kind 9+e; 101..108 strong
    std::array<std::uint8_t, 5> bonuses{};   // 0 ends; 1..9 hidden bonus of code 19+e
    std::uint8_t layout = 0;                 // pattern 0..6
    std::uint8_t walls = 0;
    std::uint8_t hardWalls = 0;
    std::uint8_t hazards = 0;
    std::uint8_t exitRow = 0; // fixed exit when both exitRow and exitCol are non-zero
    std::uint8_t exitCol = 0;
    std::uint8_t reserved = 0;
    std::uint8_t tileSet = 0; // 0..2
};
static_assert(sizeof(CampaignLevel) == 23);

// ---- Pools ---------------------------------------------------------------------------
// A record is in use while its active field is non-zero. A new object takes the free
// record with the lowest index; with none free it is silently not made.

constexpr int kPlayerCount = 2;
constexpr int kBombCount = 30;
constexpr int kFlameCount = 350;
constexpr int kMonsterCount = 50;
constexpr int kShotCount = 50;
constexpr int kParticleCount = 4500;
constexpr int kHiddenBonusCount = 10;

// The lowest inactive record of a pool, or nullptr when the pool is full.
template <typename Pool> auto* firstFree(Pool& pool) {
    for (auto& record : pool)
        if (!record.active) return &record;
    return static_cast<typename Pool::value_type*>(nullptr);
}

// ---- Game variables ---------------------------------------------------------------------

constexpr std::int32_t ModeCampaign = 0;
constexpr std::int32_t ModeRandom = 1;
constexpr std::int32_t ModeMenu = 1000; // no game running

// ---- The world record ---------------------------------------------------------------------

// How a field of the world record is used. Rules fields are the game: the tick reads and
// writes them, and two runs of the same game must agree on every one. Settings are the
// host's switches kept beside them (pace, pause, effect and god-mode switches): they never
// change what the rules do, and the player may flip them at any moment.
enum class FieldUse { Rules, Setting };

using GridCells = std::array<std::uint8_t, kGridBytes>;
using PlayerPool = std::array<Player, kPlayerCount>;
using BombPool = std::array<Bomb, kBombCount>;
using FlamePool = std::array<Flame, kFlameCount>;
using MonsterPool = std::array<Monster, kMonsterCount>;
using ShotPool = std::array<Shot, kShotCount>;
using ParticlePool = std::array<Particle, kParticleCount>;
using HiddenBonusPool = std::array<HiddenBonus, kHiddenBonusCount>;
using PerPlayer = std::array<std::int32_t, kPlayerCount>;
using PlayerKeySets = std::array<ControlSet, kPlayerCount>;

// Everything the world keeps. A copy of it is a complete snapshot; assigning a freshly made
// one is a complete reset. R marks the rules fields, S the host's switches (FieldUse).
// The fields of WorldState, in order: X(use, type, name, init).
#define PETARDA_WORLD_FIELDS(X)                                                                    \
    /* The grid, row-major: the byte of (row r, column c) is at r * 15 + c. */                     \
    X(R, GridCells, grid, {})                                                                      \
    X(R, PlayerPool, players, {})                                                                  \
    X(R, BombPool, bombs, {})                                                                      \
    X(R, FlamePool, flames, {})                                                                    \
    X(R, MonsterPool, monsters, {})                                                                \
    X(R, ShotPool, shots, {})                                                                      \
    X(R, ParticlePool, particles, {})                                                              \
    X(R, HiddenBonusPool, hiddenBonuses, {})                                                       \
    X(R, std::int32_t, gameMode, ModeMenu)                                                         \
    X(R, std::int32_t, duelMode, 0)    /* 0/1 */                                                   \
    X(R, std::int32_t, playerCount, 1) /* 1 or 2 */                                                \
    X(R, std::int32_t, levelIndex, 0)  /* 0-based; shown as levelIndex + 1 */                      \
    X(R, std::int32_t, campaignLevelCount, 44)                                                     \
    X(R, std::int32_t, randomLevelCount, 100)                                                      \
    X(R, std::int32_t, timeLeft, 0) /* time units of the level clock */                            \
    X(R, std::int32_t, doorOpen, 0)                                                                \
    X(R, std::int32_t, exitRow, 0)                                                                 \
    X(R, std::int32_t, exitCol, 0)                                                                 \
    X(R, std::uint8_t, tileset, 22) /* 22..24: picture set of the level's floor and walls */       \
    X(R, std::int32_t, duelWinsNeeded, 0)                                                          \
    X(R, PerPlayer, duelWins, {})                                                                  \
    X(R, std::int32_t, gameWon, 0)                                                                 \
    X(R, std::int32_t, duelWon, 0)                                                                 \
    X(R, std::int32_t, frameCount, 0)                                                              \
    X(S, std::int32_t, paused, 0)                                                                  \
    X(S, std::int32_t, frameDelayMs, 15)                                                           \
    X(R, std::int32_t, particlesOn, 1) /* a rules field: debris draws random numbers */            \
    X(S, std::uint8_t, transitionsOn, 1)                                                           \
    X(S, std::int32_t, godMode, 0)                                                                 \
    /* The keys a new game gives to player 1 and player 2 (set by the menu). */                    \
    X(R, PlayerKeySets, playerControls, {})                                                        \
    /* The state of the world's random source (random.h); it draws for the rules only. */          \
    X(R, std::uint64_t, randomState, 0x2545F4914F6CDD1DULL)

struct WorldState {
    PETARDA_WORLD_FIELDS(PETARDA_DECLARE_WORLD_FIELD)
};

class WorldHost;

// Where a search for a free flame or particle record starts while a FreeRecordSearch (bomb.h)
// is held: every record below it is in use. Scratch of one blast; not part of the game.
struct FreeRecordCursors {
    bool held = false;
    int flameFrom = 0;
    int particleFrom = 0;
};

// One world: the game's state and what ties it to the program around it (the host it talks
// to, nullptr for a silent one, and the blast's search cursors). Copying a World gives a world
// that can be stepped beside this one; give the copy a host of its own (or none) first.
struct World : WorldState {
    World() = default;
    // Puts a snapshot of the game in place; the host stays.
    World& operator=(const WorldState& state) {
        WorldState::operator=(state);
        return *this;
    }
    WorldHost* host = nullptr;
    FreeRecordCursors search;
};

namespace detail {
extern World* currentWorld;
} // namespace detail

// The world the rules read and change: the program's own, or the one a WorldScope has put in
// its place. Every unit of the world reaches its state through here and keeps none of its own.
inline World& world() {
    return *detail::currentWorld;
}

// Makes another world the current one for as long as it lives (copies stepped beside the
// program's world, two worlds side by side). Scopes nest; one thread steps the worlds.
class WorldScope {
public:
    explicit WorldScope(World& w) : previous_(detail::currentWorld) { detail::currentWorld = &w; }
    ~WorldScope() { detail::currentWorld = previous_; }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World* previous_;
};

// ---- The field visitors -----------------------------------------------------------------
// Follow from the lists above, in declaration order.

template <typename T, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

// The same record type with the constness of T.
template <typename T, typename Record>
using LikeConst = std::conditional_t<std::is_const_v<T>, const Record, Record>;

// Calls visit(name, field, use) for every field of the world record (of a World, its game).
template <typename W, typename Visit>
requires std::derived_from<std::remove_const_t<W>, WorldState>
void forEachField(W& w, Visit&& visit) {
    [[maybe_unused]] constexpr FieldUse R = FieldUse::Rules, S = FieldUse::Setting;
#define PETARDA_VISIT_WORLD_FIELD(use, type, name, init) visit(#name, w.name, use);
    PETARDA_WORLD_FIELDS(PETARDA_VISIT_WORLD_FIELD)
#undef PETARDA_VISIT_WORLD_FIELD
}

// Calls visit(name, field) for every field of a record, header first.
template <typename C, typename Visit>
requires RecordOf<C, ControlSet>
void forEachField(C& c, Visit&& visit) {
    visit("key", c.key);
}

#define PETARDA_VISIT_FIELD(type, name, init) visit(#name, r.name);

template <typename O, typename Visit>
requires RecordOf<O, WorldObject>
void forEachHeaderField(O& r, Visit& visit){PETARDA_HEADER_FIELDS(PETARDA_VISIT_FIELD)}

#define PETARDA_FIELD_VISITOR(Record, FIELDS, header)                                              \
    template <typename T, typename Visit>                                                          \
    requires RecordOf<T, Record>                                                                   \
    void forEachField(T& r, Visit&& visit) {                                                       \
        if constexpr (header)                                                                      \
            forEachHeaderField(static_cast<LikeConst<T, WorldObject>&>(r), visit);                 \
        FIELDS(PETARDA_VISIT_FIELD)                                                                \
    }

PETARDA_FIELD_VISITOR(Player, PETARDA_PLAYER_FIELDS, true)
    PETARDA_FIELD_VISITOR(Bomb, PETARDA_BOMB_FIELDS, true)
        PETARDA_FIELD_VISITOR(Flame, PETARDA_FLAME_FIELDS, true)
            PETARDA_FIELD_VISITOR(Monster, PETARDA_MONSTER_FIELDS, true)
                PETARDA_FIELD_VISITOR(Shot, PETARDA_SHOT_FIELDS, true)
                    PETARDA_FIELD_VISITOR(Particle, PETARDA_PARTICLE_FIELDS, false)
                        PETARDA_FIELD_VISITOR(HiddenBonus, PETARDA_HIDDEN_BONUS_FIELDS, false)

#undef PETARDA_FIELD_VISITOR
#undef PETARDA_VISIT_FIELD

    // The grid's cells (of the current world).
    inline bool inGrid(int col, int row) {
    return col >= 0 && col < kGridCells && row >= 0 && row < kGridCells;
}
// The code of a cell; anything outside the field reads as solid wall.
inline std::uint8_t cellAt(int col, int row) {
    return inGrid(col, row) ? world().grid[row * kGridCells + col] : std::uint8_t{CellSolid};
}
// Writes a cell; a position outside the field is ignored.
inline void setCell(int col, int row, std::uint8_t code) {
    if (inGrid(col, row)) world().grid[row * kGridCells + col] = code;
}
// The cell of a pixel coordinate, truncated toward zero like the rest of the world's maths.
inline int cellOf(float pixels) {
    return static_cast<int>(pixels) / kCellPixels;
}
inline int cellOf(int pixels) {
    return pixels / kCellPixels;
}
inline int cellCentre(int cell) {
    return cell * kCellPixels + kCellPixels / 2;
}
// Whole pixels of a position, truncated toward zero. A value that is not a number or lies
// far outside the field maps well off the field, where every cell reads as solid wall.
inline int wholePixels(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 1.0e6f) return -1000;
    return static_cast<int>(value);
}

// Puts every record and game variable back to its state at program start: players with
// only the header set; bombs, flames, shots, particles and hidden bonuses inactive; monsters
// inactive with kind 10, sheet 7 at (98, 48); no game running.
void resetWorld();

// ---- Calls between the world's units ------------------------------------------------------
// Defined by the monster, shot and rules units; declared here because players, bombs and
// levels call them.

// Turns a record into a new monster of kind 10..18, variant 1 or 2; the caller places it.
void spawnMonster(Monster& monster, int kind, int variant);
// Launches a shock shot from (x, y) with the given charge, direction and owner.
void fireShot(Shot& shot, int x, int y, int damage, int direction, int owner);
// A player reached the open exit.
void completeLevel(Player& player);
// A player stands on a bonus cell (20..29) at (col, row): take it or leave it there.
void takeBonus(Player& player, int col, int row);

} // namespace petarda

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

// The header every object record starts with. prevX and prevY hold the position at the end
// of the previous frame so a blocked move can be undone; sheet and frame pick the picture.
struct WorldObject {
    std::uint8_t tag = 0; // player index in a Player, monster kind in a Monster
    float x = 16.0f;
    float y = 16.0f;
    float prevX = 16.0f;
    float prevY = 16.0f;
    std::uint8_t sheet = 0;
    std::uint8_t frame = 0;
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

struct Player : WorldObject {
    std::int32_t animTicks = 0;
    std::int32_t animStep = 0;
    std::int32_t guard = 0;      // while set nothing hurts the player
    std::int32_t guardTimer = 0; // frames of guard left
    std::int32_t alive = 0;      // takes part in the level; 0 once all lives are lost
    std::int32_t power = 0;      // damage of the player's bombs
    float speed = 0.0f;          // pixels per frame
    std::int32_t paralysed = 0;
    std::int32_t paralysis = 0;  // stun countdown, or stun gathered below the threshold
    std::uint8_t resistance = 0; // percent by which a shot's stun is reduced (0..95)
    std::int32_t passBombs = 0;
    std::int32_t passWalls = 0;
    float healthMax = 0.0f;
    std::uint8_t level = 0;  // character level
    std::int32_t health = 0; // below 1 the player is dying
    std::int32_t direction = DirDown;
    std::uint8_t playerClass = ClassMiner;
    std::uint8_t lives = 0; // spare lives
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    float shockMax = 0.0f;
    float shockRegen = 0.0f;
    float chargeRate = 0.0f;
    float shock = 0.0f;
    float charge = 0.0f;
    std::int32_t experience = 0;
    std::int32_t nextLevelAt = 0;
    std::array<std::uint8_t, kBombQueueSize> bombQueue{}; // bombs indices, oldest first
    std::uint8_t rangeMax = 0;
    std::uint8_t range = 0;
    std::int32_t remote = 0; // bombs wait for the detonate key
    std::uint8_t bombsMax = 0;
    std::uint8_t bombs = 0;    // bomb allowance
    std::uint8_t bombsOut = 0; // bombs lying now
    float shieldMax = 0.0f;
    float shield = 0.0f;
    std::int32_t shieldOn = 0;
    float shieldRegen = 0.0f;
    float shieldDrain = 0.0f;
    std::int32_t speedBoost = 0;
    std::int32_t speedBoostTimer = 0;
    ControlSet keys;
    // Key state of the current frame.
    std::uint8_t bombLatch = 0; // the key was down last frame
    std::uint8_t detonateLatch = 0;
    std::uint8_t shieldLatch = 0;
    std::uint8_t shockHeld = 0;
    std::uint8_t moveY = 0;   // 0 none, 1 up, 2 down
    std::uint8_t moveX = 0;   // 0 none, 1 left, 2 right
    std::uint8_t bombKey = 0; // pressed this frame
    std::uint8_t detonateKey = 0;
    std::uint8_t shieldKey = 0;
    std::uint8_t shockKey = 0;
    std::uint8_t fireShot = 0; // a charged shock is released this frame
};

struct Bomb : WorldObject {
    std::int32_t animTicks = 0;
    std::int32_t animStep = 0;
    std::int32_t active = 0;
    std::int32_t damage = 0;
    std::uint8_t col = 0;
    std::uint8_t row = 0;
    std::int32_t fuse = 0; // frames
    std::uint8_t range = 0;
    std::uint8_t owner = 0; // player index
    std::int32_t remote = 0;
};

// Flame shapes.
constexpr int FlameCentre = 0;
constexpr int FlameVertical = 1;
constexpr int FlameHorizontal = 2;
constexpr int FlameEndDown = 3;
constexpr int FlameEndLeft = 4;
constexpr int FlameEndUp = 5;
constexpr int FlameEndRight = 6;

struct Flame : WorldObject {
    std::int32_t active = 0;
    std::int32_t damage = 0;
    std::int32_t age = 0; // negative until the blast front reaches the cell
    std::int32_t shape = FlameCentre;
    std::uint8_t owner = 0;
};

struct Monster : WorldObject {
    // An unused record waits as an idle kind-10 monster off the middle of the field.
    Monster() {
        tag = 10;
        sheet = 7;
        x = prevX = 98.0f;
        y = prevY = 48.0f;
    }
    std::int32_t animTicks = 0;
    std::int32_t animStep = 0;
    std::int32_t guard = 0;
    std::int32_t guardTimer = 0;
    std::int32_t active = 0;
    std::int32_t damage = 0; // done to a player on contact
    float speed = 0.0f;
    std::int32_t frozen = 0;
    std::int32_t frozenTimer = 0;
    std::uint8_t resistance = 0; // percent off a shot's stun and damage
    std::int32_t passBombs = 0;
    std::int32_t passWalls = 0;
    float healthMax = 0.0f;
    std::uint8_t variant = 1; // 1 ordinary, 2 strong
    std::int32_t health = 0;
    std::int32_t direction = DirDown; // 0..4
    std::uint8_t facing = 0;          // 0 right, 1 left
    std::int32_t decisionPeriod = 0;
    std::int32_t decisionTimer = 0;
    std::uint8_t attraction = 0; // percent
    std::uint8_t caution = 0;    // percent
    std::int32_t splits = 0;
};

struct Shot : WorldObject {
    std::int32_t animTicks = 0;
    std::int32_t active = 0;
    std::int32_t damage = 0;
    float speed = 0.0f;
    std::uint8_t direction = DirDown;
    std::uint8_t owner = 0; // player index
    std::int32_t stun = 0;
    std::int32_t size = 0; // 0..4
};

// Debris of an explosion; drawn only. Positions and speeds in thousandths of a pixel.
struct Particle {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t active = 0;
    std::int32_t life = 0; // frames
    std::uint8_t colourA = 0;
    std::uint8_t colourB = 0;
};

// A bonus hidden under a wall; it appears when the wall of its cell has burnt away.
struct HiddenBonus {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t active = 0;
    std::uint8_t code = 0; // 20..28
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

// Everything the world keeps. A copy of it is a complete snapshot; assigning a freshly made
// one is a complete reset.
struct WorldState {
    // The grid, row-major: the byte of (row r, column c) is at r * 15 + c.
    std::array<std::uint8_t, kGridBytes> grid{};

    std::array<Player, kPlayerCount> players;
    std::array<Bomb, kBombCount> bombs;
    std::array<Flame, kFlameCount> flames;
    std::array<Monster, kMonsterCount> monsters;
    std::array<Shot, kShotCount> shots;
    std::array<Particle, kParticleCount> particles;
    std::array<HiddenBonus, kHiddenBonusCount> hiddenBonuses;

    std::int32_t gameMode = ModeMenu;
    std::int32_t duelMode = 0;            // 0/1
    std::int32_t playerCount = 1;         // 1 or 2
    std::int32_t levelIndex = 0;          // 0-based; shown as levelIndex + 1
    std::int32_t campaignLevelCount = 44; //
    std::int32_t randomLevelCount = 100;  //
    std::int32_t timeLeft = 0;            // time units of the level clock
    std::int32_t doorOpen = 0;
    std::int32_t exitRow = 0;
    std::int32_t exitCol = 0;
    std::uint8_t tileset = 22; // 22..24: picture set of the level's floor and walls
    std::int32_t duelWinsNeeded = 0;
    std::array<std::int32_t, kPlayerCount> duelWins{};
    std::int32_t gameWon = 0;
    std::int32_t duelWon = 0;
    std::int32_t frameCount = 0;
    std::int32_t paused = 0;
    std::int32_t frameDelayMs = 15;
    std::int32_t particlesOn = 1;
    std::uint8_t transitionsOn = 1;
    std::int32_t godMode = 0;

    // The keys a new game gives to player 1 and player 2 (set by the menu).
    std::array<ControlSet, kPlayerCount> playerControls{};

    // The state of the world's random source (random.h); it draws for the rules only.
    std::uint64_t randomState = 0x2545F4914F6CDD1DULL;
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

// ---- The field lists ----------------------------------------------------------------------
// The one place that names every field of the world and of each record, in declaration
// order. The replay hash, the field-by-field comparisons of the tests and the check that the
// lists are complete all walk these; a field added to a record must be added here (a test
// fails otherwise).

template <typename T, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

// Calls visit(name, field, use) for every field of the world record (of a World, its game).
template <typename W, typename Visit>
requires std::derived_from<std::remove_const_t<W>, WorldState>
void forEachField(W& w, Visit&& visit) {
    constexpr FieldUse R = FieldUse::Rules, S = FieldUse::Setting;
    visit("grid", w.grid, R);
    visit("players", w.players, R);
    visit("bombs", w.bombs, R);
    visit("flames", w.flames, R);
    visit("monsters", w.monsters, R);
    visit("shots", w.shots, R);
    visit("particles", w.particles, R);
    visit("hiddenBonuses", w.hiddenBonuses, R);
    visit("gameMode", w.gameMode, R);
    visit("duelMode", w.duelMode, R);
    visit("playerCount", w.playerCount, R);
    visit("levelIndex", w.levelIndex, R);
    visit("campaignLevelCount", w.campaignLevelCount, R);
    visit("randomLevelCount", w.randomLevelCount, R);
    visit("timeLeft", w.timeLeft, R);
    visit("doorOpen", w.doorOpen, R);
    visit("exitRow", w.exitRow, R);
    visit("exitCol", w.exitCol, R);
    visit("tileset", w.tileset, R);
    visit("duelWinsNeeded", w.duelWinsNeeded, R);
    visit("duelWins", w.duelWins, R);
    visit("gameWon", w.gameWon, R);
    visit("duelWon", w.duelWon, R);
    visit("frameCount", w.frameCount, R);
    visit("paused", w.paused, S);
    visit("frameDelayMs", w.frameDelayMs, S);
    visit("particlesOn", w.particlesOn, R); // debris draws random numbers
    visit("transitionsOn", w.transitionsOn, S);
    visit("godMode", w.godMode, S);
    visit("playerControls", w.playerControls, R);
    visit("randomState", w.randomState, R);
}

// Calls visit(name, field) for every field of a record, header first.
template <typename C, typename Visit>
requires RecordOf<C, ControlSet>
void forEachField(C& c, Visit&& visit) {
    visit("key", c.key);
}

template <typename O, typename Visit>
requires RecordOf<O, WorldObject>
void forEachHeaderField(O& o, Visit& visit) {
    visit("tag", o.tag);
    visit("x", o.x);
    visit("y", o.y);
    visit("prevX", o.prevX);
    visit("prevY", o.prevY);
    visit("sheet", o.sheet);
    visit("frame", o.frame);
}

template <typename P, typename Visit>
requires RecordOf<P, Player>
void forEachField(P& p, Visit&& visit) {
    forEachHeaderField(
        static_cast<std::conditional_t<std::is_const_v<P>, const WorldObject, WorldObject>&>(p),
        visit);
    visit("animTicks", p.animTicks);
    visit("animStep", p.animStep);
    visit("guard", p.guard);
    visit("guardTimer", p.guardTimer);
    visit("alive", p.alive);
    visit("power", p.power);
    visit("speed", p.speed);
    visit("paralysed", p.paralysed);
    visit("paralysis", p.paralysis);
    visit("resistance", p.resistance);
    visit("passBombs", p.passBombs);
    visit("passWalls", p.passWalls);
    visit("healthMax", p.healthMax);
    visit("level", p.level);
    visit("health", p.health);
    visit("direction", p.direction);
    visit("playerClass", p.playerClass);
    visit("lives", p.lives);
    visit("startX", p.startX);
    visit("startY", p.startY);
    visit("shockMax", p.shockMax);
    visit("shockRegen", p.shockRegen);
    visit("chargeRate", p.chargeRate);
    visit("shock", p.shock);
    visit("charge", p.charge);
    visit("experience", p.experience);
    visit("nextLevelAt", p.nextLevelAt);
    visit("bombQueue", p.bombQueue);
    visit("rangeMax", p.rangeMax);
    visit("range", p.range);
    visit("remote", p.remote);
    visit("bombsMax", p.bombsMax);
    visit("bombs", p.bombs);
    visit("bombsOut", p.bombsOut);
    visit("shieldMax", p.shieldMax);
    visit("shield", p.shield);
    visit("shieldOn", p.shieldOn);
    visit("shieldRegen", p.shieldRegen);
    visit("shieldDrain", p.shieldDrain);
    visit("speedBoost", p.speedBoost);
    visit("speedBoostTimer", p.speedBoostTimer);
    visit("keys", p.keys.key);
    visit("bombLatch", p.bombLatch);
    visit("detonateLatch", p.detonateLatch);
    visit("shieldLatch", p.shieldLatch);
    visit("shockHeld", p.shockHeld);
    visit("moveY", p.moveY);
    visit("moveX", p.moveX);
    visit("bombKey", p.bombKey);
    visit("detonateKey", p.detonateKey);
    visit("shieldKey", p.shieldKey);
    visit("shockKey", p.shockKey);
    visit("fireShot", p.fireShot);
}

template <typename B, typename Visit>
requires RecordOf<B, Bomb>
void forEachField(B& b, Visit&& visit) {
    forEachHeaderField(
        static_cast<std::conditional_t<std::is_const_v<B>, const WorldObject, WorldObject>&>(b),
        visit);
    visit("animTicks", b.animTicks);
    visit("animStep", b.animStep);
    visit("active", b.active);
    visit("damage", b.damage);
    visit("col", b.col);
    visit("row", b.row);
    visit("fuse", b.fuse);
    visit("range", b.range);
    visit("owner", b.owner);
    visit("remote", b.remote);
}

template <typename F, typename Visit>
requires RecordOf<F, Flame>
void forEachField(F& f, Visit&& visit) {
    forEachHeaderField(
        static_cast<std::conditional_t<std::is_const_v<F>, const WorldObject, WorldObject>&>(f),
        visit);
    visit("active", f.active);
    visit("damage", f.damage);
    visit("age", f.age);
    visit("shape", f.shape);
    visit("owner", f.owner);
}

template <typename M, typename Visit>
requires RecordOf<M, Monster>
void forEachField(M& m, Visit&& visit) {
    forEachHeaderField(
        static_cast<std::conditional_t<std::is_const_v<M>, const WorldObject, WorldObject>&>(m),
        visit);
    visit("animTicks", m.animTicks);
    visit("animStep", m.animStep);
    visit("guard", m.guard);
    visit("guardTimer", m.guardTimer);
    visit("active", m.active);
    visit("damage", m.damage);
    visit("speed", m.speed);
    visit("frozen", m.frozen);
    visit("frozenTimer", m.frozenTimer);
    visit("resistance", m.resistance);
    visit("passBombs", m.passBombs);
    visit("passWalls", m.passWalls);
    visit("healthMax", m.healthMax);
    visit("variant", m.variant);
    visit("health", m.health);
    visit("direction", m.direction);
    visit("facing", m.facing);
    visit("decisionPeriod", m.decisionPeriod);
    visit("decisionTimer", m.decisionTimer);
    visit("attraction", m.attraction);
    visit("caution", m.caution);
    visit("splits", m.splits);
}

template <typename S, typename Visit>
requires RecordOf<S, Shot>
void forEachField(S& s, Visit&& visit) {
    forEachHeaderField(
        static_cast<std::conditional_t<std::is_const_v<S>, const WorldObject, WorldObject>&>(s),
        visit);
    visit("animTicks", s.animTicks);
    visit("active", s.active);
    visit("damage", s.damage);
    visit("speed", s.speed);
    visit("direction", s.direction);
    visit("owner", s.owner);
    visit("stun", s.stun);
    visit("size", s.size);
}

template <typename P, typename Visit>
requires RecordOf<P, Particle>
void forEachField(P& p, Visit&& visit) {
    visit("x", p.x);
    visit("y", p.y);
    visit("vx", p.vx);
    visit("vy", p.vy);
    visit("active", p.active);
    visit("life", p.life);
    visit("colourA", p.colourA);
    visit("colourB", p.colourB);
}

template <typename H, typename Visit>
requires RecordOf<H, HiddenBonus>
void forEachField(H& h, Visit&& visit) {
    visit("row", h.row);
    visit("col", h.col);
    visit("active", h.active);
    visit("code", h.code);
}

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

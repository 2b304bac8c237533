#pragma once

#include "random.h"
#include "world.h"

#include <array>
#include <cstdint>

namespace petarda {

// A computer player. Once a frame it looks at the current world as a person sees it on the
// screen (the grid, where bombs, flames, monsters, shots and players are, the bars of its own
// player) and says which of its player's eight keys to hold. The program holds those keys in
// the same key-state table a person's keyboard and pads feed, so the world's rules treat it
// like a person and a recording of its game replays without it.
//
// It keeps a map of when each cell will burn (fuses, chain reactions, remote bombs), never
// walks a path or stands on a cell that burns while it is there, lays a bomb only when it can
// still reach a cell that stays clear, and goes for bonuses, walls, monsters, the open exit
// and in a duel the other player by the shortest path that is safe in time. The strengths
// differ in how far they look and how soon they react, not in blunders.

enum class BotStrength : std::uint8_t { Weak = 0, Medium = 1, Strong = 2 };
constexpr int kBotStrengths = 3;

// Bits of a key mask, as in recordings: bit k holds key k of the player's key set.
constexpr std::uint8_t kMaskUp = 1, kMaskDown = 2, kMaskLeft = 4, kMaskRight = 8, kMaskBomb = 16,
                       kMaskDetonate = 32, kMaskShield = 64, kMaskShock = 128;

class Bot {
public:
    // Plays player `index` (0 or 1). `seed` comes from the program's own random source; it
    // only breaks ties between equally good aims.
    Bot(int index, BotStrength strength, std::uint64_t seed);

    // The keys to hold in the coming frame, from the current world.
    std::uint8_t think();

    int index() const { return index_; }
    BotStrength strength() const { return strength_; }

    // When each cell burns, in frames from now; what think() plans with (exposed for tests).
    struct Danger {
        std::array<std::int16_t, kGridBytes> from; // first frame a flame may touch the cell
        std::array<std::int16_t, kGridBytes> to;   // last such frame; from > to: never
    };
    // The danger map of the current world, with an extra bomb of this bot's player laid at
    // cell `extraBomb` (-1 for none).
    // Without `monsters`, the cells about monsters and the rival are left out; without
    // `rivalBody`, those about the rival; without `ownRemote`, this bot's own remote bombs.
    Danger dangerMap(int extraBomb = -1, bool monsters = true, bool rivalBody = true,
                     bool ownRemote = true) const;

    // Cells reached by a search from cell `from` through cells that are clear while the
    // player passes them; `strict`: through cells no known blast will reach at all. `who`:
    // whose pace and ways (-1: this bot's player); `blocked`: a cell taken as holding a bomb.
    struct Search {
        std::array<std::int16_t, kGridBytes> steps;  // cells walked to get there; -1: not reached
        std::array<std::int16_t, kGridBytes> parent; // the cell before it on the way
        std::array<bool, kGridBytes> stay;           // reached, and clear from then on
        int nearestStay = -1;                        // the closest such cell
    };
    Search search(const Danger& danger, int from, int maxCells, bool strict, int who = -1,
                  int blocked = -1) const;

private:
    void plan(int cell, const Danger& danger);
    void plan(int cell, const Search& s, int target); // heads for `target` by the search's way
    bool safeToBomb(int cell, const Danger& danger, bool rivalBody = true) const;
    int nearMonsters(const Search& s) const; // a cell that stays clear close to monsters; -1: none
    // Heads for the nearest cell, however far, from which a bomb would reach a wall; false
    // when there is none.
    bool planFarWall(int cell, const Danger& danger);
    // Whether the rival could still get clear of a bomb this bot's player lays on `cell` in
    // `delay` frames, with the blasts known as in `blasts`.
    bool rivalEscapes(const Danger& blasts, int cell, int delay) const;
    // A bomb to set off with a shot now, one that catches the rival or a monster before it
    // gets clear and spares this bot's player and a partner; -1: none.
    int bombToShoot() const;
    // Whether a player holds a full charge for a shot at the rival (or all its shock).
    static bool charged(const Player& p);
    std::uint8_t steerTo(int cell) const;

    int index_;
    BotStrength strength_;
    RandomSource random_;    // from the program's source: ties and aimless walks only
    std::uint64_t seed_ = 0; // fixed tie-breaks between cells
    bool bombHere_ = false;  // the plan is to lay a bomb where the player stands
    std::uint8_t lastMask_ = 0;
    int lastPlanFrame_ = -1000000;
    int target_ = -1; // the cell it is heading for; -1: stay where it is
    std::array<std::uint8_t, kGridBytes> path_{}; // cells from the next one to the target
    int pathLength_ = 0;
    int pathAt_ = 0;
    int wanderUntil_ = 0;         // frame until which an aimless target is kept
    int farUntil_ = 0;            // frame until which a way to a wall far off is kept
    bool rivalGuarded_ = false;   // the rival blinked when last looked at
    int rivalGuardUntil_ = 0;     // about when the rival's blinking ends
    bool rivalParalysed_ = false; // the rival stood stunned when last looked at
    int rivalFreeUntil_ = 0;      // about when a stunned rival moves again
    int shotDamage_ = 0;          // the charge of this player's last shot at the rival
    bool cornered_ = false;       // the last plan found no cell that stays clear in reach
    int corneredSince_ = 0;       // the frame from which it has been so
    int keepShieldUntil_ = 0;     // the shield stays on until then: a blast of its own comes
};

} // namespace petarda

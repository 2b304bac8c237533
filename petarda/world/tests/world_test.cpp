#include "random.h"
#include "recording_host.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace petarda {
namespace {

TEST(Random, ZeroAndNegativeDrawNothing) {
    seedRandom(7);
    const auto before = randomState();
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    EXPECT_EQ(randomState(), before);
    random(10);
    EXPECT_NE(randomState(), before);
}

TEST(Random, SameSeedSameSequenceAndEveryValueInRange) {
    seedRandom(1234);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(random(14));
    seedRandom(1234);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = random(14);
        EXPECT_EQ(v, first[i]);
        seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 13);
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(random(1), 0);
}

TEST(Random, StateRestoresTheSequence) {
    seedRandom(99);
    random(100);
    const auto saved = randomState();
    const int a = random(1000), b = random(1000);
    setRandomState(saved);
    EXPECT_EQ(random(1000), a);
    EXPECT_EQ(random(1000), b);
}

TEST(World, ResetGivesTheStartState) {
    world().grid[5] = 4;
    world().players[1].x = 300;
    world().bombs[3].active = 1;
    world().monsters[7].active = 1;
    world().monsters[7].tag = 15;
    world().particlesOn = 0;
    world().gameMode = ModeCampaign;
    world().playerControls[1].key[3] = 'D';
    seedRandom(77);
    resetWorld();
    EXPECT_EQ(world().playerControls[1].key[3], 0);
    EXPECT_EQ(randomState(), std::make_unique<WorldState>()->randomState)
        << "the random source is part of the world";
    EXPECT_EQ(world().grid[5], 0);
    EXPECT_EQ(world().players[1].x, 16.0f);
    EXPECT_EQ(world().players[1].prevY, 16.0f);
    EXPECT_EQ(world().bombs[3].active, 0);
    for (const Monster& m : world().monsters) {
        EXPECT_EQ(m.active, 0);
        EXPECT_EQ(m.tag, 10);
        EXPECT_EQ(m.sheet, 7);
        EXPECT_EQ(m.x, 98.0f);
        EXPECT_EQ(m.y, 48.0f);
    }
    EXPECT_EQ(world().gameMode, ModeMenu);
    EXPECT_EQ(world().particlesOn, 1);
    EXPECT_EQ(world().transitionsOn, 1);
    EXPECT_EQ(world().godMode, 0);
    EXPECT_EQ(world().campaignLevelCount, 44);
    EXPECT_EQ(world().randomLevelCount, 100);
}

// A record's list must run through the record in order with no room left between two fields
// for one more, and none after the last.
template <typename T> std::string listGaps() {
    const auto object = std::make_unique<T>();
    const auto* base = reinterpret_cast<const unsigned char*>(object.get());
    std::size_t end = 0;
    std::string gaps;
    forEachField(*object, [&](const char* name, auto& field, auto...) {
        using F = std::remove_cvref_t<decltype(field)>;
        const auto at =
            static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&field) - base);
        if (at < end || at - end >= alignof(F)) gaps += std::string(" before ") + name;
        end = at + sizeof(F);
    });
    if (sizeof(T) - end >= alignof(T)) gaps += " at the end";
    return gaps;
}

#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
#define PETARDA_CAN_MARK_PADDING 1
#endif
#endif

// Every byte of a record that holds a field must be named by exactly one entry of the record's
// field list, and no entry may name padding: the compiler marks the padding, so a field added
// to a record but not to its list (or listed twice) is found here. A compiler that cannot mark
// padding gets the weaker layout check above (a small field hidden in padding escapes it).
template <typename T> std::string unlistedBytes() {
#ifdef PETARDA_CAN_MARK_PADDING
    const auto object = std::make_unique<T>();
    auto* bytes = reinterpret_cast<unsigned char*>(object.get());
    std::memset(static_cast<void*>(object.get()), 0xFF, sizeof(T));
    __builtin_clear_padding(object.get());
    std::vector<int> named(sizeof(T), 0);
    std::vector<std::string> names(sizeof(T));
    forEachField(*object, [&](const char* name, auto& field, auto...) {
        const auto at = static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&field) - bytes);
        for (std::size_t i = 0; i < sizeof(field); ++i) {
            named[at + i] += 1;
            names[at + i] = name;
        }
    });
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        const int expected = bytes[i] != 0 ? 1 : 0;
        if (named[i] != expected)
            return "byte " + std::to_string(i) + " named " + std::to_string(named[i]) +
                   " times (last by '" + names[i] + "')" + (expected ? "" : " but is padding");
    }
    return "";
#else
    return listGaps<T>();
#endif
}

// The world record is checked by layout only: the compiler does not mark its padding reliably.
TEST(World, FieldListsNameEveryFieldOnce) {
    EXPECT_EQ(listGaps<WorldState>(), "") << "WorldState";
    EXPECT_EQ(unlistedBytes<Player>(), "") << "Player";
    EXPECT_EQ(unlistedBytes<Bomb>(), "") << "Bomb";
    EXPECT_EQ(unlistedBytes<Flame>(), "") << "Flame";
    EXPECT_EQ(unlistedBytes<Monster>(), "") << "Monster";
    EXPECT_EQ(unlistedBytes<Shot>(), "") << "Shot";
    EXPECT_EQ(unlistedBytes<Particle>(), "") << "Particle";
    EXPECT_EQ(unlistedBytes<HiddenBonus>(), "") << "HiddenBonus";
}

TEST(World, FirstFreeTakesTheLowestAndNoneWhenFull) {
    resetWorld();
    world().bombs[0].active = 1;
    world().bombs[2].active = 1;
    EXPECT_EQ(firstFree(world().bombs), &world().bombs[1]);
    for (Bomb& b : world().bombs) b.active = 1;
    EXPECT_EQ(firstFree(world().bombs), nullptr);
    resetWorld();
}

TEST(World, CellsOutsideTheFieldReadAsSolidAndIgnoreWrites) {
    resetWorld();
    setCell(3, 2, CellWall);
    EXPECT_EQ(world().grid[2 * 15 + 3], CellWall);
    EXPECT_EQ(cellAt(3, 2), CellWall);
    for (auto [col, row] : {std::pair{-1, 3}, {15, 3}, {3, -1}, {3, 15}}) {
        EXPECT_EQ(cellAt(col, row), CellSolid);
        setCell(col, row, CellBonus); // must not write anywhere
    }
    for (std::uint8_t c : world().grid) EXPECT_NE(c, CellBonus);
    resetWorld();
}

TEST(RecordingHost, InstallsItselfAndRecords) {
    {
        RecordingHost host;
        EXPECT_EQ(&worldHost(), &host);
        playSound(SoundHurt, 100);
        worldHost().stopBuffer(SoundShieldLoop, true);
        host.setKey(0x26, true);
        EXPECT_TRUE(worldHost().isKeyDown(0x26));
        EXPECT_FALSE(worldHost().isKeyDown(0x28));
        ASSERT_EQ(host.sounds.size(), 1u);
        EXPECT_EQ(host.sounds[0], (RecordingHost::Sound{SoundHurt, 100}));
        EXPECT_EQ(host.stops[0], (RecordingHost::Stop{SoundShieldLoop, true}));
    }
    // Gone again: the silent host holds no keys.
    EXPECT_FALSE(worldHost().isKeyDown(0x26));
}

} // namespace
} // namespace petarda

/*
 * Pins down the shot rules. It checks how size, stun and speed follow from the charge, and where
 * fireShot places a new shot for each direction. It also checks how tickShot moves and animates a
 * shot and ends it against cells and the field edge. The flight tests start from a reset world
 * whose grid is all floor and set only the cell under test.
 */
#include "recording_host.h"
#include "shot.h"
#include "world.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

TEST(ShotFigures, SizeStunAndSpeedFollowTheCharge) {
    struct Case {
        int damage, size, stun, speed;
    };
    // Each step is listed next to its neighbour. Size moves at 10, 35 and 40, speed at 35, 113 and
    // 140, and stun grows by 7 per unit of charge from 8 (5 gives 8 + 35 = 43) until it stops at
    // 800 from 114 on. The last rows check that huge charges stay capped.
    const Case cases[] = {
        {0, 0, 8, 4},      {5, 0, 43, 4},           {9, 0, 71, 4},    {10, 1, 78, 4},
        {34, 3, 246, 4},   {35, 3, 253, 5},         {39, 3, 281, 5},  {40, 4, 288, 5},
        {113, 4, 799, 7},  {114, 4, 800, 7},        {139, 4, 800, 7}, {140, 4, 800, 8},
        {5000, 4, 800, 8}, {2000000000, 4, 800, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_EQ(shotSize(c.damage), c.size);
        EXPECT_EQ(shotStun(c.damage), c.stun);
        EXPECT_EQ(shotSpeed(c.damage), c.speed);
    }
}

TEST(FireShot, StartsAtTheMuzzleOfTheFiringSide) {
    struct Case {
        int direction, x, y;
    };
    const Case cases[] = {
        {DirRight, 116, 203}, {DirLeft, 84, 197}, {DirUp, 103, 184}, {DirDown, 97, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Shot s;
        fireShot(s, 100, 200, 35, c.direction, 1);
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.direction, c.direction);
        EXPECT_EQ(s.owner, 1);
        EXPECT_EQ(s.damage, 35);
        EXPECT_EQ(s.sheet, 19);
        // Charge 35 gives size 3 and stun 253, the same as the row for 35 in the table above.
        EXPECT_EQ(s.size, 3);
        EXPECT_EQ(s.stun, 253);
        EXPECT_EQ(s.speed, 5.0f);
        EXPECT_EQ(s.frame, 6);
    }
}

class ShotFlight : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        // With only floor in the grid, nothing but the cell a test sets can stop a shot.
        world().grid.fill(CellFloor);
    }
    RecordingHost host;
};

TEST_F(ShotFlight, EndsInWallsAndOnBombsButCrossesEverythingElse) {
    for (int code : {0, 1, 2, 3, 4, 5, 9, 10, 13, 14, 17, 20, 29, 40}) {
        SCOPED_TRACE(code);
        Shot s;
        // The shot starts at x 216 and one tick at speed 4 would take it to 220, so a stopped shot
        // is still at 216 and a shot that goes through is at 220.
        fireShot(s, 200, 240, 20, DirRight, 0); // lands in cell (6, 7)
        setCell(6, 7, static_cast<std::uint8_t>(code));
        tickShot(s);
        // Of the codes tried, 2 to 9 and 40 end the shot; 0, 1, 10, 13, 14, 17, 20 and 29 let it
        // pass.
        const bool stops = (code >= 2 && code <= 9) || code >= 40;
        EXPECT_EQ(s.active, stops ? 0 : 1);
        EXPECT_EQ(s.x, stops ? 216.0f : 220.0f);
    }
}

TEST_F(ShotFlight, OffTheFieldEndsAtOnce) {
    // Positions left of the field, past its right side and an absurdly large one all end the shot
    // on its next tick.
    for (float x : {-40.0f, 481.0f, 1.0e30f}) {
        Shot s;
        fireShot(s, 100, 100, 20, DirLeft, 0);
        s.x = x;
        tickShot(s);
        EXPECT_EQ(s.active, 0) << x;
    }
}

TEST_F(ShotFlight, FlickersInAsevenFrameCycleAndFliesStraight) {
    Shot s;
    fireShot(s, 240, 400, 25, DirUp, 0); // size 2, speed 4
    const float x = s.x, y = s.y;
    std::string frames;
    // The string records the frame after each of 14 ticks: frames 4 and 5 alternate in runs of
    // three and four, a cycle of seven ticks.
    for (int i = 0; i < 14; ++i) {
        tickShot(s);
        frames += static_cast<char>('0' + s.frame);
    }
    EXPECT_EQ(frames, "44455554445555");
    EXPECT_EQ(s.x, x);
    // Charge 25 gives speed 4, so 14 ticks move the shot up by 56 with x unchanged.
    EXPECT_EQ(s.y, y - 14 * 4);
}

TEST_F(ShotFlight, InactiveShotIsLeftAlone) {
    Shot s;
    s.x = 100;
    // The default Shot is inactive, so this tick must change neither its position nor its
    // animation counter.
    tickShot(s);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.animTicks, 0);
}

} // namespace
} // namespace petarda

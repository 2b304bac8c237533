/*
 * Tests the rules for bombs, flames, particles and the door on an empty walled field. These cover
 * blast reach and arm shapes, how flames start later and weaker with distance, which cells burn,
 * fuses, remote bombs, chain timing, monsters released by the door and the particle pool. Two
 * speedups are also checked against the plain pool walks they must match exactly. Each test starts
 * from a reset world seeded with 11, two miners, campaign mode and the exit at (1, 1). Tests that
 * loop call SetUp again for each case, so every case starts from that same world.
 */
#include "bomb.h"
#include "field.h"
#include "player.h"
#include "random.h"
#include "recording_host.h"
#include "world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace petarda {
namespace {

// An empty field inside the border; tests lay out the cells they need.
class BombTest : public ::testing::Test {
protected:
    // The reset comes before the seed, so every random choice a blast makes repeats from run to
    // run.
    void SetUp() override {
        resetWorld();
        seedRandom(11);
        createPlayer(world().players[0], 0, ClassMiner, 0);
        createPlayer(world().players[1], 1, ClassMiner, 0);
        world().gameMode = ModeCampaign;
        emptyWalledField();
        // The exit sits at the corner inside the border; the door test moves it to (6, 2).
        world().exitCol = world().exitRow = 1;
    }
    void TearDown() override { resetWorld(); }

    // Gives the centre pixel of a cell on the 32-pixel grid: cell 7 is at 240.
    static int px(int cell) { return cell * 32 + 16; }
    // Matches flames by their exact centre, so it finds only flames placed at cell centres.
    static const Flame* flameAt(int col, int row) {
        for (const Flame& f : world().flames)
            if (f.active && f.x == px(col) && f.y == px(row)) return &f;
        return nullptr;
    }
    static int activeFlames() {
        int n = 0;
        for (const Flame& f : world().flames) n += f.active != 0;
        return n;
    }
    static int activeMonsters() {
        int n = 0;
        for (const Monster& m : world().monsters) n += m.active != 0;
        return n;
    }
    // One frame of bombs then flames, in pool order as the world tick runs them.
    static void frame() {
        // Runs every bomb before any flame. The chained-bomb test depends on this order.
        for (Bomb& b : world().bombs) tickBomb(b);
        for (Flame& f : world().flames) tickFlame(f);
    }

    // Built with the fixture; soundCount reads from it what the blasts asked for.
    RecordingHost host;
};

TEST_F(BombTest, RangeTwoReachesOneCellEachWayAndLeavesTheBorderAlone) {
    // Range counts the centre cell, so range 2 reaches one cell out, and range 5 reaches four.
    explodeBomb(px(1), px(7), 2, 20, 0);
    EXPECT_EQ(activeFlames(), 4); // centre, right, down, up; the border stops the left arm
    ASSERT_NE(flameAt(1, 7), nullptr);
    EXPECT_EQ(flameAt(1, 7)->shape, FlameCentre);
    EXPECT_EQ(flameAt(2, 7)->shape, FlameEndRight);
    EXPECT_EQ(flameAt(1, 8)->shape, FlameEndDown);
    EXPECT_EQ(flameAt(1, 6)->shape, FlameEndUp);
    EXPECT_EQ(flameAt(3, 7), nullptr);
    EXPECT_EQ(cellAt(0, 7), CellSolid);
    EXPECT_EQ(host.soundCount(SoundExplosion), 1);
}

TEST_F(BombTest, FlamesStartLaterAndWeakerWithDistance) {
    // Range 14 from (1, 1) runs along row 1 across the empty field; owner 1 must reach every
    // flame.
    explodeBomb(px(1), px(1), 14, 100, 1);
    struct Case {
        int cellsOut, age, damage, shape;
    };
    // From one cell out, each further cell starts two frames later (age -2 per cell). Damage falls
    // by 5 and then by 10 per cell, down to 5 twelve cells out.
    const Case cases[] = {
        {0, 0, 100, FlameCentre},      {1, 0, 100, FlameHorizontal},  {2, -2, 95, FlameHorizontal},
        {3, -4, 90, FlameHorizontal},  {4, -6, 80, FlameHorizontal},  {5, -8, 70, FlameHorizontal},
        {8, -14, 40, FlameHorizontal}, {12, -22, 5, FlameHorizontal},
    };
    for (const Case& c : cases) {
        const Flame* f = flameAt(1 + c.cellsOut, 1);
        ASSERT_NE(f, nullptr) << c.cellsOut;
        EXPECT_EQ(f->age, c.age) << c.cellsOut;
        EXPECT_EQ(f->damage, c.damage) << c.cellsOut;
        EXPECT_EQ(f->shape, c.shape) << c.cellsOut;
        EXPECT_EQ(f->owner, 1);
    }
    // Range 5 ends in an end piece four cells out.
    resetWorld();
    world().grid.fill(CellFloor);
    explodeBomb(px(7), px(7), 5, 100, 0);
    EXPECT_EQ(flameAt(11, 7)->shape, FlameEndRight);
    EXPECT_EQ(flameAt(10, 7)->shape, FlameHorizontal);
    EXPECT_EQ(flameAt(7, 3)->shape, FlameEndUp);
    EXPECT_EQ(flameAt(7, 4)->shape, FlameVertical);
    EXPECT_EQ(flameAt(12, 7), nullptr);
}

TEST_F(BombTest, WallsBurnUpToFiveCellsAwayEvenWithLongerReach) {
    struct Case {
        int cellsOut;
        std::uint8_t before, after;
    };
    // Range 13 reaches well past six cells, yet a wall burns only up to five out. A hard wall five
    // out drops to a plain wall, a solid cell never changes, and cell value 7 is left as it was.
    const Case cases[] = {
        {1, CellWall, CellBurning},
        {5, CellWall, CellBurning},
        {6, CellWall, CellWall},
        {5, CellHard, CellWall},
        {6, CellHard, CellHard},
        {3, CellSolid, CellSolid},
        {2, 7, 7},
    };
    for (const Case& c : cases) {
        // Rebuilds the walled field so that each case starts from bare floor.
        SetUp();
        setCell(1 + c.cellsOut, 3, c.before);
        explodeBomb(px(1), px(3), 13, 10, 0);
        EXPECT_EQ(cellAt(1 + c.cellsOut, 3), c.after) << c.cellsOut << " " << int(c.before);
        // In every case the tested cell ends the arm, so no flame lands on it or beyond it.
        EXPECT_EQ(flameAt(1 + c.cellsOut, 3), nullptr) << "a wall stops the arm";
        EXPECT_EQ(flameAt(2 + c.cellsOut, 3), nullptr);
    }
}

// Each blast lowers a hard wall by one step: from hard to wall, and then from wall to burning.
TEST_F(BombTest, HardWallNeedsTwoBlasts) {
    setCell(4, 4, CellHard);
    explodeBomb(px(2), px(4), 3, 10, 0);
    EXPECT_EQ(cellAt(4, 4), CellWall);
    explodeBomb(px(2), px(4), 3, 10, 0);
    EXPECT_EQ(cellAt(4, 4), CellBurning);
}

TEST_F(BombTest, BonusesHazardsAndBombsLetTheBlastThrough) {
    setCell(3, 5, 22);
    setCell(4, 5, CellHazard);
    setCell(5, 5, CellBomb);
    // Bonus 22, a hazard and a bomb cell do not stop the arm. Range 6 from column 2 reaches column
    // 7, and the bonus cell keeps its value.
    explodeBomb(px(2), px(5), 6, 10, 0);
    EXPECT_EQ(cellAt(3, 5), 22) << "bonus stays";
    for (int col = 3; col <= 7; ++col) EXPECT_NE(flameAt(col, 5), nullptr) << col;
}

TEST_F(BombTest, FuseRunsOneHundredFiftyFramesAndGivesTheBombBack) {
    Player& owner = world().players[1];
    owner.bombsOut = 1;
    owner.alive = 0; // a dead owner still gets its bomb back
    // Laid 9 pixels right of and 7 pixels above the centre of (6, 6), the bomb snaps to that
    // centre.
    layBomb(world().bombs[0], px(6) + 9, px(6) - 7, 2, 20, 1, 0);
    EXPECT_EQ(world().bombs[0].x, px(6));
    EXPECT_EQ(world().bombs[0].y, px(6));
    EXPECT_EQ(world().bombs[0].sheet, 4);
    EXPECT_EQ(world().bombs[0].frame, 2);
    int exploded = 0;
    // Records the tick on which the bomb stopped being active. Until then its cell must read as a
    // bomb cell.
    for (int f = 1; f <= 200 && !exploded; ++f) {
        tickBomb(world().bombs[0]);
        if (world().bombs[0].active) {
            EXPECT_EQ(cellAt(6, 6), CellBomb);
        } else {
            exploded = f;
        }
    }
    // The bomb goes off on the 150th tick. Its cell then returns to floor and the dead owner's
    // count drops back to 0.
    EXPECT_EQ(exploded, 150);
    EXPECT_EQ(cellAt(6, 6), CellFloor);
    EXPECT_EQ(owner.bombsOut, 0);
    EXPECT_NE(flameAt(6, 6), nullptr);

    // A bomb whose owner has none counted out does not wrap the count.
    layBomb(world().bombs[0], px(3), px(3), 2, 20, 0, 0);
    // A fuse of 1 makes the next tick explode the bomb while player 0 has no bombs counted out.
    world().bombs[0].fuse = 1;
    world().players[0].bombsOut = 0;
    tickBomb(world().bombs[0]);
    EXPECT_EQ(world().players[0].bombsOut, 0);
}

TEST_F(BombTest, BombAnimationCyclesEveryTenFramesShowingStepThreeAsOne) {
    layBomb(world().bombs[0], px(6), px(6), 2, 20, 0, 1);
    std::vector<int> frames;
    // Samples the picture at ticks 10, 20, 30, 40 and 50.
    for (int f = 0; f < 50; ++f) {
        tickBomb(world().bombs[0]);
        if (f % 10 == 9) frames.push_back(world().bombs[0].frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 2, 1}));
}

TEST_F(BombTest, NeighbourExplodesOnTheNextFrameWhateverThePoolOrder) {
    // Runs once with the first bomb in the lower record and once in the higher one, so pool order
    // cannot decide when the neighbour goes off.
    for (bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst ? "first bomb in the later record" : "first bomb first");
        SetUp();
        Bomb& first = world().bombs[laterFirst ? 1 : 0];
        Bomb& second = world().bombs[laterFirst ? 0 : 1];
        layBomb(first, px(5), px(5), 3, 20, 0, 0);
        layBomb(second, px(6), px(5), 3, 20, 0, 0);
        // Only the first bomb fires on the first frame. Its neighbour one cell to the right must
        // wait for the next frame, whichever record it is in.
        first.fuse = 1;
        frame();
        EXPECT_EQ(first.active, 0);
        EXPECT_EQ(second.active, 1);
        frame();
        EXPECT_EQ(second.active, 0);
    }
}

TEST_F(BombTest, RemoteBombWaitsForTheKeyAFlameOrAShot) {
    // The last argument 1 lays a remote bomb. A thousand ticks leave it lying with its fuse
    // untouched.
    layBomb(world().bombs[0], px(4), px(4), 2, 20, 0, 1);
    for (int f = 0; f < 1000; ++f) tickBomb(world().bombs[0]);
    EXPECT_EQ(world().bombs[0].active, 1);
    EXPECT_EQ(world().bombs[0].fuse, kBombFuse);

    // A shot touching it.
    world().shots[3].active = 1;
    // Being 19 pixels off on each axis counts as touching, and the contact ends both the shot and
    // the bomb.
    world().shots[3].x = px(4) + 19;
    world().shots[3].y = px(4) - 19;
    tickBomb(world().bombs[0]);
    EXPECT_EQ(world().bombs[0].active, 0);
    EXPECT_EQ(world().shots[3].active, 0);

    // A burning flame touching it; one whose front has not arrived does not.
    world().flames.fill(Flame{}); // the first blast's flames are not part of this case
    layBomb(world().bombs[1], px(8), px(8), 2, 20, 0, 1);
    // Age 0 has not started burning, so even 19 pixels away this flame leaves the bomb alone.
    spawnFlame(px(9), px(8), FlameEndRight, 5, 0, 1);
    world().flames[0].x = px(8) + 19;
    tickBomb(world().bombs[1]);
    EXPECT_EQ(world().bombs[1].active, 1);
    // At age 1 the flame burns. It touches the bomb when it is under 20 pixels off, but not at 20.
    world().flames[0].age = 1;
    world().flames[0].x = px(8) + 20;
    tickBomb(world().bombs[1]);
    EXPECT_EQ(world().bombs[1].active, 1) << "20 pixels off is not touching";
    world().flames[0].x = px(8) + 19;
    tickBomb(world().bombs[1]);
    EXPECT_EQ(world().bombs[1].active, 0);
}

TEST_F(BombTest, FlameAgesThroughItsPicturesAndGoesOutAtSixtyFour) {
    // Spawning snaps the flame from 5 pixels off back to the centre of cell (3, 4).
    spawnFlame(px(3) + 5, px(4) - 5, FlameEndDown, 10, -4, 0);
    Flame& f = world().flames[0];
    EXPECT_EQ(f.x, px(3));
    EXPECT_EQ(f.y, px(4));
    EXPECT_EQ(f.sheet, 5);
    struct Step {
        int age, frame;
    };
    // An end-down flame shows picture 12 until it burns. It then climbs to 15 around age 27 and
    // falls back to 12 by age 54.
    const Step steps[] = {{-4, 12}, {0, 12}, {9, 13}, {27, 15}, {36, 14}, {45, 13}, {54, 12}};
    for (const Step& s : steps) {
        f.age = s.age;
        tickFlame(f);
        EXPECT_EQ(f.frame, s.frame) << s.age;
    }
    // Age 62 survives one more tick; the tick after it puts the flame out.
    f.age = 62;
    tickFlame(f);
    EXPECT_EQ(f.active, 1);
    tickFlame(f);
    EXPECT_EQ(f.active, 0);
}

TEST_F(BombTest, AFullFlamePoolSkipsFlamesButTheBlastGoesOn) {
    // Every flame record but the last is taken. The centre takes that last one, and the arms find
    // no record left.
    for (int i = 0; i < kFlameCount - 1; ++i) world().flames[i].active = 1;
    setCell(5, 2, CellWall);
    explodeBomb(px(2), px(2), 5, 10, 0);
    EXPECT_EQ(world().flames[kFlameCount - 1].x, px(2)) << "the centre took the last record";
    // Even with no flames placed, the arm still travels and burns the wall three cells out.
    EXPECT_EQ(cellAt(5, 2), CellBurning) << "the wall three cells out still burns";
}

TEST_F(BombTest, BlastOnTheDoorReleasesMonstersAndClosesIt) {
    world().exitCol = 6;
    world().exitRow = 2;
    setCell(6, 2, CellDoor + 2);
    world().doorOpen = 1;
    // The monster kind comes from levelIndex / 8 + 10.
    world().levelIndex = 20; // kind 20 / 8 + 10 = 12
    // The blast reaches the open door three cells away. It releases three monsters at the door's
    // centre and closes it, while the door keeps its cell value and takes no flame.
    explodeBomb(px(3), px(2), 8, 10, 0);
    EXPECT_EQ(activeMonsters(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(world().monsters[i].tag, 12);
        EXPECT_EQ(world().monsters[i].variant, 1);
        EXPECT_EQ(world().monsters[i].x, px(6));
        EXPECT_EQ(world().monsters[i].y, px(2));
    }
    EXPECT_EQ(world().doorOpen, 0);
    EXPECT_EQ(cellAt(6, 2), CellDoor + 2);
    EXPECT_EQ(flameAt(6, 2), nullptr);

    // Too far: six cells out the door does not react.
    explodeBomb(px(6), px(8), 8, 10, 0);
    EXPECT_EQ(activeMonsters(), 3);

    // With only two free records, two come out; late levels bring the strongest kind.
    for (int i = 0; i < kMonsterCount - 2; ++i) world().monsters[i].active = 1;
    // 99 / 8 + 10 would give 22, but the kind stops at 17.
    world().levelIndex = 99;
    doorHit();
    EXPECT_EQ(activeMonsters(), kMonsterCount);
    EXPECT_EQ(world().monsters[kMonsterCount - 1].tag, 17);
}

TEST_F(BombTest, ParticlesFillTheirCountSkipTheLastRecordAndFlyOut) {
    // Count 8 makes 800 particles, a hundred per unit. Positions are kept in thousandths, so (100,
    // 200) is stored as 100000 and 200000.
    spawnParticles(100, 200, 8);
    int made = 0;
    for (const Particle& p : world().particles) made += p.active != 0;
    EXPECT_EQ(made, 800);
    for (int i = 0; i < 800; ++i) {
        const Particle& p = world().particles[i];
        EXPECT_EQ(p.x, 100000);
        EXPECT_EQ(p.y, 200000);
        EXPECT_LT(p.colourA, 16);
        EXPECT_LT(p.colourB, 16);
        // The speed, taken as the length of (vx, vy), lies between 150 and 4201.
        EXPECT_GE(p.vx * p.vx + p.vy * p.vy, 150 * 150);
        EXPECT_LE(p.vx * p.vx + p.vy * p.vy, 4201 * 4201);
    }

    // With the pool nearly full, making stops after one pass and never uses the last record.
    spawnParticles(100, 200, 40);
    made = 0;
    for (const Particle& p : world().particles) made += p.active != 0;
    EXPECT_EQ(made, kParticleCount - 1);
    EXPECT_EQ(world().particles[kParticleCount - 1].active, 0);

    // Every particle ends: by leaving the field or running out of life.
    for (int f = 0; f < 400; ++f) tickParticles();
    for (const Particle& p : world().particles) EXPECT_EQ(p.active, 0);

    // With particlesOn cleared, spawning makes nothing at all.
    world().particlesOn = 0;
    spawnParticles(100, 200, 8);
    for (const Particle& p : world().particles) EXPECT_EQ(p.active, 0);
}

TEST_F(BombTest, ParticleMotionEndsAtTheFieldEdgeAndAfterItsLife) {
    struct Case {
        int x, vx, life;
        int frames; // frames to run
        bool stillThere;
    };
    // A position stays while it is 0..479999, so a move to 480000 removes the particle. Life is
    // checked before it is spent: life 0 goes on the first tick, and life 2 lasts two ticks and
    // goes on the third.
    const Case cases[] = {
        {5000, -4000, 100, 1, true},  // x 1000: inside
        {5000, -4000, 100, 2, false}, // x -3000: gone
        {478000, 1999, 100, 1, true}, // 479999: the last position inside
        {478000, 2000, 100, 1, false}, {3000, 0, 100, 1, true},
        {200000, 0, 0, 1, false}, // no life left
        {200000, 0, 2, 2, true},  // life 2 -> 1 -> 0, ends on the next check
        {200000, 0, 2, 3, false},
    };
    for (const Case& c : cases) {
        Particle p;
        p.active = 1;
        p.x = c.x;
        p.y = 200000;
        p.vx = c.vx;
        p.life = c.life;
        for (int f = 0; f < c.frames; ++f) tickParticle(p);
        EXPECT_EQ(p.active != 0, c.stillThere) << c.x << " " << c.vx << " " << c.life;
    }
}

// The flames taken once must answer as a walk over the pool would: the first burning flame
// in pool order within reach, across the blocks the search works in, at every distance.
TEST_F(BombTest, FlameSpotsFindTheFirstBurningFlameAsAWalkOverThePoolWould) {
    // Every ninth record is off. Ages run -1..3, so two in five of the active flames are not yet
    // burning. Positions spread over 470 pixels with fractional parts, which the walk rounds
    // through wholePixels.
    for (int i = 0; i < kFlameCount; ++i) {
        Flame& f = world().flames[static_cast<std::size_t>(i)];
        f.active = i % 9 == 4 ? 0 : 1;
        f.x = static_cast<float>((i * 37) % 470) + 0.5f;
        f.y = static_cast<float>((i * 53) % 470) + 0.75f;
        f.age = i % 5 - 1; // not yet burning for -1 and 0
    }
    FlameSpots spots;
    // take() reads the pool once. Every probe after that must return the very record the linear
    // walk returns.
    spots.take();
    const auto walk = [](int x, int y) -> const Flame* {
        for (const Flame& f : world().flames)
            if (f.active && f.age > 0 && std::abs(wholePixels(f.x) - x) < 20 &&
                std::abs(wholePixels(f.y) - y) < 20)
                return &f;
        return nullptr;
    };
    int found = 0;
    // The probes reach 30 pixels past each side of the flames, so points far from every flame are
    // covered too.
    for (int y = -30; y < 500; y += 3) {
        for (int x = -30; x < 500; x += 5) {
            const Flame* expected = walk(x, y);
            ASSERT_EQ(spots.firstBurningNear(x, y, 20), expected) << x << "," << y;
            found += expected ? 1 : 0;
        }
    }
    EXPECT_GT(found, 1000); // the points are not all far from every flame

    // Exactly at the reach and one pixel inside it.
    for (Flame& f : world().flames) f.active = 0;
    world().flames[40] = Flame{};
    world().flames[40].active = 1;
    world().flames[40].age = 3;
    world().flames[40].x = world().flames[40].y = 100.0f;
    spots.take();
    EXPECT_EQ(spots.firstBurningNear(120, 100, 20), nullptr);
    EXPECT_EQ(spots.firstBurningNear(100, 80, 20), nullptr);
    EXPECT_EQ(spots.firstBurningNear(119, 81, 20), &world().flames[40]);
    EXPECT_EQ(spots.firstBurningNear(81, 119, 20), &world().flames[40]);
}

// A search held over a run of spawns takes the same records, in the same order, as searches
// that each start from the first record.
TEST_F(BombTest, AHeldSearchForFreeRecordsTakesTheSameRecords) {
    world().particlesOn = 1;
    // Every seventh particle record below 4300 and every third flame record are free, so spawns
    // must skip over taken records.
    for (int i = 0; i < 4300; ++i)
        world().particles[static_cast<std::size_t>(i)].active = i % 7 != 0;
    for (int i = 0; i < kFlameCount; ++i)
        world().flames[static_cast<std::size_t>(i)].active = i % 3 != 0;
    // Takes a copy of the whole world, so that both runs start from the same state.
    const auto start = std::make_unique<WorldState>(world());
    const auto spawnAll = [] {
        for (int n : {1, 3, 2, 8, 20, 4, 1}) spawnParticles(px(3), px(4), n);
        for (int i = 0; i < 150; ++i) spawnFlame(px(1 + i % 13), px(2), FlameCentre, i, 0, 0);
    };
    spawnAll();
    const auto fromStart = std::make_unique<WorldState>(world());
    world() = *start;
    {
        // The search is held only inside this block, and the same spawns run again within it.
        const FreeRecordSearch held;
        spawnAll();
    }
    // Matching random states show that both runs drew the same numbers.
    EXPECT_EQ(world().randomState, fromStart->randomState);
    int taken = 0;
    for (std::size_t i = 0; i < world().particles.size(); ++i) {
        const Particle& a = world().particles[i];
        const Particle& b = fromStart->particles[i];
        ASSERT_EQ(a.active, b.active) << i;
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.vx == b.vx && a.vy == b.vy && a.life == b.life)
            << i;
        taken += a.active && !start->particles[i].active ? 1 : 0;
    }
    // 615 gaps are free below 4300 (records 0, 7, …, 4298), followed by 199 records from 4300 up
    // to the last but one. The 3900 particles asked for more than fill them.
    EXPECT_EQ(taken, 4300 / 7 + 1 + 199); // the gaps, then on to the last record but one
    for (std::size_t i = 0; i < world().flames.size(); ++i) {
        ASSERT_EQ(world().flames[i].active, fromStart->flames[i].active) << i;
        ASSERT_EQ(world().flames[i].damage, fromStart->flames[i].damage) << i;
    }
    // After the hold a search starts from the first record again.
    world().flames[0].active = 0;
    spawnFlame(px(5), px(5), FlameCentre, 7, 0, 0);
    EXPECT_EQ(world().flames[0].damage, 7);
}

} // namespace
} // namespace petarda

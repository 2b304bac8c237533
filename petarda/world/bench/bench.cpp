// Prints what one call of tickWorld costs: on a typical level with two players, and on a
// stress state with every pool full (350 flames, 4500 particles, 50 monsters, 30 bombs and
// 50 shots), restored before each timed tick so that every tick sees full pools.
// `petarda_world_bench full` runs only the full pools, for a profiler's count.

#include "bomb.h"
#include "level.h"
#include "monster.h"
#include "random.h"
#include "replay.h"
#include "shot.h"
#include "tick.h"
#include "world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace petarda;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<double> cpuUs; // processor time of each timed tick, beside the wall time

struct Figures {
    double mean, median, p99, worst; // microseconds
};

Figures summarise(std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * (us.size() - 1))]; };
    return {sum / us.size(), at(0.5), at(0.99), us.back()};
}

void print(const char* what, std::size_t ticks, const Figures& f) {
    const Figures cpu = summarise(cpuUs);
    cpuUs.clear();
    std::printf("%s, %zu ticks\n"
                "  wall clock: mean %8.2f us  median %8.2f us  p99 %8.2f us  max %9.2f us\n"
                "  processor:  mean %8.2f us  median %8.2f us  p99 %8.2f us  max %9.2f us\n",
                what, ticks, f.mean, f.median, f.p99, f.worst, cpu.mean, cpu.median, cpu.p99,
                cpu.worst);
}

// Processor time of this thread: on a busy machine the wall clock also counts the time other
// programs held the processor, so both are shown.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double timedTick() {
    const double cpuStart = threadMicros();
    const auto start = Clock::now();
    tickWorld();
    const double wall = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    cpuUs.push_back(threadMicros() - cpuStart);
    return wall;
}

// Two players of grade 1 on campaign level 10 with made-up keys; games that end are
// started again.
void typicalLevel(RecordingHost& host) {
    Recording r;
    r.mode = ModeCampaign;
    r.players = 2;
    r.level = 9;
    r.classes[1] = 2;
    r.grades[0] = r.grades[1] = 1;
    std::vector<double> us;
    const int frames = 30000;
    int games = 0;
    while (static_cast<int>(us.size()) < frames) {
        r.seed = 100 + games++;
        startRecordedGame(r);
        for (const KeyRun& run : inventKeys(r.seed, frames, 2)) {
            pressKeys(host, run.mask);
            for (int i = 0; i < run.frames && world().gameMode != ModeMenu; ++i)
                us.push_back(timedTick());
            host.clear();
            if (world().gameMode == ModeMenu || static_cast<int>(us.size()) >= frames) break;
        }
    }
    print("typical level, two players", us.size(), summarise(us));
}

// Fills every pool: monsters on free cells, bombs, flames, shots and particles spread over
// the open field.
void fillEveryPool() {
    std::vector<std::pair<int, int>> open;
    for (int row = 1; row < 14; ++row)
        for (int col = 1; col < 14; ++col)
            if (cellAt(col, row) == CellFloor) open.emplace_back(col, row);
    auto openCell = [&](int i) { return open[static_cast<std::size_t>(i) % open.size()]; };

    for (int i = 0; i < kMonsterCount; ++i) {
        Monster& m = world().monsters[static_cast<std::size_t>(i)];
        spawnMonster(m, 10 + i % 8, 1 + (i / 8) % 2);
        const auto [col, row] = openCell(i * 7 + 3);
        m.x = static_cast<float>(cellCentre(col));
        m.y = static_cast<float>(cellCentre(row));
        m.guard = 0;
        m.decisionTimer = -1;
    }
    for (int i = 0; i < kBombCount; ++i) {
        Bomb& b = world().bombs[static_cast<std::size_t>(i)];
        const auto [col, row] = openCell(i * 5 + 1);
        layBomb(b, cellCentre(col), cellCentre(row), 4, 30, i % 2, 0);
        b.fuse = 100;
        world().players[static_cast<std::size_t>(i % 2)].bombsOut += 1;
    }
    for (int i = 0; i < kFlameCount; ++i) {
        Flame& f = world().flames[static_cast<std::size_t>(i)];
        const auto [col, row] = openCell(i * 3);
        f = Flame{};
        f.active = 1;
        f.sheet = 5;
        f.x = static_cast<float>(cellCentre(col));
        f.y = static_cast<float>(cellCentre(row));
        f.age = -10 + i % 60;
        f.damage = 1;
        f.shape = i % 7;
        f.owner = static_cast<std::uint8_t>(i % 2);
    }
    for (int i = 0; i < kShotCount; ++i) {
        const auto [col, row] = openCell(i * 11 + 5);
        fireShot(world().shots[static_cast<std::size_t>(i)], cellCentre(col), cellCentre(row),
                 40 + i, i % 4, i % 2);
    }
    for (int i = 0; i < kParticleCount; ++i) {
        Particle& p = world().particles[static_cast<std::size_t>(i)];
        p.active = 1;
        p.x = 20000 + (i * 97) % 440000;
        p.y = 20000 + (i * 389) % 440000;
        p.vx = (i % 41) - 20;
        p.vy = (i % 37) - 18;
        p.life = 200;
        p.colourA = static_cast<std::uint8_t>(i % 16);
        p.colourB = static_cast<std::uint8_t>((i / 16) % 16);
    }
}

void fullPools(RecordingHost& host) {
    Recording r;
    r.seed = 77;
    r.mode = ModeCampaign;
    r.players = 2;
    r.level = 9;
    r.grades[0] = r.grades[1] = 3;
    startRecordedGame(r);
    host.releaseAllKeys();
    fillEveryPool();
    // The whole world record, random source included: everything tickWorld reads or writes.
    const auto full = std::make_unique<WorldState>(world());

    std::vector<double> us;
    for (int i = 0; i < 5000; ++i) {
        world() = *full;
        us.push_back(timedTick());
        host.clear();
    }
    print("every pool full (restored before each tick)", us.size(), summarise(us));

    // The same state left to run on: the blasts and flames play out.
    world() = *full;
    us.clear();
    for (int i = 0; i < 300; ++i) {
        us.push_back(timedTick());
        host.clear();
    }
    print("from full pools, 300 ticks running on", us.size(), summarise(us));
}

} // namespace

int main(int argc, char** argv) {
    RecordingHost host;
    const bool fullOnly = argc > 1 && std::strcmp(argv[1], "full") == 0;
    if (!fullOnly) typicalLevel(host);
    fullPools(host);
    int flames = 0, particlesLive = 0, monstersLive = 0;
    for (const Flame& f : world().flames) flames += f.active ? 1 : 0;
    for (const Particle& p : world().particles) particlesLive += p.active ? 1 : 0;
    for (const Monster& m : world().monsters) monstersLive += m.active ? 1 : 0;
    std::printf("(after the run on: %d flames, %d particles, %d monsters active)\n", flames,
                particlesLive, monstersLive);
    return 0;
}

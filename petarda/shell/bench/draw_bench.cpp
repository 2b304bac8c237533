// Prints how long drawing one frame takes: the title screen, a typical level, and a level with
// every pool full (flames, monsters with their bars, thousands of debris particles, both
// players). Pictures come from the folder given as the first argument (the game's run
// folder); without pictures every blit is skipped and only the bookkeeping is measured.
#include "level.h"
#include "player.h"
#include "random.h"
#include "render.h"

#include <chrono>
#include <cstdio>

using namespace petarda;

namespace {

double millisecondsPerFrame(Renderer& renderer, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world().frameCount = i;
        renderer.drawFrame();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// The same frames drawn in steps, as the program draws them: only the tiles whose steps
// changed are drawn again. Monsters walk a pixel a frame. Also gives the share of the screen
// drawn again.
double millisecondsPerSteppedFrame(Renderer& renderer, int frames, double& redrawn) {
    long pixels = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world().frameCount = i;
        for (Monster& m : world().monsters)
            if (m.active) m.x = static_cast<float>(16 + (static_cast<int>(m.x) + 1) % 448);
        renderer.beginFrame();
        renderer.drawFrame();
        for (const Rect& r : renderer.finishFrame()) pixels += r.width() * r.height();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    redrawn = 100.0 * static_cast<double>(pixels) / (640.0 * 480.0 * frames);
    return spent.count() / frames;
}

} // namespace

int main(int argc, char** argv) {
    Renderer renderer;
    renderer.loadSprites(argc > 1 ? argv[1] : "");
    int loaded = 0;
    for (const Surface& s : renderer.sheets) loaded += !s.empty();
    std::printf("sheets loaded: %d of 30\n", loaded);

    resetWorld();
    seedRandom(1);
    std::printf("title screen:   %.3f ms per frame\n", millisecondsPerFrame(renderer, 500));

    world().gameMode = ModeCampaign;
    world().playerCount = 2;
    createPlayer(world().players[0], 0, ClassMiner, 0);
    createPlayer(world().players[1], 1, ClassShooter, 0);
    world().levelIndex = 10;
    buildLevel();
    std::printf("typical level:  %.3f ms per frame\n", millisecondsPerFrame(renderer, 500));
    double redrawn = 0;
    const double stepped = millisecondsPerSteppedFrame(renderer, 500, redrawn);
    std::printf("typical level in steps, monsters walking: %.3f ms per frame, %.1f %% of the "
                "screen drawn again\n",
                stepped, redrawn);

    for (Flame& f : world().flames) {
        f.active = 1;
        f.age = 5;
        f.sheet = 5;
        f.x = static_cast<float>(16 + 32 * random(15));
        f.y = static_cast<float>(16 + 32 * random(15));
    }
    for (Monster& m : world().monsters) {
        spawnMonster(m, 10 + random(8), 1 + random(2));
        m.x = static_cast<float>(16 + 32 * random(15));
        m.y = static_cast<float>(16 + 32 * random(15));
        m.health = static_cast<int>(m.healthMax) / 2;
    }
    for (Particle& p : world().particles) {
        p.active = 1;
        p.x = 1000 * random(480);
        p.y = 1000 * random(480);
        p.colourA = static_cast<std::uint8_t>(random(8));
        p.colourB = static_cast<std::uint8_t>(random(8));
    }
    std::printf("every pool full: %.3f ms per frame (a frame lasts 7 to 30 ms)\n",
                millisecondsPerFrame(renderer, 200));
    return 0;
}

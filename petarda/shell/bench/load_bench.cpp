// Prints how much of the processor the running game takes and how evenly its frames start:
// a scripted minute of the first campaign level (walking, laying bombs, with sound and music)
// and ten seconds of the title screen, first with SDL's dummy video and audio drivers, then
// in a real window when an X display is there. The processor time is that of the whole
// process, and apart that of the thread running the frames; the other threads are the sound
// mixer, the tune reader and whatever the system draws with. First, for comparison, the frame
// wait alone: how evenly the system itself wakes a thread at the frame period.
//   petarda_load_bench <run folder> [seconds of play]
#include "app.h"
#include "audio.h"
#include "display.h"
#include "menu.h"

#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

using namespace petarda;

namespace {

double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time of the whole process (every thread), or of the calling thread alone.
double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Processor time of the calling thread, in microseconds.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The real clock, noting when each frame's wait ends (the frame starts), and the frame
// thread's processor time then.
class WatchingClock : public RealClock {
public:
    void waitFrame(std::uint32_t since, std::uint32_t ms) override {
        RealClock::waitFrame(since, ms);
        starts.push_back(monotonicMs());
        cpu.push_back(threadCpuUs());
        periods.push_back(ms);
    }
    std::vector<double> starts;
    std::vector<double> cpu;
    std::vector<std::uint32_t> periods;
};

struct Load {
    double cpuPercent = 0;                 // the whole process
    double gamePercent = 0;                // the thread running the frames
    double median = 0, p99 = 0, worst = 0; // deviation of frame-start intervals, ms
    // Processor time of the frame thread from one frame start to the next, us: the work of a
    // frame and of its wait. The median is the figure least moved by other programs.
    double frameMedianUs = 0, frameP99Us = 0;
    std::size_t frames = 0;
};

// Calls `run` and gathers the figures the clock noted meanwhile, one per frame start.
template <class Run> Load measure(WatchingClock& clock, Run&& run) {
    clock.starts.clear();
    clock.cpu.clear();
    clock.periods.clear();
    const double wall0 = monotonicMs(), cpu0 = cpuMs(RUSAGE_SELF), game0 = cpuMs(RUSAGE_THREAD);
    run();
    const double wall = monotonicMs() - wall0, cpu = cpuMs(RUSAGE_SELF) - cpu0,
                 game = cpuMs(RUSAGE_THREAD) - game0;
    std::vector<double> off;
    for (std::size_t i = 1; i < clock.starts.size(); ++i)
        off.push_back(std::abs(clock.starts[i] - clock.starts[i - 1] - clock.periods[i]));
    std::sort(off.begin(), off.end());
    std::vector<double> work;
    for (std::size_t i = 1; i < clock.cpu.size(); ++i)
        work.push_back(clock.cpu[i] - clock.cpu[i - 1]);
    std::sort(work.begin(), work.end());
    Load load;
    if (!work.empty()) {
        load.frameMedianUs = work[work.size() / 2];
        load.frameP99Us =
            work[static_cast<std::size_t>(0.99 * static_cast<double>(work.size() - 1))];
    }
    load.cpuPercent = 100.0 * cpu / wall;
    load.gamePercent = 100.0 * game / wall;
    load.frames = clock.starts.size();
    if (!off.empty()) {
        load.median = off[off.size() / 2];
        load.p99 = off[static_cast<std::size_t>(0.99 * static_cast<double>(off.size() - 1))];
        load.worst = off.back();
    }
    return load;
}

Load measure(App& app, WatchingClock& clock, long frames) {
    return measure(clock, [&] { app.run(app.frames + frames); });
}

// The system's own part of the frame-start figures: the game's frame wait with nothing else
// done, no window and no sound, as long as the title screen is measured.
void measureSleepAlone() {
    WatchingClock clock;
    const Load alone = measure(clock, [&] {
        std::uint32_t last = clock.ticks();
        for (int frame = 0; frame < 10000 / 15; ++frame) {
            clock.waitFrame(last, 15);
            last = clock.ticks();
        }
    });
    std::printf("the frame wait alone, nothing drawn (the system's own timing), 10 s:\n"
                "  %-34s CPU %5.2f %% of one core\n"
                "  %-34s frame start off the period: median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                "", alone.cpuPercent, "", alone.median, alone.p99, alone.worst);
}

void print(const char* what, const Load& l) {
    std::printf("  %-34s CPU %5.2f %% of one core (frame thread %.2f %%, other threads %.2f %%)\n"
                "  %-34s frame start off the period: median %.3f ms, p99 %.3f ms, worst %.3f ms "
                "(%zu frames)\n"
                "  %-34s frame thread's processor time per frame: median %.0f us, p99 %.0f us\n",
                what, l.cpuPercent, l.gamePercent, l.cpuPercent - l.gamePercent, "", l.median,
                l.p99, l.worst, l.frames, "", l.frameMedianUs, l.frameP99Us);
}

// Keys of a player walking the maze and laying bombs now and then.
std::vector<ScriptStep> walkingScript(long from, long frames) {
    std::vector<ScriptStep> steps;
    std::mt19937 pick(7);
    const std::uint8_t ways[] = {vk::Up, vk::Down, vk::Left, vk::Right};
    for (long f = from; f < from + frames; f += 45) {
        const std::uint8_t k = ways[pick() % 4];
        steps.push_back({f, ScriptStep::Down, k, 0, 0, {}});
        steps.push_back({f + 40, ScriptStep::Up, k, 0, 0, {}});
        if (pick() % 3 == 0) {
            steps.push_back({f + 20, ScriptStep::Down, vk::numpad(5), 0, 0, {}});
            steps.push_back({f + 22, ScriptStep::Up, vk::numpad(5), 0, 0, {}});
        }
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return steps;
}

bool run(const char* driver, const std::string& folder, long playFrames) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto display = openSdlDisplay("load", WindowMode{false, Scaling::Whole}, error);
    if (!display) {
        std::printf("%s video: %s\n", driver, error.c_str());
        return false;
    }
    auto audio = openSdlAudio(error);
    if (!audio) {
        std::printf("%s video: %s\n", driver, error.c_str());
        return false;
    }
    std::printf("%s video, dummy audio:\n", driver);
    {
        WatchingClock clock;
        App app(*display, *audio, clock, folder, folder);
        app.start(5);
        app.run(30);
        print("title screen, 10 s", measure(app, clock, 10000 / 15));
        app.openMenu();
        app.menu.command(MenuDialog::IdNewGame);
        app.setScript(walkingScript(app.frames, playFrames));
        char what[64];
        std::snprintf(what, sizeof what, "campaign level 1, %ld s of play", playFrames * 15 / 1000);
        print(what, measure(app, clock, playFrames));
        if (world().gameMode == ModeMenu) std::printf("  (the game ended during the run)\n");
    }
    audio.reset();
    display.reset();
    SDL_Quit();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: petarda_load_bench <run folder> [seconds of play]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long seconds = argc > 2 ? std::max(1L, std::atol(argv[2])) : 60;
    const long playFrames = seconds * 1000 / 15;
    const char* x = std::getenv("DISPLAY");
    const bool haveX = x && *x;
    measureSleepAlone();
    if (!run("dummy", folder, playFrames)) return 1;
    if (haveX)
        run("x11", folder, playFrames);
    else
        std::printf("(no X display: the real window was not measured)\n");
    return 0;
}

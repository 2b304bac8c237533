// Tune start benchmark: how long starting and stopping a tune holds up the caller (the frame),
// against reading a tune afresh. Runs on SDL's dummy sound driver unless another is chosen.
//   petarda_tune_bench <folder with MIDI/>
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace petarda;

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.2f ms, worst %7.2f ms (%zu runs)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: petarda_tune_bench <folder with MIDI/>\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = argv[1];
    const std::vector<std::string> tunes = {
        folder + "/MIDI/mainmenu.mid", folder + "/MIDI/music4.mid", folder + "/MIDI/music1.mid",
        folder + "/MIDI/music3.mid"};
    std::string error;
    auto audio = openSdlAudio(error);
    if (!audio) {
        std::fprintf(stderr, "petarda_tune_bench: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> cold, preload, start, stop;
    for (int round = 0; round < 3; ++round)
        for (const std::string& tune : tunes) {
            const auto t = std::chrono::steady_clock::now();
            Mix_Music* music = Mix_LoadMUS(tune.c_str());
            cold.push_back(msSince(t));
            if (music) Mix_FreeMusic(music);
        }
    for (const std::string& tune : tunes) {
        const auto t = std::chrono::steady_clock::now();
        audio->preloadMusic(tune);
        preload.push_back(msSince(t));
    }
    // A player opens the menu a few seconds after start-up: the reading is done by then.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Tunes change as in play: the menu's, then the game's, each heard a while.
    for (int round = 0; round < 5; ++round)
        for (const std::string& tune : tunes) {
            auto t = std::chrono::steady_clock::now();
            audio->playMusic(tune);
            start.push_back(msSince(t));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            t = std::chrono::steady_clock::now();
            audio->stopMusic();
            stop.push_back(msSince(t));
        }
    report("reading a tune afresh", cold);
    report("asking to read ahead at start-up", preload);
    report("starting a tune (the frame waits)", start);
    report("stopping a tune (the frame waits)", stop);
    audio.reset();
    SDL_Quit();
    return 0;
}

// The action game's program: opens the window and the sound device, then runs the game in
// the working folder. Development switches come from the environment:
//   PETARDA_WINDOWED=1   a 640 x 480 window instead of the full screen
//   PETARDA_SCRIPT=file  scripted keys, clicks and screenshots (see script.h)
//   PETARDA_SEED=n       a fixed seed for the random source instead of the clock
#include "app.h"
#include "audio.h"
#include "display.h"
#include "script.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

using namespace petarda;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "petarda: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int, char**) {
    const char* windowed = std::getenv("PETARDA_WINDOWED");
    const char* scriptPath = std::getenv("PETARDA_SCRIPT");
    const char* seedText = std::getenv("PETARDA_SEED");

    std::vector<ScriptStep> script;
    if (scriptPath && *scriptPath) {
        std::ifstream in(scriptPath);
        if (!in) return fail(std::string("cannot read the script ") + scriptPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto steps = parseScript(text.str(), error);
        if (!steps) return fail(std::string(scriptPath) + ", " + error);
        script = std::move(*steps);
    }

    std::string error;
    auto display = openSdlDisplay("Минёр 2000", windowed && *windowed && *windowed != '0', error);
    if (!display) return fail(error);
    auto audio = openSdlAudio(error);
    if (!audio) return fail(error);

    RealClock clock;
    App app(*display, *audio, clock, "");
    std::uint64_t seed = static_cast<std::uint64_t>(std::time(nullptr));
    if (seedText && *seedText) seed = std::strtoull(seedText, nullptr, 10);
    app.start(seed);
    app.setScript(std::move(script));
    app.run();
    audio.reset();
    display.reset();
    SDL_Quit();
    return 0;
}

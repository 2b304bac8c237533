// The action game's program: opens the window and the sound device, then runs the game over
// the data found beside the program or in the installed share folder, keeping the keys and
// saved games in the game's files folder. --help and --version answer without opening a
// window. Each game played is recorded (the last one is kept; --record names another file,
// --no-record turns it off) and --replay plays a recording back. --host and --join play from
// two machines. Development switches come
// from the environment:
//   PETARDA_WINDOWED=1   a window instead of the full screen for this run (Alt+Enter switches
//                        at any time; that choice is kept in window.cfg)
//   PETARDA_SCRIPT=file  scripted keys, clicks and screenshots (see script.h)
//   PETARDA_SEED=n       a fixed seed for the random source instead of the clock
// The screens speak Russian on a Russian system and English on any other; --lang chooses.
#include "app.h"
#include "audio.h"
#include "display.h"
#include "enetlink.h"
#include "files.h"
#include "folders.h"
#include "recording.h"
#include "safefile.h"
#include "script.h"
#include "settings.h"
#include "text.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#ifndef PETARDA_VERSION
#error "PETARDA_VERSION must be set"
#endif

using namespace petarda;

namespace {

// Prints the message after the program's name on standard error and returns 1. Callers can
// therefore end main with `return fail(...)`, which exits with status 1 for a failure at run time.
// Mistakes in the command line are answered with status 2 instead.
int fail(const std::string& message) {
    std::fprintf(stderr, "petarda: %s\n", message.c_str());
    return 1;
}

// Answers --help before any window or sound device opens. Only gameFolders() is consulted, so the
// printed paths are the same ones the game would use.
void printHelp() {
    const GameFolders& folders = gameFolders();
    std::string search;
    // The separator goes only before the second and later folders, because `search` is empty only
    // on the first pass: folders A and B print as "A, then B".
    for (const auto& f : folders.dataSearch)
        search += (search.empty() ? "" : ", then ") + f.string();
    const std::string files = folders.files.string();
    const std::string lastGame = (folders.files / kLastGameFile).string();
    // The arguments after the text fill its conversions in order: the data search list, the files
    // folder three times (keys, saves, window), the last-game path, then the port. The port is
    // cast to unsigned so that it matches %u.
    std::printf("Usage: petarda [--lang ru|en] [--record FILE | --no-record] [--replay FILE]\n"
                "               [--host [PORT] | --join HOST[:PORT]] [--help] [--version]\n"
                "\n"
                "Petarda, a maze action game on a 15 by 15 grid for one or two players on one\n"
                "keyboard: lay bombs, burn walls, fight monsters, collect bonuses and reach the\n"
                "door. 44 campaign levels, 100 random levels, a two-player game and a duel.\n"
                "\n"
                "Keys (the players' keys are set in the menu):\n"
                "  Space          the menu, on the title screen\n"
                "  Pause, Escape  pause or go on\n"
                "  Q, F10         leave the game, while paused\n"
                "  F1, F2         sound quieter, louder\n"
                "  Num-, Num+     music quieter, louder (also Page Down, Page Up)\n"
                "  F3, F4         game slower, faster\n"
                "  F11, F12       explosion debris, pictures between levels, while paused\n"
                "  player 1       arrows; bomb Num5, detonate Num0, shield Num2, shock Num1\n"
                "  player 2       W Z A S; bomb F, detonate D, shield Space, shock G\n"
                "  Alt+Enter      full screen or a window\n"
                "  Alt+S          sharp whole multiples of the picture, or fill the screen\n"
                "  While a game runs, a key given to a player is that player's: the music keys,\n"
                "  Alt+Enter and Alt+S act then only when none of their keys is a player's, and\n"
                "  always on the title screen, in the menu and in the pause. A key that acts on\n"
                "  the menu, the title or the pause reaches the game only once let go and pressed\n"
                "  again; a key tapped between two frames counts for one frame.\n"
                "\n"
                "Game pads (the first plays player 1, the second player 2; a pad plugged in\n"
                "joins at once, one pulled out pauses the game; pads SDL does not know are\n"
                "ignored with a line on standard error):\n"
                "  D-pad, left stick  walk; in the menu the D-pad moves the focus\n"
                "  A                  lay a bomb; in the menu: press the focused button\n"
                "  B                  detonate\n"
                "  X                  charge the shock, let go to fire\n"
                "  Y                  shield\n"
                "  Start              pause; on the title screen: the menu\n"
                "  Back               leave the game\n"
                "\n"
                "Files:\n"
                "  data           BMP/, WAV/ and MIDI/ looked for in\n"
                "                 %s\n"
                "  keys           %s/controls.dat\n"
                "  saved games    %s/campaign.sav, random.sav\n"
                "  window         %s/window.cfg (full screen or window, scaling)\n"
                "  last game      %s (each game played is recorded; the\n"
                "                 file is replaced when a game ends)\n"
                "  The game's files lie beside the program when it runs from its build folder,\n"
                "  otherwise under $XDG_DATA_HOME/petarda, made on the first start.\n"
                "\n"
                "Environment:\n"
                "  XDG_DATA_HOME     where the game's files are kept (default ~/.local/share)\n"
                "  HOME              the home folder\n"
                "  PETARDA_WINDOWED  1: a window instead of the full screen, for this run\n"
                "  PETARDA_SCRIPT    a file of scripted keys, clicks and screenshots\n"
                "  PETARDA_SEED      a fixed seed for the random levels and monsters\n"
                "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the language of the screens (see --lang)\n"
                "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  the display and sound drivers\n"
                "\n"
                "Options:\n"
                "  --lang ru|en      the language of the game's screens: Russian or English.\n"
                "                    Without it the system's language decides (LANGUAGE, then\n"
                "                    LC_ALL, LC_MESSAGES, LANG): Russian on a Russian system,\n"
                "                    English on any other\n"
                "  --record FILE     record each game played into FILE instead of the last-game\n"
                "                    file (a text file: the game's start, the keys of every\n"
                "                    frame and a hash of the world every 300 frames)\n"
                "  --no-record       do not record the games played\n"
                "  --replay FILE     play a recorded game back in the window, then end; the\n"
                "                    keys are ignored but Escape, which ends it. Ends with an\n"
                "                    error when the game parts from the recording\n"
                "  --host [PORT]     wait for a second machine to join on UDP port PORT\n"
                "                    (default %u). Once it has, each two-player game or duel\n"
                "                    started from this machine's menu is played from both:\n"
                "                    this machine plays player 1 and chooses everything, the\n"
                "                    other plays player 2 with its own keys or pad. A game from\n"
                "                    two machines has no pause; Escape leaves it for both\n"
                "  --join HOST[:PORT]  join the machine HOST (a name or an address) that waits\n"
                "                    with --host, and play player 2 of the games it starts.\n"
                "                    Both machines must run the same version of the game\n"
                "  -h, --help        this text\n"
                "  --version         the program's version\n",
                search.c_str(), files.c_str(), files.c_str(), files.c_str(), lastGame.c_str(),
                static_cast<unsigned>(net::kDefaultPort));
}

// A recording named on the command line: a regular file of sane size, every field checked.
bool readRecording(const std::string& path, Recording& recording, std::string& error) {
    // The size cap keeps an oversized file from being loaded whole. The status tells a missing
    // file, a file that is not regular and one that is too large apart from any other failure.
    const FileBytes file = readFileChecked(path, kMaxRecordingBytes);
    if (!file.ok()) {
        // A status not named here, a failed read, falls through to the last reason.
        const char* why = file.status == ReadStatus::Missing      ? "there is no such file"
                          : file.status == ReadStatus::NotRegular ? "it is not a regular file"
                          : file.status == ReadStatus::TooLarge ? "it is too large for a recording"
                                                                : "it cannot be read";
        error = path + ": cannot read it: " + why;
        return false;
    }
    std::string reason;
    // The parser works on text, so the bytes are copied into a string. `reason` is filled only
    // when parsing fails.
    if (!parseRecording(std::string(file.bytes.begin(), file.bytes.end()), recording, reason)) {
        error = path + ": not a recording: " + reason;
        return false;
    }
    return true;
}

} // namespace

// Runs in a fixed order. The arguments are parsed first, and help, version or a usage error end
// the run before anything opens. The replay and script files are read next, so a bad one ends with
// status 1 before a window appears. Then come the files folder (only a warning on failure), the
// display (fatal), the sound (silent fallback), the app with its seed, the recording, replay and
// network setup, and the run. Teardown releases sound, then display, then SDL.
int main(int argc, char** argv) {
    // Recording goes to the last-game file by default. An emptied path (--no-record) also skips
    // the sweep of stale temporaries further down.
    std::string recordPath = (gameFolders().files / kLastGameFile).string();
    std::string replayPath;
    // Network play: a port to listen on, or the host to join.
    std::optional<std::uint16_t> hostPort;
    std::string joinAddress;
    // The screen's language: the system's unless --lang names one.
    Language shown = systemLanguage();
    // Options may come in any order, and a later one of the same kind wins: "--no-record --record
    // x" records into x. A --record or --replay with nothing after it fails its test here and ends
    // as an unknown option with status 2.
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--record") == 0 && hasValue) {
            recordPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--no-record") == 0) {
            recordPath.clear();
            continue;
        }
        if (std::strcmp(argv[i], "--replay") == 0 && hasValue) {
            replayPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--host") == 0) {
            hostPort = net::kDefaultPort;
            // The port is optional: a next argument of digits is it.
            if (hasValue && argv[i + 1][0] != '-') {
                std::string host;
                std::uint16_t port = 0;
                if (!net::parseAddress(std::string(":") + argv[i + 1], host, port)) {
                    std::fprintf(stderr, "petarda: --host takes a port from 1 to 65535\n");
                    return 2;
                }
                hostPort = port;
                ++i;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--join") == 0) {
            std::string host;
            std::uint16_t port = 0;
            // The host part must not be empty, so ":7000" alone is refused. Only the text as typed
            // is kept; the parsed host and port serve here only as a check, and joinGame receives
            // the whole argument.
            if (!hasValue || !net::parseAddress(argv[i + 1], host, port) || host.empty()) {
                std::fprintf(stderr, "petarda: --join takes HOST or HOST:PORT\n");
                return 2;
            }
            joinAddress = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--lang") == 0) {
            // Without a following argument the result is empty, so a trailing "--lang" ends with
            // status 2 like an unknown name.
            const auto named = hasValue ? languageNamed(argv[i + 1]) : std::nullopt;
            if (!named) {
                std::fprintf(stderr, "petarda: --lang takes ru or en (see petarda --help)\n");
                return 2;
            }
            shown = *named;
            ++i;
            continue;
        }
        // Help and version answer as soon as they are met, so only the options before them are
        // checked: "--help --bogus" prints help and returns 0, while "--bogus --help" returns 2.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("petarda %s\n", PETARDA_VERSION);
            return 0;
        }
        std::fprintf(stderr, "petarda: unknown option '%s' (see petarda --help)\n", argv[i]);
        return 2;
    }
    // Checked after the loop, so the order in which --host and --join were given does not matter.
    if (hostPort && !joinAddress.empty()) {
        std::fprintf(stderr, "petarda: --host and --join cannot go together\n");
        return 2;
    }
    if ((hostPort || !joinAddress.empty()) && !replayPath.empty()) {
        std::fprintf(stderr, "petarda: --replay plays alone, without --host or --join\n");
        return 2;
    }
    // The language is set before the app is made, so every screen text it builds is in the chosen
    // language.
    setLanguage(shown);
    Recording recording;
    if (!replayPath.empty()) {
        std::string error;
        if (!readRecording(replayPath, recording, error)) return fail(error);
    }

    const char* windowed = std::getenv("PETARDA_WINDOWED");
    const char* scriptPath = std::getenv("PETARDA_SCRIPT");
    const char* seedText = std::getenv("PETARDA_SEED");

    std::vector<ScriptStep> script;
    // An empty PETARDA_SCRIPT counts the same as an unset one.
    if (scriptPath && *scriptPath) {
        // A script is a short list of steps; a megabyte is far more than any needs.
        const FileBytes file = readFileChecked(scriptPath, 1u << 20);
        // Every kind of read failure, including a file over the one-megabyte cap, gives the same
        // message without a reason.
        if (!file.ok()) return fail(std::string("cannot read the script ") + scriptPath);
        std::string error;
        auto steps = parseScript(std::string(file.bytes.begin(), file.bytes.end()), error);
        if (!steps) return fail(std::string(scriptPath) + ", " + error);
        script = std::move(*steps);
    }

    const GameFolders& folders = gameFolders();
    std::string error;
    // Failing to make the files folder only warns. The game still runs; only what it would keep
    // there is lost.
    if (!makeFolder(folders.files, error))
        std::fprintf(stderr,
                     "petarda: %s; the keys, saved games and the last game will not be kept\n",
                     error.c_str());

    WindowMode mode = loadWindowMode(folders.files.string());
    // Any non-empty value whose first character is not '0' forces a window for this run: "1" or
    // "yes" do, "0" or "00" do not. Only the mode in memory changes here; window.cfg is not
    // written in this function.
    if (windowed && *windowed && *windowed != '0') mode.fullScreen = false;
    auto display = openSdlDisplay("Минёр 2000", mode, error);
    if (!display) return fail(error);
    // A machine with broken or no audio still plays, in silence.
    std::unique_ptr<Audio> audio = openSdlAudio(error);
    if (!audio) {
        std::fprintf(stderr, "petarda: %s; playing without sound\n", error.c_str());
        audio = std::make_unique<SilentAudio>();
    }

    RealClock clock;
    App app(*display, *audio, clock, folders.data.string(), folders.files.string());
    // The clock gives whole seconds. PETARDA_SEED is read with strtoull in base 10, which stops at
    // the first non-digit: "42abc" gives 42, and text with no leading digits gives 0.
    std::uint64_t seed = static_cast<std::uint64_t>(std::time(nullptr));
    if (seedText && *seedText) seed = std::strtoull(seedText, nullptr, 10);
    app.start(seed);
    // Missing data leaves blanks or silence in its place; say which file, so it can be mended.
    const std::vector<std::string>& missing = app.missingFiles();
    if (!missing.empty()) {
        std::string list = missing.front();
        // Only the first name is printed in full: with three missing files "a", "b" and "c" the
        // line reads "a and 2 more".
        if (missing.size() > 1) list += " and " + std::to_string(missing.size() - 1) + " more";
        std::fprintf(stderr, "petarda: cannot read %s: blanks or silence in their place\n",
                     list.c_str());
    }
    app.setScript(std::move(script));
    app.recordPath = recordPath;
    // A file named by --record is swept like the game's own files (start() swept those).
    if (!recordPath.empty()) removeStaleTemporaries(recordPath);
    // The recording is handed over to the app. quitAfterReplay is set only once the replay has
    // begun, so a refused recording ends with status 1 straight away.
    if (!replayPath.empty()) {
        if (!app.startReplay(std::move(recording), error)) return fail(replayPath + ": " + error);
        app.quitAfterReplay = true;
    }
    // The checks after the argument loop leave at most one of replay, host and join active at this
    // point.
    if (hostPort && !app.hostGame(*hostPort, error)) return fail(error);
    if (!joinAddress.empty() && !app.joinGame(joinAddress, error)) return fail(error);
    app.run();
    // The sound device and the display are released before SDL_Quit, in the reverse of the order
    // they were opened.
    audio.reset();
    display.reset();
    SDL_Quit();
    // The replay's verdict is reported only after the window has closed, and a game that parted
    // from its recording ends with status 1.
    if (!app.replayError().empty()) return fail(replayPath + ": " + app.replayError());
    return 0;
}

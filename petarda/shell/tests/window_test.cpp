// Starts the real program in a window on a virtual X display with a key script, and looks at
// the frames it wrote: the title screen, then the menu over it, then a running level.
#include "bmp.h"
#include "fixture.h"
#include "menu.h"
#include "recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace petarda {
namespace {

using namespace testing;

// The program's own lines in the error stream it left in the folder's "err.txt".
std::vector<std::string> errorLines(const GameFolder& folder) {
    std::ifstream err(folder.file("err.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);)
        if (line.rfind("petarda: ", 0) == 0) lines.push_back(line);
    return lines;
}

bool haveVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(RealWindow, TitleMenuAndALevel) {
    if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    GameFolder folder;
    const Rect b = MenuDialog::kFrame;
    std::ofstream(folder.file("keys.txt"))
        << "5 shot title.bmp\n"
           "6 down SPACE\n7 up SPACE\n"
           "10 shot menu.bmp\n"
        << "12 click " << b.left + 20 << " " << b.top + 450 << "\n"
        << "40 shot level.bmp\n"
           "41 quit\n";
    // The program reads its data beside itself: a copy of it sits among the stand-in pictures.
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    // The desktop's message bus library keeps a buffer to the end of the process, so leaks are
    // looked for in the headless tests instead, where only our own code runs.
    const std::string command =
        "cd '" + folder.path() +
        "' && env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
        "PETARDA_WINDOWED=1 "
        "PETARDA_SCRIPT=keys.txt timeout 60 xvfb-run -a -s '-screen 0 800x600x24' ./petarda "
        "> out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << std::ifstream(folder.file("out.txt")).rdbuf();

    const auto title = loadBmp(folder.file("title.bmp"));
    const auto menu = loadBmp(folder.file("menu.bmp"));
    const auto level = loadBmp(folder.file("level.bmp"));
    ASSERT_TRUE(title && menu && level);
    EXPECT_EQ(title->pixel(300, 100), kTitleColour);
    EXPECT_EQ(menu->pixel(10, 100), kTitleColour);
    EXPECT_EQ(menu->pixel(b.left + 5, 70), 0xD4D0C8u); // the dialog's face
    EXPECT_EQ(level->pixel(600, 5), kPanelColour);
    EXPECT_EQ(level->pixel(5, 5), tileColour(22, CellSolid)); // the border of the first level
}

// The program's language: the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless --lang
// names one; the title line's first letter shows which (Windows-1251 М or Latin M).
TEST(RealProgram, SpeaksTheSystemsLanguageOrTheOneNamed) {
    GameFolder folder;
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    std::ofstream(folder.file("keys.txt")) << "3 shot title.bmp\n4 quit\n";
    const int russian = 0xCC - 32, english = 'M' - 32;
    struct Case {
        const char* environment;
        const char* options;
        int glyph;
    };
    const Case cases[] = {
        {"LANG=ru_RU.UTF-8", "", russian},
        {"LANG=en_US.UTF-8", "", english},
        {"LANG=de_DE.UTF-8", "", english},
        {"", "", english},
        {"LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8", "", russian},
        {"LANG=en_US.UTF-8 LANGUAGE=ru", "", russian},
        {"LANG=ru_RU.UTF-8", "--lang en", english},
        {"LANG=en_US.UTF-8", "--lang ru", russian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.options);
        std::filesystem::remove(folder.file("title.bmp"));
        const std::string command =
            "cd '" + folder.path() +
            "' && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ASAN_OPTIONS=detect_leaks=0 "
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PETARDA_SCRIPT=keys.txt " +
            c.environment + " timeout 60 ./petarda --no-record " + c.options + " > out.txt 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder.file("out.txt")).rdbuf();
        const auto title = loadBmp(folder.file("title.bmp"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->pixel(5, 450), glyphColour(c.glyph));
    }
    const std::string wrong = "cd '" + folder.path() + "' && ./petarda --lang de > out.txt 2>&1";
    const int status = std::system(wrong.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    std::stringstream said;
    said << std::ifstream(folder.file("out.txt")).rdbuf();
    EXPECT_NE(said.str().find("--lang takes ru or en"), std::string::npos) << said.str();
}

// No sound device and no pictures: the game still runs (in silence, with blanks), and says
// each on one line of the error stream.
TEST(RealWindow, PlaysWithoutSoundAndNamesMissingPictures) {
    if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    GameFolder folder;
    std::filesystem::remove_all(folder.file("BMP"));
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    std::ofstream(folder.file("keys.txt")) << "3 quit\n";
    // Without its pictures the folder is no run folder: the game's files go to XDG_DATA_HOME.
    const std::string command =
        "cd '" + folder.path() + "' && env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
        "XDG_DATA_HOME='" + folder.path() +
        "/xdg' SDL_AUDIODRIVER=no-such-device PETARDA_WINDOWED=1 PETARDA_SCRIPT=keys.txt "
        "timeout 60 xvfb-run -a -s '-screen 0 800x600x24' ./petarda > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    std::ifstream err(folder.file("err.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);)
        if (line.rfind("petarda: ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(status, 0) << std::ifstream(folder.file("out.txt")).rdbuf();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("playing without sound"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("BMP/BOMBER1.BMP and 27 more"), std::string::npos) << lines[1];
}

// Full screen with whole multiples, full screen filled, then a window: in each the menu's
// players button is clicked where the window shows it, and the click must land on it.
TEST(RealWindow, ClicksLandOnTheMenuInEveryWindowMode) {
    if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    GameFolder folder;
    const Rect b = MenuDialog::kFrame;
    // The middle of the players button in picture pixels.
    const int px = b.left + 1 + 354, py = b.top + 1 + 24;
    // Where the window shows it: 2x at (320, 60) on a 1920 x 1080 screen; filled, 2.25x at
    // (240, 0); in a window of 1280 x 960, 2x at its corner.
    auto at = [](int left, int top, double k, int x, int y) {
        return std::to_string(left + static_cast<int>(k * x)) + " " +
               std::to_string(top + static_cast<int>(k * y));
    };
    std::ofstream(folder.file("keys.txt"))
        << "5 down SPACE\n6 up SPACE\n"
        << "10 wclick " << at(320, 60, 2, px, py) << "\n"
        << "12 shot two.bmp\n"
        << "13 down ALT\n14 down S\n15 up S\n16 up ALT\n"
        << "30 wclick " << at(240, 0, 2.25, px, py) << "\n"
        << "32 shot duel.bmp\n"
        << "33 down ALT\n34 down RETURN\n35 up RETURN\n36 up ALT\n"
        << "60 wclick " << at(0, 0, 2, px, py) << "\n"
        << "62 shot one.bmp\n"
           "63 quit\n";
    // A copy of the program among the stand-in pictures reads them and keeps its files there.
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    const std::string command =
        "cd '" + folder.path() +
        "' && env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
        "PETARDA_SCRIPT=keys.txt timeout 60 xvfb-run -a -s '-screen 0 1920x1080x24' ./petarda "
        "> out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << std::ifstream(folder.file("out.txt")).rdbuf();

    const auto two = loadBmp(folder.file("two.bmp"));
    const auto duel = loadBmp(folder.file("duel.bmp"));
    const auto one = loadBmp(folder.file("one.bmp"));
    ASSERT_TRUE(two && duel && one);
    // The second player's class button (its light top-left edge) and the duel's wins button
    // show the players button's three choices.
    const int classX = b.left + 1 + 244, classY = b.top + 1 + 92;
    const int winsX = b.left + 1 + 244, winsY = b.top + 1 + 42;
    constexpr std::uint32_t kLightEdge = 0xFFFFFF, kFace = 0xD4D0C8;
    EXPECT_EQ(two->pixel(classX, classY), kLightEdge);
    EXPECT_EQ(two->pixel(winsX, winsY), kFace);
    EXPECT_EQ(duel->pixel(winsX, winsY), kLightEdge);
    EXPECT_EQ(one->pixel(classX, classY), kFace);
    EXPECT_EQ(one->pixel(winsX, winsY), kFace);
    // The last choice is kept for the next run.
    std::ifstream kept(folder.file("window.cfg"));
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "fullscreen 0\nscaling fill\n");
}

TEST(RealWindow, NoDisplaySaysSoInsteadOfShowingNothing) {
    GameFolder folder;
    // Without DISPLAY, WAYLAND_DISPLAY or a named driver SDL would fall back on a driver that
    // shows nothing and the game would seem to hang.
    const std::string command = "cd '" + folder.path() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                "SDL_AUDIODRIVER=dummy timeout 20 '" +
                                PETARDA_PROGRAM + "' > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1); // not the timeout's 124
    // (The desktop libraries SDL tries on the way may add lines of their own.)
    std::ifstream err(folder.file("err.txt"));
    std::string line, ours;
    while (std::getline(err, line))
        if (line.rfind("petarda: ", 0) == 0) ours = line;
    EXPECT_NE(ours.find("no display"), std::string::npos) << ours;
}

TEST(RealWindow, StartUpFailureSaysWhyAndFails) {
    GameFolder folder;
    // No X display for the window: one line on the error stream and a failing exit code.
    const std::string command = "cd '" + folder.path() +
                                "' && env -u DISPLAY SDL_VIDEODRIVER=x11 '" + PETARDA_PROGRAM +
                                "' > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream err(folder.file("err.txt"));
    std::string line, more;
    std::getline(err, line);
    EXPECT_EQ(line.rfind("petarda: ", 0), 0u) << line;
    EXPECT_FALSE(std::getline(err, more)) << more;
}

// The program records a game played from a script on the dummy drivers, then plays the
// recording back from the command line to its end and exits 0. A file that is missing, is not
// a recording, or parts from the game ends the program with one line that names it.
TEST(ReplayCommand, PlaysARecordedGameBackAndRefusesBadFiles) {
    GameFolder folder;
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    const Rect b = MenuDialog::kFrame;
    std::ofstream(folder.file("keys.txt"))
        << "2 down SPACE\n3 up SPACE\n"
        << "5 click " << b.left + 20 << " " << b.top + 450 << "\n"
        << "5 down RIGHT\n30 down NUMPAD5\n31 up NUMPAD5\n40 up RIGHT\n41 down DOWN\n70 quit\n";
    // With the script the game is played; without it only a replay can start one.
    auto run = [&](const std::string& args, bool scripted = false) {
        const std::string command = "cd '" + folder.path() +
                                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                    (scripted ? "PETARDA_SCRIPT=keys.txt " : "") +
                                    "timeout 60 ./petarda " + args + " > out.txt 2> err.txt";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("--record played.rec", true), 0) << std::ifstream(folder.file("err.txt")).rdbuf();
    std::ostringstream text;
    text << std::ifstream(folder.file("played.rec")).rdbuf();
    const std::string played = text.str();
    ASSERT_NE(played.find("frames 65\n"), std::string::npos) << played;
    EXPECT_FALSE(folder.exists("lastgame.rec")); // --record chose the file

    ASSERT_EQ(run("--replay played.rec"), 0) << std::ifstream(folder.file("err.txt")).rdbuf();
    EXPECT_TRUE(errorLines(folder).empty());
    EXPECT_FALSE(folder.exists("lastgame.rec")) << "a replay is not recorded";

    std::string tampered = played;
    tampered.replace(tampered.find("\ncheck ") + 7, 1,
                     tampered[tampered.find("\ncheck ") + 7] == '0' ? "1" : "0");
    folder.write("tampered.rec", tampered);
    folder.write("short.rec", played.substr(0, played.size() / 2));
    folder.write("big.rec", std::string(17u << 20, '#'));
    ASSERT_EQ(mkfifo(folder.file("fifo.rec").c_str(), 0600), 0); // must not wait for a writer
    const struct {
        const char* file;
        const char* says;
    } bad[] = {
        {"missing.rec", "missing.rec: cannot read it: there is no such file"},
        {"short.rec", "short.rec: not a recording"},
        {"big.rec", "big.rec: cannot read it: it is too large"},
        {"fifo.rec", "fifo.rec: cannot read it: it is not a regular file"},
        {"tampered.rec", "tampered.rec: the game differs from the recording at frame 0"},
    };
    for (const auto& c : bad) {
        const int status = run(std::string("--replay ") + c.file);
        ASSERT_TRUE(WIFEXITED(status)) << c.file;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.file;
        const auto lines = errorLines(folder);
        ASSERT_EQ(lines.size(), 1u) << c.file;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

// Hostile recordings through the program: marks piled past what a recording holds are refused
// at once with the reader's line, marks at the most are replayed in a moment, and SIGTERM
// ends a long replay at once.
TEST(ReplayCommand, HostileRecordingsEndAtOnceAndSigtermEndsAReplay) {
    GameFolder folder;
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    const std::string head = "seed 1\nmode campaign\nplayers 1\nduel 0\nlevel 0\n"
                             "classes 0 0\ngrades 0 0\nhash 0\n";
    auto repeat = [](const std::string& line, std::size_t bytes) {
        std::string out;
        while (out.size() + line.size() <= bytes) out += line;
        return out;
    };
    const std::size_t big = kMaxRecordingBytes - 200;
    std::string fullFrames;
    for (int i = 0; i < kMaxMarksPerFrame; ++i) fullFrames += "next\n";
    fullFrames += "1 00 00\n";
    fullFrames = repeat(fullFrames, big);
    const std::size_t spread =
        std::count(fullFrames.begin(), fullFrames.end(), '\n') / (kMaxMarksPerFrame + 1);
    const struct {
        const char* name;
        std::string text;
        const char* says; // the one line on the error stream
    } cases[] = {
        {"checks.rec",
         head + "frames 1\nkeys\n" + repeat("check 0123456789abcdef\n", big) + "1 00 00\n",
         "checks.rec: not a recording: line 12: a second check at one frame"},
        {"levels.rec", head + "frames 1\nkeys\n" + repeat("next\n", big) + "1 00 00\n",
         "levels.rec: not a recording: line 75: more marks at one frame"},
        {"spread.rec", head + "frames " + std::to_string(spread) + "\nkeys\n" + fullFrames,
         "more marks than a recording holds"},
        {"most.rec",
         // The most marks a frame holds (lines of 9 bytes).
         head + "frames 10\nkeys\n" + repeat("previous\n", 9 * kMaxMarksPerFrame) + "10 00 00\n",
         "most.rec: the game differs from the recording at its end, frame 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), kMaxRecordingBytes);
        folder.write(c.name, c.text);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(("cd '" + folder.path() +
                                        "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                        "timeout 60 ./petarda --replay " +
                                        c.name + " > out.txt 2> err.txt")
                                           .c_str());
        // Refused while it is read: a replay that worked through these marks frame by frame
        // would take minutes. The bound leaves room for a loaded machine and the sanitizers
        // (a 16 MB file is read in a fraction of a second when the machine is quiet).
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const auto lines = errorLines(folder);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }

    // Two players in a duel who never move: a replay that would go on for half an hour.
    folder.write("long.rec", "seed 1\nmode random\nplayers 2\nduel 3\nlevel 0\nclasses 0 0\n"
                             "grades 0 0\nframes 100000\nhash 0\nkeys\n100000 00 00\n");
    folder.write("term.sh", "./petarda --replay long.rec > out.txt 2> err.txt & pid=$!\n"
                            "sleep 1; kill -0 $pid || exit 3\n"
                            "sent=$(date +%s%N); kill -TERM $pid; wait $pid\n"
                            "echo $(( ($(date +%s%N) - sent) / 1000000 )) > took\n");
    const int status = std::system(("cd '" + folder.path() +
                                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "
                                    "sh term.sh")
                                       .c_str());
    ASSERT_EQ(status, 0) << std::ifstream(folder.file("err.txt")).rdbuf();
    std::ifstream took(folder.file("took"));
    int ms = -1;
    took >> ms;
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
}

// Files the player protected: pressing "save the keys" in the menu and Alt+Enter each say once
// on standard error that the file was not written, the menu's message line shows it, and the
// old files stay whole.
TEST(Files, AProtectedFileIsSaidOnceOnScreenAndOnStandardError) {
    GameFolder folder;
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    for (const char* name : {"controls.dat", "window.cfg"}) {
        folder.write(name, "old");
        ::chmod(folder.file(name).c_str(), 0444);
    }
    const Rect f = MenuDialog::kFrame;
    const Rect button{244, 400, 464, 424}; // "save the keys", in the dialog's client area
    std::ofstream(folder.file("keys.txt"))
        << "2 down SPACE\n3 up SPACE\n"
        << "5 shot before.bmp\n"
        << "6 click " << f.left + 1 + button.left + 20 << " " << f.top + 1 + button.top + 10 << "\n"
        << "8 shot after.bmp\n"
        << "9 down ALT\n10 down RETURN\n11 up RETURN\n12 up ALT\n14 quit\n";
    const std::string command = "cd '" + folder.path() +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                "PETARDA_SCRIPT=keys.txt timeout 60 ./petarda > out.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder.file("err.txt")).rdbuf();
    const auto lines = errorLines(folder);
    ASSERT_EQ(lines.size(), 2u) << std::ifstream(folder.file("err.txt")).rdbuf();
    EXPECT_NE(lines[0].find("cannot write " + folder.file("controls.dat") + ": "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("cannot write " + folder.file("window.cfg") + ": "), std::string::npos)
        << lines[1];
    for (const char* name : {"controls.dat", "window.cfg"}) {
        std::ifstream kept(folder.file(name));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old") << name;
    }
    // The message line above the bottom buttons shows it.
    const auto before = loadBmp(folder.file("before.bmp"));
    const auto after = loadBmp(folder.file("after.bmp"));
    ASSERT_TRUE(before && after);
    const Rect band = MenuDialog::kMessageBand;
    int changed = 0;
    for (int y = f.top + 1 + band.top; y < f.top + 1 + band.bottom; ++y)
        for (int x = f.left + 1 + band.left; x < f.left + 1 + band.right; ++x)
            changed += before->pixel(x, y) != after->pixel(x, y);
    EXPECT_GT(changed, 100);
}

// At start the program sweeps what killed writes left beside each file it writes, and only
// that: its own temporary names go, damaged copies, a person's copies and look-alikes stay.
TEST(StartUp, SweepsOnlyTheWritersOwnTemporariesOfEveryFile) {
    GameFolder folder;
    std::filesystem::copy_file(PETARDA_PROGRAM, folder.file("petarda"));
    std::ofstream(folder.file("keys.txt")) << "3 quit\n";
    const struct {
        const char* suffix;
        bool gone;
    } names[] = {
        {".tmp-a1B2c3", true}, {".tmp-000000", true}, {".bad", false},
        {".bad100", false},    {".Backup", false},    {".copy01", false},
        {".tmp", false},       {".tmp-a1B2c", false}, {".tmp-a1B2c3.x", false},
    };
    const char* const files[] = {"controls.dat", "campaign.sav", "random.sav",
                                 "window.cfg",   "lastgame.rec", "played.rec"};
    for (const char* file : files)
        for (const auto& n : names) folder.write((std::string(file) + n.suffix).c_str(), "x");
    folder.write("other.txt.tmp-a1B2c3", "x");
    const std::string command = "cd '" + folder.path() +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                "PETARDA_SCRIPT=keys.txt timeout 60 ./petarda --record played.rec "
                                "> out.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(folder.file("err.txt")).rdbuf();
    for (const char* file : files)
        for (const auto& n : names) {
            const std::string name = std::string(file) + n.suffix;
            EXPECT_EQ(folder.exists(name.c_str()), !n.gone) << name;
        }
    EXPECT_TRUE(folder.exists("other.txt.tmp-a1B2c3"));
}

} // namespace
} // namespace petarda

// Starts the real program in a window on a virtual X display with a key script, and looks at
// the frames it wrote: the title screen, then the menu over it, then a running level.
#include "bmp.h"
#include "fixture.h"
#include "menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace petarda {
namespace {

using namespace testing;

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

} // namespace
} // namespace petarda

// The generator makes the same bytes on every run, so a rebuild never changes the game's
// data behind its back and the files can be compared between machines.
#include "fileformats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace pdata::test {
namespace {

namespace fs = std::filesystem;

TEST(Generator, SecondRunWritesTheSameBytes) {
    const fs::path fresh =
        fs::temp_directory_path() / ("pdata_regen_" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + PETARDA_TEST_DATAGEN +
                                "' '" + fresh.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const char* sub : {"BMP", "WAV", "MIDI"})
        for (const auto& entry : fs::directory_iterator(fresh / sub)) {
            const fs::path built = fs::path(PETARDA_TEST_RUN_DIR) / sub / entry.path().filename();
            EXPECT_TRUE(readFile(entry.path().string()) == readFile(built.string())) << built;
            ++compared;
        }
    EXPECT_GT(compared, 0);
    fs::remove_all(fresh);
}

} // namespace
} // namespace pdata::test

// The packed sound library, read back the way the program reads it: the five waves are
// there by name, whole, as the generator wrote them.

#include "reslib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace durak::sounds {
namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundLibrary, HoldsTheFiveWavesWhole) {
    const auto lib = platform::ResLib::open(std::string(DURAK_RUN_DIR) + "/SND.DLL");
    ASSERT_TRUE(lib) << "SND.DLL cannot be opened";
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "SND" + std::to_string(n);
        const auto file = readFile(std::string(DURAK_SOUNDS_DIR) + "/" + name + ".wav");
        ASSERT_FALSE(file.empty()) << name;
        const auto wave = lib->loadWave(name);
        ASSERT_TRUE(wave) << name << " is missing";
        EXPECT_EQ(*wave, file) << name;
    }
    EXPECT_FALSE(lib->loadWave("SND0"));
    EXPECT_FALSE(lib->loadWave("SND6"));
}

} // namespace
} // namespace durak::sounds

// Opens the packed resource libraries the way the game does and finds every picture the game
// asks for, with the size it lays out.

#include "reslib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRunDir = DURAK_RUN_DIR_PATH;

struct Library {
    std::string file;
    std::vector<std::string> names;
    int width, height;
};

std::vector<std::string> deck() {
    std::vector<std::string> names;
    for (const char* rank : {"6", "7", "8", "9", "10", "J", "D", "K", "A"})
        for (const char* suit : {"S", "C", "D", "H"}) names.push_back(std::string(rank) + suit);
    for (int n = 1; n <= 5; ++n) names.push_back("BK" + std::to_string(n));
    return names;
}

std::vector<std::string> desks() {
    std::vector<std::string> names;
    for (int n = 1; n <= 7; ++n) names.push_back("DT" + std::to_string(n));
    return names;
}

} // namespace

TEST(ArtLibraries, HoldEveryPictureTheGameAsksForInItsSize) {
    const std::vector<Library> libraries = {
        {"c36.dll", deck(), 59, 80},
        {"coloda1.col", deck(), 71, 96},
        {"dtop.dll", desks(), 160, 160},
        {"dtop2.dll", desks(), 160, 160},
    };
    for (const Library& lib : libraries) {
        SCOPED_TRACE(lib.file);
        const auto opened = durak::platform::ResLib::open(kRunDir + "/" + lib.file);
        ASSERT_TRUE(opened);
        for (const std::string& name : lib.names) {
            const auto bmp = opened->loadBitmap(name);
            ASSERT_TRUE(bmp) << name;
            EXPECT_EQ(bmp->width, lib.width) << name;
            EXPECT_EQ(bmp->height, lib.height) << name;
            EXPECT_EQ(bmp->pixels.size(), static_cast<std::size_t>(lib.width) * lib.height * 3)
                << name;
        }
        // The interface dialog accepts a library by these two names.
        EXPECT_EQ(opened->hasBitmap("BK1"), lib.file.find("dtop") == std::string::npos);
        EXPECT_EQ(opened->hasBitmap("DT7"), lib.file.find("dtop") != std::string::npos);
    }
}

TEST(ArtLibraries, KeepThePixelsOfTheGeneratedBitmaps) {
    // The packed face is the drawn face: the corner of the card shows the dark border, the
    // middle of a six is paper.
    const auto lib = durak::platform::ResLib::open(kRunDir + "/c36.dll");
    ASSERT_TRUE(lib);
    const auto six = lib->loadBitmap("6h");
    ASSERT_TRUE(six);
    const std::uint8_t* corner = six->row(0);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 100);
    const std::uint8_t* middle = six->row(six->height / 2) + (six->width / 2) * 3;
    EXPECT_GT(middle[0] + middle[1] + middle[2], 3 * 200);
}

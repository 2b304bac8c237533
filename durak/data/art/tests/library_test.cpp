// Opens the packed resource libraries the way the game does and finds every picture the game
// asks for, with the size it lays out, and beside each its _2X version at twice the size.

#include "reslib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kRunDir = DURAK_RUN_DIR_PATH;

struct Library {
    std::string file;
    std::vector<std::string> names;
    int width, height;
};

std::vector<std::string> deck(bool english) {
    std::vector<std::string> names;
    for (const char* rank : {"6", "7", "8", "9", "10", "J", "D", "K", "A"})
        for (const char* suit : {"S", "C", "D", "H"}) {
            names.push_back(std::string(rank) + suit);
            if (english && std::string("JDKA").find(rank[0]) != std::string::npos)
                names.push_back(std::string(rank) + suit + "_EN");
        }
    for (int n = 1; n <= 5; ++n) names.push_back("BK" + std::to_string(n));
    return names;
}

std::vector<std::string> desks() {
    std::vector<std::string> names;
    for (int n = 1; n <= 7; ++n) names.push_back("DT" + std::to_string(n));
    return names;
}

const std::vector<Library>& libraries() {
    static const std::vector<Library> libs = {
        {"c36.dll", deck(true), 59, 80},
        {"coloda1.col", deck(false), 71, 96},
        {"dtop.dll", desks(), 160, 160},
        {"dtop2.dll", desks(), 160, 160},
    };
    return libs;
}

} // namespace

TEST(ArtLibraries, HoldEveryPictureTheGameAsksForInItsSize) {
    for (const Library& lib : libraries()) {
        SCOPED_TRACE(lib.file);
        const auto opened = durak::platform::ResLib::open(kRunDir + "/" + lib.file);
        ASSERT_TRUE(opened);
        for (const std::string& plain : lib.names)
            for (int scale : {1, 2}) {
                const std::string name = scale == 1 ? plain : plain + "_2X";
                const auto bmp = opened->loadBitmap(name);
                ASSERT_TRUE(bmp) << name;
                EXPECT_EQ(bmp->width, lib.width * scale) << name;
                EXPECT_EQ(bmp->height, lib.height * scale) << name;
                EXPECT_EQ(bmp->pixels.size(),
                          static_cast<std::size_t>(lib.width) * lib.height * scale * scale * 3)
                    << name;
            }
        // Number cards read alike in both languages and have no English twin.
        EXPECT_FALSE(opened->hasBitmap("6S_EN"));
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

TEST(ArtLibraries, StandardToolsListEveryPicture) {
    // Plain and _2X names alike are ordinary named bitmap resources that PE tools list.
    if (std::system("command -v wrestool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "wrestool is not installed";
    }
    for (const Library& lib : libraries()) {
        SCOPED_TRACE(lib.file);
        const std::string cmd = "wrestool -l \"" + kRunDir + "/" + lib.file + "\" 2>&1";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::set<std::string> listed;
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            const std::string l = line;
            const std::size_t at = l.find("--type=2 --name=");
            if (at == std::string::npos) continue;
            // The tool prints names in single quotes.
            std::string name = l.substr(at + 16, l.find(' ', at + 16) - (at + 16));
            if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
                name = name.substr(1, name.size() - 2);
            listed.insert(name);
        }
        EXPECT_EQ(::pclose(pipe), 0);
        for (const std::string& name : lib.names) {
            EXPECT_TRUE(listed.count(name)) << name;
            EXPECT_TRUE(listed.count(name + "_2X")) << name;
        }
        EXPECT_EQ(listed.size(), lib.names.size() * 2);
    }
}

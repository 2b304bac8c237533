// Opens the packed resource libraries the way the game does and finds every picture the game
// asks for, with the size it lays out, and beside each its _2X and _4X versions at two and
// four times the size, each under the size limit the game reads that kind of picture with
// and with the pixels the generator drew.

#include "bmpread.h"
#include "reslib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kRunDir = DURAK_RUN_DIR_PATH;
const std::string kArtDir = ART_GEN_DIR;

using durak::platform::PictureCap;

struct Library {
    std::string file;
    std::string artDir; // where the generator wrote its pictures
    std::vector<std::string> names;
    int width, height;
    PictureCap cap; // as the game reads them
};

struct Version {
    const char* suffix;
    int scale;
};
const Version kVersions[] = {{"", 1}, {"_2X", 2}, {"_4X", 4}};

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
        {"c36.dll", "c36", deck(true), 59, 80, durak::platform::kCardPictureCap},
        {"coloda1.col", "coloda1", deck(false), 71, 96, durak::platform::kCardPictureCap},
        {"dtop.dll", "dtop", desks(), 160, 160, durak::platform::kDeskPictureCap},
        {"dtop2.dll", "dtop2", desks(), 160, 160, durak::platform::kDeskPictureCap},
    };
    return libs;
}

} // namespace

TEST(ArtLibraries, HoldEveryPictureTheGameAsksForInItsSizesAsTheGeneratorDrewIt) {
    // Every picture at every size loads under the limit the game reads its kind with, and
    // comes back pixel for pixel as the generator drew it (the reader's blue, green, red
    // against the file's red, green, blue).
    for (const Library& lib : libraries()) {
        SCOPED_TRACE(lib.file);
        const auto opened = durak::platform::ResLib::open(kRunDir + "/" + lib.file);
        ASSERT_TRUE(opened);
        for (const std::string& plain : lib.names)
            for (const Version& v : kVersions) {
                const std::string name = plain + v.suffix;
                const auto bmp = opened->loadBitmap(name, lib.cap);
                ASSERT_TRUE(bmp) << name;
                EXPECT_EQ(bmp->width, lib.width * v.scale) << name;
                EXPECT_EQ(bmp->height, lib.height * v.scale) << name;
                const auto drawn = arttest::parseBmp(
                    arttest::readFile(kArtDir + "/" + lib.artDir + "/" + name + ".bmp"));
                ASSERT_TRUE(drawn) << name;
                ASSERT_EQ(bmp->width, drawn->width) << name;
                ASSERT_EQ(bmp->height, drawn->height) << name;
                std::size_t differing = 0;
                for (std::size_t i = 0; i + 2 < bmp->pixels.size(); i += 3)
                    differing += bmp->pixels[i] != drawn->rgb[i + 2] ||
                                 bmp->pixels[i + 1] != drawn->rgb[i + 1] ||
                                 bmp->pixels[i + 2] != drawn->rgb[i];
                EXPECT_EQ(differing, 0u) << name;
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
    // Plain, _2X and _4X names alike are ordinary named bitmap resources that PE tools list.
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
        for (const std::string& name : lib.names)
            for (const Version& v : kVersions) EXPECT_TRUE(listed.count(name + v.suffix)) << name;
        EXPECT_EQ(listed.size(), lib.names.size() * std::size(kVersions));
    }
}

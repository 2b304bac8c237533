// Checks the generated pictures as the game will load them: plain 24-bit bitmaps of the
// sizes the game lays out, every card different, suits in their colours, desk textures and
// the bar repeating without a seam, and the same files from every run of the generator.

#include "bmpread.h"
#include "ownpics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using arttest::Picture;

namespace {

const std::string kArtDir = ART_GEN_DIR;

std::vector<std::string> faceNames() {
    std::vector<std::string> names;
    for (const char* rank : {"6", "7", "8", "9", "10", "J", "D", "K", "A"})
        for (const char* suit : {"S", "C", "D", "H"}) names.push_back(std::string(rank) + suit);
    return names;
}

std::vector<std::string> deckNames() {
    std::vector<std::string> names = faceNames();
    for (int n = 1; n <= 5; ++n) names.push_back("BK" + std::to_string(n));
    return names;
}

std::vector<std::string> deskNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 7; ++n) names.push_back("DT" + std::to_string(n));
    return names;
}

struct Group {
    std::string dir;
    std::vector<std::string> names;
    int width, height;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"c36", deckNames(), 59, 80},
        {"coloda1", deckNames(), 71, 96},
        {"dtop", deskNames(), 160, 160},
        {"dtop2", deskNames(), 160, 160},
        {"own", {"BS", "BC", "BD", "BH"}, 63, 84},
        {"own", {"PBG"}, 127, 16},
    };
    return g;
}

Picture load(const std::string& dir, const std::string& name) {
    const std::string path = kArtDir + "/" + dir + "/" + name + ".bmp";
    auto p = arttest::parseBmp(arttest::readFile(path));
    if (!p) ADD_FAILURE() << path << " is missing or not a 24-bit bitmap";
    return p.value_or(Picture{});
}

// Pixels clearly off the paper: ink of pips, indices and pictures.
int inkPixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y, 0) + p.at(x, y, 1) + p.at(x, y, 2) < 450) ++n;
    return n;
}

int redPixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y, 0) > p.at(x, y, 1) + 80 && p.at(x, y, 0) > p.at(x, y, 2) + 60) ++n;
    return n;
}

} // namespace

TEST(ArtFiles, EveryPictureIsAPlain24BitBitmapOfItsSize) {
    for (const Group& g : groups())
        for (const std::string& name : g.names) {
            SCOPED_TRACE(g.dir + "/" + name);
            const Picture p = load(g.dir, name);
            EXPECT_EQ(p.bitsPerPixel, 24);
            EXPECT_EQ(p.width, g.width);
            EXPECT_EQ(p.height, g.height);
        }
}

TEST(ArtFiles, EveryCardOfADeckLooksDifferent) {
    for (const char* deck : {"c36", "coloda1"}) {
        std::map<std::vector<std::uint8_t>, std::string> seen;
        for (const std::string& name : deckNames()) {
            const Picture p = load(deck, name);
            auto [it, fresh] = seen.emplace(p.rgb, name);
            EXPECT_TRUE(fresh) << deck << ": " << name << " is the same picture as " << it->second;
        }
    }
    // The two decks are drawn in their own looks, and the two desk libraries offer different
    // textures.
    for (const std::string& name : deskNames())
        EXPECT_NE(load("dtop", name).rgb, load("dtop2", name).rgb) << name;
}

TEST(ArtFiles, NumberCardsShowTheirSuitColourAndMorePipsForHigherRanks) {
    const char* suits[] = {"S", "C", "D", "H"};
    for (const char* deck : {"c36", "coloda1"})
        for (int s = 0; s < 4; ++s) {
            const bool red = s >= 2;
            int lastInk = 0;
            for (int rank = 6; rank <= 10; ++rank) {
                const std::string name = std::to_string(rank) + suits[s];
                SCOPED_TRACE(std::string(deck) + "/" + name);
                const Picture p = load(deck, name);
                const int ink = inkPixels(p) + redPixels(p);
                EXPECT_GT(ink, lastInk) << "a higher rank should carry more pips";
                lastInk = ink;
                if (red)
                    EXPECT_GT(redPixels(p), 100);
                else
                    EXPECT_EQ(redPixels(p), 0);
            }
        }
}

TEST(ArtFiles, CourtCardsAndAcesCarryMoreThanTheirIndex) {
    // A court picture fills much of the card; an ace's pip is large. A face with little ink
    // would mean the picture went missing.
    for (const char* deck : {"c36", "coloda1"})
        for (const char* name : {"JS", "DC", "KD", "JH", "DH", "KS"}) {
            const Picture p = load(deck, name);
            EXPECT_GT(inkPixels(p) + redPixels(p), p.width * p.height / 4) << deck << "/" << name;
        }
    for (const char* deck : {"c36", "coloda1"})
        for (const char* name : {"AS", "AC", "AD", "AH"}) {
            const Picture ace = load(deck, name);
            const Picture six = load(deck, std::string("6") + name[1]);
            EXPECT_GT(inkPixels(ace) + redPixels(ace), inkPixels(six) + redPixels(six))
                << deck << "/" << name;
        }
}

TEST(SeamCheck, TellsASeamFromASmoothRepeat) {
    // A smooth wave with a whole number of periods repeats; a ramp jumps back at the edge.
    // Fine grain repeats too (it has no edge), but the same grain over a gentle slope does
    // not, although the slope's jump is small beside the grain.
    auto make = [](int w, int h, auto value) {
        Picture p{w, h, 24, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    p.rgb.push_back(static_cast<std::uint8_t>(std::clamp(value(x, y), 0.0, 255.0)));
        return p;
    };
    auto grain = [](int x, int y) {
        unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<double>(h % 21) - 10.0;
    };
    const Picture wave =
        make(64, 32, [](int x, int) { return 128 + 100 * std::sin(x * 6.283185307179586 / 32); });
    const Picture ramp = make(64, 32, [](int x, int) { return x * 3.0; });
    const Picture noise = make(64, 32, [&](int x, int y) { return 120 + grain(x, y); });
    const Picture slope = make(64, 32, [&](int x, int y) { return 100 + grain(x, y) + x * 0.4; });
    EXPECT_TRUE(arttest::repeatsSmoothly(wave, false));
    EXPECT_FALSE(arttest::repeatsSmoothly(ramp, false));
    EXPECT_TRUE(arttest::repeatsSmoothly(ramp, true)); // every row is the same
    EXPECT_TRUE(arttest::repeatsSmoothly(noise, false));
    EXPECT_TRUE(arttest::repeatsSmoothly(noise, true));
    EXPECT_FALSE(arttest::repeatsSmoothly(slope, false));
}

TEST(ArtFiles, TexturesRepeatWithoutASeam) {
    std::vector<std::pair<std::string, std::string>> cases;
    for (const std::string& n : deskNames()) {
        cases.emplace_back("dtop", n);
        cases.emplace_back("dtop2", n);
    }
    // The bar repeats sideways, and downwards on bars taller than the strip.
    cases.emplace_back("own", "PBG");
    for (const auto& [dir, name] : cases) {
        const Picture p = load(dir, name);
        EXPECT_TRUE(arttest::repeatsSmoothly(p, false)) << dir << "/" << name << " across";
        EXPECT_TRUE(arttest::repeatsSmoothly(p, true)) << dir << "/" << name << " down";
    }
}

TEST(ArtFiles, SuitTilesShowDarkOrRedSymbols) {
    struct Case {
        const char* name;
        bool red;
    };
    for (const Case c :
         {Case{"BS", false}, Case{"BC", false}, Case{"BD", true}, Case{"BH", true}}) {
        const Picture p = load("own", c.name);
        if (p.rgb.empty()) continue;
        const int cx = p.width / 2, cy = p.height / 2 + 4;
        const int r = p.at(cx, cy, 0), g = p.at(cx, cy, 1), b = p.at(cx, cy, 2);
        if (c.red)
            EXPECT_GT(r, g + 60) << c.name;
        else
            EXPECT_LT(r + g + b, 3 * 90) << c.name;
        // The tile around the symbol is grey stone.
        const int er = p.at(8, 8, 0), eg = p.at(8, 8, 1), eb = p.at(8, 8, 2);
        EXPECT_LT(std::abs(er - eg) + std::abs(eg - eb), 24) << c.name;
        EXPECT_GT(er, 90) << c.name;
    }
}

TEST(ArtFiles, TheGeneratorWritesTheSameFilesEveryRun) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("durak_art_rerun_" + std::to_string(::getpid()));
    const std::string cmd =
        std::string("\"") + ART_GENERATOR + "\" \"" + out.string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const Group& g : groups())
        for (const std::string& name : g.names) {
            const std::string rel = g.dir + "/" + name + ".bmp";
            EXPECT_EQ(arttest::readFile((out / rel).string()),
                      arttest::readFile(kArtDir + "/" + rel))
                << rel;
        }
    std::filesystem::remove_all(out);
}

TEST(OwnPictures, HoldTheGeneratedBitmapsByNameIgnoringCase) {
    for (const char* name : {"BS", "BC", "BD", "BH", "PBG"}) {
        const auto bytes = durak::ownPictureBmp(name);
        const auto file = arttest::readFile(kArtDir + "/own/" + name + ".bmp");
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file) << name;
    }
    EXPECT_EQ(durak::ownPictureBmp("pbg").size(), durak::ownPictureBmp("PBG").size());
    EXPECT_EQ(durak::ownPictureBmp("bh").data(), durak::ownPictureBmp("BH").data());
    for (const char* unknown : {"", "B", "BSX", "DT1", "PBG "})
        EXPECT_TRUE(durak::ownPictureBmp(unknown).empty()) << unknown;
}

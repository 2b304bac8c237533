// Checks the generated pictures as the game will load them: plain 24-bit bitmaps of the
// sizes the game lays out (and their _2X and _4X versions at exactly two and four times the
// size, the same picture sharper), every card different, suits in their colours, desk textures and
// the bar repeating without a seam, the English twins of the default deck's court cards and aces,
// and the same files from every run of the generator.

#include "bmpread.h"
#include "ownpics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// The default deck's faces that carry letters, with Latin letters: NAME_EN.
std::vector<std::string> englishNames() {
    std::vector<std::string> names;
    for (const char* rank : {"J", "D", "K", "A"})
        for (const char* suit : {"S", "C", "D", "H"})
            names.push_back(std::string(rank) + suit + "_EN");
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

// The pictures at their plain size.
const std::vector<Group>& plainGroups() {
    static const std::vector<Group> g = {
        {"c36", deckNames(), 59, 80},     {"c36", englishNames(), 59, 80},
        {"coloda1", deckNames(), 71, 96}, {"dtop", deskNames(), 160, 160},
        {"dtop2", deskNames(), 160, 160}, {"own", {"BS", "BC", "BD", "BH"}, 63, 84},
        {"own", {"PBG"}, 127, 16},
    };
    return g;
}

// The larger versions of every picture: the name's suffix and how many times larger.
struct Sharp {
    const char* suffix;
    int scale;
};
const Sharp kSharp[] = {{"_2X", 2}, {"_4X", 4}};
// Every version's suffix, the plain one first.
const char* const kSuffixes[] = {"", "_2X", "_4X"};

// Every picture: the plain ones and their larger versions.
const std::vector<Group>& groups() {
    static const std::vector<Group> g = [] {
        std::vector<Group> all = plainGroups();
        for (const Sharp& v : kSharp)
            for (const Group& plain : plainGroups()) {
                Group sharp{plain.dir, {}, plain.width * v.scale, plain.height * v.scale};
                for (const std::string& name : plain.names) sharp.names.push_back(name + v.suffix);
                all.push_back(sharp);
            }
        return all;
    }();
    return g;
}

// A generated picture, read once for all the tests.
const Picture& load(const std::string& dir, const std::string& name) {
    static std::map<std::string, Picture> read;
    const std::string path = kArtDir + "/" + dir + "/" + name + ".bmp";
    if (const auto it = read.find(path); it != read.end()) return it->second;
    auto p = arttest::parseBmp(arttest::readFile(path));
    if (!p) ADD_FAILURE() << path << " is missing or not a 24-bit bitmap";
    return read.emplace(path, p.value_or(Picture{})).first->second;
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
            const Picture& p = load(g.dir, name);
            EXPECT_EQ(p.bitsPerPixel, 24);
            EXPECT_EQ(p.width, g.width);
            EXPECT_EQ(p.height, g.height);
        }
}

TEST(ArtFiles, EveryCardOfADeckLooksDifferent) {
    for (const char* deck : {"c36", "coloda1"})
        for (const char* suffix : kSuffixes) {
            std::map<std::vector<std::uint8_t>, std::string> seen;
            for (const std::string& name : deckNames()) {
                const Picture& p = load(deck, name + suffix);
                auto [it, fresh] = seen.emplace(p.rgb, name);
                EXPECT_TRUE(fresh)
                    << deck << ": " << name << suffix << " is the same picture as " << it->second;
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
                const Picture& p = load(deck, name);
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
            const Picture& p = load(deck, name);
            EXPECT_GT(inkPixels(p) + redPixels(p), p.width * p.height / 4) << deck << "/" << name;
        }
    for (const char* deck : {"c36", "coloda1"})
        for (const char* name : {"AS", "AC", "AD", "AH"}) {
            const Picture& ace = load(deck, name);
            const Picture& six = load(deck, std::string("6") + name[1]);
            EXPECT_GT(inkPixels(ace) + redPixels(ace), inkPixels(six) + redPixels(six))
                << deck << "/" << name;
        }
}

// How far a larger version strays from the plain picture: both are averaged over blocks of
// the same part of the picture (4 by 4 pixels of the plain one, 4k by 4k of the one k times
// larger), so fine patterns that the plain size can only blur compare alike, and the largest
// difference of a block (red, green and blue added) is the answer. A pip more or less,
// another figure or another texture makes some block differ by far more than antialiasing
// does.
double blockDifference(const Picture& plain, const Picture& sharp) {
    const int k = plain.width > 0 ? sharp.width / plain.width : 1;
    auto mean = [](const Picture& p, int x0, int y0, int k, int c) {
        int sum = 0;
        for (int y = y0; y < y0 + k; ++y)
            for (int x = x0; x < x0 + k; ++x) sum += p.at(x, y, c);
        return static_cast<double>(sum) / (k * k);
    };
    double worst = 0;
    for (int by = 0; by + 4 <= plain.height; by += 4)
        for (int bx = 0; bx + 4 <= plain.width; bx += 4) {
            double d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::fabs(mean(plain, bx, by, 4, c) - mean(sharp, k * bx, k * by, 4 * k, c));
            worst = std::max(worst, d);
        }
    return worst;
}

TEST(ArtFiles, EverySharpPictureIsThePlainOneAtAHigherResolution) {
    // Seen in blocks, the _2X and _4X pictures must match the plain one up to antialiasing
    // and grain; a different card, a shifted drawing or another texture differs by far more.
    for (const Sharp& v : kSharp)
        for (const Group& g : plainGroups())
            for (const std::string& name : g.names) {
                SCOPED_TRACE(g.dir + "/" + name + v.suffix);
                const Picture& plain = load(g.dir, name);
                const Picture& sharp = load(g.dir, name + v.suffix);
                if (plain.rgb.empty() || sharp.width != v.scale * plain.width ||
                    sharp.height != v.scale * plain.height) {
                    ADD_FAILURE() << "no larger picture of the right size";
                    continue;
                }
                EXPECT_LT(blockDifference(plain, sharp), 100.0);
            }
    // The measure tells pictures apart: a six against a seven, a king against the king of
    // the other black suit, one desk against another, at either larger size.
    for (const Sharp& v : kSharp) {
        const std::string sfx = v.suffix;
        EXPECT_GT(blockDifference(load("c36", "6S"), load("c36", "7S" + sfx)), 100.0) << sfx;
        EXPECT_GT(blockDifference(load("c36", "KC"), load("c36", "KS" + sfx)), 100.0) << sfx;
        EXPECT_GT(blockDifference(load("dtop", "DT1"), load("dtop", "DT3" + sfx)), 100.0) << sfx;
    }
}

TEST(ArtFiles, EnglishTwinsDifferFromTheRussianFacesOnlyInTheCorners) {
    // The twin is the same card: the picture is untouched, only the two corner indices
    // (rank letter and small suit, top-left and turned bottom-right) change.
    const int cornerW = 12, cornerH = 24;
    for (const std::string& twin : englishNames()) {
        const std::string name = twin.substr(0, twin.size() - 3);
        SCOPED_TRACE(name);
        const Picture& ru = load("c36", name);
        const Picture& en = load("c36", twin);
        if (ru.rgb.empty() || en.rgb.empty()) continue;
        int inCorners = 0, elsewhere = 0;
        for (int y = 0; y < ru.height; ++y)
            for (int x = 0; x < ru.width; ++x) {
                bool differs = false;
                for (int c = 0; c < 3; ++c) differs |= ru.at(x, y, c) != en.at(x, y, c);
                if (!differs) continue;
                const bool corner = (x < cornerW && y < cornerH) ||
                                    (x >= ru.width - cornerW && y >= ru.height - cornerH);
                ++(corner ? inCorners : elsewhere);
            }
        EXPECT_EQ(elsewhere, 0);
        // The Cyrillic К and the Latin K are near alike; every other letter changes clearly.
        if (name[0] != 'K') {
            EXPECT_GT(inCorners, 20);
        }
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
    for (const char* suffix : kSuffixes) {
        for (const std::string& n : deskNames()) {
            cases.emplace_back("dtop", n + suffix);
            cases.emplace_back("dtop2", n + suffix);
        }
        // The bar repeats sideways, and downwards on bars taller than the strip.
        cases.emplace_back("own", std::string("PBG") + suffix);
    }
    for (const auto& [dir, name] : cases) {
        const Picture& p = load(dir, name);
        EXPECT_TRUE(arttest::repeatsSmoothly(p, false)) << dir << "/" << name << " across";
        EXPECT_TRUE(arttest::repeatsSmoothly(p, true)) << dir << "/" << name << " down";
    }
}

TEST(ArtFiles, SuitTilesShowDarkOrRedSymbols) {
    struct Case {
        const char* name;
        bool red;
    };
    for (const char* suffix : kSuffixes)
        for (const Case c :
             {Case{"BS", false}, Case{"BC", false}, Case{"BD", true}, Case{"BH", true}}) {
            SCOPED_TRACE(suffix);
            const Picture& p = load("own", c.name + std::string(suffix));
            if (p.rgb.empty()) continue;
            const int k = p.width / 63; // pixels to one of the plain tile
            const int cx = p.width / 2, cy = p.height / 2 + 4 * k;
            const int r = p.at(cx, cy, 0), g = p.at(cx, cy, 1), b = p.at(cx, cy, 2);
            if (c.red)
                EXPECT_GT(r, g + 60) << c.name;
            else
                EXPECT_LT(r + g + b, 3 * 90) << c.name;
            // The tile around the symbol is grey stone.
            const int er = p.at(8 * k, 8 * k, 0), eg = p.at(8 * k, 8 * k, 1),
                      eb = p.at(8 * k, 8 * k, 2);
            EXPECT_LT(std::abs(er - eg) + std::abs(eg - eb), 24) << c.name;
            EXPECT_GT(er, 90) << c.name;
        }
}

TEST(ArtFiles, TheGeneratorWritesTheSameFilesEveryRun) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("durak_art_rerun_" + std::to_string(::getpid()));
    const auto run = [&](const std::string& folders) {
        const std::string cmd = std::string("\"") + ART_GENERATOR + "\" \"" + out.string() + "\"" +
                                folders + " 2>/dev/null";
        return std::system(cmd.c_str());
    };
    // Every folder drawn again is the same, byte for byte.
    ASSERT_EQ(run(""), 0);
    for (const Group& g : groups())
        for (const std::string& name : g.names) {
            const std::string rel = g.dir + "/" + name + ".bmp";
            EXPECT_EQ(arttest::readFile((out / rel).string()),
                      arttest::readFile(kArtDir + "/" + rel))
                << rel;
        }
    std::filesystem::remove_all(out);
    // Only the folders named are drawn.
    ASSERT_EQ(run(" own"), 0);
    EXPECT_TRUE(std::filesystem::exists(out / "own"));
    for (const char* other : {"c36", "coloda1", "dtop", "dtop2"})
        EXPECT_FALSE(std::filesystem::exists(out / other)) << other;
    std::filesystem::remove_all(out);
    // A folder the generator does not know is an error, not an empty success.
    EXPECT_NE(run(" c37"), 0);
    std::filesystem::remove_all(out);
}

TEST(OwnPictures, HoldTheGeneratedBitmapsByNameIgnoringCase) {
    for (const char* name : {"BS", "BC", "BD", "BH", "PBG", "BS_2X", "BC_2X", "BD_2X", "BH_2X",
                             "PBG_2X", "BS_4X", "BC_4X", "BD_4X", "BH_4X", "PBG_4X"}) {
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

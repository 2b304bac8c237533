// The generated sprite sheets: every file the game loads, its size and format, the key
// colour used only where pictures are meant to be see-through, and the pictures the game
// relies on (walking steps, tapering flames, the font's letters).
#include "fileformats.h"
#include "font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace pdata::test {
namespace {

constexpr uint32_t kKeyRgb = 0xFFFFFF;
const std::string kBmpDir = std::string(PETARDA_TEST_RUN_DIR) + "/BMP/";

Bmp load(const std::string& name) {
    Bmp bmp;
    const std::string error = parseBmp(readFile(kBmpDir + name), bmp);
    EXPECT_EQ(error, "") << name;
    return bmp;
}

int inkCount(const Bmp& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += b.at(x, y) != kKeyRgb;
    return n;
}

// Key pixels shut in by the picture in pockets too small to be a gap in the shape: what a
// highlight painted in pure white would leave.
int enclosedKeySpecks(const Bmp& b, int x0, int y0, int w, int h) {
    std::vector<int> region(size_t(w * h), -1);
    int specks = 0;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            if (b.at(x0 + sx, y0 + sy) != kKeyRgb || region[size_t(sy * w + sx)] >= 0) continue;
            std::vector<std::pair<int, int>> stack = {{sx, sy}}, members;
            region[size_t(sy * w + sx)] = 1;
            bool touchesEdge = false;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                members.push_back({x, y});
                touchesEdge |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h &&
                        region[size_t(ny[k] * w + nx[k])] < 0 &&
                        b.at(x0 + nx[k], y0 + ny[k]) == kKeyRgb) {
                        region[size_t(ny[k] * w + nx[k])] = 1;
                        stack.push_back({nx[k], ny[k]});
                    }
            }
            if (!touchesEdge && members.size() < 9) specks += int(members.size());
        }
    return specks;
}

struct SheetCase {
    const char* file;
    int width, height;
    int frames;        // frames of 32 x 32 that carry a picture (0: one whole picture)
    bool opaque;       // no key colour at all
    bool allowPockets; // see-through gaps inside on purpose (the shield ring)
};

const SheetCase kSheets[] = {
    {"BOMBER1.BMP", 320, 64, 20, false, false},  {"BOMBER2.BMP", 320, 64, 20, false, false},
    {"BOMBER3.BMP", 320, 64, 20, false, false},  {"MONSTER1.BMP", 320, 32, 10, false, false},
    {"MONSTER2.BMP", 320, 32, 10, false, false}, {"MONSTER3.BMP", 320, 32, 10, false, false},
    {"MONSTER4.BMP", 320, 32, 10, false, false}, {"MONSTER5.BMP", 320, 32, 10, false, false},
    {"MONSTER6.BMP", 320, 32, 10, false, false}, {"MONSTER7.BMP", 320, 32, 10, false, false},
    {"MONSTER8.BMP", 320, 32, 10, false, false}, {"BOMB.BMP", 320, 32, 4, false, false},
    {"EXPL.BMP", 320, 96, 28, false, false},     {"shot.BMP", 320, 32, 10, false, false},
    {"b_extend.BMP", 320, 32, 4, false, true},   {"bonuses.BMP", 320, 64, 11, false, false},
    {"titlescr.BMP", 640, 480, 0, true, false},  {"SYSTEM.BMP", 160, 480, 0, true, false},
    {"clearscr.BMP", 480, 480, 0, true, false},  {"photos.BMP", 144, 48, 0, true, false},
    {"bom_dead.BMP", 48, 48, 0, false, false},   {"MLIVES.BMP", 10, 6, 0, true, false},
    {"B_Bar.BMP", 10, 10, 0, true, false},       {"p_colors.BMP", 16, 16, 0, true, false},
    {"TEXT256.BMP", 280, 84, 0, false, false},
};

TEST(Sheets, EveryPictureHasItsSizeAndItsKeyOnlyWhereMeant) {
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.file);
        const Bmp b = load(c.file);
        ASSERT_EQ(b.width, c.width);
        ASSERT_EQ(b.height, c.height);
        if (c.opaque) {
            EXPECT_EQ(inkCount(b, 0, 0, b.width, b.height), b.width * b.height)
                << "key colour in an opaque picture";
            continue;
        }
        if (c.frames == 0) {
            EXPECT_GT(inkCount(b, 0, 0, b.width, b.height), b.width * b.height / 20);
            continue;
        }
        for (int f = 0; f < c.frames; ++f) {
            const int x = 32 * (f % 10), y = 32 * (f / 10);
            EXPECT_GT(inkCount(b, x, y, 32, 32), 40) << "frame " << f << " is (nearly) empty";
            EXPECT_LT(inkCount(b, x, y, 32, 32), 32 * 32 + 1);
            if (!c.allowPockets) {
                EXPECT_EQ(enclosedKeySpecks(b, x, y, 32, 32), 0)
                    << "white specks inside frame " << f;
            }
        }
        // cells past the last frame stay see-through, so a wrong frame number shows nothing
        for (int f = c.frames; f < (b.width / 32) * (b.height / 32); ++f)
            EXPECT_EQ(inkCount(b, 32 * (f % 10), 32 * (f / 10), 32, 32), 0)
                << "stray picture in frame " << f;
    }
}

TEST(Sheets, TileSetsCoverTheFloorAndKeepUnusedCodesEmpty) {
    for (const char* file : {"LEVEL0.BMP", "LEVEL1.BMP", "LEVEL2.BMP"}) {
        SCOPED_TRACE(file);
        const Bmp b = load(file);
        ASSERT_EQ(b.width, 320);
        ASSERT_EQ(b.height, 160);
        for (int code = 0; code < 50; ++code) {
            const int x = 32 * (code % 10), y = 32 * (code / 10);
            const int ink = inkCount(b, x, y, 32, 32);
            const bool door = code >= 10 && code <= 13;
            const bool used = code <= 17 || code == 40;
            if (!used)
                EXPECT_EQ(ink, 0) << "code " << code;
            else if (door) // the exit lies on the floor and shows it round its rim
                EXPECT_GT(ink, 400) << "code " << code;
            else // floor, walls, burning stages, hazards and the cell under a bomb are whole tiles
                EXPECT_EQ(ink, 32 * 32) << "code " << code;
        }
    }
}

TEST(Sheets, AnimationStepsAreDistinctPictures) {
    auto cell = [](const Bmp& b, int f) {
        std::vector<uint32_t> v;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) v.push_back(b.at(32 * (f % 10) + x, 32 * (f / 10) + y));
        return v;
    };
    for (const char* file : {"BOMBER1.BMP", "BOMBER2.BMP", "BOMBER3.BMP"}) {
        SCOPED_TRACE(file);
        const Bmp b = load(file);
        for (int dir = 0; dir < 4; ++dir) {
            std::set<std::vector<uint32_t>> steps;
            for (int step = 0; step < 4; ++step) steps.insert(cell(b, step * 4 + dir));
            EXPECT_EQ(steps.size(), 4u) << "direction " << dir;
        }
        std::set<std::vector<uint32_t>> dying;
        for (int f = 16; f < 20; ++f) dying.insert(cell(b, f));
        EXPECT_EQ(dying.size(), 4u);
    }
    // monsters differ in shape: their silhouettes in frame 0 are all different and none
    // covers the same pixels as another
    std::vector<std::vector<bool>> shapes;
    for (int k = 1; k <= 8; ++k) {
        const Bmp b = load("MONSTER" + std::to_string(k) + ".BMP");
        std::set<std::vector<uint32_t>> walk;
        for (int f = 0; f < 3; ++f) walk.insert(cell(b, f));
        EXPECT_EQ(walk.size(), 3u) << "monster " << k;
        std::vector<bool> mask;
        for (uint32_t p : cell(b, 0)) mask.push_back(p != kKeyRgb);
        shapes.push_back(mask);
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            int differ = 0;
            for (size_t p = 0; p < shapes[i].size(); ++p) differ += shapes[i][p] != shapes[j][p];
            EXPECT_GT(differ, 60) << "monsters " << i + 1 << " and " << j + 1
                                  << " have nearly the same outline";
        }
}

// Width of the flame's ink across a row or down a column of a frame.
int span(const Bmp& b, int frame, int line, bool row) {
    const int x0 = 32 * (frame % 10), y0 = 32 * (frame / 10);
    int n = 0;
    for (int i = 0; i < 32; ++i)
        n += (row ? b.at(x0 + i, y0 + line) : b.at(x0 + line, y0 + i)) != kKeyRgb;
    return n;
}

TEST(Sheets, FlamesJoinAtTheCellEdgesAndTheirEndsTaper) {
    const Bmp b = load("EXPL.BMP");
    for (int phase = 0; phase < 4; ++phase) {
        SCOPED_TRACE(phase);
        const int vertical = 1 * 4 + phase, horizontal = 2 * 4 + phase, centre = phase;
        // middle pieces reach both edges with the same width, so neighbouring cells join
        EXPECT_GT(span(b, vertical, 0, true), 0);
        EXPECT_NEAR(span(b, vertical, 0, true), span(b, vertical, 31, true), 1);
        EXPECT_NEAR(span(b, horizontal, 0, false), span(b, horizontal, 31, false), 1);
        EXPECT_GT(span(b, centre, 0, true), 0);
        EXPECT_GT(span(b, centre, 0, false), 0);
        // ends: full width where they meet the arm, narrow at the tip, nothing past it
        EXPECT_GT(span(b, 3 * 4 + phase, 2, true), span(b, 3 * 4 + phase, 27, true));   // down
        EXPECT_GT(span(b, 4 * 4 + phase, 29, false), span(b, 4 * 4 + phase, 4, false)); // left
        EXPECT_GT(span(b, 5 * 4 + phase, 29, true), span(b, 5 * 4 + phase, 4, true));   // up
        EXPECT_GT(span(b, 6 * 4 + phase, 2, false), span(b, 6 * 4 + phase, 27, false)); // right
        EXPECT_EQ(span(b, 3 * 4 + phase, 31, true), 0);
        EXPECT_EQ(span(b, 4 * 4 + phase, 0, false), 0);
    }
    // the flame grows with its phase and is bright at the core, red at the rim
    EXPECT_LT(span(b, 4, 16, true), span(b, 7, 16, true));
    const uint32_t core = b.at(16, 16 + 0),
                   rim = b.at(32 * 7 + 16 - span(b, 7, 16, true) / 2 + 1, 16);
    auto red = [](uint32_t c) { return int(c >> 16); };
    auto green = [](uint32_t c) { return int((c >> 8) & 255); };
    auto blue = [](uint32_t c) { return int(c & 255); };
    EXPECT_GT(red(core) + green(core) + blue(core), 600);
    EXPECT_GT(red(rim), green(rim) + 40);
}

// The texts the game draws with the font, as they stand.
const char16_t* kGameTexts[] = {
    u"П О З Д Р А В Л Я Е М !",
    u"ВЫ ТОЛЬКО ЧТО БЛАГОПОЛУЧНО ПРОШЛИ ИГРУ МИНЁР 2000",
    u"В БЛАГОДАРНОСТЬ ЗА ВРЕМЯ ПОТРАЧЕННОЕ НА ИГРУ",
    u"ВЫ ТЕПЕРЬ ИМЕЕТЕ ВОЗМОЖНОСТЬ ВОЙТИ В РЕЖИМ БОГА",
    u"ДЛЯ ЭТОГО ВО ВРЕМЯ ПАУЗЫ ЗАЖМИТЕ КЛАВИШИ К И Т ",
    u"ПРИ ЭТОМ СТАНОВЯТСЯ ДОСТУПНЫМИ КЛАВИШИ F5, F6, F7, F8",
    u"Н А С Л А Ж Д А Й Т Е С Ь !",
    u"ВЫ ОДЕРЖАЛИ ПОБЕДУ",
    u"МИНЁР 2000 БЕТА ВЕРСИЯ 0.9",
    u"ВРЕМЯ -0123456789 : 0",
    u"УРОВЕНЬ",
    u"БИТВА ДО ПОБЕД",
    u"СЧЕТ",
    u"П А У З А",
    u"ЧТОБЫ ВЫЙТИ В ГЛАВНОЕ МЕНЮ НАЖМИТЕ Q",
    u"F11 - ВКЛЮЧИТЬ/ОТКЛЮЧИТЬ ВЗРЫВ",
    u"F12 - ВКЛЮЧИТЬ/ОТКЛЮЧИТЬ ЗАСТАВКУ МЕЖДУ УРОВНЯМИ",
    u"РЕЖИМ БОГА ВКЛЮЧЕН",
    u"МИНЁР БРОНЕВИК СТРЕЛОК",
    u"ЖИЗНЕЙ: ЖИЗНЬ: ЩИТ: ШОК: МОЩЬ: ОПЫТ: К",
};

int toCp1251(char16_t c) {
    for (int b = 0; b < 256; ++b)
        if (cp1251ToUnicode(uint8_t(b)) == c) return b;
    return -1;
}

std::vector<uint32_t> glyph(const Bmp& font, int code) {
    const int g = code - 32;
    std::vector<uint32_t> v;
    for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            v.push_back(
                font.at(kGlyphW * (g % kGlyphsPerRow) + x, kGlyphH * (g / kGlyphsPerRow) + y));
    return v;
}

int glyphInk(const std::vector<uint32_t>& g) {
    return int(std::count_if(g.begin(), g.end(), [](uint32_t p) { return p != kKeyRgb; }));
}

TEST(Font, HasAGlyphForEveryCharacterTheGamePrints) {
    const Bmp font = load("TEXT256.BMP");
    for (const char16_t* text : kGameTexts)
        for (const char16_t* c = text; *c; ++c) {
            if (*c == u' ') continue;
            const int code = toCp1251(*c);
            ASSERT_GE(code, 33) << "character " << int(*c) << " has no code";
            // letters and digits carry a fair amount of ink; a full stop only a few pixels
            EXPECT_GT(glyphInk(glyph(font, code)), code >= 0x30 ? 5 : 1)
                << "no glyph for code " << code;
        }
}

TEST(Font, LettersSitInWindows1251OrderAndCanBeToldApart) {
    const Bmp font = load("TEXT256.BMP");
    // upper and lower case Cyrillic, Ё and ё, Latin letters and digits: each its own picture
    std::vector<int> codes;
    for (int c = 0xC0; c <= 0xFF; ++c) codes.push_back(c);
    codes.push_back(0xA8);
    codes.push_back(0xB8);
    std::set<std::vector<uint32_t>> seen;
    for (int c : codes) {
        const auto g = glyph(font, c);
        EXPECT_GT(glyphInk(g), 5) << "code " << c;
        EXPECT_TRUE(seen.insert(g).second) << "code " << c << " looks like another letter";
    }
    std::set<std::vector<uint32_t>> latin;
    for (int c = '0'; c <= 'z'; ++c)
        if (std::isalnum(c)) {
            EXPECT_TRUE(latin.insert(glyph(font, c)).second) << "code " << c;
        }
    // the encoding itself: a few fixed points of Windows-1251
    EXPECT_EQ(cp1251ToUnicode(0xC0), U'А');
    EXPECT_EQ(cp1251ToUnicode(0xFF), U'я');
    EXPECT_EQ(cp1251ToUnicode(0xA8), U'Ё');
    EXPECT_EQ(cp1251ToUnicode(0xB8), U'ё');
    EXPECT_EQ(cp1251ToUnicode(0xB9), U'№');
    EXPECT_EQ(cp1251ToUnicode('A'), U'A');
    // light letters: the ink is bright, so it reads on the dark panel
    const auto a = glyph(font, 0xC0);
    int bright = 0;
    for (uint32_t p : a) bright += p != kKeyRgb && ((p >> 16) & 255) > 180;
    EXPECT_GT(bright, 8);
}

// Texts are drawn with nothing behind them, on the field and on the title picture alike: each
// letter brings its own dark outline. Every pixel of a cell that touches the letter, corners
// included, is ink or outline, and the outline is dark.
TEST(Font, EveryLetterCarriesItsOwnDarkOutline) {
    const Bmp font = load("TEXT256.BMP");
    auto sum = [](uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); };
    for (int code = 33; code < 256; ++code) {
        const auto g = glyph(font, code);
        int outline = 0;
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < kGlyphW; ++x) {
                const uint32_t p = g[size_t(y * kGlyphW + x)];
                if (p == kKeyRgb) continue;
                if (sum(p) < 150) {
                    ++outline;
                    continue;
                }
                EXPECT_GT(sum(p), 540) << "code " << code << ": letters are light";
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kGlyphW || ny >= kGlyphH) continue;
                        EXPECT_NE(g[size_t(ny * kGlyphW + nx)], kKeyRgb)
                            << "code " << code << ": no outline at " << nx << "," << ny;
                    }
            }
        if (glyphInk(g) > 0) {
            EXPECT_GT(outline, 0) << "code " << code;
        }
    }
}

// The end screens write their lines over the title picture from y 146 to 340, their widest
// lines (in either language) from x 112 to 511: there, with a margin, the picture is dark and
// smooth, so that light letters read.
TEST(Sheets, TheTitleLeavesThePlacesOfTheEndTextsCalm) {
    const Bmp title = load("titlescr.BMP");
    auto channel = [](uint32_t p, int c) { return int((p >> (8 * c)) & 255); };
    int brightest = 0, steepest = 0;
    for (int y = 140; y < 344; ++y)
        for (int x = 104; x < 536; ++x) {
            const uint32_t p = title.at(x, y);
            int sum = 0;
            for (int c = 0; c < 3; ++c) {
                sum += channel(p, c);
                steepest =
                    std::max({steepest, std::abs(channel(p, c) - channel(title.at(x + 1, y), c)),
                              std::abs(channel(p, c) - channel(title.at(x, y + 1), c))});
            }
            brightest = std::max(brightest, sum);
        }
    EXPECT_LT(brightest, 200);
    EXPECT_LE(steepest, 4);
}

TEST(Sheets, BarStripsGiveEachColourItsOwnColumn) {
    for (const char* file : {"MLIVES.BMP", "B_Bar.BMP"}) {
        SCOPED_TRACE(file);
        const Bmp b = load(file);
        const int mid = b.height / 2;
        std::set<uint32_t> used;
        for (int k : {0, 1, 2, 4, 6, 7, 8, 9})
            EXPECT_TRUE(used.insert(b.at(k, mid)).second) << "colour " << k << " repeats another";
        // healthy green, hurt yellow, low red
        EXPECT_GT((b.at(2, mid) >> 8) & 255, b.at(2, mid) >> 16);
        EXPECT_GT(b.at(6, mid) >> 16, (b.at(6, mid) >> 8) & 255);
    }
}

} // namespace
} // namespace pdata::test

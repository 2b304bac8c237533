#include "fixture.h"
#include "player.h"
#include "render.h"
#include "text.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

using namespace testing;

int glyphOf(const char* utf8) {
    return static_cast<unsigned char>(toCp1251(utf8)[0]) - 32;
}

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new GameFolder;
        loaded = new Renderer;
        loaded->loadSprites(folder->path());
    }
    static void TearDownTestSuite() {
        delete loaded;
        delete folder;
    }
    void SetUp() override {
        resetWorld();
        r.sheets = loaded->sheets;
        r.back.fill(0);
    }
    void TearDown() override { resetWorld(); }

    // A running one-player campaign on an empty floor.
    void startGame() {
        world().gameMode = ModeCampaign;
        world().playerCount = 1;
        world().tileset = 22;
        world().grid.fill(0);
        createPlayer(world().players[0], 0, ClassMiner, 0);
        world().players[0].x = 100.4f;
        world().players[0].y = 200.9f;
        world().players[0].frame = 3;
    }
    std::uint32_t at(int x, int y) const { return r.back.pixel(x, y); }

    static GameFolder* folder;
    static Renderer* loaded;
    Renderer r;
};
GameFolder* Drawing::folder = nullptr;
Renderer* Drawing::loaded = nullptr;

TEST_F(Drawing, SheetsLoadAndTheUnusedSlotStaysEmpty) {
    EXPECT_EQ(r.sheets[kTitleSheet].width(), 640);
    EXPECT_EQ(r.sheets[kFontSheet].width(), 280);
    EXPECT_TRUE(r.sheets[16].empty());
    EXPECT_EQ(r.sheets[25].pixel(33, 1), tileColour(23, 1)); // a copy of the second tile set
    Renderer none;
    none.loadSprites("/nonexistent");
    for (const Surface& s : none.sheets) EXPECT_TRUE(s.empty());
    EXPECT_TRUE(none.drawFrame()); // the title screen draws nothing, but without failing
}

TEST_F(Drawing, TitleAndEndScreens) {
    const int title = glyphOf("М"), congratulate = glyphOf("П");
    ASSERT_TRUE(r.drawFrame());
    EXPECT_EQ(at(300, 100), kTitleColour);
    EXPECT_EQ(at(4, 450), kTitleColour); // the glyph's white column shows the picture through
    EXPECT_EQ(at(5, 450), glyphColour(title));

    world().gameWon = 1;
    r.drawFrame();
    EXPECT_EQ(at(5, 450), kTitleColour);
    // Only the texts: the title picture shows between them as it is.
    EXPECT_EQ(at(300, 140), kTitleColour);
    EXPECT_EQ(at(300, 160), kTitleColour);
    EXPECT_EQ(at(237, 146), glyphColour(congratulate));
    EXPECT_EQ(at(223, 326), glyphColour(glyphOf("Н")));

    world().gameWon = 0;
    world().duelWon = 1;
    r.drawFrame();
    EXPECT_EQ(at(237, 146), kTitleColour);
    EXPECT_EQ(at(237, 236), glyphColour(congratulate));
    EXPECT_EQ(at(247, 252), glyphColour(glyphOf("В")));
}

TEST_F(Drawing, TextUsesTheFontGridAndStopsEarly) {
    r.drawText(toCp1251("Я a\x01Z"), 10, 20);
    EXPECT_EQ(at(11, 20), glyphColour(glyphOf("Я"))); // a Windows-1251 letter from row 4
    EXPECT_EQ(at(18, 33), 0u);                        // a blank
    EXPECT_EQ(at(25, 25), glyphColour('a' - 32));
    EXPECT_EQ(at(32, 25), 0u); // stopped at the control code
    const std::string longText(120, 'A');
    r.drawText(longText, 0, 100);
    EXPECT_EQ(at(7 * 90 + 1, 100), glyphColour('A' - 32));
    r.back.fill(0);
    r.drawText(std::string(95, ' ') + "BB", 0, 100); // glyph 96 would leave the screen
    EXPECT_EQ(at(7 * 95 + 1, 100), 0u);
}

// Menu captions take one ink colour: the letter's own pixels only, never the font's dark drop
// shadow beside it (which turned "0" into "G").
TEST_F(Drawing, InkedTextLeavesTheFontShadowOut) {
    const int g = '0' - 32, gx = 7 * (g % 40), gy = 14 * (g / 40);
    Surface font(280, 84, kColourKey);
    font.setPixel(gx + 1, gy + 2, 0xF0E8CC); // the letter
    font.setPixel(gx + 2, gy + 3, 0x16120E); // its shadow
    r.sheets[kFontSheet] = font;
    r.drawTextInk("0", 10, 20, 0x123456);
    EXPECT_EQ(at(11, 22), 0x123456u);
    EXPECT_EQ(at(12, 23), 0u);
    // A glyph of one colour, however dark, is all letter.
    r.sheets[kFontSheet] = loaded->sheets[kFontSheet];
    r.drawTextInk("0", 30, 20, 0x123456);
    EXPECT_EQ(at(31, 25), 0x123456u);
}

TEST_F(Drawing, FieldTilesBonusesAndBlinkingWalls) {
    startGame();
    setCell(3, 2, CellWall);
    setCell(5, 5, 22);
    setCell(7, 7, CellWall); // over the exit
    world().exitCol = 7;
    world().exitRow = 7;
    ASSERT_TRUE(r.drawFrame());
    EXPECT_EQ(at(33, 33), tileColour(22, 0));
    EXPECT_EQ(at(97, 65), tileColour(22, 4));
    EXPECT_EQ(at(96, 64), kColourKey); // the wall's white corner shows the floor's corner
    EXPECT_EQ(at(161, 161), tileColour(kBonusSheet, 2));
    EXPECT_EQ(at(600, 10), kPanelColour);

    world().doorOpen = 1;
    for (const auto& [frame, tile] : {std::pair{0, 5}, {14, 5}, {15, 4}, {29, 4}, {30, 5}}) {
        world().frameCount = frame;
        r.drawFrame();
        EXPECT_EQ(at(225, 225), tileColour(22, tile)) << "frame " << frame;
        EXPECT_EQ(at(97, 65), tileColour(22, 4)) << "an ordinary wall never blinks";
    }
}

TEST_F(Drawing, PlayersBlinkWhileGuardedAndPanelsFollowThePlayerCount) {
    startGame();
    world().players[0].guard = 0;
    r.drawFrame();
    EXPECT_EQ(at(85, 185), tileColour(0, 3)); // top-left at (x - 16, y - 16), truncated
    world().players[0].guard = 1;
    for (const auto& [frame, drawn] :
         {std::pair{0, false}, {7, false}, {8, true}, {23, true}, {24, false}}) {
        world().frameCount = frame;
        r.drawFrame();
        EXPECT_EQ(at(85, 185) == tileColour(0, 3), drawn) << "frame " << frame;
    }
    EXPECT_EQ(at(493, 173), portraitColour(ClassMiner));
    // One player: nothing of the second panel, only the panel picture.
    EXPECT_EQ(at(493, 160 + 173), kPanelColour);
    EXPECT_EQ(at(544 + 1, 160 + 168), kPanelColour);
    world().playerCount = 2;
    createPlayer(world().players[1], 1, ClassShooter, 0);
    world().players[1].alive = 0;
    r.drawFrame();
    EXPECT_EQ(at(493, 160 + 173), kDeadMarkColour);
    EXPECT_EQ(at(488, 160 + 168), portraitColour(ClassShooter)); // under the mark's white corner
}

TEST_F(Drawing, BarsShowTheShareAndBlinkWhenLow) {
    startGame();
    Player& p = world().players[0];
    p.healthMax = 100;
    struct Case {
        int health, frame, column;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {100, 0, 40, barColour(17, 2)}, {100, 0, 0, barColour(17, 0)},
        {100, 0, 79, barColour(17, 0)}, {50, 0, 38, barColour(17, 4)},
        {50, 0, 40, barColour(17, 1)},  {20, 0, 10, barColour(17, 6)},
        {20, 10, 10, barColour(17, 1)}, {20, 9, 10, barColour(17, 6)},
    };
    for (const Case& c : cases) {
        p.health = c.health;
        world().frameCount = c.frame;
        r.drawFrame();
        EXPECT_EQ(at(560 + c.column, 225), c.colour)
            << "health " << c.health << " column " << c.column;
    }
    // A broken maximum leaves the bar empty instead of dividing by zero.
    p.shieldMax = 0.5f;
    p.shield = 3;
    r.drawFrame();
    EXPECT_EQ(at(570, 241), barColour(17, 1));
}

TEST_F(Drawing, MonstersParticlesAndOverlays) {
    startGame();
    Monster& m = world().monsters[0];
    spawnMonster(m, 10, 1);
    m.x = m.y = 240;
    m.guard = 0;
    m.health = static_cast<int>(m.healthMax);
    world().particles[0].active = 1;
    world().particles[0].x = 123456;
    world().particles[0].y = 7900;
    world().particles[0].colourA = 3;
    world().particles[0].colourB = 4;
    world().players[0].shieldOn = 1;
    world().players[0].guard = 0;
    r.drawFrame();
    EXPECT_EQ(at(225, 225), tileColour(m.sheet, m.frame));
    EXPECT_EQ(at(240 - 12, 220), barColour(6, 0));
    EXPECT_EQ(at(240 - 11, 222), barColour(6, 2));
    EXPECT_EQ(at(123, 7), particleColour(3, 4));
    EXPECT_EQ(at(85, 185), tileColour(kOverlaySheet, 0));

    // Near the edge the sprite would leave the screen: it is not drawn (the bar columns that fit
    // are).
    m.x = 5;
    r.drawFrame();
    EXPECT_EQ(at(1, 235), tileColour(22, 0));
}

TEST_F(Drawing, FramesInStepsDrawAndReportOnlyTheTilesThatChanged) {
    startGame();
    world().players[0].guard = 0;
    auto frame = [&] {
        r.beginFrame();
        r.drawFrame();
        return r.finishFrame();
    };
    auto area = [](const std::vector<Rect>& rects) {
        int sum = 0;
        for (const Rect& a : rects) sum += a.width() * a.height();
        return sum;
    };
    EXPECT_EQ(area(frame()), 640 * 480); // the first frame is drawn whole
    EXPECT_TRUE(frame().empty());        // a still picture changes nothing
    // The player (drawn at x 84..115, y 184..215) steps 40 pixels to the right: the tiles
    // under both places (x 84..155), as one rectangle.
    world().players[0].x += 40;
    const int T = kTileSize;
    EXPECT_EQ(frame(),
              (std::vector<Rect>{{84 / T * T, 184 / T * T, (155 / T + 1) * T, (215 / T + 1) * T}}));
    Renderer whole;
    whole.sheets = r.sheets;
    whole.drawFrame();
    EXPECT_TRUE(whole.back.pixels() == r.back.pixels());
    // A column of tiles and a run beside it: rows 0 to 2 of column 0, and columns 3 to 5 of
    // row 1 with column 3 of row 2 under it.
    std::vector<Rect> rects;
    const int C = kTileColumns;
    tileRuns({0, C, C + 3, C + 4, C + 5, 2 * C, 2 * C + 3}, rects);
    EXPECT_EQ(rects,
              (std::vector<Rect>{
                  {0, 0, T, 3 * T}, {3 * T, T, 6 * T, 2 * T}, {3 * T, 2 * T, 4 * T, 3 * T}}));
    // Drawn on from outside, the screen is drawn whole again.
    r.back.fill(0x123456);
    r.invalidate();
    EXPECT_EQ(area(frame()), 640 * 480);
    EXPECT_TRUE(whole.back.pixels() == r.back.pixels());
}

// Which tiles count as changed between two frames' steps: the tiles where a step was added,
// dropped, changed in any field, or moved in the order; not those where all stayed the same.
TEST(FrameSteps, TilesDifferWhereTheirStepsOrTheirOrderDiffer) {
    const DrawStep floor{DrawStep::Pattern, false, 1, {0, 0, 32, 32}, {0, 0, 480, 480}, 0};
    const DrawStep wall{DrawStep::Blit, true, 2, {32, 0, 64, 32}, {32, 32, 64, 64}, 0};
    const DrawStep player{DrawStep::Blit, true, 3, {0, 0, 32, 32}, {40, 40, 72, 72}, 0};
    const DrawStep dark{DrawStep::Shade, false, 0, {}, {0, 0, 640, 480}, 128};
    struct Case {
        const char* what;
        std::vector<DrawStep> before, after;
        std::vector<int> changed;
    };
    DrawStep moved = player;
    moved.area = {41, 40, 73, 72};
    DrawStep otherSheet = wall;
    otherSheet.sheet = 4;
    DrawStep darker = dark;
    darker.value = 127;
    // The tiles under an area, in screen order.
    const auto under = [](Rect area) {
        std::vector<int> tiles;
        for (int t = 0; t < kTileCount; ++t) {
            const Rect common = intersect(area, tileRect(t));
            if (common.width() > 0 && common.height() > 0) tiles.push_back(t);
        }
        return tiles;
    };
    const std::vector<int> playerTiles = under(player.area), wallTiles = under(wall.area);
    const std::vector<int> both = under(intersect(player.area, wall.area));
    const std::vector<int> everyTile = under({0, 0, 640, 480});
    ASSERT_FALSE(both.empty());
    ASSERT_LT(both.size(), playerTiles.size());
    const Case cases[] = {
        {"the same steps", {floor, wall, player}, {floor, wall, player}, {}},
        {"a step added", {floor, wall}, {floor, wall, player}, playerTiles},
        {"a step dropped", {floor, wall, player}, {floor, player}, wallTiles},
        {"two steps swapped", {floor, wall, player}, {floor, player, wall}, both},
        {"a step moved a pixel", {floor, player}, {floor, moved}, playerTiles},
        {"another sheet", {floor, wall}, {floor, otherSheet}, wallTiles},
        {"another value", {floor, dark}, {floor, darker}, everyTile},
        {"a step off the screen",
         {floor},
         {floor, DrawStep{DrawStep::Fill, false, 0, {}, {640, 0, 700, 40}, 1}},
         {}},
    };
    for (const Case& c : cases) {
        FrameSteps before, after;
        before.clear();
        after.clear();
        for (const DrawStep& s : c.before) before.add(s);
        for (const DrawStep& s : c.after) after.add(s);
        std::vector<int> changed;
        after.changedTiles(before, changed);
        EXPECT_EQ(changed, c.changed) << c.what;
    }
}

TEST_F(Drawing, PauseScreenAndAFailedPanelEndTheFrame) {
    startGame();
    world().paused = 1;
    r.drawFrame();
    EXPECT_EQ(at(211, 226), glyphColour(glyphOf("П")));
    // Nothing but the texts: the floor beside them stays as it is.
    EXPECT_EQ(at(5, 222), tileColour(22, 0));
    EXPECT_EQ(at(210, 226), tileColour(22, 0)); // the glyph's transparent column
    EXPECT_NE(at(181, 252), glyphColour(glyphOf("Р")));
    world().godMode = 1;
    r.drawFrame();
    EXPECT_EQ(at(181, 252), glyphColour(glyphOf("Р")));

    r.sheets[kPanelSheet] = Surface();
    r.back.fill(0);
    EXPECT_FALSE(r.drawFrame());
    EXPECT_EQ(at(85, 185), tileColour(22, 0)); // the field, but no player
}

TEST(StatusTexts, TimeAndExperience) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    for (const Case& c :
         {Case{125, "ВРЕМЯ 2 : 05\n"}, Case{60, "ВРЕМЯ 1 : 00\n"}, Case{0, "ВРЕМЯ 0 : 00\n"},
          Case{-1, "ВРЕМЯ 0 : 00\n"}, Case{119, "ВРЕМЯ 1 : 59\n"}})
        EXPECT_EQ(timeText(c.value), toCp1251(c.text)) << c.value;
    for (const Case& c :
         {Case{99999, "ОПЫТ: 99999\n"}, Case{100000, "ОПЫТ: 100К\n"}, Case{0, "ОПЫТ: 0\n"}})
        EXPECT_EQ(experienceText(c.value), toCp1251(c.text)) << c.value;
}

TEST(Text, Utf8ToWindows1251) {
    EXPECT_EQ(toCp1251("AЁёАяz"), std::string("A\xA8\xB8\xC0\xFFz"));
    EXPECT_EQ(toCp1251("€"), "?");
    EXPECT_EQ(toCp1251("\xD0"), "?"); // cut sequence
}

} // namespace
} // namespace petarda

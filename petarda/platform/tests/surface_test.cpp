/*
 * Tests Surface pixel access, fillRect, blit and the row copier copyPixels. A keyed blit skips
 * source pixels equal to kColourKey, and a plain one copies them. A blit that would reach outside
 * either surface draws nothing and returns false, while fillRect clips. The last test compares
 * copyPixels and keyed blit against an exact per-pixel expectation for row lengths 0 to 80.
 */
#include "surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace petarda {
namespace {

// A 4 x 2 source: white in the left column, colours elsewhere.
Surface source() {
    // Filled with 0x112233; column 0 holds the key, and (3, 1) a distinct colour.
    Surface s(4, 2, 0x112233);
    s.setPixel(0, 0, kColourKey);
    s.setPixel(0, 1, kColourKey);
    s.setPixel(3, 1, 0x445566);
    return s;
}

TEST(Blit, KeyedSkipsWhiteAndPlainCopiesIt) {
    Surface target(8, 8, 0xABCDEF);
    // Source (0, 0) lands at (2, 3), (1, 0) at (3, 3) and (3, 1) at (5, 4); column 6 is just past
    // the 4-wide source.
    ASSERT_TRUE(blit(target, 2, 3, source(), {0, 0, 4, 2}, true));
    EXPECT_EQ(target.pixel(2, 3), 0xABCDEFu); // white source pixel left the target alone
    EXPECT_EQ(target.pixel(3, 3), 0x112233u);
    EXPECT_EQ(target.pixel(5, 4), 0x445566u);
    EXPECT_EQ(target.pixel(6, 4), 0xABCDEFu); // past the rectangle

    ASSERT_TRUE(blit(target, 2, 3, source(), {0, 0, 4, 2}, false));
    EXPECT_EQ(target.pixel(2, 3), kColourKey);
}

TEST(Blit, CopiesOnlyTheSourceRectangle) {
    Surface target(8, 8, 0);
    // Rect {3, 1, 4, 2} is the single pixel (3, 1), so only target (0, 0) changes.
    ASSERT_TRUE(blit(target, 0, 0, source(), {3, 1, 4, 2}, false));
    EXPECT_EQ(target.pixel(0, 0), 0x445566u);
    EXPECT_EQ(target.pixel(1, 0), 0u);
    EXPECT_EQ(target.pixel(0, 1), 0u);
}

// No clipping: any blit that would leave either surface draws nothing at all.
TEST(Blit, RectanglesOutsideDrawNothing) {
    struct Case {
        const char* what;
        int x, y;
        Rect from;
    };
    // 5 + 4 and 7 + 2 each pass 8 by one; {1, 1, 1, 2} has zero width and {3, 0, 1, 2} a right
    // edge before its left.
    const Case cases[] = {
        {"one column past the right edge", 5, 0, {0, 0, 4, 2}},
        {"one row past the bottom", 0, 7, {0, 0, 4, 2}},
        {"negative x", -1, 0, {0, 0, 4, 2}},
        {"negative y", 0, -1, {0, 0, 4, 2}},
        {"source wider than the sheet", 0, 0, {0, 0, 5, 2}},
        {"source starting left of the sheet", 0, 0, {-1, 0, 2, 2}},
        {"empty source rectangle", 0, 0, {1, 1, 1, 2}},
        {"inverted source rectangle", 0, 0, {3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        Surface target(8, 8, 0x777777);
        EXPECT_FALSE(blit(target, c.x, c.y, source(), c.from, false)) << c.what;
        // Every pixel must keep its colour: nothing is drawn partially.
        for (std::uint32_t p : target.pixels()) ASSERT_EQ(p, 0x777777u) << c.what;
    }
}

TEST(Blit, EmptySheetDrawsNothing) {
    Surface target(8, 8, 1);
    EXPECT_FALSE(blit(target, 0, 0, Surface(), {0, 0, 1, 1}, true));
    EXPECT_EQ(target.pixel(0, 0), 1u);
}

TEST(Surface, FillRectIsClippedAndPixelAccessIsSafe) {
    Surface s(4, 4, 0);
    // Only (0, 0) to (1, 1) remain after clipping; the right and bottom edge, 2, is not filled.
    s.fillRect({-2, -2, 2, 2}, 9);
    EXPECT_EQ(s.pixel(0, 0), 9u);
    EXPECT_EQ(s.pixel(1, 1), 9u);
    EXPECT_EQ(s.pixel(2, 2), 0u);
    // Writes outside are dropped and reads outside give 0.
    s.setPixel(4, 0, 5); // ignored
    EXPECT_EQ(s.pixel(4, 0), 0u);
    EXPECT_TRUE(Surface(0, 5).empty());
}

// Rows of every length up to past the block copies: exactly the row is copied, nothing beside
// it, keyed or plain.
TEST(Blit, RowsOfEveryLengthCopyExactlyTheirPixels) {
    for (int n = 0; n <= 80; ++n) {
        // Index 0 and the indexes past n stay unwritten as guards; every third pixel is the key,
        // the rest i + 1.
        std::vector<std::uint32_t> from(82), to(82, 0xABCDEF);
        for (std::size_t i = 0; i < from.size(); ++i)
            from[i] = i % 3 == 0 ? kColourKey : static_cast<std::uint32_t>(i + 1);
        // copyPixels copies key pixels too: every index 1 to n must equal the source.
        copyPixels(to.data() + 1, from.data() + 1, n);
        for (int i = 0; i < 82; ++i)
            EXPECT_EQ(to[static_cast<std::size_t>(i)],
                      i >= 1 && i <= n ? from[static_cast<std::size_t>(i)] : 0xABCDEFu)
                << "length " << n << ", pixel " << i;

        Surface sheet(n + 2, 1), target(n + 2, 1, 0x111111);
        for (int i = 0; i < n + 2; ++i) sheet.setPixel(i, 0, from[static_cast<std::size_t>(i)]);
        // A zero-length rectangle is empty, and blit refuses empty rectangles.
        if (n == 0) continue;
        // Columns 1 to n drawn at x = 1 line up index for index with the sheet.
        ASSERT_TRUE(blit(target, 1, 0, sheet, {1, 0, n + 1, 1}, true));
        for (int i = 0; i < n + 2; ++i) {
            const std::uint32_t source = sheet.pixel(i, 0);
            const bool drawn = i >= 1 && i <= n && source != kColourKey;
            EXPECT_EQ(target.pixel(i, 0), drawn ? source : 0x111111u)
                << "keyed, length " << n << ", pixel " << i;
        }
    }
}

} // namespace
} // namespace petarda

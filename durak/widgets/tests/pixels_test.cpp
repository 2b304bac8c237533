/*
 * Tests the pixel helpers: rounding of halves to even, turning 24-bit pictures by quarter turns
 * both as platform::Bitmap and as QImage, converting between the two, tinting and the TColor
 * helpers. SmallBitmap writes each pixel's own x and y into its red and green bytes, so after a
 * turn SourceOf reads back which source pixel landed where. kTurns gives, for each angle, the
 * expected width, height and row-by-row origin of every pixel, and one loop checks both picture
 * types against the same table.
 */
#include "pixels.h"
#include "rounding.h"

#include <gtest/gtest.h>

#include <QColor>

namespace durak {
namespace {

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double x;
        int expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},  {2.5, 2},  {3.5, 4}, {-0.5, 0},  {-1.5, -2},
        {-2.5, -2}, {0.49, 0}, {0.51, 1}, {2.6, 3}, {-2.6, -3}, {7.0, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
}

// A 3 by 2 picture whose pixels all differ: pixel (x, y) has red 10x+1, green 10y+2, blue 7.
platform::Bitmap SmallBitmap() {
    platform::Bitmap b;
    b.width = 3;
    b.height = 2;
    // Three bytes per pixel with rows packed back to back, 18 bytes in all, matching the size
    // check made after each turn.
    b.pixels.resize(3 * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = b.row(y) + x * 3;
            p[0] = 7;                                     // blue
            p[1] = static_cast<std::uint8_t>(10 * y + 2); // green
            p[2] = static_cast<std::uint8_t>(10 * x + 1); // red
        }
    return b;
}

// Which source pixel (x, y) a pixel of the turned picture came from.
std::pair<int, int> SourceOf(const std::uint8_t* p) {
    // Inverts the encoding of SmallBitmap: red 21 and green 12 give ((21 - 1) / 10, (12 - 2) / 10)
    // = (2, 1).
    return {(p[2] - 1) / 10, (p[1] - 2) / 10};
}

struct TurnCase {
    int angle;
    int width, height;
    // Source coordinates of the turned picture's pixels, row by row.
    std::vector<std::pair<int, int>> from;
};

// An angle of 45 is expected to leave the picture exactly as angle 0 does.
const TurnCase kTurns[] = {
    // Counter-clockwise: the source's right column (x = 2) becomes the top row.
    {90, 2, 3, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    {180, 3, 2, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
    // Clockwise: the source's left column becomes the top row, read bottom up.
    {270, 2, 3, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
    {45, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
    {0, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
};

TEST(RotateBitmap, MovesEveryPixelOfAnAsymmetricBitmap) {
    for (const auto& t : kTurns) {
        platform::Bitmap b = SmallBitmap();
        RotateBitmap(b, t.angle);
        ASSERT_EQ(b.width, t.width) << t.angle;
        ASSERT_EQ(b.height, t.height) << t.angle;
        ASSERT_EQ(b.pixels.size(), std::size_t(t.width * t.height * 3));

        // Built from a fresh SmallBitmap because b has already been turned in place; the QImage
        // result is expected in BGR888 whatever the angle.
        QImage q = ToQImage(SmallBitmap());
        RotateBitmap(q, t.angle);
        ASSERT_EQ(q.format(), QImage::Format_BGR888);
        ASSERT_EQ(q.width(), t.width) << t.angle;
        ASSERT_EQ(q.height(), t.height) << t.angle;

        for (int i = 0; i < t.width * t.height; ++i) {
            const int x = i % t.width;
            const int y = i / t.width;
            // Pixels are visited row by row, so index i matches the order of from: at 90 degrees i
            // = 0 is (0, 0), which came from (2, 0).
            EXPECT_EQ(SourceOf(b.row(y) + x * 3), t.from[i]) << t.angle << " at " << x << "," << y;
            EXPECT_EQ(SourceOf(q.constScanLine(y) + x * 3), t.from[i])
                << "QImage " << t.angle << " at " << x << "," << y;
        }
    }
}

// A 90 turn followed by a 270 turn, and two 180 turns, must give back the same pixels and format.
TEST(RotateBitmap, QuarterTurnsBothWaysUndoEachOther) {
    QImage q = ToQImage(SmallBitmap());
    const QImage original = q;
    RotateBitmap(q, 90);
    RotateBitmap(q, 270);
    EXPECT_EQ(q, original);
    RotateBitmap(q, 180);
    RotateBitmap(q, 180);
    EXPECT_EQ(q, original);
}

// A palette picture comes out as BGR888 with each index replaced by its table colour; the 2 by 1
// picture becomes 1 by 2.
TEST(RotateBitmap, PaletteImageKeepsItsColoursAndEmptyOnesStayEmpty) {
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 10, 20), qRgb(1, 2, 3)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    RotateBitmap(indexed, 90);
    ASSERT_EQ(indexed.format(), QImage::Format_BGR888);
    EXPECT_EQ(indexed.pixel(0, 0), qRgb(1, 2, 3)); // right pixel now on top
    EXPECT_EQ(indexed.pixel(0, 1), qRgb(200, 10, 20));

    // A null QImage and a zero-sized Bitmap go through the turn unchanged instead of failing.
    QImage empty;
    RotateBitmap(empty, 90);
    EXPECT_TRUE(empty.isNull());
    platform::Bitmap none;
    RotateBitmap(none, 270);
    EXPECT_EQ(none.width, 0);
}

TEST(BitmapConversion, KeepsBytesAndRefusesShortPixelData) {
    const platform::Bitmap b = SmallBitmap();
    const QImage q = ToQImage(b);
    ASSERT_EQ(q.size(), QSize(3, 2));
    EXPECT_EQ(q.pixelColor(2, 1), QColor(21, 12, 7)); // red 10x+1, green 10y+2, blue 7
    const platform::Bitmap back = ToBitmap(q);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, b.pixels);

    // Five bytes are fewer than the 18 that 3 by 2 needs, and a negative width is refused too;
    // both give a null image.
    platform::Bitmap broken = b;
    broken.pixels.resize(5);
    EXPECT_TRUE(ToQImage(broken).isNull());
    broken.pixels.clear();
    broken.width = -3;
    EXPECT_TRUE(ToQImage(broken).isNull());
}

// The expected values follow 0.65 times the pixel plus 0.35 times the tint per channel, cut down
// to a whole number: for pixel (100, 200, 50) and tint (10, 20, 30) red is 65 + 3.5 = 68.5, kept
// as 68.
TEST(TintBitmap, BlendsEachChannelAndTruncates) {
    const struct {
        QColor pixel;
        TColor tint;
        QColor expected;
    } cases[] = {
        {QColor(0, 0, 0), clYellow, QColor(89, 89, 0)}, // 0.35 x 255 = 89.25
        {QColor(255, 255, 255), clWhite, QColor(255, 255, 255)},
        {QColor(255, 255, 255), clBlack, QColor(165, 165, 165)},      // 165.75
        {QColor(100, 200, 50), RGB(10, 20, 30), QColor(68, 137, 43)}, // 68.5, 137, 43
        {QColor(0, 0, 0), clBlue, QColor(0, 0, 89)},                  // blue sits in the high byte
        {QColor(0, 0, 0), clRed, QColor(89, 0, 0)},
        {QColor(0, 0, 0), clBtnFace, QColor(74, 72, 70)}, // system colour resolved
    };
    for (const auto& c : cases) {
        QImage image(2, 1, QImage::Format_RGB32);
        image.fill(c.pixel);
        const QImage tinted = TintBitmap(image, c.tint);
        ASSERT_EQ(tinted.format(), QImage::Format_BGR888);
        EXPECT_EQ(tinted.pixelColor(1, 0), c.expected)
            << c.pixel.name().toStdString() << " tint " << std::hex << c.tint;
    }
}

// A plain TColor holds red in the low byte and blue in the third, so 0x00332211 is red 0x11, green
// 0x22, blue 0x33; ColorToRGB drops the top byte.
TEST(TColorHelpers, SplitPlainAndSystemColours) {
    EXPECT_EQ(GetRValue(0x00332211), 0x11);
    EXPECT_EQ(GetGValue(0x00332211), 0x22);
    EXPECT_EQ(GetBValue(0x00332211), 0x33);
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), 0x00332211);
    EXPECT_EQ(ToQColor(0x0020FF20), QColor(0x20, 0xFF, 0x20));
    EXPECT_EQ(ToQColor(clWindowText), QColor(0, 0, 0));
    EXPECT_EQ(ColorToRGB(0x12345678), 0x345678);
}

} // namespace
} // namespace durak

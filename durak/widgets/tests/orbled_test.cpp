/*
 * Tests TOrbLed, a seven-segment number display, through its setters, its per-cell codes and its
 * pixels. SetNumber, SetDigits, SetNeg and SetHiNill decide the code list that CellCodes returns,
 * one code per cell. DrawDigit turns a single code into a picture of one cell. A paint puts those
 * cell pictures side by side, and the widget takes the size of the whole row of cells. Each widget
 * test first makes sure the Qt application exists through test::EnsureApp, then reads colours back
 * with RgbAt from a DrawDigit cell or from a Shot of the widget.
 */
#include "orbled.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace durak {
namespace {

using test::PaintCounter;
using test::Rgb;
using test::RgbAt;
using test::Shot;

// The fixture creates the application before any test builds a widget, because a widget cannot be
// constructed without one.
class OrbLedTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
};

TEST_F(OrbLedTest, NewDisplayDefaults) {
    TOrbLed led;
    EXPECT_EQ(led.Number(), 0);
    EXPECT_EQ(led.Digits(), 3);
    EXPECT_EQ(led.W1Digit(), 15);
    EXPECT_TRUE(led.Neg());
    EXPECT_TRUE(led.HiNill());
    EXPECT_EQ(led.ACol(), RGB(32, 255, 32));
    EXPECT_EQ(led.NACol(), RGB(0, 80, 0));
    EXPECT_EQ(led.Back(), clBlack);
    EXPECT_EQ(led.size(), QSize(45, 90));
    EXPECT_TRUE(led.testAttribute(Qt::WA_OpaquePaintEvent));
}

// When neg is set, the leftmost cell is kept for the sign: -1 if the number is negative, -2 (dark)
// if it is not. The remaining cells hold the digits, right-aligned. When hiNill is set, unused
// leading cells show 0; otherwise they are dark. Digits that do not fit are dropped from the left.
// When there is no sign cell, only the magnitude is shown. INT_MIN in 4 cells keeps the last three
// digits of 2147483648, which are 6, 4, 8, so the magnitude does not overflow. A digit count of
// zero or less gives no cells at all.
TEST(OrbLedCells, NumberFillsTheCellsFromTheRight) {
    struct Case {
        int digits;
        bool neg, hiNill;
        int number;
        std::vector<int> codes; // -1 minus, -2 dark
    };
    const Case cases[] = {
        {3, false, true, 7, {0, 0, 7}},
        {3, false, false, 7, {-2, -2, 7}},
        {3, true, false, -5, {-1, -2, 5}},
        {3, true, true, -5, {-1, 0, 5}},
        {3, true, true, 5, {-2, 0, 5}},
        {2, false, true, 1234, {3, 4}},   // only the last digits fit
        {3, false, true, -42, {0, 4, 2}}, // no sign cell: the sign is not shown
        {2, false, true, 36, {3, 6}},
        {1, true, true, -9, {-1}}, // the sign cell only
        {0, false, true, 12, {}},
        {-4, false, true, 12, {}},
        {4, true, false, INT_MIN, {-1, 6, 4, 8}},
        {3, false, true, 0, {0, 0, 0}},
        {3, false, false, 0, {-2, -2, 0}},
    };
    for (const auto& c : cases) {
        // This is a plain TEST, not a fixture test, so each case must create the application
        // itself.
        test::EnsureApp();
        TOrbLed led;
        led.SetDigits(c.digits);
        led.SetNeg(c.neg);
        led.SetHiNill(c.hiNill);
        led.SetNumber(c.number);
        EXPECT_EQ(led.CellCodes(), c.codes)
            << c.digits << " cells, neg " << c.neg << ", zeros " << c.hiNill << ", " << c.number;
    }
}

// The widget is w1 × digits wide and 2 × w1 high. For example, 17 × 3 gives 51 by 34. The sign
// cell adds no width, as the case 15, 3 with neg gives 45 by 30 shows. A zero width or a zero
// digit count gives 0 by 0. The size is read after Shot has rendered the widget.
TEST_F(OrbLedTest, DisplayTakesTheSizeOfItsPicture) {
    struct Case {
        int w1, digits;
        bool neg;
        QSize size;
    };
    const Case cases[] = {
        {17, 3, false, {51, 34}}, {20, 2, false, {40, 40}}, {16, 3, false, {48, 32}},
        {15, 3, true, {45, 30}},  {17, 0, false, {0, 0}},   {0, 3, false, {0, 0}},
    };
    for (const auto& c : cases) {
        TOrbLed led;
        led.SetNeg(c.neg);
        led.SetW1Digit(c.w1);
        led.SetDigits(c.digits);
        Shot(led);
        EXPECT_EQ(led.size(), c.size) << c.w1 << " x " << c.digits;
    }
}

// Probe pixels on the centre line of each segment of a cell 17 wide (e = 1; columns 2 and
// 14, rows 2, 17 and 31).
struct Probe {
    const char* name;
    int x, y;
};
const Probe kProbes[] = {{"top", 8, 2},          {"middle", 8, 17},      {"bottom", 8, 31},
                         {"upper left", 2, 9},   {"upper right", 14, 9}, {"lower left", 2, 24},
                         {"lower right", 14, 24}};

// Each case paints one code into a fresh cell. It then checks the background at the corner and
// every segment probe. A probe must show the lit colour if its segment is on, and the unlit colour
// if it is off. For example, code -1 lights only the middle segment, and code -2 leaves all seven
// unlit.
TEST_F(OrbLedTest, EachCodeLightsItsSegments) {
    // Lit segments in probe order: top, middle, bottom, upper left, upper right, lower left,
    // lower right.
    const std::pair<int, const char*> cases[] = {
        {0, "1011111"}, {1, "0000101"}, {2, "1110110"},  {3, "1110101"},
        {4, "0101101"}, {5, "1111001"}, {6, "1111011"},  {7, "1000101"},
        {8, "1111111"}, {9, "1111101"}, {-1, "0100000"}, {-2, "0000000"},
    };
    TOrbLed led;
    led.SetACol(RGB(250, 40, 40));
    led.SetNACol(RGB(30, 30, 90));
    led.SetBack(RGB(1, 1, 1));
    for (const auto& [code, lit] : cases) {
        // The image starts one row high. DrawDigit is expected to keep the width and give the cell
        // 2 × width rows, which is 34 here.
        QImage cell(17, 1, QImage::Format_BGR888);
        led.DrawDigit(code, cell, 0);
        ASSERT_EQ(cell.size(), QSize(17, 34));
        EXPECT_EQ(RgbAt(cell, 0, 0), (Rgb{1, 1, 1})) << code;
        for (int s = 0; s < 7; ++s) {
            const Rgb want = lit[s] == '1' ? Rgb{250, 40, 40} : Rgb{30, 30, 90};
            EXPECT_EQ(RgbAt(cell, kProbes[s].x, kProbes[s].y), want)
                << "code " << code << ", " << kProbes[s].name;
        }
    }
}

// Code 7 lights the top segment. The first loop checks the six corners of its hexagon and its
// centre. The second loop checks points just outside it. The unlit and background colours are both
// black here, so that loop only shows those points are not lit.
TEST_F(OrbLedTest, TopSegmentOfACell17WideHasItsSixCorners) {
    TOrbLed led;
    led.SetACol(clWhite);
    led.SetNACol(clBlack);
    led.SetBack(clBlack);
    QImage cell(17, 1, QImage::Format_BGR888);
    led.DrawDigit(7, cell, 0);
    // Corners (4, 1), (12, 1), (13, 2), (12, 3), (4, 3), (3, 2).
    for (auto [x, y] : {std::pair{4, 1}, {12, 1}, {13, 2}, {12, 3}, {4, 3}, {3, 2}, {8, 1}})
        EXPECT_EQ(RgbAt(cell, x, y), (Rgb{255, 255, 255})) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 1}, {13, 1}, {14, 2}, {2, 2}, {8, 0}, {8, 4}})
        EXPECT_EQ(RgbAt(cell, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

// An extra value other than 0 widens the cell and leaves its height at 2 × w. The added width
// follows the segment thickness. A cell 17 wide (e = 1) gains 3. Cells 24 and 35 wide gain 5. A
// cell 11 wide gains only 1.
TEST_F(OrbLedTest, PointAndColonWidenTheCellBySegmentThickness) {
    struct Case {
        int w;
        std::uint8_t extra;
        int width;
    };
    const Case cases[] = {{17, 0, 17}, {17, 1, 20}, {23, 4, 26}, {24, 3, 29},
                          {35, 2, 40}, {12, 1, 15}, {11, 1, 12}};
    TOrbLed led;
    for (const auto& c : cases) {
        QImage cell(c.w, 1, QImage::Format_BGR888);
        led.DrawDigit(8, cell, c.extra);
        EXPECT_EQ(cell.size(), QSize(c.width, 2 * c.w)) << c.w << " extra " << int(c.extra);
    }
}

// Extra 1 draws a lit point and extra 2 a dark point. Extra 3 draws a lit colon and extra 4 a dark
// colon. The mark that is not asked for stays in the background colour. Code -2 keeps every
// segment unlit, so none of them can cover the probed pixels.
TEST_F(OrbLedTest, PointAndColonAreLitOrDark) {
    const Rgb lit{250, 40, 40}, dark{30, 30, 90}, back{1, 1, 1};
    struct Case {
        std::uint8_t extra;
        Rgb point, colon;
    };
    // Cell 17 wide (e 1): the point square around (17, 31), the colon's squares around
    // (17, 14) and (17, 20).
    const Case cases[] = {{1, lit, back}, {2, dark, back}, {3, back, lit}, {4, back, dark}};
    TOrbLed led;
    led.SetACol(RGB(250, 40, 40));
    led.SetNACol(RGB(30, 30, 90));
    led.SetBack(RGB(1, 1, 1));
    for (const auto& c : cases) {
        QImage cell(17, 1, QImage::Format_BGR888);
        led.DrawDigit(-2, cell, c.extra);
        EXPECT_EQ(RgbAt(cell, 17, 31), c.point) << int(c.extra);
        EXPECT_EQ(RgbAt(cell, 17, 14), c.colon) << int(c.extra);
        EXPECT_EQ(RgbAt(cell, 17, 20), c.colon) << int(c.extra);
    }
}

// Codes outside -2..9 must leave the image untouched, in both size and pixels, even with an extra
// value set. A null image must stay null.
TEST_F(OrbLedTest, UnknownCodesAndEmptyCellsDrawNothing) {
    TOrbLed led;
    for (int code : {10, -3, 100}) {
        QImage cell(17, 1, QImage::Format_BGR888);
        cell.fill(QColor(5, 6, 7));
        led.DrawDigit(code, cell, 1);
        EXPECT_EQ(cell.size(), QSize(17, 1)) << code;
        EXPECT_EQ(RgbAt(cell, 3, 0), (Rgb{5, 6, 7})) << code;
    }
    QImage empty;
    led.DrawDigit(8, empty, 0);
    EXPECT_TRUE(empty.isNull());
}

// The number 36 in 3 cells, with no sign cell and leading zeros on by default, gives the codes 0,
// 3, 6. Every pixel of the shot must match the cell that DrawDigit paints for its code, placed at
// cellIndex × 17.
TEST_F(OrbLedTest, PaintShowsTheComposedCells) {
    TOrbLed led;
    led.SetNeg(false);
    led.SetW1Digit(17);
    led.SetNumber(36);
    const QImage shot = Shot(led);
    ASSERT_EQ(shot.size(), QSize(51, 34));
    for (int cellIndex = 0; cellIndex < 3; ++cellIndex) {
        QImage cell(17, 1, QImage::Format_BGR888);
        led.DrawDigit(std::vector<int>{0, 3, 6}[cellIndex], cell, 0);
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 17; ++x)
                ASSERT_EQ(RgbAt(shot, cellIndex * 17 + x, y), RgbAt(cell, x, y))
                    << cellIndex << ": " << x << "," << y;
    }
}

// Every setter must both store its value and cause at least one paint, which PaintCounter::settle
// reports. SetCol with 1, 2 and 3 writes the same values that ACol, NACol and Back read.
TEST_F(OrbLedTest, EveryWriteStoresAndRepaints) {
    struct Case {
        const char* name;
        std::function<void(TOrbLed&)> write;
        std::function<bool(const TOrbLed&)> stored;
    };
    const Case cases[] = {
        {"number", [](TOrbLed& l) { l.SetNumber(5); },
         [](const TOrbLed& l) { return l.Number() == 5; }},
        {"digits", [](TOrbLed& l) { l.SetDigits(2); },
         [](const TOrbLed& l) { return l.Digits() == 2; }},
        {"cell width", [](TOrbLed& l) { l.SetW1Digit(20); },
         [](const TOrbLed& l) { return l.W1Digit() == 20; }},
        {"sign cell", [](TOrbLed& l) { l.SetNeg(false); },
         [](const TOrbLed& l) { return !l.Neg(); }},
        {"zeros", [](TOrbLed& l) { l.SetHiNill(false); },
         [](const TOrbLed& l) { return !l.HiNill(); }},
        {"lit", [](TOrbLed& l) { l.SetCol(1, clRed); },
         [](const TOrbLed& l) { return l.ACol() == clRed && l.Col(1) == clRed; }},
        {"unlit", [](TOrbLed& l) { l.SetCol(2, clRed); },
         [](const TOrbLed& l) { return l.NACol() == clRed && l.Col(2) == clRed; }},
        {"background", [](TOrbLed& l) { l.SetCol(3, clRed); },
         [](const TOrbLed& l) { return l.Back() == clRed && l.Col(3) == clRed; }},
    };
    for (const auto& c : cases) {
        TOrbLed led;
        PaintCounter paints(&led);
        c.write(led);
        EXPECT_TRUE(c.stored(led)) << c.name;
        EXPECT_GT(paints.settle(), 0) << c.name;
    }
}

} // namespace
} // namespace durak

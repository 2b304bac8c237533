/*
 * Tests the two static fill routines of TOrbPanel, the panel widget itself, and TPictPanel.
 * FillGradient colours rows in steps from one colour to another. FillRainbow colours rows in hue
 * bands at a chosen brightness. The panel draws a two-pixel frame in BColor and fills the inside
 * according to FillMode. Mode 0 uses the plain Color, mode 1 a gradient, mode 2 a picture and mode
 * 3 a rainbow. For modes 1 to 3 the panel builds a strip image, marks it dirty whenever an input
 * changes, rebuilds it at the next paint and tiles it across the inside. TPictPanel either draws
 * its Picture or hands a canvas to OnOrbPaint.
 */
#include "orbpanel.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace durak {
namespace {

using test::PaintCounter;
using test::Rgb;
using test::RgbAt;
using test::Shot;

// The fill is an unusual marker colour, so a pixel a routine did not touch can be told apart from
// one it painted.
QImage Blank(int w, int h, QImage::Format format = QImage::Format_BGR888) {
    QImage image(w, h, format);
    image.fill(QColor(1, 2, 3));
    return image;
}

struct GradientCase {
    TColor from, to;
    int height, row;
    Rgb expected;
};

// Row i gets from + (to − from) × i / height in each channel, with halves rounded to even. For
// example, 255 × 23 / 46 = 127.5 rounds to 128, and 5 × 5 / 10 = 2.5 rounds to 2. The last row
// stays one step short of the to colour.
TEST(FillGradient, RowColoursStepFromTheFirstColourAndRoundHalvesToEven) {
    const GradientCase cases[] = {
        // black to white over 46 rows: grey round(i * 255 / 46)
        {clBlack, clWhite, 46, 0, {0, 0, 0}},
        {clBlack, clWhite, 46, 1, {6, 6, 6}},
        {clBlack, clWhite, 46, 23, {128, 128, 128}},
        {clBlack, clWhite, 46, 45, {249, 249, 249}}, // one step short of white
        // red 0 -> 5 over 10 rows: 0.5 steps, so halves fall on even neighbours
        {RGB(0, 0, 0), RGB(5, 0, 0), 10, 1, {0, 0, 0}},
        {RGB(0, 0, 0), RGB(5, 0, 0), 10, 3, {2, 0, 0}},
        {RGB(0, 0, 0), RGB(5, 0, 0), 10, 5, {2, 0, 0}},
        {RGB(0, 0, 0), RGB(5, 0, 0), 10, 7, {4, 0, 0}},
        // downwards and in every channel separately ($00BBGGRR: red in the low byte)
        {RGB(200, 10, 60), RGB(100, 30, 0), 4, 1, {175, 15, 45}},
        {RGB(200, 10, 60), RGB(100, 30, 0), 4, 3, {125, 25, 15}},
        // a system colour is resolved to its plain value
        {clBtnFace, clBtnFace, 3, 2, {0xD4, 0xD0, 0xC8}},
    };
    for (const auto& c : cases) {
        QImage image = Blank(5, c.height);
        TOrbPanel::FillGradient(c.from, c.to, image);
        // Reading both the first and the last column checks that the whole row gets the same
        // colour.
        EXPECT_EQ(RgbAt(image, 0, c.row), c.expected) << "row " << c.row << " of " << c.height;
        EXPECT_EQ(RgbAt(image, 4, c.row), c.expected) << "whole row, row " << c.row;
    }
}

// A null image and an image of zero width must both stay null, with no fill attempted.
TEST(FillGradient, EmptyPicturesAreLeftAlone) {
    QImage null;
    TOrbPanel::FillGradient(clBlack, clWhite, null);
    EXPECT_TRUE(null.isNull());
    QImage noWidth(0, 5, QImage::Format_BGR888);
    TOrbPanel::FillGradient(clBlack, clWhite, noWidth);
    EXPECT_TRUE(noWidth.isNull());
}

struct RainbowCase {
    int bright, height, row;
    Rgb expected;
};

TEST(FillRainbow, BandsRunFromRedThroughTheHuesAtTheChosenBrightness) {
    const RainbowCase cases[] = {
        // 110 rows: band 10, step 12.8
        {0, 110, 0, {255, 0, 0}},
        {0, 110, 9, {255, 0, 0}},
        {0, 110, 10, {255, 13, 0}},
        {0, 110, 28, {255, 243, 0}},
        {0, 110, 29, {255, 255, 0}},
        {0, 110, 30, {242, 255, 0}}, // yellow towards green
        {0, 110, 49, {0, 255, 0}},
        {0, 110, 50, {0, 255, 13}},  // green towards cyan
        {0, 110, 70, {0, 242, 255}}, // cyan towards blue
        {0, 110, 90, {13, 0, 255}},  // blue towards magenta
        {0, 110, 109, {255, 0, 255}},
        // brightness: paler raises the floor, darker lowers the ceiling
        {5, 110, 0, {255, 50, 50}},
        {10, 110, 0, {255, 100, 100}},
        {-3, 110, 0, {225, 0, 0}},
        {-10, 110, 29, {155, 155, 0}},
        {-10, 110, 10, {155, 13, 0}},
        // outside -10..10 counts as 0
        {15, 110, 0, {255, 0, 0}},
        {-11, 110, 29, {255, 255, 0}},
    };
    for (const auto& c : cases) {
        QImage image = Blank(3, c.height);
        TOrbPanel::FillRainbow(c.bright, image);
        EXPECT_EQ(RgbAt(image, 1, c.row), c.expected) << "bright " << c.bright << ", row " << c.row;
    }
}

// The cut-off is at 10 rows. Ten rows leave the marker colour in place, while eleven get the
// rainbow.
TEST(FillRainbow, PicturesOfTenRowsOrLessOrNoWidthAreLeftAlone) {
    QImage ten = Blank(4, 10);
    TOrbPanel::FillRainbow(0, ten);
    EXPECT_EQ(RgbAt(ten, 0, 0), (Rgb{1, 2, 3}));
    QImage eleven = Blank(4, 11);
    TOrbPanel::FillRainbow(0, eleven);
    EXPECT_EQ(RgbAt(eleven, 0, 0), (Rgb{255, 0, 0}));
    QImage noWidth(0, 40, QImage::Format_BGR888);
    TOrbPanel::FillRainbow(0, noWidth);
    EXPECT_TRUE(noWidth.isNull());
}

// The reference images use the default BGR888 layout. Each other layout must give the same
// gradient and rainbow colours at every row, within the stated tolerance.
TEST(FillRoutines, GiveTheSameColoursOnPicturesOfAnyPixelLayout) {
    for (auto format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                        QImage::Format_RGB16, QImage::Format_RGB30}) {
        QImage reference = Blank(6, 40);
        QImage other = Blank(6, 40, format);
        TOrbPanel::FillGradient(RGB(0, 0, 0), RGB(0, 248, 248), reference);
        TOrbPanel::FillGradient(RGB(0, 0, 0), RGB(0, 248, 248), other);
        QImage rainbowRef = Blank(6, 40);
        QImage rainbowOther = Blank(6, 40, format);
        TOrbPanel::FillRainbow(0, rainbowRef);
        TOrbPanel::FillRainbow(0, rainbowOther);
        // 16-bit pixels keep only the top bits of each channel.
        const int tolerance = format == QImage::Format_RGB16 ? 8 : 0;
        for (int y = 0; y < 40; ++y) {
            for (auto [ref, img] : {std::pair{&reference, &other}, {&rainbowRef, &rainbowOther}}) {
                const Rgb a = RgbAt(*ref, 5, y), b = RgbAt(*img, 5, y);
                EXPECT_NEAR(a.r, b.r, tolerance) << "format " << format << " row " << y;
                EXPECT_NEAR(a.g, b.g, tolerance) << "format " << format << " row " << y;
                EXPECT_NEAR(a.b, b.b, tolerance) << "format " << format << " row " << y;
            }
        }
    }
}

class OrbPanelTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
};

// A new panel uses the plain fill, button-face colours, a white frame and tile height -1, and its
// strip starts dirty.
TEST_F(OrbPanelTest, NewPanelDefaults) {
    TOrbPanel panel;
    EXPECT_EQ(panel.FillMode(), 0);
    EXPECT_EQ(panel.Color(), clBtnFace);
    EXPECT_EQ(panel.TopColor(), clBtnFace);
    EXPECT_EQ(panel.BottomColor(), clBtnFace);
    EXPECT_EQ(panel.Bright(), 0);
    EXPECT_EQ(panel.BColor(), clWhite);
    EXPECT_EQ(panel.TileHeight(), -1);
    EXPECT_TRUE(panel.StripDirty());
}

// A 100 × 50 panel keeps rows and columns 0–1 and 98–99 for the frame. The strip covers the 96 ×
// 46 inside, and the paint clears its dirty flag. Inside row 2 is gradient row 0, which is black.
// Row 47 is gradient row 45, which is 249. Row 25 is gradient row 23, which is 128, matching the
// FillGradient cases.
TEST_F(OrbPanelTest, GradientPanelPaintsFrameAndOneWholeStrip) {
    TOrbPanel panel;
    panel.resize(100, 50);
    panel.SetBColor(RGB(10, 20, 30));
    panel.SetTopColor(clBlack);
    panel.SetBottomColor(clWhite);
    panel.SetFillMode(1);
    const QImage shot = Shot(panel);
    EXPECT_EQ(panel.Strip().size(), QSize(96, 46));
    EXPECT_FALSE(panel.StripDirty());
    const Rgb frame{10, 20, 30};
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 1},
                        {99, 49},
                        {98, 48},
                        {50, 0},
                        {50, 1},
                        {0, 25},
                        {1, 25},
                        {98, 25},
                        {99, 25},
                        {50, 48},
                        {50, 49}})
        EXPECT_EQ(RgbAt(shot, x, y), frame) << x << "," << y;
    EXPECT_EQ(RgbAt(shot, 2, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(RgbAt(shot, 97, 47), (Rgb{249, 249, 249}));
    EXPECT_EQ(RgbAt(shot, 97, 2 + 23), (Rgb{128, 128, 128}));

    // A resize rebuilds the strip at the new height at the next paint.
    panel.resize(300, 80);
    const QImage taller = Shot(panel);
    // The inside is now 296 wide, but the strip is only 128 wide. It is therefore repeated across,
    // and at column 297 the last cut copy must match column 2 of the same row.
    EXPECT_EQ(panel.Strip().size(), QSize(128, 76));
    EXPECT_EQ(RgbAt(taller, 297, 77), RgbAt(taller, 2, 77)); // tiles across, the last cut
}

TEST_F(OrbPanelTest, RainbowPanelUsesItsBrightness) {
    TOrbPanel panel;
    // A height of 114 minus the 4 frame rows gives the 110-row strip used in the FillRainbow
    // cases. So brightness -3 gives a red of 225 at the top and 225, 225, 0 at row 29.
    panel.resize(60, 114); // strip of 110 rows
    panel.SetBright(-3);
    panel.SetFillMode(3);
    const QImage shot = Shot(panel);
    EXPECT_EQ(RgbAt(shot, 30, 2), (Rgb{225, 0, 0}));
    EXPECT_EQ(RgbAt(shot, 30, 2 + 29), (Rgb{225, 225, 0}));
}

// In mode 0 the inside gets Color. Pixel (38, 28) already lies in the frame, which keeps the
// default white.
TEST_F(OrbPanelTest, PlainColourFillsTheInside) {
    TOrbPanel panel;
    panel.resize(40, 30);
    panel.SetColor(RGB(0x8C, 0x58, 0x00));
    const QImage shot = Shot(panel);
    EXPECT_EQ(RgbAt(shot, 2, 2), (Rgb{0x8C, 0x58, 0}));
    EXPECT_EQ(RgbAt(shot, 37, 27), (Rgb{0x8C, 0x58, 0}));
    EXPECT_EQ(RgbAt(shot, 38, 28), (Rgb{255, 255, 255}));
}

// A width of 4 leaves no inside columns. So in every mode the whole widget must show only the
// white frame.
TEST_F(OrbPanelTest, PanelWithoutInsidePaintsOnlyItsFrame) {
    for (int mode : {0, 1, 3}) {
        TOrbPanel panel;
        panel.resize(4, 30);
        panel.SetColor(clRed);
        panel.SetFillMode(static_cast<std::uint8_t>(mode));
        const QImage shot = Shot(panel);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(RgbAt(shot, x, y), (Rgb{255, 255, 255})) << mode << ": " << x << "," << y;
    }
}

// A picture whose every pixel tells where it came from.
QImage Numbered(int w, int h) {
    // Red holds x and green holds 8y, so each pixel is distinct while width stays below 256 and
    // height below 32. Every picture used here fits those limits.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y * 8, (x * 7 + y * 3) % 256));
    return image;
}

// SetPicture switches to mode 2 and takes the picture's height as the tile height. The strip is as
// wide as the picture and as tall as the inside, with the tile repeated downwards. The inside is
// 618 wide, which is 4 × 127 + 110, and 41 high, which is 16 + 16 + 9.
TEST_F(OrbPanelTest, PictureTilesRepeatDownAndAcrossTheBar) {
    TOrbPanel panel;
    panel.resize(622, 45);
    const QImage picture = Numbered(127, 16);
    panel.SetPicture(picture);
    EXPECT_EQ(panel.FillMode(), 2);
    EXPECT_EQ(panel.TileHeight(), 16);
    const QImage shot = Shot(panel);
    EXPECT_EQ(panel.Strip().size(), QSize(127, 41));
    // 4 whole tiles and one of 110 columns; rows 16..31 and 32..40 repeat rows 0..15, 0..8.
    for (int y = 2; y < 43; ++y) {
        for (int x = 2; x < 620; ++x) {
            const QRgb want = picture.pixel((x - 2) % 127, (y - 2) % 16);
            ASSERT_EQ(shot.pixel(x, y), want) << x << "," << y;
        }
    }
    // Column 620 is already frame, so the tiling must stop at column 619.
    EXPECT_EQ(RgbAt(shot, 620, 20), (Rgb{255, 255, 255}));
}

// An inside only 8 rows high cuts the tile to 8 rows, and the strip to the 96-column inside width.
// Growing the panel later does not bring the lost rows back, so rows repeat with a period of 8.
// Setting the picture again restores all 16 rows.
TEST_F(OrbPanelTest, PictureIsCutToTheInsideAndRowsLostToAShortPanelStayLost) {
    TOrbPanel panel;
    panel.resize(100, 12); // inside 96 by 8
    const QImage picture = Numbered(200, 16);
    panel.SetPicture(picture);
    EXPECT_EQ(panel.TileHeight(), 8);
    EXPECT_EQ(panel.Strip().width(), 96);
    Shot(panel);

    panel.resize(100, 40);
    const QImage shot = Shot(panel);
    EXPECT_EQ(panel.TileHeight(), 8);
    for (int y = 2; y < 38; ++y) ASSERT_EQ(shot.pixel(50, y), picture.pixel(48, (y - 2) % 8)) << y;

    // A new picture brings the whole height back.
    panel.SetPicture(picture);
    EXPECT_EQ(panel.TileHeight(), 16);
    const QImage again = Shot(panel);
    EXPECT_EQ(again.pixel(50, 2 + 12), picture.pixel(48, 12));
}

// Shrinking the inside to 10 rows cuts the tile and the strip to 10 rows. At x = 2 + 30 + 5 the
// second copy across shows picture column 5.
TEST_F(OrbPanelTest, PictureTallerThanLaterShrunkPanelKeepsTileOfStripHeight) {
    TOrbPanel panel;
    panel.resize(50, 40);
    panel.SetPicture(Numbered(30, 16));
    Shot(panel);
    panel.resize(50, 14); // inside 10 rows: the tile shrinks to it
    const QImage shot = Shot(panel);
    EXPECT_EQ(panel.TileHeight(), 10);
    EXPECT_EQ(panel.Strip().height(), 10);
    EXPECT_EQ(shot.pixel(2 + 30 + 5, 2 + 9), Numbered(30, 16).pixel(5, 9));
}

// Mode 2 can only be reached through SetPicture, so a direct request for it leaves the previous
// mode in place. An unknown mode such as 7 is stored and paints the plain Color.
TEST_F(OrbPanelTest, FillModeTwoOnlyThroughAPicture) {
    TOrbPanel panel;
    panel.SetFillMode(1);
    panel.SetFillMode(2);
    EXPECT_EQ(panel.FillMode(), 1);
    panel.SetFillMode(3);
    EXPECT_EQ(panel.FillMode(), 3);
    // Any other mode is kept and paints the plain colour.
    panel.resize(20, 20);
    panel.SetColor(clOlive);
    panel.SetFillMode(7);
    EXPECT_EQ(panel.FillMode(), 7);
    EXPECT_EQ(RgbAt(Shot(panel), 10, 10), (Rgb{128, 128, 0}));
}

// Every value written to SetBright is clamped to -10..10 before it is stored.
TEST_F(OrbPanelTest, BrightIsClampedWhenStored) {
    const std::pair<int, int> cases[] = {{-15, -10}, {15, 10}, {-10, -10}, {7, 7}, {0, 0}};
    TOrbPanel panel;
    for (auto [in, stored] : cases) {
        panel.SetBright(in);
        EXPECT_EQ(panel.Bright(), stored) << in;
    }
}

struct WriteCase {
    const char* name;
    std::uint8_t mode;
    std::function<void(TOrbPanel&)> write;
    bool repaints;
};

// Every write must mark the strip dirty. A repaint follows only when the current mode shows the
// value. Top and bottom colours show only in the gradient, and brightness only in the rainbow. The
// frame colour, the fill mode and a picture always show.
TEST_F(OrbPanelTest, WritesMarkTheStripAndRepaintWhenTheLookShowsThem) {
    const WriteCase cases[] = {
        {"top colour, plain", 0, [](TOrbPanel& p) { p.SetTopColor(clRed); }, false},
        {"top colour, gradient", 1, [](TOrbPanel& p) { p.SetTopColor(clRed); }, true},
        {"bottom colour, rainbow", 3, [](TOrbPanel& p) { p.SetBottomColor(clRed); }, false},
        {"bottom colour, gradient", 1, [](TOrbPanel& p) { p.SetBottomColor(clRed); }, true},
        {"bright, gradient", 1, [](TOrbPanel& p) { p.SetBright(4); }, false},
        {"bright, rainbow", 3, [](TOrbPanel& p) { p.SetBright(4); }, true},
        {"frame colour", 0, [](TOrbPanel& p) { p.SetBColor(clRed); }, true},
        {"fill mode", 0, [](TOrbPanel& p) { p.SetFillMode(3); }, true},
        {"picture", 0, [](TOrbPanel& p) { p.SetPicture(Numbered(8, 8)); }, true},
    };
    for (const auto& c : cases) {
        TOrbPanel panel;
        panel.resize(60, 40);
        panel.SetFillMode(c.mode);
        PaintCounter paints(&panel);
        // For modes other than 0 the strip must already be clean. Otherwise the dirty flag checked
        // after the write could not prove that the write set it.
        ASSERT_FALSE(panel.StripDirty() && c.mode != 0) << c.name;
        c.write(panel);
        EXPECT_TRUE(panel.StripDirty()) << c.name;
        EXPECT_EQ(paints.settle() > 0, c.repaints) << c.name;
    }
}

// In mode 0 the top and bottom colours are stored but do not show. The inside stays Color until
// mode 1 is chosen.
TEST_F(OrbPanelTest, TopColourOnAPlainPanelShowsOnlyOnceTheGradientIsChosen) {
    TOrbPanel panel;
    panel.resize(40, 40);
    panel.SetColor(clNavy);
    panel.SetTopColor(clRed);
    panel.SetBottomColor(clRed);
    EXPECT_EQ(RgbAt(Shot(panel), 20, 20), (Rgb{0, 0, 128}));
    panel.SetFillMode(1);
    EXPECT_EQ(RgbAt(Shot(panel), 20, 20), (Rgb{255, 0, 0}));
}

TEST_F(OrbPanelTest, PlainColourWriteRepaints) {
    TOrbPanel panel;
    panel.resize(40, 40);
    PaintCounter paints(&panel);
    panel.SetColor(clGreen);
    EXPECT_GT(paints.settle(), 0);
}

// A press followed by a release calls OnClick once, and the double-click event calls OnDblClick. A
// resize calls OnResize with the new width already set and marks the strip dirty. The log must
// hold exactly these three entries, in this order.
TEST_F(OrbPanelTest, ClicksAndResizesReachTheirHandlers) {
    TOrbPanel panel;
    panel.resize(60, 40);
    PaintCounter shown(&panel);
    std::vector<std::string> log;
    panel.OnClick = [&](TOrbPanel*) { log.push_back("click"); };
    panel.OnDblClick = [&](TOrbPanel*) { log.push_back("double"); };
    panel.OnResize = [&](TOrbPanel* sender) {
        log.push_back("resize " + std::to_string(sender->width()));
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    EXPECT_TRUE(press.isAccepted());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(6, 6), QPointF(6, 6), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(6, 6), QPointF(6, 6), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &twice);
    panel.resize(90, 40);
    EXPECT_TRUE(panel.StripDirty());
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double", "resize 90"}));
}

class PictPanelTest : public OrbPanelTest {};

// With DDrawPanel on, the panel paints Picture and never calls OnOrbPaint. With it off, OnOrbPaint
// receives the panel and a non-null Canvas to draw on. After the paint, Canvas is null again.
TEST_F(PictPanelTest, PaintsItsPictureOrLeavesThePaintingToTheHandler) {
    TPictPanel panel;
    panel.resize(30, 20);
    EXPECT_TRUE(panel.DDrawPanel());
    panel.Picture() = QImage(30, 20, QImage::Format_RGB32);
    panel.Picture().fill(QColor(9, 99, 199));
    int calls = 0;
    panel.OnOrbPaint = [&](TPictPanel* sender) {
        ++calls;
        EXPECT_EQ(sender, &panel);
        ASSERT_NE(sender->Canvas(), nullptr);
        sender->Canvas()->fillRect(0, 0, 30, 20, QColor(200, 10, 10));
    };
    EXPECT_EQ(RgbAt(Shot(panel), 10, 10), (Rgb{9, 99, 199}));
    EXPECT_EQ(calls, 0);

    panel.SetDDrawPanel(false);
    EXPECT_EQ(RgbAt(Shot(panel), 10, 10), (Rgb{200, 10, 10}));
    EXPECT_GE(calls, 1);
    EXPECT_EQ(panel.Canvas(), nullptr);
}

// Writing the DDrawPanel value it already has must cause no paint. Only a real change repaints.
TEST_F(PictPanelTest, OnlyAChangedDrawModeRepaints) {
    TPictPanel panel;
    panel.resize(30, 20);
    PaintCounter paints(&panel);
    panel.SetDDrawPanel(true);
    EXPECT_EQ(paints.settle(), 0);
    panel.SetDDrawPanel(false);
    EXPECT_GT(paints.settle(), 0);
}

} // namespace
} // namespace durak

/*
 * Checks pictureRect, which places the kScreenWidth by kScreenHeight picture in a window for each
 * Scaling mode. Also checks outputToPicture, which maps a window point back to the picture pixel
 * drawn there. The second test feeds the centre of each drawn pixel back and expects that same
 * pixel.
 */
#include "display.h"
#include "scaling.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

struct Case {
    int width, height;
    Scaling scaling;
    // Left, top, right, bottom with right and bottom exclusive; 1920 x 1080 Whole takes the
    // largest whole factor, 2, giving 1280 x 960 centred at (320, 60), while Fill takes the full
    // height, 1440 wide at left 240.
    Rect expected;
};

// 1366 x 768 Whole stays at 1x and is centred at (363, 144); 500 x 480 shrinks to 500 x 375 with
// top (480 - 375) / 2 = 52.
TEST(Scaling, PictureInWindowsOfEverySize) {
    const Case cases[] = {
        {640, 480, Scaling::Whole, {0, 0, 640, 480}},
        {640, 480, Scaling::Fill, {0, 0, 640, 480}},
        // A common wide screen: 2x centred, not an uneven 2.25x.
        {1920, 1080, Scaling::Whole, {320, 60, 1600, 1020}},
        {1920, 1080, Scaling::Fill, {240, 0, 1680, 1080}},
        {1280, 1024, Scaling::Whole, {0, 32, 1280, 992}},
        {1280, 1024, Scaling::Fill, {0, 32, 1280, 992}},
        {2560, 1440, Scaling::Whole, {320, 0, 2240, 1440}},
        {3840, 2160, Scaling::Whole, {640, 120, 3200, 2040}},
        {1366, 768, Scaling::Whole, {363, 144, 1003, 624}},
        {1366, 768, Scaling::Fill, {171, 0, 1195, 768}},
        // A window made smaller than the picture: shrunk to fit, aspect kept.
        {320, 240, Scaling::Whole, {0, 0, 320, 240}},
        {500, 480, Scaling::Whole, {0, 52, 500, 427}},
        {0, 0, Scaling::Whole, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Rect r = pictureRect(c.width, c.height, c.scaling);
        EXPECT_EQ(r.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(r.top, c.expected.top) << c.width << "x" << c.height;
        EXPECT_EQ(r.right, c.expected.right) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.width << "x" << c.height;
        // Square pixels in every mode.
        EXPECT_LE(std::abs(r.width() * kScreenHeight - r.height() * kScreenWidth), kScreenWidth)
            << c.width << "x" << c.height;
    }
}

TEST(Scaling, ClicksLandOnThePixelDrawnThere) {
    for (const auto& [w, h, scaling] :
         {std::tuple{1920, 1080, Scaling::Whole}, std::tuple{1920, 1080, Scaling::Fill},
          std::tuple{1366, 768, Scaling::Fill}, std::tuple{800, 600, Scaling::Fill}}) {
        const Rect r = pictureRect(w, h, scaling);
        for (const auto& [px, py] :
             {std::pair{0, 0}, std::pair{639, 479}, std::pair{100, 450}, std::pair{333, 17}}) {
            // The middle of where picture pixel (px, py) is drawn.
            const int ox = r.left + (2 * px + 1) * r.width() / (2 * kScreenWidth);
            const int oy = r.top + (2 * py + 1) * r.height() / (2 * kScreenHeight);
            int x = -1, y = -1;
            outputToPicture(r, ox, oy, x, y);
            EXPECT_EQ(x, px) << w << "x" << h;
            EXPECT_EQ(y, py) << w << "x" << h;
        }
        // The black borders lie outside the picture.
        int x = 0, y = 0;
        // One point before the picture maps below zero, and right, bottom (exclusive) map to at
        // least the picture size.
        outputToPicture(r, r.left - 1, r.top - 1, x, y);
        EXPECT_LT(x, 0);
        EXPECT_LT(y, 0);
        outputToPicture(r, r.right, r.bottom, x, y);
        EXPECT_GE(x, kScreenWidth);
        EXPECT_GE(y, kScreenHeight);
    }
}

} // namespace
} // namespace petarda

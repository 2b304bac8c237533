// What an SDL window without a graphics card shows (SDL's dummy video driver keeps the window's
// pixels in memory): the picture at its place for the window's size and scaling, black
// borders, and after a frame of which only some parts changed, exactly those parts new.
#include "display.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace petarda {
namespace {

// The window a display opened last: window ids only grow.
SDL_Window* newestWindow() {
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
    return newest;
}

void drain(Display& display) {
    InputEvent e;
    while (display.pollEvent(e)) {
    }
}

// How many of the window's pixels differ from the picture `frame` drawn at the place that
// pictureRect gives, black around it; the first difference in `where`.
int wrongPixels(SDL_Window* window, const Surface& frame, Scaling scaling, std::string& where) {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (!out) {
        where = "no window pixels";
        return -1;
    }
    const Rect place = pictureRect(out->w, out->h, scaling);
    int wrong = 0;
    for (int y = 0; y < out->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(out->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            std::uint32_t expected = 0;
            if (x >= place.left && x < place.right && y >= place.top && y < place.bottom) {
                int px = 0, py = 0;
                outputToPicture(place, x, y, px, py);
                expected = frame.pixel(px, py);
            }
            if ((row[x] & 0xFFFFFF) != expected && wrong++ == 0)
                where = "window pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return wrong;
}

void scribble(Surface& frame, std::mt19937& random, const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) frame.setPixel(x, y, random() & 0xFFFFFF);
}

struct WindowCase {
    int width, height;
    Scaling scaling;
};

TEST(WindowPixels, WholeFramesAndChangedPartsInWindowsOfEverySize) {
    std::string error;
    auto display = openSdlDisplay("pixels", WindowMode{false, Scaling::Whole}, error);
    ASSERT_TRUE(display) << error;
    SDL_Window* window = newestWindow();
    ASSERT_TRUE(window);
    std::mt19937 random(11);
    Surface frame(kScreenWidth, kScreenHeight);
    const WindowCase cases[] = {
        {640, 480, Scaling::Whole},  {1280, 960, Scaling::Whole}, {1920, 1080, Scaling::Whole},
        {1920, 1080, Scaling::Fill}, {1000, 700, Scaling::Fill},  {1000, 700, Scaling::Whole},
        {500, 400, Scaling::Whole},  {643, 481, Scaling::Fill},   {1940, 1450, Scaling::Whole},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.scaling == Scaling::Whole ? " whole" : " fill"));
        display->setMode(WindowMode{false, c.scaling});
        SDL_SetWindowSize(window, c.width, c.height);
        drain(*display);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        std::string where;

        scribble(frame, random, {0, 0, kScreenWidth, kScreenHeight});
        display->present(frame);
        EXPECT_EQ(wrongPixels(window, frame, c.scaling, where), 0) << where;

        // Parts at the corners, across the middle, one pixel, a part partly off the picture.
        const Rect parts[] = {{0, 0, 32, 32},     {608, 448, 640, 480}, {100, 200, 420, 232},
                              {333, 17, 334, 18}, {600, -10, 700, 40},  {0, 470, 640, 480}};
        for (const Rect& p : parts) scribble(frame, random, intersect(p, {0, 0, 640, 480}));
        display->presentChanged(frame, parts);
        EXPECT_EQ(wrongPixels(window, frame, c.scaling, where), 0) << where;

        // A part drawn but not named as changed stays as it was shown: only what changed is
        // drawn again.
        Surface shown = frame;
        scribble(frame, random, {300, 300, 340, 340});
        const Rect named[] = {{0, 0, 8, 8}};
        scribble(frame, random, named[0]);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) shown.setPixel(x, y, frame.pixel(x, y));
        display->presentChanged(frame, named);
        EXPECT_EQ(wrongPixels(window, shown, c.scaling, where), 0) << where;
        // A still frame changes nothing.
        display->presentChanged(frame, {});
        EXPECT_EQ(wrongPixels(window, shown, c.scaling, where), 0) << where;
    }
}

} // namespace
} // namespace petarda

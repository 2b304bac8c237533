#pragma once

#include "surface.h"

namespace petarda {

// How the 640 x 480 picture fills a window or screen of another size.
enum class Scaling {
    Whole, // the largest whole multiple that fits: square, equal pixels, black borders
    Fill,  // as large as fits, the aspect kept (pixels may differ by one in size)
};

// Where the picture lies in an output of `width` x `height` pixels, centred. A window smaller
// than the picture gets it shrunk to fit, whatever the scaling.
Rect pictureRect(int width, int height, Scaling scaling);

// A point of the output (a mouse position) in picture pixels, through the picture's place
// `picture`. Points on the borders give positions outside 0..639 x 0..479.
void outputToPicture(const Rect& picture, int x, int y, int& pictureX, int& pictureY);

} // namespace petarda

#pragma once

#include "surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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

// Draws the 640 x 480 picture into an output (a window's own pixels) at its place there, each
// output pixel showing the picture pixel at its centre, as outputToPicture maps the mouse. A
// part of the picture can be drawn again alone: the output pixels that show it are exactly the
// ones it gives.
class PictureScaler {
public:
    // Where the picture lies in the output (see pictureRect).
    void setPlace(const Rect& place);
    const Rect& place() const { return place_; }
    // Draws `part` of `frame` (clipped to the picture), into the output whose top left pixel is
    // `output` and whose rows are `pitch` pixels apart. Returns the output rectangle drawn
    // (empty when no output pixel shows the part).
    Rect draw(const Surface& frame, Rect part, std::uint32_t* output, std::ptrdiff_t pitch) const;

private:
    Rect place_;
    // For each column (row) of the place: the picture column (row) it shows.
    std::vector<int> columnSource_, rowSource_;
    // For each picture column (row), and one past the last: the first column (row) of the place
    // that shows it or one after it.
    std::vector<int> columnStart_, rowStart_;
};

} // namespace petarda

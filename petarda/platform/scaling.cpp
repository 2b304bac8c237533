#include "scaling.h"

#include "display.h"

#include <algorithm>

namespace petarda {

namespace {

// The picture coordinate (of `full`) shown at output coordinate `at` of a place starting at
// `start`, `size` long: the one under the centre of the output pixel. Floor division, so that
// points before the place stay negative.
int pictureCoordinate(int at, int start, int size, int full) {
    const long long d = (2LL * (at - start) + 1) * full, n = 2LL * size;
    const long long q = d >= 0 ? d / n : -((-d + n - 1) / n);
    return static_cast<int>(q);
}

// The picture coordinate for each output coordinate of a place `size` long, and the first
// output coordinate showing each picture coordinate or a later one.
void mapAxis(int size, int full, std::vector<int>& source, std::vector<int>& start) {
    source.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        source[static_cast<std::size_t>(i)] = pictureCoordinate(i, 0, size, full);
    // The coordinates shown rise with the output coordinate.
    start.resize(static_cast<std::size_t>(full) + 1);
    int i = 0;
    for (int s = 0; s <= full; ++s) {
        while (i < size && source[static_cast<std::size_t>(i)] < s) ++i;
        start[static_cast<std::size_t>(s)] = i;
    }
}

} // namespace

Rect pictureRect(int width, int height, Scaling scaling) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int whole = std::min(width / kScreenWidth, height / kScreenHeight);
    int w, h;
    if (scaling == Scaling::Whole && whole >= 1) {
        w = kScreenWidth * whole;
        h = kScreenHeight * whole;
    } else if (static_cast<long long>(width) * kScreenHeight <=
               static_cast<long long>(height) * kScreenWidth) {
        // Narrower than 4:3: the width is the limit.
        w = width;
        h = std::max(
            1, static_cast<int>(static_cast<long long>(width) * kScreenHeight / kScreenWidth));
    } else {
        h = height;
        w = std::max(
            1, static_cast<int>(static_cast<long long>(height) * kScreenWidth / kScreenHeight));
    }
    const int left = (width - w) / 2, top = (height - h) / 2;
    return {left, top, left + w, top + h};
}

void outputToPicture(const Rect& picture, int x, int y, int& pictureX, int& pictureY) {
    // The picture pixel sampled at the centre of the output pixel, as the scaling draws it.
    pictureX = pictureCoordinate(x, picture.left, std::max(picture.width(), 1), kScreenWidth);
    pictureY = pictureCoordinate(y, picture.top, std::max(picture.height(), 1), kScreenHeight);
}

void PictureScaler::setPlace(const Rect& place) {
    place_ = place;
    mapAxis(std::max(place.width(), 0), kScreenWidth, columnSource_, columnStart_);
    mapAxis(std::max(place.height(), 0), kScreenHeight, rowSource_, rowStart_);
}

Rect PictureScaler::draw(const Surface& frame, Rect part, std::uint32_t* output,
                         std::ptrdiff_t pitch) const {
    if (frame.width() != kScreenWidth || frame.height() != kScreenHeight || columnStart_.empty())
        return {};
    part = intersect(part, {0, 0, kScreenWidth, kScreenHeight});
    if (part.width() <= 0 || part.height() <= 0) return {};
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    const int x0 = at(columnStart_, part.left), x1 = at(columnStart_, part.right);
    const int y0 = at(rowStart_, part.top), y1 = at(rowStart_, part.bottom);
    if (x0 >= x1 || y0 >= y1) return {};
    // A whole multiple k of the picture's width shows picture column x in output columns
    // k * x .. k * x + k - 1: each pixel is repeated rather than looked up.
    const int k = place_.width() / kScreenWidth;
    const bool whole = k >= 1 && place_.width() == k * kScreenWidth;
    std::uint32_t* before = nullptr;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = output + (place_.top + y) * pitch + place_.left;
        const int sourceRow = at(rowSource_, y);
        if (before && at(rowSource_, y - 1) == sourceRow) {
            // A picture row shown on several output rows is drawn once and copied.
            copyPixels(row + x0, before + x0, x1 - x0);
            before = row;
            continue;
        }
        const std::uint32_t* source = frame.row(sourceRow);
        if (whole && k == 1) {
            copyPixels(row + x0, source + x0, x1 - x0);
        } else if (whole && k == 2) {
            const std::uint32_t* from = source + x0 / 2;
            std::uint32_t* to = row + x0;
            for (int i = 0; i < (x1 - x0) / 2; ++i) to[2 * i] = to[2 * i + 1] = from[i];
        } else if (whole) {
            const std::uint32_t* from = source + x0 / k;
            std::uint32_t* to = row + x0;
            for (int i = 0; i < (x1 - x0) / k; ++i)
                for (int j = 0; j < k; ++j) to[k * i + j] = from[i];
        } else {
            for (int x = x0; x < x1; ++x) row[x] = source[at(columnSource_, x)];
        }
        before = row;
    }
    return {place_.left + x0, place_.top + y0, place_.left + x1, place_.top + y1};
}

} // namespace petarda

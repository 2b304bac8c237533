#include "scaling.h"

#include "display.h"

#include <algorithm>

namespace petarda {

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
    const auto scale = [](int at, int start, int size, int full) {
        const long long d = (2LL * (at - start) + 1) * full, n = 2LL * size;
        // Floor division, so that points left of or above the picture stay negative.
        const long long q = d >= 0 ? d / n : -((-d + n - 1) / n);
        return static_cast<int>(q);
    };
    pictureX = scale(x, picture.left, std::max(picture.width(), 1), kScreenWidth);
    pictureY = scale(y, picture.top, std::max(picture.height(), 1), kScreenHeight);
}

} // namespace petarda

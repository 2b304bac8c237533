#pragma once
// A strict little reader of the 24-bit .bmp files the generator writes, for the tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arttest {

struct Picture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> rgb; // top-down rows, 3 bytes a pixel, no padding

    int at(int x, int y, int c) const {
        return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
    }
};

std::vector<std::uint8_t> readFile(const std::string& path);

// Parses an uncompressed 24-bit bitmap with a 40-byte info header; nothing when the bytes
// are anything else or are cut short.
std::optional<Picture> parseBmp(const std::vector<std::uint8_t>& bytes);

// Mean absolute channel difference between columns a and b (indexes wrap), and rows. With
// `run` above 1 the pixels are first averaged over runs of that many along the column (row),
// so fine grain cancels out and a slow offset along an edge shows.
double columnDiff(const Picture& p, int a, int b, int run = 1);
double rowDiff(const Picture& p, int a, int b, int run = 1);

// Whether a picture repeats without a visible seam across its right edge (or, with
// `rows`, its bottom edge): the step from the last column to the first may be no larger
// than the steps inside the picture usually are (their 90th percentile) or than the steps
// right beside the edge (so a vein that happens to run along the edge is not taken for a
// seam), with a little slack. The check is made on the pixels as they are and again on
// runs of eight averaged, which finds a gentle seam hidden in grain.
bool repeatsSmoothly(const Picture& p, bool rows);

} // namespace arttest

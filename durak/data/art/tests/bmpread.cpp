/*
 * Reads bitmap files into Picture as top-down rows of red, green and blue bytes, and judges
 * whether a picture tiles without a seam. parseBmp accepts only uncompressed 24-bit files with a
 * 40-byte info header, one colour plane and no compression. repeatsSmoothly compares the pair of
 * lines that meet at the wrap-around edge against neighbouring pairs inside the picture. It uses
 * columnDiff and rowDiff, which wrap line indices and share lineDiff.
 */
#include "bmpread.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace arttest {

namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Reads four bytes, low byte first; the top byte is made unsigned before being shifted into
    // bit 31.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

std::vector<std::uint8_t> readFile(const std::string& path) {
    // In one read: the tests read every picture the generator writes, tens of megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // A missing, empty or unreadable file all give an empty vector, which parseBmp then rejects.
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

std::optional<Picture> parseBmp(const std::vector<std::uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    if (u32(b, 14) != 40 || u16(b, 26) != 1 || u32(b, 30) != 0) return std::nullopt;
    Picture p;
    p.width = static_cast<int>(u32(b, 18));
    // The height is signed: positive means rows are stored bottom-up, negative means top-down.
    const auto h = static_cast<std::int32_t>(u32(b, 22));
    p.bitsPerPixel = u16(b, 28);
    if (p.bitsPerPixel != 24 || p.width <= 0 || h == 0) return std::nullopt;
    p.height = std::abs(h);
    // Rows are padded to a multiple of 4 bytes: a width of 59 gives 177 bytes, rounded up to a
    // stride of 180.
    const std::size_t stride = (static_cast<std::size_t>(p.width) * 3 + 3) & ~std::size_t(3);
    const std::size_t offset = u32(b, 10);
    // Rejects pixel data that would run past the end of the buffer.
    if (offset < 54 || offset + stride * p.height > b.size()) return std::nullopt;
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y) {
        // Output row 0 is always the top of the picture.
        const int srcRow = h > 0 ? p.height - 1 - y : y;
        const std::uint8_t* src = b.data() + offset + stride * srcRow;
        std::uint8_t* dst = p.rgb.data() + static_cast<std::size_t>(y) * p.width * 3;
        for (int x = 0; x < p.width; ++x, src += 3, dst += 3) {
            // The file stores blue, green, red; this turns it into red, green, blue.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return p;
}

namespace {

// Shared by columns and rows: `pixel(i, k, c)` is channel c of pixel k along line i.
template <typename Pixel> double lineDiff(int length, int a, int b, int run, Pixel pixel) {
    // The run is clamped to between 1 and the line length, and pixels past the last whole run are
    // skipped: a length of 20 with a run of 8 compares pixels 0 to 15 only.
    run = std::max(1, std::min(run, length));
    double sum = 0;
    int runs = 0;
    for (int start = 0; start + run <= length; start += run, ++runs)
        for (int c = 0; c < 3; ++c) {
            double da = 0, db = 0;
            for (int k = start; k < start + run; ++k) {
                da += pixel(a, k, c);
                db += pixel(b, k, c);
            }
            // Compares the sums over a run rather than single pixels, so grain that averages out
            // within the run cancels; dividing by the run gives a difference per pixel.
            sum += std::abs(da - db) / run;
        }
    return sum / (runs * 3.0);
}

int wrap(int i, int n) {
    // Keeps the result in 0 to n-1 even for negative i: -1 with n = 64 gives 63.
    return (i % n + n) % n;
}

} // namespace

double columnDiff(const Picture& p, int a, int b, int run) {
    return lineDiff(p.height, wrap(a, p.width), wrap(b, p.width), run,
                    [&](int x, int y, int c) { return p.at(x, y, c); });
}

double rowDiff(const Picture& p, int a, int b, int run) {
    return lineDiff(p.width, wrap(a, p.height), wrap(b, p.height), run,
                    [&](int y, int x, int c) { return p.at(x, y, c); });
}

bool repeatsSmoothly(const Picture& p, bool rows) {
    const int n = rows ? p.height : p.width;
    // Lines too few to compare count as repeating.
    if (n < 4) return true;
    // A run of 1 catches sharp jumps, while a run of 8 averages away grain so that the small jump
    // of a gentle slope shows.
    for (int run : {1, 8}) {
        auto diff = [&](int a, int b) {
            return rows ? rowDiff(p, a, b, run) : columnDiff(p, a, b, run);
        };
        std::vector<double> inner;
        for (int k = 0; k + 1 < n; ++k) inner.push_back(diff(k, k + 1));
        std::vector<double> sorted = inner;
        std::sort(sorted.begin(), sorted.end());
        // The 90th-percentile inner difference: with 63 neighbour pairs this is sorted entry 56.
        const double usual = sorted[sorted.size() * 9 / 10];
        const double beside = std::max(inner.front(), inner.back());
        // The seam fails only when it is more than 1.25 times the larger of the usual and the
        // edge-adjacent differences, plus 0.5 of slack.
        if (diff(n - 1, 0) > std::max(usual, beside) * 1.25 + 0.5) return false;
    }
    return true;
}

} // namespace arttest

/*
 * Tests the BMP reader and writer. A 3 x 2 surface must survive encodeBmp then decodeBmp
 * unchanged. An 8-bit paletted file is built byte by byte and read both bottom-up and top-down.
 * Spoiled copies of that file, each with one field broken, must all decode to nothing.
 */
#include "bmp.h"

#include <gtest/gtest.h>

#include <functional>

namespace petarda {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Writes v little-endian at offset `at` without growing b, so b must already hold at + 4 bytes;
// 0x01020304 lands as 04 03 02 01.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 3 x 2 picture with distinct pixels (odd width, so rows carry padding).
Surface sample() {
    Surface s(3, 2);
    s.setPixel(0, 0, 0xFF0000);
    s.setPixel(1, 0, 0x00FF00);
    s.setPixel(2, 0, 0x0000FF);
    s.setPixel(0, 1, 0xFFFFFF);
    s.setPixel(1, 1, 0x123456);
    s.setPixel(2, 1, 0x000000);
    return s;
}

// An 8-bit bitmap, 2 x 2, with a 3-colour palette; rows are bottom-up.
std::vector<std::uint8_t> paletted() {
    // 14-byte file header, 40-byte info header, 3 palette entries of 4 bytes, then 2 rows of 2
    // index bytes each padded to 4: 74 bytes.
    std::vector<std::uint8_t> b(14 + 40 + 12 + 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    // The pixel data starts right after the palette, at 66; offset 46 below holds the number of
    // colours used.
    put32(b, 10, 14 + 40 + 12);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, 2);
    b[26] = 1;
    b[28] = 8;
    put32(b, 46, 3);
    // Entries are blue, green, red, unused: 0 is red, 1 green, 2 white.
    const std::uint8_t pal[12] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0};
    std::copy(pal, pal + 12, b.begin() + 54);
    // Bottom row: indexes 2, 1; top row: 0, 2.
    b[66] = 2;
    // The second stored row starts at 70, not 68, because each row is padded to 4 bytes.
    b[67] = 1;
    b[70] = 0;
    b[71] = 2;
    return b;
}

// Width 3 gives 9-byte rows at 24 bits, so the writer's padding to 12 is exercised.
TEST(Bmp, TwentyFourBitRoundTrip) {
    const auto bytes = bytesOf(encodeBmp(sample()));
    const auto decoded = decodeBmp(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), sample().pixels());
}

TEST(Bmp, PalettedAndTopDown) {
    auto b = paletted();
    auto s = decodeBmp(b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(s->pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(s->pixel(0, 1), 0xFFFFFFu);
    EXPECT_EQ(s->pixel(1, 1), 0x00FF00u);

    put32(b, 22, static_cast<std::uint32_t>(-2)); // top-down: rows swap
    s = decodeBmp(b);
    ASSERT_TRUE(s);
    // With a negative height the first stored row (2, 1) is the top one, so (0, 0) is index 2 and
    // (1, 1) the other row's index 2.
    EXPECT_EQ(s->pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s->pixel(1, 1), 0xFFFFFFu);
}

TEST(Bmp, MalformedFilesGiveNothing) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Cutting the last byte drops only the top row's padding, so padding must be present; 300
    // colours exceed the 256 that 8 bits can index.
    const Case cases[] = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"cut inside the header", [](auto& b) { b.resize(30); }},
        {"cut inside the pixels", [](auto& b) { b.resize(b.size() - 1); }},
        {"pixel offset past the end", [](auto& b) { put32(b, 10, 1000); }},
        {"header size past the end", [](auto& b) { put32(b, 14, 5000); }},
        {"header too small", [](auto& b) { put32(b, 14, 12); }},
        {"zero width", [](auto& b) { put32(b, 18, 0); }},
        {"negative width", [](auto& b) { put32(b, 18, static_cast<std::uint32_t>(-3)); }},
        {"huge height", [](auto& b) { put32(b, 22, 0x7FFFFFFF); }},
        {"compressed", [](auto& b) { put32(b, 30, 1); }},
        {"odd depth", [](auto& b) { b[28] = 16; }},
        {"palette larger than the depth allows", [](auto& b) { put32(b, 46, 300); }},
        {"index past the palette", [](auto& b) { b[66] = 3; }},
    };
    // The untouched file decodes, so each failure below comes from its single change.
    ASSERT_TRUE(decodeBmp(paletted()));
    for (const Case& c : cases) {
        auto b = paletted();
        c.spoil(b);
        EXPECT_FALSE(decodeBmp(b)) << c.what;
    }
    EXPECT_FALSE(loadBmp("no/such/file.bmp"));
}

} // namespace
} // namespace petarda

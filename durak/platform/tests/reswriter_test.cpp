/*
 * Checks that ResWriter throws PackError for names, duplicates, string entries and total sizes it
 * cannot encode. It also checks that a built image has aligned, mutually consistent header sizes
 * and a checksum that matches an independent recomputation.
 */
#include "reswriter.h"

#include <gtest/gtest.h>

namespace durak::respack {
namespace {

TEST(ResWriter, RefusesNamesNoLoaderCouldAskFor) {
    // Each of these is rejected: empty, 256 characters, an embedded space or tab, bytes above
    // 0x7F, a leading '#', and a DEL character. Below, 255 characters and a leading digit both
    // pass.
    const std::string bad[] = {
        "", std::string(256, 'A'), "BK 1", "BK\t1", "\xD0\x96", "#12", "#BK", "A\x7F"};
    for (const std::string& name : bad) {
        // Each name gets a fresh writer, so a name accepted by mistake cannot make the next call
        // fail as a duplicate.
        ResWriter w;
        EXPECT_THROW(w.addBitmap(name, {1}), PackError) << name;
        EXPECT_THROW(w.addWave(name, {1}), PackError) << name;
    }
    ResWriter w;
    EXPECT_NO_THROW(w.addBitmap(std::string(255, 'z'), {1}));
    EXPECT_NO_THROW(w.addBitmap("10H", {1}));
}

TEST(ResWriter, RefusesDuplicatesIgnoringCaseWithinAType) {
    ResWriter w;
    w.addBitmap("bk1", {1});
    EXPECT_THROW(w.addBitmap("BK1", {2}), PackError);
    EXPECT_NO_THROW(w.addWave("BK1", {3})); // another type, another namespace
    EXPECT_THROW(w.addWave("Bk1", {3}), PackError);
    w.addString(7, u"x");
    EXPECT_THROW(w.addString(7, u"y"), PackError);
}

TEST(ResWriter, RefusesStringsOutsideTheTableFormat) {
    ResWriter w;
    EXPECT_NO_THROW(w.addString(65535, u"top"));
    EXPECT_THROW(w.addString(65536, u"x"), PackError);
    EXPECT_NO_THROW(w.addString(1, std::u16string(65535, u'a')));
    EXPECT_THROW(w.addString(2, std::u16string(65536, u'a')), PackError);
}

TEST(ResWriter, RefusesALibraryTooLargeForTheReader) {
    ResWriter w;
    // The two waves together are 70 MiB; the build is expected to throw, not the adds.
    w.addWave("BIG", std::vector<std::uint8_t>(40u << 20));
    w.addWave("BIGGER", std::vector<std::uint8_t>(30u << 20));
    EXPECT_THROW(w.build(), PackError);
}

TEST(ResWriter, ImageSizesAndChecksumAreConsistent) {
    ResWriter w;
    w.addBitmap("A", std::vector<std::uint8_t>(1000, 7));
    w.addString(300, u"x");
    const auto image = w.build();
    auto get32 = [&](std::size_t at) {
        return image[at] | (image[at + 1] << 8) | (image[at + 2] << 16) |
               (static_cast<std::uint32_t>(image[at + 3]) << 24);
    };
    // Offsets come from the image itself: the position stored at 0x3C, then fixed distances from
    // it to the optional header and the first section header.
    const std::size_t pe = get32(0x3C), opt = pe + 24, section = opt + 224;
    const std::uint32_t fileAlign = get32(opt + 36), sectionAlign = get32(opt + 32);
    const std::uint32_t rawSize = get32(section + 16), rawAt = get32(section + 20);
    const std::uint32_t virtualSize = get32(section + 8), va = get32(section + 12);
    EXPECT_EQ(rawAt % fileAlign, 0u);
    EXPECT_EQ(rawSize % fileAlign, 0u);
    EXPECT_EQ(va % sectionAlign, 0u);
    EXPECT_GE(rawSize, virtualSize);
    EXPECT_EQ(image.size(), rawAt + rawSize);
    // The image size field must be the section's end rounded up to the section alignment, e.g. va
    // 0x1000, virtualSize 0x500 and alignment 0x1000 give 0x2000.
    EXPECT_EQ(get32(opt + 56), va + (virtualSize + sectionAlign - 1) / sectionAlign * sectionAlign);
    EXPECT_EQ(get32(opt + 96 + 16), va); // the resource directory is the section
    EXPECT_EQ(get32(opt + 96 + 20), virtualSize);
    EXPECT_EQ(get32(opt + 8), rawSize); // initialised data

    // The checksum as loaders compute it: 16-bit sums with carries folded, plus the length.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < image.size(); i += 2) {
        // The two 16-bit halves of the stored checksum are left out of the sum.
        if (i == opt + 64 || i == opt + 66) continue;
        sum += image[i] | (image[i + 1] << 8);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    EXPECT_EQ(get32(opt + 64), static_cast<std::uint32_t>(sum + image.size()));
}

} // namespace
} // namespace durak::respack

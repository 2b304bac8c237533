/*
 * Unit tests for the packing tool's input readers: string tables with escapes, comments and a byte
 * order mark, errors that carry "file:line:", strict UTF-8 to UTF-16, .bmp to DIB conversion, the
 * WAVE tag check and NAME=FILE splitting. bmpFile builds synthetic bitmaps so each case chooses
 * the header kind, palette size and gap.
 */
#include "packinput.h"

#include <gtest/gtest.h>

namespace durak::respack {
namespace {

using Table = std::vector<std::pair<unsigned, std::u16string>>;

TEST(StringTable, ReadsIdsTextsEscapesAndSkipsCommentsAndBlankLines) {
    const std::string text = "# Russian texts\n"
                             "1\tНовая игра\r\n"
                             "\n"
                             "16\tline\\none\\ttab\\\\slash\\r\n"
                             "300\t\n"
                             "65535\tlast # not a comment\n"
                             "7\tsmile \xF0\x9F\x99\x82";
    // The emoji becomes a surrogate pair, an empty text is kept, and "#" after the tab stays text.
    const Table expected = {{1, u"Новая игра"},
                            {16, u"line\none\ttab\\slash\r"},
                            {300, u""},
                            {65535, u"last # not a comment"},
                            {7, u"smile \U0001F642"}};
    EXPECT_EQ(parseStringTable(text, "t.tsv"), expected);
    // A leading byte order mark must change nothing.
    EXPECT_EQ(parseStringTable("\xEF\xBB\xBF" + text, "t.tsv"), expected);
}

TEST(StringTable, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"1\ta\n1\tb\n", "t.tsv:2"},        // duplicate id
        {"1\ta\n\n2 b\n", "t.tsv:3"},       // no tab
        {"x1\ta\n", "t.tsv:1"},             // id not a number
        {"\ta\n", "t.tsv:1"},               // empty id
        {"-1\ta\n", "t.tsv:1"},             // sign
        {"65536\ta\n", "t.tsv:1"},          // above the id range
        {"1234567\ta\n", "t.tsv:1"},        // far above
        {"1\tbad \\q escape\n", "t.tsv:1"}, // unknown escape
        {"1\ttrailing \\", "t.tsv:1"},      // lone backslash at the end
        {"1\t\xC3\n", "t.tsv:1"},           // truncated UTF-8
        {"#\n2\t\xC0\xAF\n", "t.tsv:2"},    // overlong UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseStringTable(c.text, "t.tsv");
            ADD_FAILURE() << "accepted";
        } catch (const PackError& e) {
            // The colon after the line number is required, so "t.tsv:1" cannot be matched by a
            // longer number such as "t.tsv:10".
            EXPECT_NE(std::string(e.what()).find(std::string(c.where) + ":"), std::string::npos)
                << e.what();
        }
    }
}

TEST(Utf8, ConvertsValidAndRefusesMalformedSequences) {
    // F4 8F BF BF is U+10FFFF, the highest code point, giving the pair DBFF DFFF.
    EXPECT_EQ(utf16FromUtf8("A\xD0\x96\xE2\x82\xAC\xF4\x8F\xBF\xBF", "x"),
              (std::u16string{u'A', u'Ж', u'€', 0xDBFF, 0xDFFF}));
    const char* bad[] = {
        "\x80",             // continuation without a lead
        "\xC1\xBF",         // overlong two-byte form
        "\xE0\x80\x80",     // overlong three-byte form
        "\xF0\x80\x80\x80", // overlong four-byte form
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xF5\x80\x80\x80", // impossible lead
        "\xE2\x82",         // cut short at the end
        "\xE2\x41\x41",     // bad continuation
        "\xFF",
    };
    for (const char* s : bad) {
        SCOPED_TRACE(testing::PrintToString(std::string(s)));
        EXPECT_THROW(utf16FromUtf8(s, "x"), PackError);
    }
}

// A .bmp file: header of `headerSize` (40 or 12), `colours` palette entries, `gap` unused
// bytes, then `pixelBytes` bytes of pixels.
std::vector<std::uint8_t> bmpFile(int bits, unsigned colours, unsigned gap, unsigned pixelBytes,
                                  unsigned headerSize = 40) {
    // The 12-byte header's palette entries are 3 bytes, the 40-byte header's 4.
    const unsigned entry = headerSize == 12 ? 3 : 4;
    const unsigned offset = 14 + headerSize + colours * entry + gap;
    std::vector<std::uint8_t> f(offset + pixelBytes, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    // File size at byte 2, pixel offset at 10, info header size at 14.
    put(2, static_cast<std::uint32_t>(f.size()), 4);
    put(10, offset, 4);
    put(14, headerSize, 4);
    // The old header keeps width, height, planes and bits in 16-bit fields; the 40-byte header
    // widens width and height to 32.
    if (headerSize == 12) {
        put(18, 2, 2);
        put(20, 2, 2);
        put(22, 1, 2);
        put(24, bits, 2);
    } else {
        put(18, 2, 4);
        put(22, 2, 4);
        put(26, 1, 2);
        put(28, bits, 2);
        // The colours-used field is left 0 for a full palette so the reader's default count
        // applies, otherwise it holds the count.
        put(46, bits <= 8 && colours == (1u << bits) ? 0 : colours, 4);
    }
    // The palette is 0xAA, the gap stays zero and pixels take the low byte of their index, so a
    // misplaced copy shows.
    for (std::size_t i = 14 + headerSize; i < offset - gap; ++i) f[i] = 0xAA; // palette
    for (std::size_t i = offset; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i);
    return f;
}

TEST(BmpToDib, DropsTheFileHeaderAndAnyGapBeforeThePixels) {
    struct Case {
        int bits;
        unsigned colours, gap, headerSize;
    };
    const Case cases[] = {{24, 0, 0, 40}, {24, 0, 6, 40}, {8, 256, 0, 40},
                          {8, 3, 10, 40}, {4, 16, 2, 40}, {1, 2, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours, gap "
                                        << c.gap << ", header " << c.headerSize);
        const auto file = bmpFile(c.bits, c.colours, c.gap, 16, c.headerSize);
        const auto dib = dibFromBmp(file, "x.bmp");
        // Example {8, 3, 10, 40}: 40 + 3 * 4 = 52 table bytes and a 68-byte DIB, the 10-byte gap
        // gone.
        const std::size_t table = c.headerSize + c.colours * (c.headerSize == 12 ? 3 : 4);
        ASSERT_EQ(dib.size(), table + 16);
        EXPECT_TRUE(
            std::equal(dib.begin(), dib.begin() + static_cast<long>(table), file.begin() + 14));
        // The pixels are the file's last 16 bytes.
        EXPECT_TRUE(std::equal(dib.begin() + static_cast<long>(table), dib.end(), file.end() - 16));
    }
}

TEST(BmpToDib, RefusesFilesThatAreNotBitmapsOrDoNotFit) {
    auto notBm = bmpFile(24, 0, 0, 16);
    notBm[0] = 'X';
    auto pixelsInPalette = bmpFile(8, 256, 0, 16);
    // The offset drops from 1078 to 1074, before the table's end at 1078.
    pixelsInPalette[10] -= 4; // the pixels would start inside the colour table
    auto pixelsPastEnd = bmpFile(24, 0, 0, 16);
    // Byte 12 adds 0x10000 to the pixel offset, putting it past the end.
    pixelsPastEnd[12] = 1;
    auto unknownHeader = bmpFile(24, 0, 0, 16);
    // 20 is neither the 12-byte header nor 40 or more.
    unknownHeader[14] = 20;
    auto hugePalette = bmpFile(8, 0, 0, 16);
    // Byte 48 is the third byte of the colours-used field, so the count becomes 0x100000, above
    // the 65536 limit.
    hugePalette[48] = 0x10; // a million colours
    auto cutPalette = bmpFile(8, 256, 0, 0);
    // 256 colours need 1024 table bytes but only 100 remain.
    cutPalette.resize(14 + 40 + 100);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},          notBm,      pixelsInPalette, pixelsPastEnd, unknownHeader,
        hugePalette, cutPalette, {'B', 'M', 0, 0}};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(dibFromBmp(bad[i], "x.bmp"), PackError);
    }
}

TEST(WaveInput, AcceptsRiffWaveOnly) {
    const std::vector<std::uint8_t> good = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // A good file comes back byte for byte.
    EXPECT_EQ(checkedWave(good, "w"), good);
    auto avi = good;
    avi[8] = 'A';
    EXPECT_THROW(checkedWave(avi, "w"), PackError);
    // Four bytes are short of the 12 the check needs.
    EXPECT_THROW(checkedWave({'R', 'I', 'F', 'F'}, "w"), PackError);
}

TEST(NamePath, SplitsAtTheFirstEquals) {
    EXPECT_EQ(splitNamePath("BK1=/tmp/a=b.bmp"),
              (std::pair<std::string, std::string>{"BK1", "/tmp/a=b.bmp"}));
    // Each has no '=', an empty name or an empty path.
    for (const char* bad : {"BK1", "=a.bmp", "BK1=", ""}) {
        EXPECT_THROW(splitNamePath(bad), PackError) << bad;
    }
}

} // namespace
} // namespace durak::respack

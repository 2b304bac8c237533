/*
 * Tests the resource library reader against libraries built by ResWriter and DIBs built by the
 * fixture. RoundTrip packs bitmaps, strings and waves and checks each comes back exactly, with
 * names matched in any case, strings cut to their buffers and the 64-bit header form read the
 * same. DibLayouts and PictureCaps drive decodeDib and the size caps directly. Malformed edits
 * single fields of a good library, found through Layout, and check requires each resource to be
 * refused or exact; OpenFile covers lookup by path and through data folders, and refusal of things
 * that are not library files.
 */
#include "dib.h"
#include "dibfixture.h"
#include "reslib.h"
#include "reswriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace durak::platform {
namespace {

using respack::ResWriter;
using test::Bgr;
using test::DibLayout;
using test::Header;
using test::IndexedPicture;

bool sameBitmap(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Only the twelve tag bytes (with a zero size) and then bytes of i*seed mod 256; the reader hands
// wave bytes back whole, so no format chunk is needed for these tests.
std::vector<std::uint8_t> fakeWave(std::size_t samples, int seed) {
    std::vector<std::uint8_t> w = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (std::size_t i = 0; i < samples; ++i) w.push_back(static_cast<std::uint8_t>(i * seed));
    return w;
}

// --- Round trip through the writer ------------------------------------------------------

class RoundTrip : public testing::Test {
protected:
    void SetUp() override {
        // The seed w*100+h gives each picture its own pattern; bitmaps_ keeps the originals in
        // kSizes order for the comparisons below.
        for (const auto& [name, w, h] : kSizes) {
            bitmaps_.push_back(test::patternBitmap(w, h, w * 100 + h));
            writer_.addBitmap(name, test::dib24(bitmaps_.back()));
        }
        for (const auto& [id, text] : kStrings) writer_.addString(id, text);
        // Added lower-case, asked upper-case below, while "SND5" goes the other way.
        writer_.addWave("snd1", fakeWave(1000, 3));
        writer_.addWave("SND5", fakeWave(7, 5));
        lib_ = ResLib::fromBytes(writer_.build());
        ASSERT_NE(lib_, nullptr);
    }

    struct Size {
        const char* name;
        int w, h;
    };
    // The sizes include 1 x 1 and odd widths whose 24-bit rows need padding, such as 71 * 3 = 213
    // bytes stored in 216.
    static constexpr Size kSizes[] = {
        {"px", 1, 1}, {"bk1", 71, 96}, {"DT7", 37, 13}, {"10H", 2, 3}, {"JJ", 4, 1}};
    inline static const std::pair<unsigned, std::u16string> kStrings[] = {
        {0, u"zero"},
        {1, u"Подкидной"},
        {15, u"last of the first block"},
        {16, u"first of the second"},
        {206, u"Ёлка ёжик"},
        {301, u"Throw-in"},
        {65535, u"top"},
        {400, u"12345678901234567890123456789012345678901234567890abc"},
        {401, std::u16string(48, u'Ж') + u"\U0001F642"}, // a pair cut at unit 49
    };

    ResWriter writer_;
    std::vector<Bitmap> bitmaps_;
    std::unique_ptr<ResLib> lib_;
};

TEST_F(RoundTrip, BitmapsComeBackExactlyByNameInAnyCase) {
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        std::string name = kSizes[i].name;
        // Even entries are asked in upper case and odd ones in lower case, whatever case they were
        // added in.
        for (std::string asked : {name, std::string(name)}) {
            for (char& c : asked) c = static_cast<char>(i % 2 ? std::tolower(c) : std::toupper(c));
            SCOPED_TRACE(asked);
            EXPECT_TRUE(lib_->hasBitmap(asked));
            const auto bmp = lib_->loadBitmap(asked);
            ASSERT_TRUE(bmp.has_value());
            EXPECT_TRUE(sameBitmap(*bmp, bitmaps_[i]));
        }
    }
    // A neighbouring name, a prefix, a longer name, the empty name, a wave's name and a '#' form
    // must all miss.
    for (const char* absent : {"BK2", "bk", "bk11", "", "SND1", "#2"}) {
        EXPECT_FALSE(lib_->hasBitmap(absent)) << absent;
        EXPECT_FALSE(lib_->loadBitmap(absent).has_value()) << absent;
    }
}

TEST_F(RoundTrip, StringsComeBackWithinTheirBlocksAndAreCutToTheBuffer) {
    for (const auto& [id, text] : kStrings) {
        SCOPED_TRACE(id);
        // loadString keeps at most n-1 units of an n-unit buffer: 1000 gives the whole text, 10
        // gives nine units, 1 and 0 give nothing, and the default keeps 49.
        EXPECT_EQ(lib_->loadString(id, 1000), text);
        EXPECT_EQ(lib_->loadString(id), text.substr(0, 49));
    }
    EXPECT_EQ(lib_->loadString(400).size(), 49u);
    EXPECT_EQ(lib_->loadString(400, 10), u"123456789");
    EXPECT_EQ(lib_->loadString(400, 1), u"");
    EXPECT_EQ(lib_->loadString(400, 0), u"");
    EXPECT_EQ(lib_->loadStringUtf8(1), "Подкидной");
    EXPECT_EQ(lib_->loadStringUtf8(206), "Ёлка ёжик");
    // Cut inside a surrogate pair: the half is replaced, never passed on as bad UTF-8.
    std::string cut;
    for (int i = 0; i < 48; ++i) cut += "Ж";
    // 48 letters fill the 49-unit default with the emoji's high surrogate as unit 49; that lone
    // half becomes U+FFFD (EF BF BD).
    EXPECT_EQ(lib_->loadStringUtf8(401), cut + "\xEF\xBF\xBD");
    // A buffer of 51 keeps 50 units, so both halves survive and the emoji comes out as its four
    // UTF-8 bytes.
    EXPECT_EQ(lib_->loadStringUtf8(401, 51), cut + "\xF0\x9F\x99\x82");
    // Absent: neighbours in a present block, ids in absent blocks, beyond the id range.
    for (unsigned id : {2u, 14u, 17u, 207u, 300u, 302u, 1000u, 65534u, 65536u, 1u << 20}) {
        EXPECT_EQ(lib_->loadString(id), u"") << id;
    }
}

TEST_F(RoundTrip, WavesComeBackWholeByNameInAnyCase) {
    EXPECT_EQ(lib_->loadWave("SND1"), fakeWave(1000, 3));
    EXPECT_EQ(lib_->loadWave("Snd5"), fakeWave(7, 5));
    for (const char* absent : {"SND2", "bk1", "WAVE", ""}) {
        EXPECT_FALSE(lib_->loadWave(absent).has_value()) << absent;
    }
}

// The same image with the 64-bit optional header: 16 bytes longer, the data directories at
// offset 112, the section table after it.
std::vector<std::uint8_t> asPe32Plus(const std::vector<std::uint8_t>& pe32) {
    auto b = pe32;
    // e_lfanew at 0x3C gives the PE signature; the optional header follows its 4 bytes and the
    // 20-byte file header, whose offset 20 holds the optional header's size.
    const std::size_t pe = b[0x3C] | (b[0x3D] << 8), opt = pe + 24;
    const std::size_t optSize = b[pe + 20] | (b[pe + 21] << 8);
    // PE32 data directories start 96 bytes into the optional header; they and the first section
    // header are copied out before the bytes are overwritten.
    std::vector<std::uint8_t> dirs(b.begin() + static_cast<long>(opt + 96),
                                   b.begin() + static_cast<long>(opt + optSize));
    std::vector<std::uint8_t> sections(b.begin() + static_cast<long>(opt + optSize),
                                       b.begin() + static_cast<long>(opt + optSize + 40));
    // Magic 0x20B marks PE32+.
    b[opt] = 0x0B;
    b[opt + 1] = 0x02;
    // Clears everything from opt+24 up to 0x200, where the writer's headers end, before the
    // directories and section header are written back 16 bytes further on.
    std::fill(b.begin() + static_cast<long>(opt + 24), b.begin() + 0x200, 0); // 64-bit fields
    // NumberOfRvaAndSizes sits at offset 108 in PE32+; each directory is 8 bytes.
    b[opt + 108] = static_cast<std::uint8_t>(dirs.size() / 8);
    std::copy(dirs.begin(), dirs.end(), b.begin() + static_cast<long>(opt + 112));
    std::copy(sections.begin(), sections.end(),
              b.begin() + static_cast<long>(opt + 112 + dirs.size()));
    // Only the low byte is written, which is enough while the grown size stays below 256.
    b[pe + 20] = static_cast<std::uint8_t>(optSize + 16);
    return b;
}

TEST_F(RoundTrip, ThePe32PlusFormReadsTheSame) {
    const auto lib = ResLib::fromBytes(asPe32Plus(writer_.build()));
    ASSERT_NE(lib, nullptr);
    const auto bmp = lib->loadBitmap("BK1");
    ASSERT_TRUE(bmp.has_value());
    EXPECT_TRUE(sameBitmap(*bmp, bitmaps_[1]));
    EXPECT_EQ(lib->loadString(206), u"Ёлка ёжик");
    EXPECT_EQ(lib->loadWave("SND5"), fakeWave(7, 5));
}

TEST(EmptyLibrary, OpensAndHoldsNothing) {
    // A writer with nothing added must still build a library that opens.
    const auto lib = ResLib::fromBytes(ResWriter().build());
    ASSERT_NE(lib, nullptr);
    EXPECT_FALSE(lib->hasBitmap("BK1"));
    EXPECT_EQ(lib->loadString(1), u"");
    EXPECT_FALSE(lib->loadWave("SND1").has_value());
}

// --- Bitmap layouts ----------------------------------------------------------------------

IndexedPicture picture(int bits) {
    // Colours made only of 0 and 255, which every layout holds exactly.
    IndexedPicture p{13, 5, {}, {}};
    for (int i = 0; i < 8; ++i) {
        p.palette.push_back(Bgr{static_cast<std::uint8_t>(i & 1 ? 255 : 0),
                                static_cast<std::uint8_t>(i & 2 ? 255 : 0),
                                static_cast<std::uint8_t>(i & 4 ? 255 : 0)});
    }
    // A 1-bit picture can only index two colours; every other depth uses all eight, which still
    // fits 4 bits.
    const int n = bits == 1 ? 2 : 8;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) p.index.push_back((x * 3 + y * 5) % n);
    }
    return p;
}

TEST(DibLayouts, EveryAcceptedLayoutGivesTheSamePicture) {
    const DibLayout layouts[] = {
        {1},
        {4},
        {8},
        {16},
        {24},
        {32},
        {1, true},
        {8, true},
        {24, true},
        {32, true},
        {16, false, Header::Info, true},
        {32, false, Header::Info, true},
        {32, true, Header::V5, true},
        {8, false, Header::V5},
        {1, false, Header::Core},
        {8, false, Header::Core},
        {24, false, Header::Core},
        {4, false, Header::Info, false, 8}, // a short colour table
        {8, true, Header::Info, false, 8},
    };
    for (const DibLayout& l : layouts) {
        SCOPED_TRACE(testing::Message() << l.bits << " bits, top-down " << l.topDown << ", header "
                                        << static_cast<int>(l.header) << ", masks " << l.masks
                                        << ", colours " << l.usedColours);
        // Width 13 ends every packed row mid-byte or needs padding bytes, so each layout's row
        // rounding is exercised.
        const IndexedPicture pic = picture(l.bits);
        const auto dib = test::makeDib(pic, l);
        const auto bmp = decodeDib(dib.data(), dib.size());
        ASSERT_TRUE(bmp.has_value());
        EXPECT_TRUE(sameBitmap(*bmp, test::expectedBitmap(pic)));
        // One byte short of the pixels: refused, not read past the end.
        EXPECT_FALSE(decodeDib(dib.data(), dib.size() - 1).has_value());
    }
}

TEST(DibLayouts, IndexPastAShortColourTableIsBlack) {
    IndexedPicture pic{3, 1, {{10, 20, 30}, {40, 50, 60}, {1, 2, 3}}, {0, 1, 2}};
    const auto dib = test::makeDib(pic, {8, false, Header::Info, false, 2});
    const auto bmp = decodeDib(dib.data(), dib.size());
    ASSERT_TRUE(bmp.has_value());
    // The reader gives blue, green, red, the order of the Bgr entries; index 2 lies past the
    // two-entry table and becomes 0, 0, 0.
    EXPECT_EQ(bmp->pixels, (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 0, 0, 0}));
}

TEST(DibLayouts, RunLengthCodedRowsExpand) {
    const std::vector<Bgr> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const std::vector<std::uint8_t> rle8 = {
        3, 1, 5, 2, 0, 0,        // bottom row: three 1s, a run of 2s cut at the edge
        0, 3, 0, 1, 2, 0, 0, 0,  // given one by one (padded), then end of row
        0, 2, 2, 0, 2, 3, 0, 1}; // move two right, two 3s, end of picture
    // Indexes are top row first, so the coded bottom row (1, 1, 1, 2) comes last.
    const IndexedPicture pic8{4, 3, palette, {0, 0, 3, 3, 0, 1, 2, 0, 1, 1, 1, 2}};
    // A run of 4 alternating nibbles 1 and 2 fills the bottom row; after end of row, an absolute
    // group of three gives 3, 0, 1, and the unset fourth pixel stays 0.
    const std::vector<std::uint8_t> rle4 = {4, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1};
    const IndexedPicture pic4{4, 2, palette, {3, 0, 1, 0, 1, 2, 1, 2}};
    const struct {
        int bits;
        const IndexedPicture& pic;
        const std::vector<std::uint8_t>& codes;
    } cases[] = {{8, pic8, rle8}, {4, pic4, rle4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const auto dib = test::makeRleDib(c.bits, c.pic.width, c.pic.height, palette, c.codes);
        const auto bmp = decodeDib(dib.data(), dib.size());
        ASSERT_TRUE(bmp.has_value());
        EXPECT_TRUE(sameBitmap(*bmp, test::expectedBitmap(c.pic)));
        // Without the end code the picture is the same: the data simply ends.
        const auto cut = decodeDib(dib.data(), dib.size() - 2);
        ASSERT_TRUE(cut.has_value());
        EXPECT_TRUE(sameBitmap(*cut, test::expectedBitmap(c.pic)));
        // Top-down rows cannot be run-length coded.
        auto topDown = dib;
        // Bytes 8..11 now hold -height in two's complement, the top-down form.
        topDown[11] = 0xFF;
        topDown[8] = static_cast<std::uint8_t>(-c.pic.height);
        topDown[9] = topDown[10] = 0xFF;
        EXPECT_FALSE(decodeDib(topDown.data(), topDown.size()).has_value());
    }
    // Moves far past the picture and a long code stream of nothing but runs stay in bounds.
    std::vector<std::uint8_t> wild = {0, 2, 255, 0, 0, 2, 0, 255, 255, 1};
    for (int i = 0; i < 5000; ++i) wild.insert(wild.end(), {255, 3, 0, 2, 255, 0});
    const auto dib = test::makeRleDib(8, 3, 2, palette, wild);
    EXPECT_TRUE(decodeDib(dib.data(), dib.size()).has_value());
}

TEST(PictureCaps, EachKindRefusesPicturesBeyondItsLargestSize) {
    // A few bytes of run-length code claim a picture of 4096 x 4096: decoded, it would take
    // 48 MB, and a library of 40 such cards gigabytes.
    const std::vector<Bgr> palette = {{0, 0, 0}, {255, 0, 0}};
    // A run of two pixels of colour 1, then end of picture.
    const std::vector<std::uint8_t> tiny = {2, 1, 0, 1};
    ResWriter w;
    w.addBitmap("BK1", test::makeRleDib(8, 4096, 4096, palette, tiny));
    w.addBitmap("DT1", test::makeRleDib(8, 4096, 4096, palette, tiny));
    w.addBitmap("BK2", test::dib24(test::patternBitmap(71, 96, 1)));
    w.addBitmap("BK2_2X", test::dib24(test::patternBitmap(142, 192, 2)));
    w.addBitmap("DT2_2X", test::dib24(test::patternBitmap(320, 320, 3)));
    // The largest pictures the game's own libraries hold (the larger deck and the desk tiles
    // at four times their size) load; a pixel more in either direction does not.
    w.addBitmap("BK2_4X", test::dib24(test::patternBitmap(284, 384, 4)));
    w.addBitmap("BK3_4X", test::dib24(test::patternBitmap(285, 384, 5)));
    w.addBitmap("BK4_4X", test::dib24(test::patternBitmap(284, 385, 6)));
    w.addBitmap("DT2_4X", test::dib24(test::patternBitmap(640, 640, 7)));
    w.addBitmap("DT3_4X", test::dib24(test::patternBitmap(641, 640, 8)));
    w.addBitmap("DT4_4X", test::dib24(test::patternBitmap(640, 641, 9)));
    const auto lib = ResLib::fromBytes(w.build());
    ASSERT_NE(lib, nullptr);
    // Each case loads one bitmap under one cap: the card cap accepts 284 x 384 but neither 285 nor
    // 385, the desk cap accepts 640 x 640 but not 641, and 320 x 320 is too large for a card.
    struct Case {
        const char* name;
        PictureCap cap;
        bool loads;
    } const cases[] = {
        {"BK1", kCardPictureCap, false},    {"DT1", kDeskPictureCap, false},
        {"DT1", kOtherPictureCap, false},   {"BK2", kCardPictureCap, true},
        {"BK2_2X", kCardPictureCap, true},  {"DT2_2X", kDeskPictureCap, true},
        {"DT2_2X", kCardPictureCap, false}, {"BK2_4X", kCardPictureCap, true},
        {"BK3_4X", kCardPictureCap, false}, {"BK4_4X", kCardPictureCap, false},
        {"DT2_4X", kDeskPictureCap, true},  {"DT3_4X", kDeskPictureCap, false},
        {"DT4_4X", kDeskPictureCap, false}, {"BK2_4X", kOtherPictureCap, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib->loadBitmap(c.name, c.cap).has_value(), c.loads) << c.name;
}

TEST(DibLayouts, ImpossibleHeadersAreRefused) {
    const auto good = test::makeDib(picture(8), {8});
    // Each case copies the good DIB and overwrites one little-endian field.
    auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
        auto d = good;
        for (int i = 0; i < bytes; ++i) d[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return d;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> dib;
    } cases[] = {
        {"width 0", with(4, 0, 4)},
        {"negative width", with(4, static_cast<std::uint32_t>(-13), 4)},
        {"width 1<<30", with(4, 1u << 30, 4)},
        {"width 4097", with(4, 4097, 4)},
        {"height 0", with(8, 0, 4)},
        {"height INT_MIN", with(8, 0x80000000u, 4)},
        {"height 1<<30", with(8, 1u << 30, 4)},
        {"planes 2", with(12, 2, 2)},
        {"bit count 7", with(14, 7, 2)},
        {"bit count 0", with(14, 0, 2)},
        {"bit count 64", with(14, 64, 2)},
        {"4-bit run-length coding on 8 bits", with(16, 2, 4)},
        {"unknown compression", with(16, 99, 4)},
        {"masks on 8 bits", with(16, 3, 4)},
        {"more colours than 8 bits index", with(32, 257, 4)},
        {"palette past the end", with(32, 0xFFFFFFFF, 4)},
        {"header size 0", with(0, 0, 4)},
        {"header size 20", with(0, 20, 4)},
        {"header size past the end", with(0, 0x7FFFFFFF, 4)},
        {"header size huge", with(0, 0xFFFFFFFF, 4)},
        {"empty", {}},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decodeDib(c.dib.data(), c.dib.size()).has_value()) << c.what;
    }
}

// --- Malformed libraries -----------------------------------------------------------------

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to 32 bits first so that shifting a value of 0x80 or more by 24
    // cannot overflow an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void set16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Where the parts of a library lie, found the way a reader finds them.
struct Layout {
    // pe: the PE signature; opt: the optional header; rsrcDirEntry: the resource entry among its
    // data directories; section: the first section header; rsrc: the file offset of that section's
    // data.
    std::size_t pe, opt, rsrcDirEntry, section, rsrc; // file offsets
    std::uint32_t rsrcRva;
    // File offset of an address inside the resource section.
    std::size_t file(std::uint32_t rva) const { return rsrc + (rva - rsrcRva); }
};

Layout layoutOf(const std::vector<std::uint8_t>& b) {
    Layout l{};
    l.pe = get32(b, 0x3C);
    l.opt = l.pe + 24;
    // The resource directory is data directory 2, and each directory is 8 bytes, so it sits at 96
    // + 16.
    l.rsrcDirEntry = l.opt + 96 + 16;
    // The section table follows the optional header; the first section is taken as the one that
    // holds the resources.
    l.section = l.opt + (b[l.pe + 20] | (b[l.pe + 21] << 8));
    l.rsrcRva = get32(b, l.section + 12);
    l.rsrc = get32(b, l.section + 20);
    return l;
}

// The file offsets of directory entry `index` of the directory at `dirFile`, and of what
// it points to.
std::size_t entryAt(std::size_t dirFile, int index) {
    // A directory is a 16-byte header followed by 8-byte entries, named ones before ids.
    return dirFile + 16 + 8 * index;
}
std::size_t targetOf(const std::vector<std::uint8_t>& b, const Layout& l, std::size_t entry) {
    // The high bit marks a subdirectory; offsets are relative to the start of the resource
    // section.
    return l.rsrc + (get32(b, entry + 4) & 0x7FFFFFFF);
}

class Malformed : public testing::Test {
protected:
    void SetUp() override {
        ResWriter w;
        w.addWave("SND1", fakeWave(40, 7));
        picture_ = picture(8);
        w.addBitmap("BK1", test::makeDib(picture_, {8}));
        w.addString(1, u"Козырь");
        w.addString(17, u"Бито");
        good_ = w.build();
        l_ = layoutOf(good_);
        // Root: WAVE (named) first, then bitmaps (2), then strings (6).
        root_ = l_.rsrc;
        waveDir_ = targetOf(good_, l_, entryAt(root_, 0));
        bitmapDir_ = targetOf(good_, l_, entryAt(root_, 1));
        // The bitmap name table's first entry leads to its language table, whose first entry is
        // the data entry: data address at +0, size at +4.
        bitmapLangDir_ = targetOf(good_, l_, entryAt(bitmapDir_, 0));
        bitmapDataEntry_ = targetOf(good_, l_, entryAt(bitmapLangDir_, 0));
        bitmapData_ = l_.file(get32(good_, bitmapDataEntry_));
        stringDir_ = targetOf(good_, l_, entryAt(root_, 2));
    }

    // Closed: fromBytes must refuse; Present and Absent: the resource must be there or must not;
    // Either: no demand.
    enum Expect { Closed, Absent, Present, Either };
    struct Outcome {
        Expect opens;
        Expect bitmap = Either, string = Either, wave = Either;
    };

    // Opening must not crash; what it gives is either refused or exactly what was packed.
    void check(const std::vector<std::uint8_t>& bytes, const Outcome& want) {
        const auto lib = ResLib::fromBytes(bytes);
        if (want.opens == Closed) {
            EXPECT_EQ(lib, nullptr);
            return;
        }
        if (want.opens == Present) {
            ASSERT_NE(lib, nullptr);
        }
        // With opens set to Either, a refused library passes without any further check.
        if (!lib) return;
        auto verdict = [](Expect e, bool present, bool correct) {
            if (present) {
                EXPECT_TRUE(correct) << "a resource came back altered";
            }
            if (e == Present) {
                EXPECT_TRUE(present) << "a resource went missing";
            }
            if (e == Absent) {
                EXPECT_FALSE(present) << "a broken resource was served";
            }
        };
        // Asked in lower case, so case-blind lookup is exercised on the damaged library as well.
        const auto bmp = lib->loadBitmap("bk1");
        verdict(want.bitmap, bmp.has_value(),
                bmp && sameBitmap(*bmp, test::expectedBitmap(picture_)));
        // The result is not checked; the call just must not crash.
        lib->hasBitmap("BK1");
        const std::u16string s1 = lib->loadString(1), s17 = lib->loadString(17);
        // Each string on its own: absent, or exactly as packed.
        const bool stringsRight =
            (s1.empty() || s1 == u"Козырь") && (s17.empty() || s17 == u"Бито");
        EXPECT_TRUE(stringsRight) << "a string came back altered";
        if (want.string == Present) {
            EXPECT_TRUE(!s1.empty() && !s17.empty()) << "a string went missing";
        }
        if (want.string == Absent) {
            EXPECT_TRUE(s1.empty() && s17.empty()) << "a broken string was served";
        }
        const auto wave = lib->loadWave("snd1");
        verdict(want.wave, wave.has_value(), wave == fakeWave(40, 7));
    }

    std::vector<std::uint8_t> good_;
    Layout l_{};
    IndexedPicture picture_;
    std::size_t root_ = 0, waveDir_ = 0, bitmapDir_ = 0, bitmapLangDir_ = 0, bitmapDataEntry_ = 0,
                bitmapData_ = 0, stringDir_ = 0;
};

TEST_F(Malformed, EachMutationIsRefusedOrLeavesOnlyWhatIsIntact) {
    using Mutation = std::function<void(std::vector<std::uint8_t>&)>;
    const Outcome allThere{Present, Present, Present, Present};
    const struct {
        const char* what;
        Mutation mutate;
        Outcome want;
    } cases[] = {
        {"intact", [](auto&) {}, allThere},
        {"bad MZ", [](auto& b) { b[1] = 'X'; }, {Closed}},
        {"bad PE signature", [&](auto& b) { b[l_.pe + 2] = 1; }, {Closed}},
        {"e_lfanew past the end",
         [](auto& b) { set32(b, 0x3C, static_cast<std::uint32_t>(b.size())); },
         {Closed}},
        {"e_lfanew huge", [](auto& b) { set32(b, 0x3C, 0xFFFFFFF0); }, {Closed}},
        {"unknown optional header", [&](auto& b) { set16(b, l_.opt, 0x999); }, {Closed}},
        {"optional header past the end", [&](auto& b) { set16(b, l_.pe + 20, 0xFFFF); }, {Closed}},
        {"optional header too small for directories",
         [&](auto& b) { set16(b, l_.pe + 20, 64); },
         {Closed}},
        {"section data past the end",
         [&](auto& b) { set32(b, l_.section + 20, static_cast<std::uint32_t>(b.size())); },
         {Closed}},
        {"section size past the end",
         [&](auto& b) { set32(b, l_.section + 16, 0xFFFFFF00); },
         {Closed}},
        {"huge section count", [&](auto& b) { set16(b, l_.pe + 6, 0xFFFF); }, {Closed}},
        {"no sections",
         [&](auto& b) { set16(b, l_.pe + 6, 0); },
         {Present, Absent, Absent, Absent}},
        {"no resource directory",
         [&](auto& b) { set32(b, l_.opt + 92, 2); },
         {Present, Absent, Absent, Absent}},
        {"resource address outside every section",
         [&](auto& b) { set32(b, l_.rsrcDirEntry, 0x50000); },
         {Present, Absent, Absent, Absent}},
        {"resource address near 4 GiB",
         [&](auto& b) { set32(b, l_.rsrcDirEntry, 0xFFFFFFF8); },
         {Present, Absent, Absent, Absent}},
        {"root entry points at the root",
         [&](auto& b) { set32(b, entryAt(root_, 1) + 4, 0x80000000u); },
         {Present, Absent, Present, Present}},
        {"name table points back at the root",
         [&](auto& b) { set32(b, entryAt(bitmapDir_, 0) + 4, 0x80000000u); },
         {Present, Absent, Present, Present}},
        {"two types share one name table",
         [&](auto& b) { set32(b, entryAt(root_, 2) + 4, get32(b, entryAt(root_, 1) + 4)); },
         {Present, Present, Absent, Present}},
        {"language table points at itself",
         [&](auto& b) {
             // The high bit makes this a subdirectory whose offset is the language table's own.
             set32(b, entryAt(bitmapLangDir_, 0) + 4,
                   0x80000000u | static_cast<std::uint32_t>(bitmapLangDir_ - l_.rsrc));
         },
         {Present, Absent, Present, Present}},
        {"huge NumberOfNamedEntries at the root",
         [&](auto& b) { set16(b, root_ + 12, 0xFFFF); },
         {Present, Absent, Absent, Absent}},
        {"huge NumberOfIdEntries in a name table",
         [&](auto& b) { set16(b, bitmapDir_ + 14, 0xFFFF); },
         {Present, Absent, Present, Present}},
        {"subdirectory offset past the end",
         [&](auto& b) { set32(b, entryAt(root_, 1) + 4, 0xFFFFFFF0u); },
         {Present, Absent, Present, Present}},
        {"name string past the end",
         [&](auto& b) { set32(b, entryAt(root_, 0), 0x80000000u | 0x7FFFFFF0u); },
         {Present, Present, Present, Absent}},
        {"name string length past the end",
         [&](auto& b) { set16(b, l_.rsrc + (get32(b, entryAt(root_, 0)) & 0x7FFFFFFF), 0xFFFF); },
         {Present, Present, Present, Absent}},
        {"id above 16 bits",
         [&](auto& b) { set32(b, entryAt(root_, 1), 0x10002); },
         {Present, Absent, Present, Present}},
        {"data entry address outside",
         [&](auto& b) { set32(b, bitmapDataEntry_, 0x90000000u); },
         {Present, Absent, Present, Present}},
        {"data entry size past the end",
         [&](auto& b) { set32(b, bitmapDataEntry_ + 4, 0xFFFFFFFFu); },
         {Present, Absent, Present, Present}},
        {"data entry size one short",
         [&](auto& b) { set32(b, bitmapDataEntry_ + 4, get32(b, bitmapDataEntry_ + 4) - 1); },
         {Present, Absent, Present, Present}},
        {"data entry offset past the end",
         [&](auto& b) { set32(b, entryAt(bitmapLangDir_, 0) + 4, 0x7FFFFFF0u); },
         {Present, Absent, Present, Present}},
        {"bitmap width 0",
         [&](auto& b) { set32(b, bitmapData_ + 4, 0); },
         {Present, Absent, Present, Present}},
        {"bitmap width negative",
         [&](auto& b) { set32(b, bitmapData_ + 4, 0xFFFFFFF3u); },
         {Present, Absent, Present, Present}},
        {"bitmap width 1<<30",
         [&](auto& b) { set32(b, bitmapData_ + 4, 1u << 30); },
         {Present, Absent, Present, Present}},
        {"bitmap height 1<<30",
         [&](auto& b) { set32(b, bitmapData_ + 8, 1u << 30); },
         {Present, Absent, Present, Present}},
        {"bitmap bit count 7",
         [&](auto& b) { set16(b, bitmapData_ + 14, 7); },
         {Present, Absent, Present, Present}},
        {"bitmap palette past the end",
         [&](auto& b) { set32(b, bitmapData_ + 32, 0x40000000); },
         {Present, Absent, Present, Present}},
        {"string block cut short",
         [&](auto& b) {
             // From the string type's name table, its first block's language table, then that
             // block's data entry; a size of 10 cuts the block short.
             const std::size_t lang = targetOf(b, l_, entryAt(stringDir_, 0));
             const std::size_t data = targetOf(b, l_, entryAt(lang, 0));
             set32(b, data + 4, 10);
         },
         {Present, Present, Either, Present}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good_;
        c.mutate(bytes);
        check(bytes, c.want);
    }
}

TEST_F(Malformed, DataInAnotherSectionIsFoundThroughTheSectionTable) {
    // Linkers may place resource data apart from the directory. Move the bitmap into a second
    // section that lies first in the file but last in memory.
    auto b = good_;
    // size is the bitmap's length from its data entry; those bytes are moved into the new section
    // and their old place is filled with 0xEE.
    const std::uint32_t size = get32(b, bitmapDataEntry_ + 4);
    const std::vector<std::uint8_t> dib(b.begin() + static_cast<long>(bitmapData_),
                                        b.begin() + static_cast<long>(bitmapData_ + size));
    std::fill(b.begin() + static_cast<long>(bitmapData_),
              b.begin() + static_cast<long>(bitmapData_ + size), 0xEE);
    // The new section's data goes right after the headers; the old section moves behind it.
    const std::uint32_t block = (size + 0x1FF) / 0x200 * 0x200;
    // The second section header goes right after the first one's 40 bytes.
    const std::size_t newSection = l_.section + 40;
    std::vector<std::uint8_t> out(b.begin(), b.begin() + 0x200);
    out.resize(0x200 + block, 0);
    std::copy(dib.begin(), dib.end(), out.begin() + 0x200);
    out.insert(out.end(), b.begin() + 0x200, b.end());
    set16(out, l_.pe + 6, 2);
    // The old section's data now starts after the new block.
    set32(out, l_.section + 20, 0x200 + block);
    std::memcpy(&out[newSection], ".bits\0\0\0", 8);
    set32(out, newSection + 8, size);
    // 0x40000 lies above the resource section's address, so the new section comes last in memory.
    set32(out, newSection + 12, 0x40000); // its address
    set32(out, newSection + 16, block);
    set32(out, newSection + 20, 0x200);
    // The data entry moved with the old section, block bytes further into the file.
    const std::size_t entry = bitmapDataEntry_ + block;
    // The entry's data address now points at the start of the new section.
    set32(out, entry, 0x40000);
    check(out, {Present, Present, Present, Present});

    // Starting near the end of the section, the data would run past it: not served.
    set32(out, entry, 0x40000 + block - 16);
    check(out, {Present, Absent, Present, Present});
}

TEST_F(Malformed, TruncatedAnywhereGivesNothingWrong) {
    // Every prefix of the library, from empty up to one byte short of the whole.
    for (std::size_t size = 0; size < good_.size(); ++size) {
        SCOPED_TRACE(size);
        check(std::vector<std::uint8_t>(good_.begin(), good_.begin() + static_cast<long>(size)),
              {Either, Either, Either, Either});
    }
}

TEST_F(Malformed, ByteFlipsNeverCrash) {
    // Every byte of the headers and the directory, set to a few telling values.
    const std::size_t end = std::min<std::size_t>(good_.size(), bitmapData_ + 60);
    for (std::size_t at = 0; at < end; ++at) {
        for (std::uint8_t v : {0x00, 0x7F, 0x80, 0xFF}) {
            auto bytes = good_;
            bytes[at] = v;
            const auto lib = ResLib::fromBytes(bytes);
            // A refused library is fine; only a library that opens is queried.
            if (!lib) continue;
            lib->loadBitmap("BK1");
            lib->loadString(1);
            lib->loadString(17);
            lib->loadWave("SND1");
        }
    }
}

// --- Opening files -----------------------------------------------------------------------

class OpenFile : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/reslib_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ResWriter w;
        w.addString(1, u"here");
        lib_ = w.build();
        // lib_ is kept so later tests can write the same library elsewhere.
        write(dir_ / "lib.dll", lib_);
        oldCwd_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }
    static void write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }

    std::filesystem::path dir_, oldCwd_;
    std::vector<std::uint8_t> lib_;
};

TEST_F(OpenFile, FindsByPathOrInTheDataFoldersInOrderIgnoringCase) {
    auto opened = ResLib::open((dir_ / "lib.dll").string());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->loadString(1), u"here");

    const std::filesystem::path empty = dir_ / "empty", second = dir_ / "second";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(second);
    ResWriter w;
    w.addString(1, u"second");
    write(second / "Lib.Dll", w.build());
    const std::vector<std::filesystem::path> folders{empty, dir_, second};
    // The first folder in order that holds the name wins, and names match in any case, so second's
    // "Lib.Dll" answers "lib.dll" once dir_ is left out.
    EXPECT_EQ(ResLib::open("lib.dll", folders)->loadString(1), u"here"); // the first that has it
    EXPECT_EQ(ResLib::open("LIB.DLL", folders)->loadString(1), u"here");
    EXPECT_EQ(ResLib::open("lib.dll", {empty, second})->loadString(1), u"second");
    EXPECT_EQ(ResLib::open("other.dll", folders), nullptr);

    // The working folder is not one of the data folders; a path is taken as it stands.
    std::filesystem::current_path(dir_);
    // A bare name is looked up only in the given folders, never in the working folder; a path with
    // "./" is opened as it stands, so there its case must match the file.
    EXPECT_EQ(ResLib::open("lib.dll", {empty}), nullptr);
    EXPECT_NE(ResLib::open("./lib.dll", {empty}), nullptr);
    EXPECT_EQ(ResLib::open("./LIB.DLL", {empty}), nullptr);

    // By default, beside the program.
    const auto beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                        ("reslib_test_beside_" + std::to_string(::getpid()) + ".dll");
    write(beside, lib_);
    const auto found = ResLib::open(beside.filename().string());
    std::filesystem::remove(beside);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->loadString(1), u"here");
}

TEST_F(OpenFile, RefusesWhatIsNotALibraryFileWithoutHanging) {
    std::filesystem::create_directory(dir_ / "folder.dll");
    // A pipe with no writer must be refused without the open blocking.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.dll").c_str(), 0600), 0);
    write(dir_ / "empty.dll", {});
    write(dir_ / "text.dll", {'h', 'e', 'l', 'l', 'o'});
    {
        // Larger than any library may be; sparse, so it costs no disk.
        std::ofstream big(dir_ / "big.dll", std::ios::binary);
        big.write(reinterpret_cast<const char*>(lib_.data()), static_cast<long>(lib_.size()));
    }
    // One byte more than 64 MiB; the same size is refused when it comes as bytes.
    std::filesystem::resize_file(dir_ / "big.dll", (64u << 20) + 1);
    for (const char* name :
         {"folder.dll", "pipe.dll", "empty.dll", "text.dll", "big.dll", "missing.dll"}) {
        EXPECT_EQ(ResLib::open((dir_ / name).string()), nullptr) << name;
    }
    EXPECT_EQ(ResLib::open(""), nullptr);
    EXPECT_EQ(ResLib::fromBytes(std::vector<std::uint8_t>((64u << 20) + 1)), nullptr);
}

} // namespace
} // namespace durak::platform

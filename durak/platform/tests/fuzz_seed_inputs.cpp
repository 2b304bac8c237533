// Writes small inputs for the packing tool into a folder: bitmaps in several layouts, a wave
// and a string table. The fuzzer's seed libraries are packed from them at build time.

#include "dibfixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace durak::platform::test;

// Any failed write ends the tool with status 1, so the build step fails instead of packing seeds
// that are missing.
void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz_seed_inputs: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A .bmp file around a DIB whose colour table has `colours` entries of `entry` bytes.
std::vector<std::uint8_t> bmpFile(const std::vector<std::uint8_t>& dib, std::size_t tableBytes) {
    // The 14-byte .bmp file header: "BM", the total file size at offset 2 and the pixel offset at
    // 10; the reserved bytes stay zero.
    std::vector<std::uint8_t> f(14, 0);
    // Only the low two bytes of the DIB's header-size field are read, which is enough for headers
    // of 12, 40 or 124 bytes.
    const std::size_t headerSize = dib[0] | (dib[1] << 8);
    // tableBytes must count masks as well as colours: 12 for the three masks of b32, 20 for five
    // 4-byte entries in b8, 48 for sixteen 3-byte core entries in b4.
    const std::size_t pixelsAt = 14 + headerSize + tableBytes;
    const std::size_t size = 14 + dib.size();
    for (int i = 0; i < 4; ++i) {
        f[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        f[10 + i] = static_cast<std::uint8_t>(pixelsAt >> (8 * i));
    }
    f[0] = 'B';
    f[1] = 'M';
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

IndexedPicture picture(int w, int h, int colours) {
    IndexedPicture p{w, h, {}, {}};
    for (int i = 0; i < colours; ++i) {
        p.palette.push_back(Bgr{static_cast<std::uint8_t>(i * 37),
                                static_cast<std::uint8_t>(i * 91),
                                static_cast<std::uint8_t>(255 - i * 13)});
    }
    // Adding i / w shifts the pattern on each row: with w=5, pixel 5 gets (35 + 1) % 8 = 4.
    for (int i = 0; i < w * h; ++i) p.index.push_back((i * 7 + i / w) % colours);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_inputs FOLDER\n");
        return 1;
    }
    const std::string dir = argv[1];
    // A layout given as {24} sets only the bit count; the rest keep their defaults (bottom-up,
    // info header, no masks, full table).
    write(dir + "/b24.bmp", bmpFile(makeDib(picture(5, 3, 8), {24}), 0));
    write(dir + "/b8.bmp",
          bmpFile(makeDib(picture(6, 4, 5), {8, false, Header::Info, false, 5}), 20));
    write(dir + "/b1.bmp", bmpFile(makeDib(picture(9, 2, 2), {1, true}), 8));
    write(dir + "/b4.bmp", bmpFile(makeDib(picture(3, 3, 16), {4, false, Header::Core}), 48));
    write(dir + "/b32.bmp",
          bmpFile(makeDib(picture(2, 2, 4), {32, false, Header::Info, true}), 12));
    const std::vector<std::uint8_t> rle = {3, 1, 5, 2, 0, 0, 0, 3, 0, 1, 2,
                                           0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1};
    // The same code stream as the 8-bit case of RunLengthCodedRowsExpand in reslib_test.cpp: a 4 x
    // 3 picture over four colours, so 16 table bytes.
    write(dir + "/rle8.bmp", bmpFile(makeRleDib(8, 4, 3, picture(1, 1, 4).palette, rle), 16));
    write(dir + "/b16.bmp", bmpFile(makeDib(picture(3, 2, 4), {16}), 0));

    // The RIFF size field of 44 counts everything after its own first 8 bytes: the 36 further
    // header bytes listed here plus the 8 data bytes pushed below.
    std::vector<std::uint8_t> wave = {'R', 'I', 'F',  'F',  44,  0,   0,    0,    'W', 'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                      1,   0,   0x11, 0x2B, 0,   0,   0x11, 0x2B, 0,   0,   1,
                                      0,   8,   0,    'd',  'a', 't', 'a',  8,    0,   0,   0};
    for (int i = 0; i < 8; ++i) wave.push_back(static_cast<std::uint8_t>(0x80 + i * 9));
    write(dir + "/s.wav", wave);

    // Lines of id, tab, text; 15 and 16 lie on either side of a string-block boundary, and 0 and
    // 65535 are the two ends of the id range.
    const std::string tsv = "0\tноль\n1\tКозырь\n15\tlast of block one\n16\tfirst of two\n"
                            "206\tЁ\n301\tTrump\n65535\ttop\n";
    write(dir + "/s.tsv", std::vector<std::uint8_t>(tsv.begin(), tsv.end()));
    return 0;
}

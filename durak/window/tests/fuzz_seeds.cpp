// Writes the seed corpus of one of the card game's fuzz targets into a folder, from what the
// game itself writes:  durak_fuzz_seeds <folder> ini|chemp|wave

#include "chempfile.h"
#include "cp1251.h"
#include "inifile.h"
#include "settings.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace durak;
namespace fs = std::filesystem;

// Writes in binary, so no newline translation; a file that cannot be opened leaves no seed and
// raises no error.
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// There are three seeds: WriteSettings on defaults, changed values written into text that already
// holds a comment and a foreign section, and a hand-written file.
void iniSeeds(const fs::path& dir) {
    TIniFile plain(dir / "x", "");
    WriteSettings(plain, Settings{});
    put(dir / "defaults.ini", plain.Text());
    Settings s;
    s.Language = 2;
    s.DeskTop = 9;
    s.Arul = 15;
    // State must be 0, or WriteSettings would leave out Left, Top, Width and Height.
    s.State = 0;
    s.Left = -20;
    s.Width = 1920;
    s.DTPath = "dtop2.dll";
    TIniFile odd(dir / "x", "; a comment\n[Extra]\nMine=$FF\n");
    WriteSettings(odd, s);
    put(dir / "changed.ini", odd.Text());
    // This covers mixed-case sections, spaces around '=', CRLF line ends, hex spellings, and
    // values past ReadSettings' ranges: Width 100000 is above kMaxWindowWidth 7680, and Left is
    // the lowest int.
    put(dir / "hex.ini", "[settings]\r\nColor = 0x00FF00\r\nHotColor=$FFFFFFFF\r\n[POSITION]\r\n"
                         "Left=-2147483648\r\nWidth=100000\r\n");
}

void chempSeeds(const fs::path& dir) {
    auto rec = [](const char* name, int games, int wins, int losses) {
        TChempRec r;
        const std::string cp = *UnicodeToCp1251(std::u16string(name, name + std::strlen(name)));
        r.NameLen = static_cast<std::uint8_t>(cp.size());
        std::memcpy(r.Name, cp.data(), cp.size());
        r.Games = games;
        r.Wins = wins;
        r.Losses = losses;
        r.Rating = ChempRating(r);
        return r;
    };
    // The records cover a typed password, a digested one, counts at INT32_MAX, an all-zero record,
    // and an empty file.
    TChempRec typed = rec("Ann", 4, 1, 3);
    typed.PassLen = 6;
    std::memcpy(typed.Pass, "kitten", 6);
    TChempRec digested = rec("Ben", 2, 2, 0);
    digested.PassLen = kPassDigested;
    // The 12 bytes are i*37 cut to char: 0, 37, 74 and on.
    for (int i = 0; i < 12; ++i) digested.Pass[i] = static_cast<char>(i * 37);
    TChempRec full = rec("Cid", INT32_MAX, INT32_MAX - 1, 1);
    WriteChempFile(dir / "one.r", {rec("Dan", 0, 0, 0)});
    WriteChempFile(dir / "three.r", {digested, full, rec("Eve", 10, 5, 5)});
    WriteChempFile(dir / "typed.r", {typed});
    put(dir / "empty.r", "");
}

// A RIFF WAVE as the sound library holds them, with the given format fields.
std::string wave(int format, int channels, int rate, int bits, int samples, bool extra) {
    std::string w;
    auto u = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    // Bytes per frame: stereo16 gives 2*16/8 = 4, so its 64 samples make 256 data bytes.
    const int align = channels * bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(samples * align);
    w += "RIFF";
    // The RIFF size is "WAVE" 4 + fmt chunk 24 + LIST chunk 14 + data header 8 + data + pad. For
    // mono8 that is 4+24+8+101+1 = 138, its 101 odd bytes taking a pad.
    u(4 + 24 + (extra ? 14 : 0) + 8 + data + (data & 1), 4);
    w += "WAVEfmt ";
    u(16, 4);
    u(static_cast<std::uint32_t>(format), 2);
    u(static_cast<std::uint32_t>(channels), 2);
    u(static_cast<std::uint32_t>(rate), 4);
    u(static_cast<std::uint32_t>(rate * align), 4);
    u(static_cast<std::uint32_t>(align), 2);
    u(static_cast<std::uint32_t>(bits), 2);
    if (extra) {
        w += "LIST";
        u(5, 4);
        w += std::string("INFO\0", 6); // odd length, padded
    }
    w += "data";
    u(data, 4);
    // Sample bytes are i*13 cut to char, so they are not all alike.
    for (std::uint32_t i = 0; i < data; ++i) w.push_back(static_cast<char>(i * 13));
    if (data & 1) w.push_back('\0');
    return w;
}

void waveSeeds(const fs::path& dir) {
    put(dir / "mono8.wav", wave(1, 1, 11025, 8, 101, false));
    put(dir / "stereo16.wav", wave(1, 2, 44100, 16, 64, true));
    put(dir / "float32.wav", wave(3, 1, 22050, 32, 16, false));
    // The length is given explicitly because the bytes hold NULs.
    put(dir / "midi.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26));
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 is used both for a wrong argument count and for an unknown kind.
    if (argc != 3) {
        std::fprintf(stderr, "usage: durak_fuzz_seeds <folder> ini|chemp|wave\n");
        return 2;
    }
    const fs::path dir = argv[1];
    // Creates the folder and its parents; an existing folder is fine, and it is created even when
    // the kind turns out unknown.
    fs::create_directories(dir);
    const std::string kind = argv[2];
    if (kind == "ini")
        iniSeeds(dir);
    else if (kind == "chemp")
        chempSeeds(dir);
    else if (kind == "wave")
        waveSeeds(dir);
    else
        return 2;
    return 0;
}

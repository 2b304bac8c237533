// Writes the seed corpus of one of the action game's fuzz targets into a folder, from what the
// game and its data generators write:  petarda_fuzz_seeds <folder>
// script|sound|files|recording

#include "bmp.h"
#include "files.h"
#include "midifile.h"
#include "recording.h"
#include "wavfile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace petarda;
namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when this statement ends, before
// the caller writes the next seed.
void put(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
// Binary mode keeps each "\n" as one byte, so the text seeds have the same bytes on every
// platform.
void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Each line is a frame number, an action and its arguments; keys.txt also holds a hex key code, a
// click with two numbers, a blank line and a frame number lower than the one before it.
void scriptSeeds(const fs::path& dir) {
    put(dir / "menu.txt", "# start a game\n10 down SPACE\n12 up SPACE\n30 down RETURN\n"
                          "31 up RETURN\n400 shot level.bmp\n401 quit\n");
    put(dir / "keys.txt",
        "5 down NUMPAD5\n5 down 0x41\n6 up F12\n7 click 320 240\n\n2 down LEFT\n");
}

void soundSeeds(const fs::path& dir) {
    std::vector<int16_t> samples;
    // A sawtooth with a period of 40 samples: i % 40 - 20 runs from -20 to 19, so the values run
    // from -16000 to 15200 and stay within int16_t.
    for (int i = 0; i < 300; ++i) samples.push_back(static_cast<int16_t>((i % 40 - 20) * 800));
    pdata::writeWav((dir / "mono.wav").string(), samples, 22050);
    // The same 300 samples written again with a channel count of 2 and another sample rate.
    pdata::writeWav((dir / "stereo.wav").string(), samples, 44100, 2);
    // A one-track song with endTick set to 960, a program change and two notes, written through
    // the same MIDI writer as the data generators.
    pdata::MidiSong song;
    song.endTick = 960;
    pdata::MidiTrack track("tune");
    track.program(0, 0, 12);
    track.note(0, 240, 0, 60, 90);
    track.note(240, 480, 0, 67, 80);
    song.tracks.push_back(track);
    pdata::writeMidi((dir / "tune.mid").string(), song);
}

void fileSeeds(const fs::path& dir) {
    // Every key byte differs: player 0 gets 'A' to 'H' and player 1 gets 'I' to 'P' (8 * p + k).
    Controls controls{};
    for (int p = 0; p < kPlayerCount; ++p)
        for (int k = 0; k < 8; ++k)
            controls[static_cast<std::size_t>(p)].key[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>('A' + 8 * p + k);
    put(dir / "controls.dat", encodeControls(controls));
    // Value-initialised players, so the save holds only default player data around the two numbers
    // passed.
    std::array<Player, kPlayerCount> players{};
    put(dir / "campaign.sav", encodeSaveFile(players, 3, 2));
    // Each pixel differs: x * 0x102030 + y, so x = 2, y = 1 gives 0x204061.
    Surface picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.row(y)[x] = static_cast<std::uint32_t>(x * 0x102030 + y);
    put(dir / "small.bmp", encodeBmp(picture));
}

} // namespace

// A recording as the program writes one: a loaded game, keys, checks and god-mode marks.
void recordingSeeds(const fs::path& dir) {
    // The key runs last 20 + 600 + 30 = 650 frames, matching r.frames, and every mark falls on a
    // frame below 650.
    Recording r;
    r.seed = 46;
    r.players = 2;
    r.frameCount = 1234;
    r.debris = 0;
    r.save = encodeSaveFile(std::array<Player, kPlayerCount>{}, 3, 2);
    r.frames = 650;
    r.hash = 0x0123456789ABCDEFULL;
    r.keys = {{20, {0x01, 0x80}}, {600, {0x14, 0x00}}, {30, {0x00, 0xFF}}};
    r.marks = {{0, Mark::Check, 0, 1},          {0, Mark::Experience, 1, 0},
               {300, Mark::Check, 0, 2},        {310, Mark::NextLevel, 0, 0},
               {310, Mark::Debris, 0, 0},       {600, Mark::Check, 0, 3},
               {640, Mark::PreviousLevel, 0, 0}};
    put(dir / "loaded.rec", formatRecording(r));
    // The second seed keeps the seed, counts, keys and hash but has no save and no marks.
    r.save.clear();
    r.marks.clear();
    put(dir / "new.rec", formatRecording(r));
}

// Exits with 2 on a wrong argument count or an unknown kind; the folder is created first, parents
// included, so an unknown kind still leaves it behind, and create_directories throws if it cannot
// be made.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: petarda_fuzz_seeds <folder> script|sound|files|recording\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const std::string kind = argv[2];
    if (kind == "script")
        scriptSeeds(dir);
    else if (kind == "sound")
        soundSeeds(dir);
    else if (kind == "files")
        fileSeeds(dir);
    else if (kind == "recording")
        recordingSeeds(dir);
    else
        return 2;
    return 0;
}

// The file writers against the independent readers, on small cases where a writer is
// easiest to get wrong: odd row widths, long delta times, notes that meet at one tick.
#include "bmpfile.h"
#include "fileformats.h"
#include "midifile.h"
#include "synth.h"
#include "wavfile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>

namespace pdata::test {
namespace {

// Every test writes a fixed file name per format in the system temp directory and removes the file
// at its end.
std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(Writers, BmpRowsArePaddedAndStoredBottomUp) {
    // At 3 bytes per pixel, rows are 3, 6, 9 and 15 bytes, needing 1, 2, 3 and 1 pad bytes to
    // reach a multiple of four.
    for (int w : {1, 2, 3, 5}) {
        QImage img(w, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(10 * x + 1, 50 * y + 2, 7 * (x + y) + 3));
        const std::string path = tempPath("pdata_writer_test.bmp");
        ASSERT_TRUE(writeBmp24(path, img));
        Bmp b;
        ASSERT_EQ(parseBmp(readFile(path), b), "") << "width " << w;
        ASSERT_EQ(b.width, w);
        ASSERT_EQ(b.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(b.at(x, y), img.pixel(x, y) & 0xFFFFFF) << x << "," << y;
        std::remove(path.c_str());
    }
}

TEST(Writers, WavKeepsEverySampleAndDescribesItsFormat) {
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const std::string path = tempPath("pdata_writer_test.wav");
    ASSERT_TRUE(writeWav(path, samples, 22050));
    Wav w;
    ASSERT_EQ(parseWav(readFile(path), w), "");
    EXPECT_EQ(w.rate, 22050);
    // 22050 samples a second at two bytes each gives 44100, which holds for one channel of 16-bit
    // samples.
    EXPECT_EQ(w.byteRate, 44100);
    EXPECT_EQ(w.samples, samples);
    std::remove(path.c_str());
}

TEST(Writers, FinishedSoundsFadeToSilenceAndKeepTheirPeak) {
    Samples s(4410, 0.0);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3 + 0.5 * ((i / 20) % 2 ? 1 : -1); // a square wave with an offset
    const auto pcm = finish(s, 0.5);
    EXPECT_EQ(pcm.front(), 0);
    EXPECT_EQ(pcm.back(), 0);
    int peak = 0;
    for (int16_t v : pcm) peak = std::max(peak, std::abs(int(v)));
    // 16384 is half of 32768, matching the 0.5 passed to finish.
    EXPECT_NEAR(peak, 16384, 2);
}

TEST(Writers, MidiEncodesLongDeltasAndEndsNotesBeforeTheNextStarts) {
    MidiSong song;
    // 60,000,000 / 90 is 666666 microseconds per quarter note in integer division, the tempo
    // checked below.
    song.bpm = 90;
    MidiTrack t("Test");
    t.program(0, 0, 19);
    t.note(0, 480, 0, 60, 100);
    t.note(480, 480, 0, 60, 90);         // the same key again at the very tick the first ends
    t.note(0x0FFFFF00, 0x80, 0, 62, 80); // a delta that needs four bytes
    song.tracks.push_back(t);
    // The last note starts at 0x0FFFFF00 and lasts 0x80, so the end of the track coincides with
    // its note-off.
    song.endTick = 0x0FFFFF80;
    const std::string path = tempPath("pdata_writer_test.mid");
    ASSERT_TRUE(writeMidi(path, song));
    Midi m;
    ASSERT_EQ(parseMidi(readFile(path), m), "");
    // The added track is read back at index 1, so the writer puts one more track ahead of it.
    ASSERT_EQ(m.tracks.size(), 2u);
    ASSERT_EQ(m.tempos.size(), 1u);
    EXPECT_EQ(m.tempos[0].second, 666666u);
    const auto& notes = m.tracks[1].notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].on, 0u);
    EXPECT_EQ(notes[0].off, 480u);
    // An off at 480 for the first note and a separate on at 480 for the second show the writer
    // ended the first note before starting the second.
    EXPECT_EQ(notes[1].on, 480u);
    EXPECT_EQ(notes[1].velocity, 90);
    EXPECT_EQ(notes[2].on, 0x0FFFFF00u);
    EXPECT_EQ(m.tracks[1].endTick, 0x0FFFFF80u);
    EXPECT_TRUE(m.tracks[1].endedProperly);
    EXPECT_EQ(m.tracks[1].programs.at(0), 19);
    std::remove(path.c_str());
}

} // namespace
} // namespace pdata::test

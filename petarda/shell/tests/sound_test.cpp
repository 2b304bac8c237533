#include "random.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <set>

namespace petarda {
namespace {

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        seedRandom(7);
        for (int id = 0; id < kSoundSlots; ++id) audio.fill(id);
    }
    std::vector<int> slotsStarted() const {
        std::vector<int> slots;
        for (const auto& s : audio.starts) slots.push_back(s.slot);
        return slots;
    }
    HeadlessAudio audio;
    GameSound sound{audio, ""};
};

TEST_F(Sounds, PanFollowsThePositionOnTheField) {
    struct Case {
        int x, pan;
    };
    for (const Case c :
         {Case{0, -3600}, Case{240, 0}, Case{480, 3600}, Case{499, 3885}, Case{200, -600}}) {
        audio.starts.clear();
        sound.playSound(12, c.x);
        ASSERT_EQ(audio.starts.size(), 1u);
        EXPECT_EQ(audio.starts[0].pan, c.pan) << "x " << c.x;
    }
}

TEST_F(Sounds, VolumeIsAppliedAtEachStart) {
    sound.soundVolume = -10000;
    sound.playSound(0, 240);
    sound.soundVolume = -50;
    sound.playSound(0, 240);
    ASSERT_EQ(audio.starts.size(), 2u);
    EXPECT_EQ(audio.starts[0].volume, -10000); // started, though not heard
    EXPECT_EQ(audio.starts[1].volume, -50);
}

TEST_F(Sounds, ExplosionsTakeTheFirstFreeOfFourChannels) {
    for (int i = 0; i < 5; ++i) sound.playSound(1, 240);
    EXPECT_EQ(slotsStarted(), (std::vector<int>{1, 2, 3, 4, 4})); // the fifth restarts the fourth
    audio.finish(2);
    sound.playSound(1, 240);
    EXPECT_EQ(slotsStarted().back(), 2);
}

TEST_F(Sounds, HurtSoundsVaryAmongThree) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) sound.playSound(5, 100);
    for (int slot : slotsStarted()) {
        EXPECT_GE(slot, 5);
        EXPECT_LE(slot, 7);
        seen.insert(slot);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Sounds, LoopsGoOnAndOneShotsRestart) {
    sound.playSound(9, 100);
    sound.playSound(9, 100);
    sound.playSound(11, 100);
    sound.playSound(11, 300);
    EXPECT_EQ(slotsStarted(), (std::vector<int>{9, 11}));
    EXPECT_TRUE(audio.starts[0].loop);

    audio.starts.clear();
    sound.playSound(13, 100);
    sound.playSound(13, 100); // still playing: starts again from its beginning
    ASSERT_EQ(audio.starts.size(), 2u);
    EXPECT_FALSE(audio.starts[1].loop);

    sound.stopBuffer(9, true);
    EXPECT_FALSE(audio.isPlaying(9));
    sound.stopAllSounds();
    EXPECT_FALSE(audio.isPlaying(11));
    EXPECT_FALSE(audio.isPlaying(13));
}

TEST_F(Sounds, AStopWithoutRewindHoldsTheSoundWhereItWas) {
    sound.playSound(11, 100);
    sound.stopBuffer(11, false); // the charge sound pauses
    EXPECT_FALSE(sound.isSoundPlaying(11));
    sound.playSound(11, 100);
    sound.playSound(9, 100);
    sound.stopBuffer(9, true); // the shield sound starts over
    sound.playSound(9, 100);
    ASSERT_EQ(audio.starts.size(), 4u);
    EXPECT_TRUE(audio.starts[1].resumed);
    EXPECT_FALSE(audio.starts[3].resumed);

    // Everything stopped at once holds too, but a one-shot still starts from its beginning.
    sound.playSound(0, 100);
    sound.stopAllSounds();
    sound.playSound(0, 100);
    EXPECT_FALSE(audio.starts.back().resumed);
    EXPECT_EQ(audio.starts.back().slot, 0);
}

TEST_F(Sounds, EmptySlotsAndBadIdsAreSilent) {
    HeadlessAudio empty;
    GameSound quiet(empty, "");
    quiet.playSound(0, 100);
    quiet.playSound(1, 100);
    quiet.playSound(-1, 100);
    quiet.playSound(38, 100);
    EXPECT_TRUE(empty.starts.empty());
    sound.playSound(38, 100);
    EXPECT_TRUE(audio.starts.empty());
}

TEST_F(Sounds, TunesFollowTheMusicSwitch) {
    sound.playTune(GameSound::menuTune);
    EXPECT_EQ(audio.musicPlaying, "MIDI/mainmenu.mid");
    // Switching music off leaves the tune playing; the next tune stops it and stays silent.
    sound.musicEnabled = false;
    EXPECT_EQ(audio.musicPlaying, "MIDI/mainmenu.mid");
    sound.playTune(GameSound::gameTunes[0]);
    EXPECT_EQ(audio.musicPlaying, "");
    sound.musicEnabled = true;

    audio.tunes.clear();
    for (int i = 0; i < 4; ++i) sound.playNextGameTune();
    EXPECT_EQ(audio.tunes, (std::vector<std::string>{"MIDI/music1.mid", "MIDI/music3.mid",
                                                     "MIDI/music4.mid", "MIDI/music1.mid"}));
    sound.stopMusic();
    EXPECT_EQ(audio.musicPlaying, "");
}

TEST(SoundFiles, SlotsLoadFromTheFolderAndMissingFilesStayEmpty) {
    HeadlessAudio audio;
    GameSound sound(audio, "/nonexistent-folder");
    sound.loadSounds();
    for (int id = 0; id < kSoundSlots; ++id) EXPECT_FALSE(audio.loaded(id));
}

} // namespace
} // namespace petarda

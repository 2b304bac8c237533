/*
 * Checks GameSound through HeadlessAudio, which records instead of playing: each start with its
 * slot, pan, volume, loop and resumed flags, the tunes started, the one playing now, and the files
 * preloaded. The fixture fills every slot before each test so that any valid id can sound. The
 * tests then play ids at field positions and read back the recorded starts to see which slot took
 * each one and how it was started.
 */
#include "random.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <set>

namespace petarda {
namespace {

class Sounds : public ::testing::Test {
protected:
    // Both random sources get fixed seeds, so the slot picked among the hurt sounds is the same on
    // every run.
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
    RandomSource random{1};
    GameSound sound{audio, "", random};
};

TEST_F(Sounds, PanFollowsThePositionOnTheField) {
    struct Case {
        int x, pan;
    };
    // Pan is 15 per pixel away from x 240: x 0 gives (0 - 240) * 15 = -3600, and x 200 gives -600.
    // x 499 gives 3885, so an x past 480 is not cut off.
    for (const Case c :
         {Case{0, -3600}, Case{240, 0}, Case{480, 3600}, Case{499, 3885}, Case{200, -600}}) {
        audio.starts.clear();
        sound.playSound(SoundShotFired, c.x);
        ASSERT_EQ(audio.starts.size(), 1u);
        EXPECT_EQ(audio.starts[0].pan, c.pan) << "x " << c.x;
    }
}

// The volume is read at the moment a sound starts, so changing it between two plays gives two
// different volumes.
TEST_F(Sounds, VolumeIsAppliedAtEachStart) {
    sound.soundVolume = -10000;
    sound.playSound(SoundSetBomb, 240);
    sound.soundVolume = -50;
    sound.playSound(SoundSetBomb, 240);
    ASSERT_EQ(audio.starts.size(), 2u);
    EXPECT_EQ(audio.starts[0].volume, -10000); // started, though not heard
    EXPECT_EQ(audio.starts[1].volume, -50);
}

TEST_F(Sounds, ExplosionsTakeTheFirstFreeOfFourChannels) {
    for (int i = 0; i < 5; ++i) sound.playSound(SoundExplosion, 240);
    EXPECT_EQ(slotsStarted(), (std::vector<int>{1, 2, 3, 4, 4})); // the fifth restarts the fourth
    audio.finish(2);
    // Once slot 2 finishes it is the lowest free slot, so the next explosion takes it instead of
    // restarting slot 4.
    sound.playSound(SoundExplosion, 240);
    EXPECT_EQ(slotsStarted().back(), 2);
}

TEST_F(Sounds, HurtSoundsVaryAmongThree) {
    std::set<int> seen;
    // Under the fixed seeds, sixty plays are enough to land on each of slots 5, 6 and 7.
    for (int i = 0; i < 60; ++i) sound.playSound(SoundHurt, 100);
    for (int slot : slotsStarted()) {
        EXPECT_GE(slot, 5);
        EXPECT_LE(slot, 7);
        seen.insert(slot);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Sounds, LoopsGoOnAndOneShotsRestart) {
    sound.playSound(SoundShieldLoop, 100);
    sound.playSound(SoundShieldLoop, 100);
    sound.playSound(SoundChargeLoop, 100);
    sound.playSound(SoundChargeLoop, 300);
    // A loop that is already playing is not started again, even from another x, so each loop
    // records only one start.
    EXPECT_EQ(slotsStarted(), (std::vector<int>{SoundShieldLoop, SoundChargeLoop}));
    EXPECT_TRUE(audio.starts[0].loop);

    audio.starts.clear();
    sound.playSound(SoundBonus, 100);
    sound.playSound(SoundBonus, 100); // still playing: starts again from its beginning
    ASSERT_EQ(audio.starts.size(), 2u);
    EXPECT_FALSE(audio.starts[1].loop);

    sound.stopBuffer(SoundShieldLoop, true);
    EXPECT_FALSE(audio.isPlaying(SoundShieldLoop));
    sound.stopAllSounds();
    EXPECT_FALSE(audio.isPlaying(SoundChargeLoop));
    EXPECT_FALSE(audio.isPlaying(SoundBonus));
}

TEST_F(Sounds, AStopWithoutRewindHoldsTheSoundWhereItWas) {
    sound.playSound(SoundChargeLoop, 100);
    sound.stopBuffer(SoundChargeLoop, false); // the charge sound pauses
    EXPECT_FALSE(sound.isSoundPlaying(SoundChargeLoop));
    sound.playSound(SoundChargeLoop, 100);
    sound.playSound(SoundShieldLoop, 100);
    sound.stopBuffer(SoundShieldLoop, true); // the shield sound starts over
    sound.playSound(SoundShieldLoop, 100);
    ASSERT_EQ(audio.starts.size(), 4u);
    // starts[1] is the charge sound played after its pause, and it goes on from where it stopped.
    // starts[3] is the shield sound played after a rewinding stop.
    EXPECT_TRUE(audio.starts[1].resumed);
    EXPECT_FALSE(audio.starts[3].resumed);

    // Everything stopped at once holds too, but a one-shot still starts from its beginning.
    sound.playSound(SoundSetBomb, 100);
    sound.stopAllSounds();
    sound.playSound(SoundSetBomb, 100);
    EXPECT_FALSE(audio.starts.back().resumed);
    // The set-bomb sound plays in slot 0.
    EXPECT_EQ(audio.starts.back().slot, 0);
}

TEST_F(Sounds, EmptySlotsAndBadIdsAreSilent) {
    HeadlessAudio empty;
    GameSound quiet(empty, "", random);
    quiet.playSound(SoundSetBomb, 100);
    quiet.playSound(SoundExplosion, 100);
    quiet.playSound(static_cast<SoundId>(255), 100);
    // Ids 38 and 255 start nothing here. Below, 38 stays silent even with every slot filled.
    quiet.playSound(static_cast<SoundId>(38), 100);
    EXPECT_TRUE(empty.starts.empty());
    sound.playSound(static_cast<SoundId>(38), 100);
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
    // Four calls run through the three game tunes and then wrap back to the first.
    for (int i = 0; i < 4; ++i) sound.playNextGameTune();
    EXPECT_EQ(audio.tunes, (std::vector<std::string>{"MIDI/music1.mid", "MIDI/music3.mid",
                                                     "MIDI/music4.mid", "MIDI/music1.mid"}));
    sound.stopMusic();
    EXPECT_EQ(audio.musicPlaying, "");
}

TEST(SoundFiles, SlotsLoadFromTheFolderAndMissingFilesStayEmpty) {
    HeadlessAudio audio;
    RandomSource random{1};
    // A folder that does not exist makes every load fail, so loadSounds returns the names it could
    // not read and no slot is filled.
    GameSound sound(audio, "/nonexistent-folder", random);
    const std::vector<std::string> missing = sound.loadSounds();
    for (int id = 0; id < kSoundSlots; ++id) EXPECT_FALSE(audio.loaded(id));
    EXPECT_EQ(missing.size(), 31u); // each file once
    // The tunes are read ahead at start-up, so starting one later costs a frame nothing.
    EXPECT_EQ(audio.preloaded, (std::vector<std::string>{"/nonexistent-folder/MIDI/mainmenu.mid",
                                                         "/nonexistent-folder/MIDI/music4.mid",
                                                         "/nonexistent-folder/MIDI/music1.mid",
                                                         "/nonexistent-folder/MIDI/music3.mid"}));
}

} // namespace
} // namespace petarda

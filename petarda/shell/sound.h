#pragma once

#include "audio.h"
#include "random.h"
#include "sounds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace petarda {

// The game's sound effects by number and its tunes. Every effect is loaded once into a slot of
// its own and is heard panned after the x position of its source on the 480-pixel field.
class GameSound {
public:
    // `random` is the shell's own source (the hurt variant is drawn from it).
    GameSound(Audio& audio, std::string folder, RandomSource& random)
        : audio_(audio), folder_(std::move(folder)), random_(random) {}

    // The file of each sound (several sounds share a file).
    static const std::array<const char*, kSoundCount> files;
    // The three tunes of play, in the order they take turns.
    static const std::array<const char*, 3> gameTunes;
    static constexpr const char* menuTune = "MIDI/mainmenu.mid";

    // Loads every slot, a file that fails leaving its slot empty, and reads the tunes ahead so
    // that starting one never holds up a frame.
    // Returns the paths of the sound files that failed, each once.
    std::vector<std::string> loadSounds();

    // Pan in hundredths of a dB for a source at x: -3600 at the left edge, +3600 at the right.
    static int panFor(int x) { return x * 7200 / 480 - 3600; }

    // Plays sound `id` from position x: explosions take the first of four free channels, hurt
    // sounds one of three variants, the shield and charge loops go on if already playing and
    // every other sound restarts from its beginning.
    void playSound(SoundId id, int x);
    void stopBuffer(SoundId id, bool rewind);
    void stopAllSounds();
    bool isSoundPlaying(SoundId id) const;

    // Stops the tune playing and, while music is on, starts `path` (relative to the folder).
    void playTune(const char* path);
    // Moves to the next in-game tune and plays it.
    void playNextGameTune();
    void stopMusic();

    // Volume of every effect in hundredths of a dB, 0 (full) to -10000 (silent).
    std::int32_t soundVolume = 0;
    // Volume of the music, likewise, on keys of its own; heard at once.
    std::int32_t musicVolume = 0;
    void changeMusicVolume(int step);
    // The music sits this far (hundredths of a dB) under its own level, so that the effects,
    // the clock tick and the shield and charge loops among them, stand out above it.
    static constexpr int kMusicBalance = -1400;
    bool musicEnabled = true;
    int tuneIndex = 0;

private:
    Audio& audio_;
    std::string folder_;
    RandomSource& random_;
};

} // namespace petarda

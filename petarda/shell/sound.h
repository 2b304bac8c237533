#pragma once

#include "audio.h"

#include <array>
#include <cstdint>
#include <string>

namespace petarda {

// The game's sound effects by number and its tunes. Every effect is loaded once into a slot of
// its own and is heard panned after the x position of its source on the 480-pixel field.
class GameSound {
public:
    GameSound(Audio& audio, std::string folder) : audio_(audio), folder_(std::move(folder)) {}

    // The file of each sound number (several numbers share a file).
    static const std::array<const char*, kSoundSlots> files;
    // The three tunes of play, in the order they take turns.
    static const std::array<const char*, 3> gameTunes;
    static constexpr const char* menuTune = "MIDI/mainmenu.mid";

    // Loads every slot; a file that fails leaves its slot empty.
    void loadSounds();

    // Pan in hundredths of a dB for a source at x: -3600 at the left edge, +3600 at the right.
    static int panFor(int x) { return x * 7200 / 480 - 3600; }

    // Plays sound `id` from position x: explosions take the first of four free channels, hurt
    // sounds one of three variants, looping sounds (9 and 11) go on if already playing and
    // every other sound restarts from its beginning.
    void playSound(int id, int x);
    void stopBuffer(int id, bool rewind);
    void stopAllSounds();
    bool isSoundPlaying(int id) const;

    // Stops the tune playing and, while music is on, starts `path` (relative to the folder).
    void playTune(const char* path);
    // Moves to the next in-game tune and plays it.
    void playNextGameTune();
    void stopMusic();

    // Volume of every effect in hundredths of a dB, 0 (full) to -10000 (silent).
    std::int32_t soundVolume = 0;
    bool musicEnabled = true;
    int tuneIndex = 0;

private:
    Audio& audio_;
    std::string folder_;
};

} // namespace petarda

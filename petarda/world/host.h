#pragma once

#include "sounds.h"

#include <cstdint>

namespace petarda {

// What the world asks of the program around it. The world never touches a window, a sound
// device or a file; it calls these instead. The shell implements them for real play; tests
// implement them headless and record what was asked (see testkit/recording_host.h).
class WorldHost {
public:
    virtual ~WorldHost() = default;

    // Sound effect `id` heard from horizontal position x across the 480-pixel field. The
    // shield and charge loops are not restarted while they play.
    virtual void playSound(SoundId id, int x) = 0;
    // Stops the sound `id`; with rewind it starts from the beginning next time.
    virtual void stopBuffer(SoundId id, bool rewind) = 0;
    virtual void stopAllSounds() = 0;
    // Plays a MIDI tune by its path relative to the working folder ("MIDI/music4.mid").
    virtual void playTune(const char* path) = 0;
    // Moves on to the next of the in-game tunes and plays it (the shell keeps the list).
    virtual void playNextGameTune() = 0;
    virtual void stopMusic() = 0;

    // Writes the progress file of the current game mode (nothing in a duel).
    virtual void saveGame() = 0;
    // Shows the screen effect between two levels; returns when it is over.
    virtual void levelTransition() = 0;

    // Whether the key with this virtual-key code is held down right now.
    virtual bool isKeyDown(std::uint8_t virtualKey) = 0;
};

// A host that does nothing and holds no keys: what the world talks to until the program
// installs its own.
class SilentHost : public WorldHost {
public:
    void playSound(SoundId, int) override {}
    void stopBuffer(SoundId, bool) override {}
    void stopAllSounds() override {}
    void playTune(const char*) override {}
    void playNextGameTune() override {}
    void stopMusic() override {}
    void saveGame() override {}
    void levelTransition() override {}
    bool isKeyDown(std::uint8_t) override { return false; }
};

// Installs the host the world talks to; nullptr returns to the silent one. The host must
// outlive its installation.
void setWorldHost(WorldHost* host);
WorldHost& worldHost();

// Shorthand for the most common call.
inline void playSound(SoundId id, int x) {
    worldHost().playSound(id, x);
}

} // namespace petarda

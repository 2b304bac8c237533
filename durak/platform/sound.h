#pragma once
// The card game's sounds: WAVE resources of the sound library, played on a wave output
// device without waiting for them to end. One sound plays at a time; a new one cuts the one
// still playing, as the game's short table sounds expect.
//
// Two players: one over SDL2_mixer for the program, and a headless one for tests that keeps
// what it was asked to play.

#include "reslib.h"
#include "wavegate.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace durak::platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Whether the system has a wave output device (the audio device opened). Without one
    // the game offers no sound.
    virtual bool hasOutputDevice() const = 0;
    // Starts the "WAVE" resource `name` of `lib` and returns at once. Silent when there is
    // no device, the name is absent, the bytes are not a plain short RIFF WAVE (wavegate.h)
    // or the wave cannot be decoded; a sound still playing is
    // cut. The bytes are copied, so `lib` may be released at any time after the call.
    virtual void playWave(const ResLib& lib, std::string_view name) = 0;
};

// Opens the audio device through SDL (any driver SDL picks, including its dummy driver) and
// keeps it open until the player is destroyed. When audio cannot open, the player is silent.
// Create at most one at a time.
std::unique_ptr<SoundPlayer> makeSdlSoundPlayer();

// Plays nothing; remembers each request.
class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Request {
        std::string name;
        bool found; // whether the library held a wave of that name
        bool plain; // whether it passed the gate and would be played
    };

    explicit RecordingSoundPlayer(bool hasDevice = true) : hasDevice_(hasDevice) {}
    bool hasOutputDevice() const override { return hasDevice_; }
    void playWave(const ResLib& lib, std::string_view name) override {
        const auto wave = lib.loadWave(name);
        requests.push_back({std::string(name), wave.has_value(), wave && isPlainWave(*wave)});
    }

    std::vector<Request> requests;

private:
    bool hasDevice_;
};

} // namespace durak::platform

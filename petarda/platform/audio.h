#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace petarda {

constexpr int kSoundSlots = 38;

// Levels are in hundredths of a decibel as the game counts them: 0 is full, -10000 silent.
// The linear gain 0..1 of an attenuation (positive values count as 0 dB).
double gainFromHundredthsDb(int level);

// What one sound channel gets: left and right gains 0..255 and a channel volume 0..128.
// A positive pan attenuates the left side by that many hundredths of a dB, a negative one
// the right side; the volume attenuates both.
struct ChannelGains {
    int left = 255;
    int right = 255;
    int volume = 128;
    bool operator==(const ChannelGains&) const = default;
};
ChannelGains channelGains(int pan, int volume);

// Every effect and the music enter the mix this much (hundredths of a dB) below their own
// level, so that even several loud sounds at once stay far from the 16-bit limit while they
// are summed; the limiter below restores the level afterwards.
constexpr int kMixHeadroom = -1200;

// The last step of the mix: gives back the headroom and holds the peaks under a ceiling, so
// that the sum of effects and music never clips. It reacts at once to a peak that would go over
// and recovers over about a tenth of a second.
class MixLimiter {
public:
    // `makeup` is the linear gain applied to the mix, `ceiling` the highest output level
    // (1.0 is full scale).
    MixLimiter(double makeup, double ceiling, int sampleRate);
    // Interleaved 16-bit samples, `channels` per frame, changed in place.
    void process(std::int16_t* samples, int frames, int channels);
    double gain() const { return gain_; }

private:
    double makeup_;
    double ceiling_;
    double release_;
    double gain_ = 1.0;
};

// Sound slots, one mixing channel each, and the music player.
class Audio {
public:
    virtual ~Audio() = default;
    // Loads a WAVE file into the slot; false (slot empty) when it cannot be read.
    virtual bool load(int slot, const std::string& path) = 0;
    virtual bool loaded(int slot) const = 0;
    // Plays the slot (once or looping) at the given pan and volume: from where it was stopped
    // without rewinding, otherwise from its beginning. A slot that plays already only takes
    // the new pan and volume.
    virtual bool play(int slot, bool loop, int pan, int volume) = 0;
    // Stops the slot; with `rewind` the next play starts from the beginning, without it the
    // sound goes on from where it stopped.
    virtual void stop(int slot, bool rewind) = 0;
    virtual bool isPlaying(int slot) const = 0;
    // Reads a MIDI file ahead of time (without waiting for it), so that starting it later
    // does not hold up a frame.
    virtual void preloadMusic(const std::string& path) = 0;
    // Plays a MIDI file once from its start to its end, then stays silent; replaces the tune
    // playing before.
    virtual void playMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    // Whether a tune is playing (false once it has played to its end).
    virtual bool isMusicPlaying() const = 0;
    // Level of the music in hundredths of a dB, 0 (full) to -10000 (silent).
    virtual void setMusicVolume(int level) = 0;
};

// No sound device: keeps what would be heard so tests can look at it. A slot "loads" when its
// file exists and starts with a RIFF/WAVE header; a one-shot plays until finish() is called.
class HeadlessAudio : public Audio {
public:
    struct Start {
        int slot;
        bool loop;
        int pan;
        int volume;
        bool resumed; // went on from where it was stopped
        bool operator==(const Start&) const = default;
    };

    bool load(int slot, const std::string& path) override;
    bool loaded(int slot) const override;
    bool play(int slot, bool loop, int pan, int volume) override;
    void stop(int slot, bool rewind) override;
    bool isPlaying(int slot) const override;
    void preloadMusic(const std::string& path) override { preloaded.push_back(path); }
    void playMusic(const std::string& path) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return !musicPlaying.empty(); }
    void setMusicVolume(int level) override { musicVolume = level; }

    // The slot's sound came to its end.
    void finish(int slot);
    // Marks a slot as holding a sound without any file.
    void fill(int slot) { loaded_.at(static_cast<std::size_t>(slot)) = true; }

    std::vector<Start> starts;
    std::vector<std::string> tunes; // every tune started, in order
    std::string musicPlaying;       // empty when silent
    std::vector<std::string> preloaded;
    int musicVolume = 0;

private:
    std::array<bool, kSoundSlots> loaded_{};
    std::array<bool, kSoundSlots> playing_{};
    std::array<bool, kSoundSlots> held_{}; // stopped without rewinding
};

// The sound device through SDL2_mixer, with MIDI through the General MIDI sound font.
// Returns nothing and sets `error` when the device cannot be opened.
std::unique_ptr<Audio> openSdlAudio(std::string& error);

// No sound device: plays nothing, and the game runs on without sound. A file still "loads" when
// it is there, so that a missing one is still told apart.
class SilentAudio : public Audio {
public:
    bool load(int slot, const std::string& path) override;
    bool loaded(int) const override { return false; }
    bool play(int, bool, int, int) override { return false; }
    void stop(int, bool) override {}
    bool isPlaying(int) const override { return false; }
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&) override {}
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(int) override {}
};

} // namespace petarda

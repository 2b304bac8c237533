#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace petarda {

double gainFromHundredthsDb(int level) {
    if (level >= 0) return 1.0;
    if (level <= -10000) return 0.0;
    return std::pow(10.0, level / 2000.0);
}

ChannelGains channelGains(int pan, int volume) {
    auto scale = [](double gain, int full) { return static_cast<int>(std::lround(gain * full)); };
    ChannelGains g;
    g.left = scale(gainFromHundredthsDb(pan > 0 ? -pan : 0), 255);
    g.right = scale(gainFromHundredthsDb(pan < 0 ? pan : 0), 255);
    g.volume = scale(gainFromHundredthsDb(volume), MIX_MAX_VOLUME);
    return g;
}

// ---- Headless ------------------------------------------------------------------------------

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < kSoundSlots;
}

} // namespace

bool HeadlessAudio::load(int slot, const std::string& path) {
    if (!validSlot(slot)) return false;
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    const bool ok = in.read(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 &&
                    std::memcmp(head + 8, "WAVE", 4) == 0;
    loaded_[static_cast<std::size_t>(slot)] = ok;
    return ok;
}

bool HeadlessAudio::loaded(int slot) const {
    return validSlot(slot) && loaded_[static_cast<std::size_t>(slot)];
}

bool HeadlessAudio::play(int slot, bool loop, int pan, int volume) {
    if (!loaded(slot)) return false;
    const auto i = static_cast<std::size_t>(slot);
    if (!playing_[i]) starts.push_back({slot, loop, pan, volume, held_[i]});
    playing_[i] = true;
    held_[i] = false;
    return true;
}

void HeadlessAudio::stop(int slot, bool rewind) {
    if (!validSlot(slot)) return;
    const auto i = static_cast<std::size_t>(slot);
    held_[i] = !rewind && (playing_[i] || held_[i]);
    playing_[i] = false;
}

bool HeadlessAudio::isPlaying(int slot) const {
    return validSlot(slot) && playing_[static_cast<std::size_t>(slot)];
}

void HeadlessAudio::finish(int slot) {
    stop(slot, true);
}

void HeadlessAudio::playMusic(const std::string& path) {
    tunes.push_back(path);
    musicPlaying = path;
}

void HeadlessAudio::stopMusic() {
    musicPlaying.clear();
}

// ---- SDL2_mixer ----------------------------------------------------------------------------

namespace {

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                       "/usr/share/sounds/sf2/default-GM.sf2"};

class SdlAudio : public Audio {
public:
    ~SdlAudio() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (Mix_Chunk* chunk : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("cannot start the audio system: ") + SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = std::string("cannot open the sound device: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        opened_ = true;
        Mix_AllocateChannels(kSoundSlots);
        for (const char* font : kSoundFonts) {
            if (std::ifstream(font).good()) {
                Mix_SetSoundFonts(font);
                break;
            }
        }
        return true;
    }

    bool load(int slot, const std::string& path) override {
        if (!validSlot(slot)) return false;
        Mix_Chunk*& chunk = chunks_[static_cast<std::size_t>(slot)];
        if (chunk) Mix_FreeChunk(chunk);
        chunk = Mix_LoadWAV(path.c_str());
        return chunk != nullptr;
    }

    bool loaded(int slot) const override {
        return validSlot(slot) && chunks_[static_cast<std::size_t>(slot)] != nullptr;
    }

    bool play(int slot, bool loop, int pan, int volume) override {
        if (!loaded(slot)) return false;
        const ChannelGains g = channelGains(pan, volume);
        Mix_SetPanning(slot, static_cast<Uint8>(g.left), static_cast<Uint8>(g.right));
        Mix_Volume(slot, g.volume);
        if (Mix_Playing(slot)) {
            // Playing, or held where it was stopped: it goes on from there.
            Mix_Resume(slot);
            return true;
        }
        return Mix_PlayChannel(slot, chunks_[static_cast<std::size_t>(slot)], loop ? -1 : 0) ==
               slot;
    }

    void stop(int slot, bool rewind) override {
        if (!validSlot(slot)) return;
        if (rewind)
            Mix_HaltChannel(slot);
        else if (Mix_Playing(slot))
            Mix_Pause(slot);
    }

    // A channel held by a stop without rewinding is not playing.
    bool isPlaying(int slot) const override {
        return validSlot(slot) && Mix_Playing(slot) != 0 && Mix_Paused(slot) == 0;
    }

    void playMusic(const std::string& path) override {
        stopMusic();
        music_ = Mix_LoadMUS(path.c_str());
        if (music_) Mix_PlayMusic(music_, 1);
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

private:
    std::array<Mix_Chunk*, kSoundSlots> chunks_{};
    Mix_Music* music_ = nullptr;
    bool opened_ = false;
};

} // namespace

std::unique_ptr<Audio> openSdlAudio(std::string& error) {
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open(error)) return nullptr;
    return audio;
}

} // namespace petarda

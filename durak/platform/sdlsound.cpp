// The sound player over SDL2_mixer.

#include "sound.h"

#include "wavegate.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace durak::platform {

namespace {

// The one mixer channel the game's sounds share, so that each new sound cuts the last.
constexpr int kChannel = 0;

class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer() {
        // The program handles SIGINT and SIGTERM itself; SDL's own handlers would only turn
        // them into events nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        audioInit_ = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
        open_ = true;
        Mix_AllocateChannels(1);
    }

    ~SdlSoundPlayer() override {
        if (open_) {
            Mix_HaltChannel(-1);
            if (chunk_) Mix_FreeChunk(chunk_);
            Mix_CloseAudio();
        }
        if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    bool hasOutputDevice() const override { return open_; }

    void playWave(const ResLib& lib, std::string_view name) override {
        if (!open_) return;
        const auto bytes = lib.loadWave(name);
        if (!bytes || !isPlainWave(*bytes)) return;
        // The mixer decodes and converts the wave into a chunk of its own.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw) return;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) return;
        Mix_HaltChannel(kChannel); // the old chunk may be freed only once it is off the channel
        if (chunk_) Mix_FreeChunk(chunk_);
        chunk_ = chunk;
        Mix_PlayChannel(kChannel, chunk_, 0);
    }

private:
    bool audioInit_ = false;
    bool open_ = false;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace

std::unique_ptr<SoundPlayer> makeSdlSoundPlayer() {
    return std::make_unique<SdlSoundPlayer>();
}

} // namespace durak::platform

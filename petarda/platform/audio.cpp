#include "audio.h"

#include "safefile.h"
#include "soundgate.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>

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

MixLimiter::MixLimiter(double makeup, double ceiling, int sampleRate)
    : makeup_(makeup), ceiling_(ceiling),
      release_(1.0 - std::exp(-1.0 / (0.1 * std::max(sampleRate, 1)))) {}

void MixLimiter::process(std::int16_t* samples, int frames, int channels) {
    // Silence (most of the time between sounds) stays silent whatever the gain: only the gain
    // recovers, frame by frame as below, without a pass over the samples.
    const auto count = static_cast<std::ptrdiff_t>(frames) * channels;
    if (std::all_of(samples, samples + count, [](std::int16_t s) { return s == 0; })) {
        for (int f = 0; f < frames && gain_ != 1.0; ++f) gain_ += (1.0 - gain_) * release_;
        return;
    }
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
        double peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c] / 32768.0));
        peak *= makeup_;
        // The gain that keeps this frame under the ceiling: taken at once when lower, and
        // approached slowly when higher, so the level does not pump.
        const double wanted = peak > ceiling_ ? ceiling_ / peak : 1.0;
        if (wanted < gain_)
            gain_ = wanted;
        else
            gain_ += (wanted - gain_) * release_;
        const double scale = makeup_ * gain_;
        for (int c = 0; c < channels; ++c) {
            const long v = std::lround(frame[c] * scale);
            frame[c] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
        }
    }
}

// ---- Headless ------------------------------------------------------------------------------

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < kSoundSlots;
}

// The bytes of a sound file, when it is one the game may hand to the mixer.
std::optional<std::vector<std::uint8_t>> readWave(const std::string& path) {
    FileBytes file = readFileChecked(path, kMaxWaveFileSize);
    if (!file.ok() || !isPlainWave(file.bytes)) return std::nullopt;
    return std::move(file.bytes);
}

} // namespace

bool HeadlessAudio::load(int slot, const std::string& path) {
    if (!validSlot(slot)) return false;
    const bool ok = readWave(path).has_value();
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

bool SilentAudio::load(int slot, const std::string& path) {
    std::error_code ignored;
    return validSlot(slot) && std::filesystem::is_regular_file(path, ignored);
}

// ---- SDL2_mixer ----------------------------------------------------------------------------

namespace {

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                       "/usr/share/sounds/sf2/default-GM.sf2"};

// Sounds and tunes are freed by SDL_mixer's matching call when their owner goes.
struct MixFree {
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
    void operator()(Mix_Music* p) const { Mix_FreeMusic(p); }
};
using ChunkOwned = std::unique_ptr<Mix_Chunk, MixFree>;
using MusicOwned = std::unique_ptr<Mix_Music, MixFree>;

// A tune as the mixer plays it, with the bytes it was read from: the mixer may go on reading
// them, so they go only after the tune (members are destroyed in reverse order).
struct LoadedTune {
    std::unique_ptr<std::vector<std::uint8_t>> bytes;
    MusicOwned music;
};

// The mixer's tune readers set themselves up on first use and share the synthesiser's
// state: two threads reading (or freeing) tunes at once crash inside it now and then. Every
// tune is read and freed under this lock, one at a time, still away from the frames.
std::mutex& tuneLock() {
    static std::mutex lock;
    return lock;
}

// Reads a tune; only a standard MIDI file of a sane size reaches the mixer, which would parse
// any format it knows. Safe on any thread.
LoadedTune readTune(const std::string& path) {
    FileBytes file = readFileChecked(path, kMaxMidiFileSize);
    if (!file.ok() || !isStandardMidi(file.bytes)) return {};
    const std::lock_guard<std::mutex> reading(tuneLock());
    LoadedTune tune;
    tune.bytes = std::make_unique<std::vector<std::uint8_t>>(std::move(file.bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(tune.bytes->data(), static_cast<int>(tune.bytes->size()));
    if (rw) tune.music.reset(Mix_LoadMUS_RW(rw, 1));
    if (!tune.music) tune.bytes.reset();
    return tune;
}

class SdlAudio : public Audio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    ~SdlAudio() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        // Everything SDL_mixer made goes before the device closes. The tunes still being read
        // are waited for first, so that nothing is freed while another tune is read.
        for (auto& [path, tune] : tunes_)
            if (tune.reading.valid()) tune.reading.wait();
        playing_ = {};
        tunes_.clear();
        for (ChunkOwned& chunk : chunks_) chunk.reset();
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
        const char* driver = SDL_GetCurrentAudioDriver();
        unheard_ = driver && SDL_strcasecmp(driver, "dummy") == 0;
        Mix_AllocateChannels(kSoundSlots);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
            limiter_ = std::make_unique<MixLimiter>(1.0 / gainFromHundredthsDb(kMixHeadroom),
                                                    kCeiling, rate);
            channels_ = channels;
            Mix_SetPostMix(&SdlAudio::postMix, this);
        }
        setMusicVolume(0);
        for (const char* font : kSoundFonts) {
            if (isReadableFile(font)) {
                Mix_SetSoundFonts(font);
                break;
            }
        }
        return true;
    }

    bool load(int slot, const std::string& path) override {
        if (!validSlot(slot)) return false;
        ChunkOwned& chunk = chunks_[static_cast<std::size_t>(slot)];
        chunk.reset(); // the old sound goes first; a file that cannot be read leaves it empty
        const auto bytes = readWave(path);
        if (!bytes) return false;
        // The mixer converts the samples into a chunk of its own, so the bytes may go.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (rw) chunk.reset(Mix_LoadWAV_RW(rw, 1));
        return chunk != nullptr;
    }

    bool loaded(int slot) const override {
        return validSlot(slot) && chunks_[static_cast<std::size_t>(slot)] != nullptr;
    }

    bool play(int slot, bool loop, int pan, int volume) override {
        if (!loaded(slot)) return false;
        const ChannelGains g = channelGains(pan, 0);
        Mix_SetPanning(slot, static_cast<Uint8>(g.left), static_cast<Uint8>(g.right));
        Mix_Volume(slot, mixVolume(volume));
        if (Mix_Playing(slot)) {
            // Playing, or held where it was stopped: it goes on from there.
            Mix_Resume(slot);
            return true;
        }
        return Mix_PlayChannel(slot, chunks_[static_cast<std::size_t>(slot)].get(),
                               loop ? -1 : 0) == slot;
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

    // Read on a thread of its own, so that start-up does not wait either.
    void preloadMusic(const std::string& path) override {
        Tune& tune = tunes_[path];
        if (tune.loaded.music || tune.reading.valid()) return;
        tune.reading = std::async(std::launch::async, [path] { return readTune(path); });
    }

    void playMusic(const std::string& path) override {
        stopMusic();
        LoadedTune& tune = ready(path);
        // Once: a tune ends in silence, and the next event that calls for music starts one.
        if (!tune.music || Mix_PlayMusic(tune.music.get(), 0) != 0) return;
        // A driver that throws the sound away: the tune is started as always, but held, so
        // that the synthesiser does not spend a few per cent of a processor on music nobody hears.
        if (unheard_) Mix_PauseMusic();
        // Once played, a tune cannot be started from its beginning again: the synthesiser
        // goes on from where it was halted. It is spent, and replaced when it stops.
        playing_ = std::move(tune);
        playingPath_ = path;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (!playing_.music) return;
        // The spent tune is freed and a fresh copy read on a thread of its own, away from the
        // frames; the next start of the tune takes it.
        Tune& tune = tunes_[playingPath_];
        tune.reading = std::async(std::launch::async,
                                  [spent = std::move(playing_), path = playingPath_]() mutable {
                                      {
                                          const std::lock_guard<std::mutex> freeing(tuneLock());
                                          spent = {};
                                      }
                                      return readTune(path);
                                  });
    }

    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }

    void setMusicVolume(int level) override { Mix_VolumeMusic(mixVolume(level)); }

private:
    static constexpr double kCeiling = 0.89; // -1 dB

    static void postMix(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<SdlAudio*>(self);
        const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / audio->channels_;
        audio->limiter_->process(reinterpret_cast<std::int16_t*>(stream), frames, audio->channels_);
    }

    // SDL's volume 0..128 of a level, lowered by the headroom while the limiter is there to
    // give it back.
    int mixVolume(int level) const {
        if (level <= -10000) return 0;
        const double headroom = limiter_ ? gainFromHundredthsDb(kMixHeadroom) : 1.0;
        return static_cast<int>(
            std::lround(gainFromHundredthsDb(level) * headroom * MIX_MAX_VOLUME));
    }

    // A tune ready to start from its beginning. Reading one builds a synthesiser and loads
    // the sound font, which takes far longer than a frame: tunes are read in the background
    // from start-up on, and read again after they played.
    struct Tune {
        LoadedTune loaded;
        std::future<LoadedTune> reading;
    };

    LoadedTune& ready(const std::string& path) {
        Tune& tune = tunes_[path];
        if (!tune.loaded.music && tune.reading.valid()) tune.loaded = tune.reading.get();
        if (!tune.loaded.music) tune.loaded = readTune(path);
        return tune.loaded;
    }

    std::array<ChunkOwned, kSoundSlots> chunks_;
    std::map<std::string, Tune> tunes_;
    LoadedTune playing_;
    std::string playingPath_;
    std::unique_ptr<MixLimiter> limiter_;
    int channels_ = 2;
    bool opened_ = false;
    bool unheard_ = false; // the driver plays nothing (dummy)
};

} // namespace

std::unique_ptr<Audio> openSdlAudio(std::string& error) {
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open(error)) return nullptr;
    return audio;
}

} // namespace petarda

/*
 * Loads the effect files into per-sound mixing slots and reads the tunes ahead, then plays effects
 * and music through Audio. playSound turns the general explosion and hurt ids into concrete slots
 * before playing, panned by x. loadSounds must come first, since playSound skips any slot that is
 * not loaded; it also pushes the music volume to Audio. The music is always sent kMusicBalance
 * under its own level, except at silence.
 */
#include "sound.h"

#include "files.h"

#include <algorithm>

namespace petarda {

// Each sound has a mixing slot of its own, numbered as the sound.
static_assert(kSoundCount == kSoundSlots);

// Indexed by SoundId. The four explosion slots share EXPL1.wav so that up to four explosions can
// overlap.
const std::array<const char*, kSoundCount> GameSound::files = {
    "WAV/setbomb1.wav", "WAV/EXPL1.wav",    "WAV/EXPL1.wav",    "WAV/EXPL1.wav",
    "WAV/EXPL1.wav",    "WAV/injured1.wav", "WAV/injured2.wav", "WAV/injured3.wav",
    "WAV/gag3.wav",     "WAV/shieldon.wav", "WAV/paralyze.wav", "WAV/charging.wav",
    "WAV/blast.wav",    "WAV/bonus.wav",    "WAV/m_inj2.wav",   "WAV/m_inj3.wav",
    "WAV/m_inj4.wav",   "WAV/m_inj1.wav",   "WAV/m_inj2.wav",   "WAV/m_inj4.wav",
    "WAV/m_inj5.wav",   "WAV/m_inj3.wav",   "WAV/m_dying.wav",  "WAV/bonus2.wav",
    "WAV/bonus3.wav",   "WAV/bonus.wav",    "WAV/level_up.wav", "WAV/life_up.wav",
    "WAV/dooropen.wav", "WAV/time_up.wav",  "WAV/aliving.wav",  "WAV/menu_sel.wav",
    "WAV/menu_ch.wav",  "WAV/pause.wav",    "WAV/l_done.wav",   "WAV/duplicat.wav",
    "WAV/gamedone.wav", "WAV/mainmenu.wav",
};

const std::array<const char*, 3> GameSound::gameTunes = {"MIDI/music4.mid", "MIDI/music1.mid",
                                                         "MIDI/music3.mid"};

namespace {

bool loops(SoundId id) {
    return id == SoundShieldLoop || id == SoundChargeLoop;
}

} // namespace

std::vector<std::string> GameSound::loadSounds() {
    std::vector<std::string> missing;
    for (int id = 0; id < kSoundSlots; ++id) {
        const std::string path = pathIn(folder_, files[static_cast<std::size_t>(id)]);
        // A failing file is listed once even when it fills several slots: a missing EXPL1.wav
        // leaves four slots empty but gives one entry.
        if (!audio_.load(id, path) &&
            std::find(missing.begin(), missing.end(), path) == missing.end())
            missing.push_back(path);
    }
    audio_.preloadMusic(pathIn(folder_, menuTune));
    for (const char* tune : gameTunes) audio_.preloadMusic(pathIn(folder_, tune));
    // A step of 0 only sends the current music volume to Audio.
    changeMusicVolume(0);
    return missing;
}

void GameSound::changeMusicVolume(int step) {
    musicVolume = std::clamp(musicVolume + step, -10000, 0);
    // For example, a musicVolume of -200 reaches Audio as -1600. At -10000 it stays -10000 rather
    // than -11400, so off means off.
    audio_.setMusicVolume(musicVolume <= -10000 ? -10000 : musicVolume + kMusicBalance);
}

void GameSound::playSound(SoundId id, int x) {
    if (id >= kSoundCount) return;
    // Takes the first of the three explosion channels that is not playing. When all three are busy
    // it falls to SoundExplosion4, which is then restarted.
    if (id == SoundExplosion) {
        id = SoundExplosion4;
        for (SoundId channel : {SoundExplosion, SoundExplosion2, SoundExplosion3})
            if (!audio_.isPlaying(channel)) {
                id = channel;
                break;
            }
    }
    // One of the three hurt variants, drawn from the shell's own source so that the world's random
    // state is untouched.
    if (id == SoundHurt) id = static_cast<SoundId>(SoundHurt + random_(3));
    if (!audio_.loaded(id)) return;
    // A one-shot starts again from its beginning; a loop that plays goes on, taking the new
    // pan and volume.
    const bool looping = loops(id);
    if (!looping) audio_.stop(id, true);
    audio_.play(id, looping, panFor(x), soundVolume);
}

void GameSound::stopBuffer(SoundId id, bool rewind) {
    audio_.stop(id, rewind);
}

void GameSound::stopAllSounds() {
    for (int id = 0; id < kSoundSlots; ++id)
        if (audio_.loaded(id)) audio_.stop(id, false);
}

bool GameSound::isSoundPlaying(SoundId id) const {
    return audio_.isPlaying(id);
}

void GameSound::playTune(const char* path) {
    // Stops first even when music is off or `path` is null, so an old tune never keeps playing.
    audio_.stopMusic();
    if (musicEnabled && path) audio_.playMusic(pathIn(folder_, path));
}

void GameSound::playNextGameTune() {
    // Starting from tuneIndex 0, the first call plays index 1 ("MIDI/music1.mid"), then 2, then 0,
    // and so on.
    tuneIndex = (tuneIndex + 1) % static_cast<int>(gameTunes.size());
    playTune(gameTunes[static_cast<std::size_t>(tuneIndex)]);
}

void GameSound::stopMusic() {
    audio_.stopMusic();
}

} // namespace petarda

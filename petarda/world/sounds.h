#pragma once

#include <cstdint>

namespace petarda {

// Every sound of the game by name. The number is the sound's slot in the shell's sound table
// (shell/sound.cpp names the file of each), so the world and the shell speak of the same
// sound without agreeing on bare numbers.
enum SoundId : std::uint8_t {
    SoundSetBomb = 0,
    // A bomb explodes. Only the first is asked for; the shell picks a free one of the four
    // channels so that up to four explosions are heard at once.
    SoundExplosion = 1,
    SoundExplosion2 = 2,
    SoundExplosion3 = 3,
    SoundExplosion4 = 4,
    // A player is hurt. Only the first is asked for; the shell picks one of the three cries.
    SoundHurt = 5,
    SoundHurt2 = 6,
    SoundHurt3 = 7,
    SoundPlayerDies = 8,
    SoundShieldLoop = 9, // loops while a shield is on
    SoundParalyze = 10,
    SoundChargeLoop = 11, // loops while a shock key is held
    SoundShotFired = 12,
    SoundBonus = 13,
    // A monster is hurt: one per monster kind 10..17 (see monsterHurtSound).
    SoundMonsterHurtFirst = 14,
    SoundMonsterHurtLast = 21,
    SoundMonsterDies = 22,
    SoundBonusPassing = 23, // codes 23 and 24: walking through bombs or walls
    SoundBonusRare = 24,    // codes 22 and 28: the speed boost and the monster bonus
    SoundBonusSpare = 25,   // a second copy of SoundBonus, never asked for
    SoundLevelUp = 26,
    SoundExtraLife = 27,
    SoundDoorOpens = 28,
    SoundClockTick = 29,
    SoundRevive = 30,
    SoundMenuSelect = 31,
    SoundMenuChange = 32,
    SoundPause = 33,
    SoundLevelDone = 34,
    SoundMonsterSplits = 35,
    SoundGameDone = 36,
    SoundMenuOpens = 37,
};

inline constexpr int kSoundCount = 38;

// The sound of a hurt monster of kind 10..17.
constexpr SoundId monsterHurtSound(int kind) {
    return static_cast<SoundId>(SoundMonsterHurtFirst + (kind - 10));
}

} // namespace petarda

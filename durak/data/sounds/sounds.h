#pragma once
// The card game's five sounds, synthesised from scratch:
//   1 a card lands on the table (a soft slap), 2 the discard (a quick whoosh),
//   3 a side takes the table (a riffle of slaps), 4 the player wins (a bright rising
//   arpeggio), 5 the computer wins (a short falling phrase).
// The resource names are "SND" followed by the number.

#include "dsp.h"

#include <cstdint>
#include <string>

namespace durak::sounds {

inline constexpr int kSampleRate = 44100;
inline constexpr int kSoundCount = 5;
// Peak levels: the short noisy sounds at -1 dB of full scale; the two tunes, whose energy
// is spread over their whole length, at -3 dB so they do not sound louder than the slaps.
inline constexpr double kPeak = 0.891;
inline constexpr double kTonalPeak = 0.708;

// Sound `number` (1..kSoundCount) for the given seed; an empty wave for any other number.
Wave makeSound(int number, std::uint64_t seed);

// "SND1" .. "SND5".
std::string soundName(int number);

} // namespace durak::sounds

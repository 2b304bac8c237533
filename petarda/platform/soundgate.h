#pragma once
// What the sound library is allowed to see. It would parse any format it knows from any
// bytes; the game hands it only what a file's name promises, checked here first: a RIFF
// WAVE of plain samples for a ".wav", a standard MIDI file for a ".mid", each with lengths
// that fit the bytes and a length of play the game can use.

#include <cstddef>
#include <cstdint>
#include <span>

namespace petarda {

// Larger files are refused unread: the longest loop the game plays is far shorter.
constexpr std::size_t kMaxWaveFileSize = 32u << 20;
constexpr std::size_t kMaxMidiFileSize = 1u << 20;
// The longest sound, in seconds of play, that a WAVE may declare.
constexpr std::uint32_t kMaxWaveSeconds = 120;

// "RIFF" .. "WAVE" whose chunks all fit, with one "fmt " of integer or floating-point
// samples (1 to 8 channels, 8 to 32 bits, 4000 to 192000 samples a second, a block size
// that agrees) before a "data" chunk that fits and plays at most kMaxWaveSeconds.
bool isPlainWave(std::span<const std::uint8_t> bytes);

// "MThd" of format 0, 1 or 2 with a non-zero time division, followed by exactly as many
// "MTrk" chunks as it names (format 0: one), every chunk inside the bytes.
bool isStandardMidi(std::span<const std::uint8_t> bytes);

} // namespace petarda

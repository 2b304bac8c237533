#pragma once
// What the sound library is allowed to see of a "WAVE" resource. The mixer would parse any
// format it knows from any bytes (a tune inside a card sound would be rendered on the
// interface thread at every card); the game hands it only a RIFF WAVE of plain samples whose
// lengths fit the bytes and whose sound is short, checked here first.

#include <cstddef>
#include <cstdint>
#include <span>

namespace durak::platform {

// The longest sound, in seconds of play, that a table sound may declare.
constexpr std::uint32_t kMaxWaveSeconds = 30;

// "RIFF" .. "WAVE" whose chunks all fit, with one "fmt " of integer or floating-point
// samples (1 to 8 channels, 8 to 32 bits, 4000 to 192000 samples a second, a block size
// that agrees) before a "data" chunk that fits and plays at most kMaxWaveSeconds.
bool isPlainWave(std::span<const std::uint8_t> bytes);

} // namespace durak::platform

#pragma once
// A set of up to 16 option flags and its integer form, as the settings file keeps it:
// bit i of the integer is flag i.

#include <bitset>
#include <cstdint>

namespace durak {

using TFlags = std::bitset<16>;

// Flags := the bit numbers 0..15 that are 1 in Value; higher bits are dropped.
void IntToFlags(std::uint32_t Value, TFlags& Flags);

// The sum of 2 to the power of each member.
int FlagsToInt(const TFlags& Flags);

} // namespace durak

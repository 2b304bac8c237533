/*
 * Converts option flags to and from their settings integer; bits above 15 are dropped.
 */
#include "orbstr.h"

namespace durak {

void IntToFlags(std::uint32_t Value, TFlags& Flags) {
    Flags = TFlags(Value & 0xFFFFu);
}

int FlagsToInt(const TFlags& Flags) {
    return static_cast<int>(Flags.to_ulong());
}

} // namespace durak

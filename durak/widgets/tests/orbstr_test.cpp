/*
 * Tests IntToFlags and FlagsToInt, which convert between an integer and a TFlags bit set. Bit n of
 * the integer becomes member n. Bits above 15 are dropped, so 0x10005 gives members 0 and 2, and
 * converting back gives 5. IntToFlags replaces whatever the set held before.
 */
#include "orbstr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace durak {
namespace {

TFlags Of(std::initializer_list<int> members) {
    TFlags flags;
    for (int m : members) flags.set(static_cast<size_t>(m));
    return flags;
}

TEST(OrbStr, FlagsAndTheirIntegerConvertBothWays) {
    struct Case {
        std::uint32_t value;
        TFlags flags;
        int back; // the integer the flags give again
    };
    const Case cases[] = {
        {13, Of({0, 2, 3}), 13},
        {0x10005, Of({0, 2}), 5}, // bits above 15 are dropped
        {0, Of({}), 0},
        {0x8000, Of({15}), 32768},
        {0xFFFF, Of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 65535},
        {0xFFFFFFFFu, Of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 65535},
    };
    for (const auto& c : cases) {
        TFlags flags = Of({1, 7}); // whatever was there before is replaced
        IntToFlags(c.value, flags);
        EXPECT_EQ(flags, c.flags) << c.value;
        EXPECT_EQ(FlagsToInt(c.flags), c.back) << c.value;
    }
}

} // namespace
} // namespace durak

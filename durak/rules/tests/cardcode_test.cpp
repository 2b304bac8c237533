/*
 * Tests the card-code naming and the deck shuffle. Deck codes 17 to 52 must give 36 distinct
 * names. ShuffleDeck runs on an injected random source, so a test can count its draws or script
 * them.
 */
#include "cardcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace durak {
namespace {

// Codes 1 to 16 and 53 lie outside the deck (tags 1..36 are codes 17..52), yet each still has a
// name.
TEST(CardResName, NamesEveryKindOfCode) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {17, "6S"}, {18, "6C"}, {19, "6D"}, {20, "6H"}, {36, "10H"}, {37, "JS"},
        {41, "DS"}, {45, "KS"}, {52, "AH"}, {53, "JJ"}, {1, "2S"},   {16, "5H"},
    };
    for (const auto& c : cases) EXPECT_EQ(CardResName(c.code), c.name) << "code " << c.code;
}

TEST(CardResName, DeckNamesAreDistinct) {
    std::vector<std::string> names;
    for (int code = 17; code <= 52; ++code) names.push_back(CardResName(code));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

// Each of 200 seeds must give a permutation of 1..36. It must also draw exactly 502 times, two
// draws per swap, and every draw must ask for a number below 36.
TEST(ShuffleDeck, AlwaysYieldsAPermutationAndDrawsTwicePerSwap) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 gen(seed);
        int draws = 0;
        RandomBelow rnd = [&](int n) {
            ++draws;
            EXPECT_EQ(n, 36);
            return static_cast<int>(gen() % static_cast<unsigned>(n));
        };
        std::uint8_t deck[36];
        ShuffleDeck(deck, 35, rnd);
        std::vector<int> sorted(deck, deck + 36);
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 36; ++i) ASSERT_EQ(sorted[i], i + 1) << "seed " << seed;
        EXPECT_EQ(draws, 502);
    }
}

TEST(ShuffleDeck, SwapsTheDrawnPlaces) {
    // A source that always draws 0 then 1 swaps the first two cards 251 times: odd, so swapped.
    int n = 0;
    std::uint8_t deck[36];
    // The source alternates 0 and 1, so every swap exchanges places 0 and 1 and leaves place 2
    // untouched.
    ShuffleDeck(deck, 35, [&](int) { return n++ % 2; });
    EXPECT_EQ(deck[0], 2);
    EXPECT_EQ(deck[1], 1);
    EXPECT_EQ(deck[2], 3);
}

} // namespace
} // namespace durak

#pragma once
// Card codes and the deck shuffle. Plain C++ (no Qt), so the rules use it too.
//
// A card code is 4 * (rank - 2) + suit: suits 1 spades, 2 clubs, 3 diamonds, 4 hearts;
// ranks 6..14 (11 jack, 12 queen, 13 king, 14 ace). The deck is codes 17..52.

#include <cstdint>
#include <functional>
#include <string>

namespace durak {

// A source of random numbers: given n > 0, a number from 0 to n - 1.
using RandomBelow = std::function<int(int)>;

// The resource name of a card's face in a card library: "6S", "10H", "DS" (queen of spades),
// "AH"; codes above 52 name the joker "JJ".
std::string CardResName(int Code);

// Fills Deck[0..High] with the card numbers 1..High + 1 and shuffles them by 251 swaps of
// two randomly drawn places. The caller's source stands for the clock-seeded generator.
void ShuffleDeck(std::uint8_t* Deck, int High, const RandomBelow& random);

} // namespace durak

/*
 * Turns a card code into its face's resource name, and fills and shuffles a deck from a caller's
 * random source.
 */
#include "cardcode.h"

#include <utility>

namespace durak {

std::string CardResName(int Code) {
    // Code 17 gives rank 6 and suit 1 (6S); code 52 gives rank 14 and remainder 0, which becomes
    // suit 4 (AH).
    const int rank = Code > 52 ? 15 : (Code - 1) / 4 + 2;
    int suit = Code > 52 ? 5 : Code % 4;
    if (suit == 0) suit = 4;

    std::string name;
    if (rank >= 2 && rank <= 10)
        name = std::to_string(rank);
    else if (rank == 12)
        name = "D";
    else if (rank == 13)
        name = "K";
    else if (rank == 14)
        name = "A";
    else
        name = "J"; // jacks and anything out of range

    static const char suitLetters[] = "SCDH";
    name += (suit >= 1 && suit <= 4) ? suitLetters[suit - 1] : 'J';
    return name.substr(0, 3);
}

void ShuffleDeck(std::uint8_t* Deck, int High, const RandomBelow& random) {
    for (int i = 0; i <= High; ++i) Deck[i] = static_cast<std::uint8_t>(i + 1);
    // Needs random(High + 1) to stay in 0..High; a swap with p equal to q leaves the deck
    // unchanged.
    for (int n = 0; n < 251; ++n) {
        const int p = random(High + 1);
        const int q = random(High + 1);
        std::swap(Deck[p], Deck[q]);
    }
}

} // namespace durak

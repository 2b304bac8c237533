#pragma once
// What the computer opponent knows when it decides, and the small judgements it makes from
// that knowledge: can the player beat this card, throw in or transfer this rank, cover all
// of these cards; and the choice of the best-marked card.
//
// The opponent sees the player's hand only through HerView: the cards it has watched the
// player pick up (Known), the cards it has not located (Unseen) and the number of cards the
// player holds. Nothing in here can read the player's hand itself.

#include "cards.h"

#include <cstdint>

namespace durak {

class Game;

struct HerView {
    TKarts& Her; // the computer's hand; its Mark fields are the decisions' scratch values
    const TKarts& Known;
    const TKarts& Unseen;
    const TKarts& Desk;
    const TKarts& Bito;
    const TRow& MyRow;
    const TRow& HerRow;
    int MyCount = 0; // how many cards the player holds
    int Talon = 0;   // how many cards are in the talon
    TKart TrumpCard; // the card under the talon while the talon is not empty
    int Trump = 0;
    bool TransferOn = false;
    bool MultiLeadOn = false;

    // What the seen cards (SeenKarts) hold, counted once for all the judgements of one
    // decision: the lists above do not change while the computer decides.
    struct SeenCounts {
        std::uint16_t Ranks[5] = {};  // by suit: bit r set when a seen card is of rank r
        std::uint8_t OfRank[16] = {}; // seen cards of each rank
        std::uint8_t Trumps = 0;      // seen cards of the trump suit
    };
    const SeenCounts& Seen() const;
    // Filled by the first call of Seen(); a view is made anew for every decision.
    mutable SeenCounts SeenCache{};
    mutable bool SeenCounted = false;
};

// The view of a game as the computer may see it.
HerView ViewOf(Game& game);

// For m = n down to 0: among the cards marked m, the lowest rank (the first in hand order on
// a tie); its tag as soon as one exists. -1 when no card is marked 0..n.
int PickCard(const TKarts& hand, int n);

// Cards that cannot be in the player's hand: the discard pile, the computer's hand, the
// table, and the trump card while it lies under the talon.
TKarts SeenKarts(const HerView& v);

// Can the player beat this computer card? -1 surely, 0 unknown, 1 surely not, 2 only with a
// trump.
int BeatClass(const HerView& v, int rank, int suit);
// Covering with a card of this rank: can the player throw in more of it? -2 the rank is on the
// table already, -1 surely not, 0 unknown, 1 yes, 2 only the trump of the rank is known.
int CanAddRank(const HerView& v, int rank);
// Can the player transfer this rank back? -1 outside the transfer variant or surely not,
// otherwise as CanAddRank without looking at the table.
int CanTransferRank(const HerView& v, int rank);
// Could the player cover all of these cards? 1 surely not, -1 yes (or more cards than the
// player holds), 0 unknown.
int KnownBeatAll(const HerView& v, TKarts list);

// The ranks held at least twice, ascending, each with its count and how well it stands: Class
// 1 when some card of the rank cannot be beaten, else the last 0 or 2 of BeatClass, else -1.
TPairAr MakePairs(const HerView& v, const TKarts& hand, int trump);
// Class of the rank's record; -1 when the rank is not in the list.
int PairClass(int rank, const TPairAr& pairs);
// Number of distinct ranks 6..14 in the list; -1 for an empty list.
int RankKinds(const TKarts& list);
// Average card value (rank, plus 9 for a trump), rounded to the nearest, halves to even.
// 0 for an empty list.
int AvgValue(const TKarts& list, int trump);

} // namespace durak

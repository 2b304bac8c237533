#pragma once
// The card records and card lists of a game, and the small operations on them that the deal,
// the player's moves and the computer opponent all use. Plain C++: no toolkit header.
//
// A card is identified by its tag 1..36 (the number of its control on the table); the code is
// tied to the tag for the whole run: Code = Tag + 16. Suits 1 spades, 2 clubs, 3 diamonds,
// 4 hearts (0 no card); ranks 6..14 (11 jack .. 14 ace, 0 an empty table slot).

#include "fixedlist.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace durak {

// One card in a list. Mark is the computer opponent's scratch value, 0 when a card is added.
struct TKart {
    std::uint8_t Code = 0;
    std::uint8_t Rank = 0;
    std::uint8_t Suit = 0;
    std::uint8_t Tag = 0;
    std::int32_t Mark = 0;
};
using TKarts = FixedList<TKart, 36>; // no list holds more than the deck

// The computer opponent's list of ranks it holds at least twice.
struct TPair {
    std::uint8_t Rank = 0;
    std::uint8_t Count = 0;
    std::int32_t Class = 0;
};
using TPairAr = std::vector<TPair>;

// A table row: six slots, columns 0..5. A slot is empty when its Rank is 0.
using TRow = std::array<TKart, 6>;

// Tag <-> code and the record of a card (Mark 0). Tag 0 (no card) gives an all-zero record.
constexpr int CodeOfTag(int tag) {
    return tag + 16;
}
constexpr int TagOfCode(int code) {
    return code - 16;
}
constexpr int RankOfCode(int code) {
    return (code - 1) / 4 + 2;
}
constexpr int SuitOfCode(int code) {
    return code % 4 == 0 ? 4 : code % 4;
}
constexpr int CodeOf(int rank, int suit) {
    return 4 * (rank - 2) + suit;
}
inline TKart KartOfTag(int tag) {
    TKart k;
    if (tag < 1 || tag > 36) return k;
    const int code = CodeOfTag(tag);
    k.Code = static_cast<std::uint8_t>(code);
    k.Rank = static_cast<std::uint8_t>(RankOfCode(code));
    k.Suit = static_cast<std::uint8_t>(SuitOfCode(code));
    k.Tag = static_cast<std::uint8_t>(tag);
    return k;
}

// Appends the card with this tag unless tag is 0 (no card) or the list already holds a card of
// its rank and suit.
void ArrAdd(int tag, TKarts& list);
// Removes the card with this tag, keeping the order of the rest, when the list holds a card of
// its rank and suit; otherwise nothing.
void ArrDel(int tag, TKarts& list);
// Sorts a hand in place: mode 1 by suit (trumps last, ascending rank within a suit), mode 2 by
// rank (non-trumps ascending, then trumps ascending); mode 0 and lists under two cards unchanged.
void ArSortMast(TKarts& list, int mode, int trump);
// R := A followed by B; when both are empty R is left as it is.
void ArrJoin(const TKarts& a, const TKarts& b, TKarts& r);

// The rank and suit of a card as one number, so that a list is searched with one comparison a
// card (the rules search their lists at nearly every step).
inline unsigned RankSuit(const TKart& c) {
    static_assert(offsetof(TKart, Suit) == offsetof(TKart, Rank) + 1);
    static_assert(std::endian::native == std::endian::little);
    std::uint16_t both; // the two neighbouring bytes in one load: Rank low, Suit high
    std::memcpy(&both, reinterpret_cast<const unsigned char*>(&c) + offsetof(TKart, Rank), 2);
    return both;
}
inline bool HasCard(int rank, int suit, const TKarts& list) {
    if (rank < 0 || rank > 255 || suit < 0 || suit > 255) return false; // no card is
    const unsigned key = static_cast<unsigned>(rank) | static_cast<unsigned>(suit) << 8;
    for (const TKart& c : list)
        if (RankSuit(c) == key) return true;
    return false;
}
// Number n of cards of this rank; -n when one of them is of the trump suit.
inline int RankCount(int rank, const TKarts& list, int trump) {
    int n = 0;
    bool withTrump = false;
    for (const TKart& c : list) {
        if (c.Rank != rank) continue;
        ++n;
        if (c.Suit == trump) withTrump = true;
    }
    return withTrump ? -n : n;
}
bool HasSuit(int suit, const TKarts& list);
int SuitCount(int suit, const TKarts& list);
// How many higher cards of the same suit (rank+1 .. ace) the list holds.
int HigherCount(int rank, int suit, const TKarts& list);
// Lowest rank of the suit in the list; 20 when there is none.
int MinRank(const TKarts& list, int suit);
// Tag of that card in the list; 0 when absent.
int FindTag(const TKarts& list, int suit, int rank);
// Whether a card (rank, suit) covers a card (coveredRank, coveredSuit) with this trump.
inline bool CanBeat(int rank, int suit, int coveredRank, int trump, int coveredSuit) {
    if (suit == coveredSuit) return rank > coveredRank;
    return suit == trump && coveredSuit != trump;
}
// A card's worth in play: its rank, a trump above every card of the other suits.
inline int CardValue(const TKart& c, int trump) {
    return c.Rank + (c.Suit == trump ? 9 : 0);
}
// The order in which the eager way of play (the lowest card that can go) picks cards: by
// value, then by tag.
inline bool PlaysBefore(const TKart& a, const TKart& b, int trump) {
    const int va = CardValue(a, trump), vb = CardValue(b, trump);
    return va != vb ? va < vb : a.Tag < b.Tag;
}
// -1 when it cannot cover; else the rank difference, plus 9 for a trump over a non-trump.
int BeatCost(int rank, int suit, int coveredRank, int trump, int coveredSuit);

// Table rows.
void ClearRow(TRow& row);
// Writes the card into the slot, for columns 0..5 only (bringing the card to the front is the
// table's part, see Game::PutToSlot).
void PutToSlot(int tag, int column, TRow& row);
inline bool SlotUsed(const TRow& row, int column) {
    return column >= 0 && column <= 5 && row[static_cast<std::size_t>(column)].Rank != 0;
}
inline int RowCount(const TRow& row) {
    int n = 0;
    for (const TKart& s : row) n += s.Rank != 0 ? 1 : 0;
    return n;
}
// 1 a player's card not yet covered in that column, -1 a computer's card not yet covered,
// 0 when both slots or neither are used.
inline int ColumnState(int column, const TRow& myRow, const TRow& herRow) {
    const bool mine = SlotUsed(myRow, column);
    const bool hers = SlotUsed(herRow, column);
    if (mine && !hers) return 1;
    if (hers && !mine) return -1;
    return 0;
}

} // namespace durak

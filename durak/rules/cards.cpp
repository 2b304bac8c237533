#include "cards.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace durak {

void ArrAdd(int tag, TKarts& list) {
    const TKart k = KartOfTag(tag);
    if (k.Tag == 0 || HasCard(k.Rank, k.Suit, list)) return;
    list.push_back(k);
}

void ArrDel(int tag, TKarts& list) {
    const TKart k = KartOfTag(tag);
    if (k.Tag == 0) return;
    const auto held = std::find_if(list.begin(), list.end(), [&](const TKart& c) {
        return c.Rank == k.Rank && c.Suit == k.Suit;
    });
    if (held == list.end()) return;
    // The card of this rank and suit is the record of this tag in every list the rules keep.
    const auto it =
        held->Tag == k.Tag ? held : std::find_if(list.begin(), list.end(), [&](const TKart& c) {
            return c.Tag == k.Tag;
        });
    if (it != list.end()) list.erase(it);
}

namespace {

// The exchange sort both modes use: for each place j, pull forward any later card that
// belongs before it.
template <class Before> void ExchangeSort(TKarts& list, Before before) {
    const int n = static_cast<int>(list.size());
    for (int j = 0; j <= n - 2; ++j)
        for (int k = n - 1; k >= j + 1; --k)
            if (before(list[k], list[j])) std::swap(list[k], list[j]);
}

// Whether the sort of this mode would leave the list as it is: the exchange sort swaps
// nothing in a list already in its order, and a hand is laid out far more often than it
// changes.
bool InSortOrder(const TKarts& list, int mode, int trump) {
    auto key = [&](const TKart& c) {
        const bool t = c.Suit == trump;
        return mode == 1 ? (t ? 6 : c.Suit) * 16 + c.Rank : c.Code + (t ? 100 : 0);
    };
    for (std::size_t i = 1; i < list.size(); ++i)
        if (key(list[i]) < key(list[i - 1])) return false;
    return true;
}

} // namespace

void ArSortMast(TKarts& list, int mode, int trump) {
    if (list.size() < 2 || (mode != 1 && mode != 2)) return;
    if (InSortOrder(list, mode, trump)) return;
    if (mode == 1) {
        // Trumps sort after every other suit while they carry the stand-in suit 6.
        for (auto& c : list)
            if (c.Suit == trump) c.Suit = 6;
        ExchangeSort(list, [](const TKart& a, const TKart& b) { return a.Suit < b.Suit; });
        ExchangeSort(list, [](const TKart& a, const TKart& b) {
            return a.Suit == b.Suit && a.Rank < b.Rank;
        });
        for (auto& c : list)
            if (c.Suit == 6) c.Suit = static_cast<std::uint8_t>(trump);
    } else if (mode == 2) {
        // Trumps are lifted above every other code while they carry code + 100.
        for (auto& c : list)
            if (c.Suit == trump) c.Code = static_cast<std::uint8_t>(c.Code + 100);
        ExchangeSort(list, [](const TKart& a, const TKart& b) { return a.Code < b.Code; });
        for (auto& c : list)
            if (c.Suit == trump) c.Code = static_cast<std::uint8_t>(c.Code - 100);
    }
}

void ArrJoin(const TKarts& a, const TKarts& b, TKarts& r) {
    if (a.empty() && b.empty()) return;
    TKarts joined;
    joined.reserve(a.size() + b.size());
    joined.insert(joined.end(), a.begin(), a.end());
    joined.insert(joined.end(), b.begin(), b.end());
    r = std::move(joined);
}

bool HasSuit(int suit, const TKarts& list) {
    return std::any_of(list.begin(), list.end(), [&](const TKart& c) { return c.Suit == suit; });
}

int SuitCount(int suit, const TKarts& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const TKart& c) { return c.Suit == suit; }));
}

int HigherCount(int rank, int suit, const TKarts& list) {
    // Each higher rank counts once, however often the list holds it.
    unsigned ranks = 0;
    for (const TKart& c : list)
        if (c.Suit == suit && c.Rank > rank && c.Rank <= 14) ranks |= 1u << c.Rank;
    return std::popcount(ranks);
}

int MinRank(const TKarts& list, int suit) {
    int lowest = 20;
    for (const auto& c : list)
        if (c.Suit == suit && c.Rank < lowest) lowest = c.Rank;
    return lowest;
}

int FindTag(const TKarts& list, int suit, int rank) {
    for (const auto& c : list)
        if (c.Suit == suit && c.Rank == rank) return c.Tag;
    return 0;
}

int BeatCost(int rank, int suit, int coveredRank, int trump, int coveredSuit) {
    if (!CanBeat(rank, suit, coveredRank, trump, coveredSuit)) return -1;
    const int diff = rank - coveredRank;
    return suit == coveredSuit ? diff : diff + 9;
}

void ClearRow(TRow& row) {
    for (auto& slot : row) slot.Rank = 0;
}

void PutToSlot(int tag, int column, TRow& row) {
    if (column < 0 || column > 5) return;
    const TKart k = KartOfTag(tag);
    TKart& slot = row[static_cast<std::size_t>(column)];
    slot.Code = k.Code;
    slot.Rank = k.Rank;
    slot.Suit = k.Suit;
    slot.Tag = k.Tag;
}

} // namespace durak

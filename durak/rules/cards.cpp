#include "cards.h"

#include <algorithm>
#include <utility>

namespace durak {

TKart KartOfTag(int tag) {
    TKart k;
    if (tag < 1 || tag > 36) return k;
    const int code = CodeOfTag(tag);
    k.Code = static_cast<std::uint8_t>(code);
    k.Rank = static_cast<std::uint8_t>(RankOfCode(code));
    k.Suit = static_cast<std::uint8_t>(SuitOfCode(code));
    k.Tag = static_cast<std::uint8_t>(tag);
    return k;
}

void ArrAdd(int tag, TKarts& list) {
    const TKart k = KartOfTag(tag);
    if (k.Tag == 0 || HasCard(k.Rank, k.Suit, list)) return;
    list.push_back(k);
}

void ArrDel(int tag, TKarts& list) {
    const TKart k = KartOfTag(tag);
    if (list.empty() || k.Tag == 0 || !HasCard(k.Rank, k.Suit, list)) return;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const TKart& c) { return c.Tag == k.Tag; });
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

} // namespace

void ArSortMast(TKarts& list, int mode, int trump) {
    if (list.size() < 2) return;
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

bool HasCard(int rank, int suit, const TKarts& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const TKart& c) { return c.Rank == rank && c.Suit == suit; });
}

int RankCount(int rank, const TKarts& list, int trump) {
    int n = 0;
    bool withTrump = false;
    for (const auto& c : list) {
        if (c.Rank != rank) continue;
        ++n;
        if (c.Suit == trump) withTrump = true;
    }
    return withTrump ? -n : n;
}

bool HasSuit(int suit, const TKarts& list) {
    return std::any_of(list.begin(), list.end(), [&](const TKart& c) { return c.Suit == suit; });
}

int SuitCount(int suit, const TKarts& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const TKart& c) { return c.Suit == suit; }));
}

int HigherCount(int rank, int suit, const TKarts& list) {
    int n = 0;
    for (int r = rank + 1; r <= 14; ++r)
        if (HasCard(r, suit, list)) ++n;
    return n;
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

bool CanBeat(int rank, int suit, int coveredRank, int trump, int coveredSuit) {
    if (suit == coveredSuit) return rank > coveredRank;
    return suit == trump && coveredSuit != trump;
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

bool SlotUsed(const TRow& row, int column) {
    return column >= 0 && column <= 5 && row[static_cast<std::size_t>(column)].Rank != 0;
}

int RowCount(const TRow& row) {
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](const TKart& s) { return s.Rank != 0; }));
}

int ColumnState(int column, const TRow& myRow, const TRow& herRow) {
    const bool mine = SlotUsed(myRow, column);
    const bool hers = SlotUsed(herRow, column);
    if (mine && !hers) return 1;
    if (hers && !mine) return -1;
    return 0;
}

} // namespace durak

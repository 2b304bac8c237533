#include "cards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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
    const unsigned key = RankSuit(k);
    const auto held =
        std::find_if(list.begin(), list.end(), [&](const TKart& c) { return RankSuit(c) == key; });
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

// The place of a card in the order of a sort mode: by suit (trumps last) and rank, or by code
// (trumps last).
int SortKey(const TKart& c, int mode, int trump) {
    const bool t = c.Suit == trump;
    return mode == 1 ? (t ? 6 : c.Suit) * 16 + c.Rank : c.Code + (t ? 100 : 0);
}

// Whether the sort of this mode would leave the list as it is: the exchange sort swaps
// nothing in a list already in its order, and a hand is laid out far more often than it
// changes.
bool InSortOrder(const TKarts& list, int mode, int trump) {
    for (std::size_t i = 1; i < list.size(); ++i)
        if (SortKey(list[i], mode, trump) < SortKey(list[i - 1], mode, trump)) return false;
    return true;
}

// Sorts by the keys when no two cards share one: the order is then the only sorted one, the
// one the exchange sorts below reach too, found with far fewer steps. False (nothing changed)
// when two cards share a key.
bool SortByUniqueKeys(TKarts& list, int mode, int trump) {
    std::array<int, 36> keys{};
    std::array<std::uint64_t, 3> seen{}; // keys of the deck's cards stay under 192
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TKart& c = list[i];
        if (c.Rank > 15 || c.Suit > 4 || c.Code > 60) return false; // not a card of the deck
        const int key = SortKey(c, mode, trump);
        std::uint64_t& word = seen[static_cast<std::size_t>(key) / 64];
        const std::uint64_t bit = std::uint64_t{1} << (key % 64);
        if ((word & bit) != 0) return false;
        word |= bit;
        keys[i] = key;
    }
    for (std::size_t i = 1; i < n; ++i) { // insertion: hands are short and mostly in order
        const TKart card = list[i];
        const int key = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > key; --j) {
            list[j] = list[j - 1];
            keys[j] = keys[j - 1];
        }
        list[j] = card;
        keys[j] = key;
    }
    return true;
}

} // namespace

void ArSortMast(TKarts& list, int mode, int trump) {
    if (list.size() < 2 || (mode != 1 && mode != 2)) return;
    if (InSortOrder(list, mode, trump)) return;
    if (SortByUniqueKeys(list, mode, trump)) return;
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

/*
 * Builds test fixtures from card names and checks the card bookkeeping of a game. Names map to
 * codes by scanning the card resource names, and codes map to tags. StackDeck lays out a whole
 * 36-card deck order from a deal, and ShuffleYielding turns such an order into the draws that make
 * the shuffle rebuild it. CardsConsistent walks every card list and both table rows of a Game and
 * gathers each breach into one failure message instead of stopping at the first.
 */
#include "testkit.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace durak {

int CodeOfName(std::string_view name) {
    // Scans the 36 codes from 17 to 52; a name that matches none throws, so a misspelt card fails
    // the test at once.
    for (int code = 17; code <= 52; ++code)
        if (CardResName(code) == name) return code;
    throw std::invalid_argument("not a card: " + std::string(name));
}

int TagOfName(std::string_view name) {
    return TagOfCode(CodeOfName(name));
}

TKarts Karts(std::initializer_list<std::string_view> names) {
    TKarts list;
    for (auto n : names) list.push_back(KartOfTag(TagOfName(n)));
    return list;
}

DeckOrder StackDeck(std::initializer_list<std::string_view> my,
                    std::initializer_list<std::string_view> her, std::string_view trump,
                    std::initializer_list<std::string_view> next) {
    // Six, six and the trump make 13 places, which leaves at most 23 for the cards named to be
    // drawn next.
    if (my.size() != 6 || her.size() != 6 || next.size() > 23)
        throw std::invalid_argument("a deal has six cards a hand and 24 in the talon");
    std::vector<int> order;
    std::set<int> used;
    // Every named card passes through here, so a card named twice anywhere in the deal throws
    // instead of building a deck with a duplicate.
    auto take = [&](std::string_view n) {
        const int tag = TagOfName(n);
        if (!used.insert(tag).second) throw std::invalid_argument("repeated " + std::string(n));
        return tag;
    };
    for (auto n : my) order.push_back(take(n));
    for (auto n : her) order.push_back(take(n));
    order.push_back(take(trump));
    // For next = {"AS", "KS"} the order ends ..., KS, AS, so AS is drawn first.
    std::vector<int> top;
    for (auto n : next) top.push_back(take(n));
    // The unnamed tags fill the middle in ascending order; with the 13 dealt cards and the next
    // cards this gives exactly 36 entries.
    for (int tag = 1; tag <= 36; ++tag)
        if (!used.count(tag)) order.push_back(tag);
    // Drawn from the back: the first of `next` is the last element.
    for (auto it = top.rbegin(); it != top.rend(); ++it) order.push_back(*it);

    DeckOrder deck{};
    for (std::size_t i = 0; i < 36; ++i) deck[i] = static_cast<std::uint8_t>(order[i]);
    return deck;
}

RandomBelow ShuffleYielding(const DeckOrder& deck) {
    // ShuffleDeck starts from 1..36 and makes 251 swaps of two drawn places. Sort the wanted
    // order into place with at most 35 swaps and fill the rest with swaps of a place with
    // itself.
    DeckOrder cur{};
    for (std::size_t i = 0; i < 36; ++i) cur[i] = static_cast<std::uint8_t>(i + 1);
    std::vector<int> draws;
    // Selection sort: place i receives deck[i] from wherever it now lies, recorded as the draw
    // pair (i, j); when it is already in place the pair is (i, i), a swap that changes nothing.
    for (std::size_t i = 0; i < 36; ++i) {
        const auto j =
            static_cast<std::size_t>(std::find(cur.begin(), cur.end(), deck[i]) - cur.begin());
        if (j == 36) throw std::invalid_argument("not a permutation of 1..36");
        draws.push_back(static_cast<int>(i));
        draws.push_back(static_cast<int>(j));
        std::swap(cur[i], cur[j]);
    }
    while (draws.size() < 2 * 251) draws.push_back(0);
    // The position is shared so that copies of the returned function advance one counter; the
    // modulo restarts the 502 draws, so each later shuffle yields the same order again.
    auto pos = std::make_shared<std::size_t>(0);
    return [draws, pos](int n) {
        const int v = draws[*pos % draws.size()];
        ++*pos;
        // Throws rather than hand back a value outside the range the shuffle asked for.
        if (v >= n) throw std::out_of_range("shuffle draws below a smaller bound");
        return v;
    };
}

namespace {

std::string Name(int tag) {
    return CardResName(CodeOfTag(tag));
}

} // namespace

::testing::AssertionResult CardsConsistent(const Game& g) {
    std::ostringstream err;
    const std::pair<const char*, const TKarts*> owners[] = {
        {"MyKarts", &g.MyKarts},     {"HerKarts", &g.HerKarts},   {"Coloda", &g.Coloda},
        {"DeskKarts", &g.DeskKarts}, {"BitoKarts", &g.BitoKarts},
    };
    // Indexed by tag with slot 0 unused; tags outside 1..36 are reported and skipped before
    // indexing, so the array is never accessed out of range.
    std::array<int, 37> seen{};
    for (const auto& [name, list] : owners) {
        for (const TKart& k : *list) {
            if (k.Tag < 1 || k.Tag > 36) {
                err << name << " holds tag " << int(k.Tag) << "; ";
                continue;
            }
            const TKart want = KartOfTag(k.Tag);
            if (k.Code != want.Code || k.Rank != want.Rank || k.Suit != want.Suit)
                err << name << " has a bad record for " << Name(k.Tag) << "; ";
            ++seen[k.Tag];
        }
    }
    // Each tag must be counted once: 0 means the card is lost, 2 or more means it lies in two
    // places.
    for (int tag = 1; tag <= 36; ++tag)
        if (seen[static_cast<std::size_t>(tag)] != 1)
            err << Name(tag) << " owned " << seen[static_cast<std::size_t>(tag)] << " times; ";

    // Multisets make the comparison ignore order while still catching a card that is on the desk
    // twice or in two slots.
    std::multiset<int> desk, slots;
    for (const TKart& k : g.DeskKarts) desk.insert(k.Tag);
    for (const TRow* row : {&g.MyRow, &g.HerRow})
        for (int c = 0; c < 6; ++c)
            if (SlotUsed(*row, c)) {
                const TKart& s = (*row)[static_cast<std::size_t>(c)];
                slots.insert(s.Tag);
                const TKart want = KartOfTag(s.Tag);
                if (s.Code != want.Code || s.Rank != want.Rank || s.Suit != want.Suit)
                    err << "slot " << c << " holds a bad record; ";
            }
    if (desk != slots) err << "DeskKarts differs from the rows; ";

    auto holds = [](const TKarts& list, int tag) {
        return std::any_of(list.begin(), list.end(), [&](const TKart& k) { return k.Tag == tag; });
    };
    for (const TKart& k : g.KnownKarts)
        if (!holds(g.MyKarts, k.Tag)) err << "known " << Name(k.Tag) << " not in the hand; ";
    // An unseen card may be in the hand or in the talon, but not at Coloda[0], and it may not also
    // be among the known cards.
    for (const TKart& k : g.UnseenKarts) {
        const bool inTalonAboveTrump =
            holds(g.Coloda, k.Tag) && !(g.Coloda.size() > 0 && g.Coloda[0].Tag == k.Tag);
        if (!holds(g.MyKarts, k.Tag) && !inTalonAboveTrump)
            err << "unseen " << Name(k.Tag) << " is neither in the hand nor in the talon; ";
        if (holds(g.KnownKarts, k.Tag)) err << "unseen " << Name(k.Tag) << " is also known; ";
    }
    for (const TKarts* list : {&g.UnseenKarts, &g.KnownKarts}) {
        std::set<int> tags;
        for (const TKart& k : *list)
            if (!tags.insert(k.Tag).second) err << "a view holds " << Name(k.Tag) << " twice; ";
    }

    const std::string s = err.str();
    if (s.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << s;
}

} // namespace durak

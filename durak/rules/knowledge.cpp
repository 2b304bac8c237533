#include "knowledge.h"

#include "game.h"

#include <bit>
#include <cstdlib>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

} // namespace

HerView ViewOf(Game& game) {
    TKart trumpCard;
    if (!game.Coloda.empty()) trumpCard = game.Coloda.front();
    return HerView{.Her = game.HerKarts,
                   .Known = game.KnownKarts,
                   .Unseen = game.UnseenKarts,
                   .Desk = game.DeskKarts,
                   .Bito = game.BitoKarts,
                   .MyRow = game.MyRow,
                   .HerRow = game.HerRow,
                   // Of the player's hand only its size is public.
                   .MyCount = Size(game.MyKarts),
                   .Talon = Size(game.Coloda),
                   .TrumpCard = trumpCard,
                   .Trump = game.Trump,
                   .TransferOn = game.TransferOn,
                   .MultiLeadOn = game.MultiLeadOn};
}

int PickCard(const TKarts& hand, int n) {
    // One pass over the hand: the highest mark in 0..n, then the lowest rank, then the first.
    const TKart* best = nullptr;
    for (const TKart& c : hand) {
        if (c.Mark < 0 || c.Mark > n) continue;
        if (best == nullptr || c.Mark > best->Mark || (c.Mark == best->Mark && c.Rank < best->Rank))
            best = &c;
    }
    return best != nullptr ? best->Tag : -1;
}

TKarts SeenKarts(const HerView& v) {
    TKarts seen;
    seen.reserve(v.Bito.size() + v.Her.size() + v.Desk.size() + 1);
    seen.insert(seen.end(), v.Bito.begin(), v.Bito.end());
    seen.insert(seen.end(), v.Her.begin(), v.Her.end());
    seen.insert(seen.end(), v.Desk.begin(), v.Desk.end());
    if (v.Talon > 0) seen.push_back(v.TrumpCard);
    return seen;
}

namespace {

// Visits every card SeenKarts lists, in its order, without building the list: the judgements
// below ask it for a count at nearly every card they mark.
template <class Visit> void ForEachSeen(const HerView& v, Visit visit) {
    for (const TKart& c : v.Bito) visit(c);
    for (const TKart& c : v.Her) visit(c);
    for (const TKart& c : v.Desk) visit(c);
    if (v.Talon > 0) visit(v.TrumpCard);
}

} // namespace

const HerView::SeenCounts& HerView::Seen() const {
    if (SeenCounted) return SeenCache;
    SeenCounts& n = SeenCache;
    ForEachSeen(*this, [&](const TKart& c) {
        if (c.Suit <= 4 && c.Rank <= 15)
            n.Ranks[c.Suit] |= static_cast<std::uint16_t>(1u << c.Rank);
        if (c.Rank < 16) ++n.OfRank[c.Rank];
        if (c.Suit == Trump) ++n.Trumps;
    });
    SeenCounted = true;
    return SeenCache;
}

int BeatClass(const HerView& v, int rank, int suit) {
    if (HigherCount(rank, suit, v.Known) > 0) return -1;
    if (v.Unseen.empty()) return suit != v.Trump && HasSuit(v.Trump, v.Known) ? 2 : 1;
    // As HigherCount and SuitCount over SeenKarts: distinct higher ranks, and every trump.
    const HerView::SeenCounts& seen = v.Seen();
    const unsigned above = rank >= 14 ? 0u : (0x7FFFu & ~((2u << rank) - 1u)); // ranks rank+1..14
    const unsigned higher = suit >= 0 && suit <= 4 ? seen.Ranks[suit] & above : 0u;
    if (std::popcount(higher) < 14 - rank) return 0; // a higher card is unaccounted for
    return suit != v.Trump && seen.Trumps < 9 ? 2 : 1;
}

namespace {

// What the known part of the player's hand says about a rank, then what the rest allows.
int RankChance(const HerView& v, int rank) {
    const int b = std::abs(RankCount(rank, v.Known, v.Trump));
    const bool t = HasCard(rank, v.Trump, v.Known);
    int r = 0;
    if (b > 1 || (b == 1 && !t))
        r = 1;
    else if (b == 1 && t)
        r = 2;
    if (r == 1) return 1;
    if (v.Unseen.empty()) return r == 0 ? -1 : r;
    const int seenOfRank = rank >= 0 && rank < 16 ? v.Seen().OfRank[rank] : 0; // |RankCount|
    if (seenOfRank == 4) return -1;
    return r;
}

} // namespace

int CanAddRank(const HerView& v, int rank) {
    if (RankCount(rank, v.Desk, v.Trump) != 0) return -2;
    return RankChance(v, rank);
}

int CanTransferRank(const HerView& v, int rank) {
    if (!v.TransferOn) return -1;
    return RankChance(v, rank);
}

int KnownBeatAll(const HerView& v, TKarts list) {
    if (Size(list) > v.MyCount) return -1;
    if (v.Known.empty()) return 0;

    constexpr int Used = 12; // a known card already given to a stronger card of the list
    TKarts known = v.Known;
    for (TKart& k : known) k.Mark = 0;
    ArSortMast(list, 2, v.Trump);

    int result = -1;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        for (TKart& k : known)
            if (k.Mark != Used)
                k.Mark = CanBeat(k.Rank, k.Suit, it->Rank, v.Trump, it->Suit) ? 1 : 10;
        const int tag = PickCard(known, 1);
        if (tag < 0) {
            result = 1;
            break;
        }
        for (TKart& k : known)
            if (k.Tag == tag) k.Mark = Used;
    }
    // Cards the computer has not seen might still cover.
    if (result == 1 && Size(v.Known) < v.MyCount) result = 0;
    return result;
}

TPairAr MakePairs(const HerView& v, const TKarts& hand, int trump) {
    TPairAr pairs;
    if (hand.size() <= 1) return pairs;
    for (int rank = 6; rank <= 14; ++rank) {
        const int count = std::abs(RankCount(rank, hand, trump));
        if (count <= 1) continue;
        TPair p;
        p.Rank = static_cast<std::uint8_t>(rank);
        p.Count = static_cast<std::uint8_t>(count);
        p.Class = -1;
        for (const TKart& c : hand) {
            if (c.Rank != rank) continue;
            const int cls = BeatClass(v, rank, c.Suit);
            if (cls == 1)
                p.Class = 1;
            else if ((cls == 0 || cls == 2) && p.Class != 1)
                p.Class = cls;
        }
        pairs.push_back(p); // ranks are visited in ascending order
    }
    return pairs;
}

int PairClass(int rank, const TPairAr& pairs) {
    for (const TPair& p : pairs)
        if (p.Rank == rank) return p.Class;
    return -1;
}

int RankKinds(const TKarts& list) {
    if (list.empty()) return -1;
    unsigned ranks = 0;
    for (const TKart& c : list)
        if (c.Rank >= 6 && c.Rank <= 14) ranks |= 1u << c.Rank;
    return std::popcount(ranks);
}

int AvgValue(const TKarts& list, int trump) {
    if (list.empty()) return 0;
    int sum = 0;
    for (const TKart& c : list) sum += CardValue(c, trump);
    const int n = Size(list);
    const int q = sum / n;
    const int twice = 2 * (sum % n);
    if (twice > n || (twice == n && q % 2 != 0)) return q + 1;
    return q;
}

} // namespace durak

#include "layout.h"

#include <algorithm>
#include <cmath>

namespace durak {

TableLayout ComputeLayout(int tableW, int tableH, int cardW, int cardH) {
    TableLayout L;
    L.TableW = tableW;
    L.TableH = tableH;
    L.CardW = cardW;
    L.CardH = cardH;
    L.MyX = 20;
    L.HerX = 20;
    L.HerY = 20;
    L.MyY = tableH - 2 - 20 - cardH;
    L.ColodaX = tableW - tableW / 6;
    L.ColodaY = (tableH - cardH) / 2;
    L.HandSpan = tableW - 4 - 40;
    // The six columns fill the left three quarters of the table; the player's card of a
    // column lies 10 pixels right of and 20 below the computer's. Halves round to even.
    const int a = static_cast<int>(std::nearbyint(tableW * 0.75)) - cardW - 5;
    const int d = std::max(a / 6 - cardW, 10);
    for (int i = 1; i <= 6; ++i) {
        const int x = d * i + (i - 1) * cardW;
        L.SlotPos[static_cast<std::size_t>(i)] = {x + 15, (tableH - cardH) / 2 + 10};
        L.SlotPos[static_cast<std::size_t>(i + 6)] = {x + 5, (tableH - cardH) / 2 - 10};
    }
    return L;
}

namespace {

// The left edges of n cards spread in one line, given to `put` card by card; suitAt(i) gives
// the suit of card i (only read in mode 1, where each change of suit leaves a step of space).
template <class SuitAt, class Put>
void Spread(int n, int left, int span, int cardW, int mode, SuitAt suitAt, Put put) {
    if (n == 0) return;
    int f = 0;
    if (n >= 2) f = mode == 1 ? (span - cardW) / (n + 2) : (span - cardW) / (n - 1);
    f = std::min(f, cardW + 50);
    int e = 0;
    for (int i = 0; i < n; ++i) {
        if (mode == 1 && i > 0 && suitAt(i) != suitAt(i - 1)) e += f;
        put(i, left + f * i + e);
    }
}

void AddHand(CardPlaces& places, int left, int span, int top, int cardW, int mode, TKarts& hand,
             int trump) {
    if (hand.empty()) return;
    ArSortMast(hand, mode, trump);
    Spread(
        static_cast<int>(hand.size()), left, span, cardW, mode,
        [&](int i) { return hand[static_cast<std::size_t>(i)].Suit; },
        [&](int i, int x) {
            places.push_back({hand[static_cast<std::size_t>(i)].Tag, x, top, CardSpot::Hand});
        });
}

} // namespace

std::vector<int> SpreadLefts(int left, int span, int cardW, int mode,
                             const std::vector<int>& suits) {
    std::vector<int> lefts;
    Spread(
        static_cast<int>(suits.size()), left, span, cardW, mode,
        [&](int i) { return suits[static_cast<std::size_t>(i)]; },
        [&](int, int x) { lefts.push_back(x); });
    return lefts;
}

CardPlaces HandAndTalonPlaces(Game& game, const TableLayout& L) {
    CardPlaces places;
    AddHand(places, L.HerX, L.HandSpan, L.HerY, L.CardW, 0, game.HerKarts, game.Trump);
    for (std::size_t k = 0; k < game.Coloda.size(); ++k) {
        const int tag = game.Coloda[k].Tag;
        if (k == 0) {
            places.push_back({tag, L.ColodaX - L.CardH / 3, L.ColodaY + (L.CardH - L.CardW) / 2,
                              CardSpot::TalonTrump});
        } else {
            // Each card of the pile one pixel right of and above the one under it.
            const int i = static_cast<int>(k);
            places.push_back({tag, L.ColodaX + i - 1, L.ColodaY - (i - 1), CardSpot::Talon});
        }
    }
    AddHand(places, L.MyX, L.HandSpan, L.MyY, L.CardW, game.VidSort, game.MyKarts, game.Trump);
    return places;
}

CardPlaces RowPlaces(const Game& game, const TableLayout& L, int row) {
    const TRow& r = row == 0 ? game.MyRow : game.HerRow;
    CardPlaces places;
    for (int col = 0; col < 6; ++col) {
        if (!SlotUsed(r, col)) continue;
        const TablePoint p = L.SlotPos[static_cast<std::size_t>(col + (row == 0 ? 1 : 7))];
        places.push_back({r[static_cast<std::size_t>(col)].Tag, p.X, p.Y, CardSpot::Row});
    }
    return places;
}

} // namespace durak

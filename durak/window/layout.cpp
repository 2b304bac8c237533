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

std::vector<int> SpreadLefts(int left, int span, int cardW, int mode,
                             const std::vector<int>& suits) {
    const int n = static_cast<int>(suits.size());
    std::vector<int> lefts;
    if (n == 0) return lefts;
    int f = 0;
    if (n >= 2) f = mode == 1 ? (span - cardW) / (n + 2) : (span - cardW) / (n - 1);
    f = std::min(f, cardW + 50);
    int e = 0;
    for (int i = 0; i < n; ++i) {
        if (mode == 1 && i > 0 &&
            suits[static_cast<std::size_t>(i)] != suits[static_cast<std::size_t>(i - 1)])
            e += f;
        lefts.push_back(left + f * i + e);
    }
    return lefts;
}

} // namespace durak

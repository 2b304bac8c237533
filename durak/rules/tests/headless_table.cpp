#include "headless_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace durak {

HeadlessTable::HeadlessTable(int tableW, int tableH) {
    // The window's layout for a table of this size and 59 by 80 cards.
    TableLayout& L = Lay;
    L.TableW = tableW;
    L.TableH = tableH;
    L.MyX = 20;
    L.HerX = 20;
    L.HerY = 20;
    L.MyY = tableH - 2 - 20 - L.CardH;
    L.ColodaX = tableW - tableW / 6;
    L.ColodaY = (tableH - L.CardH) / 2;
    L.HandSpan = tableW - 4 - 40;
    const int a = static_cast<int>(std::nearbyint(tableW * 0.75)) - L.CardW - 5;
    const int d = std::max(a / 6 - L.CardW, 10);
    for (int i = 1; i <= 6; ++i) {
        const int x = d * i + (i - 1) * L.CardW;
        L.SlotPos[static_cast<std::size_t>(i)] = {x + 15, (tableH - L.CardH) / 2 + 10};
        L.SlotPos[static_cast<std::size_t>(i + 6)] = {x + 5, (tableH - L.CardH) / 2 - 10};
    }
}

HeadlessCard& HeadlessTable::Card(int tag) {
    if (tag < 1 || tag > 36) throw std::out_of_range("card tag " + std::to_string(tag));
    return Cards[static_cast<std::size_t>(tag)];
}

const HeadlessCard& HeadlessTable::Card(int tag) const {
    if (tag < 1 || tag > 36) throw std::out_of_range("card tag " + std::to_string(tag));
    return Cards[static_cast<std::size_t>(tag)];
}

void HeadlessTable::Rotate(int tag) {
    HeadlessCard& c = Card(tag);
    std::swap(c.Width, c.Height);
    c.Turned = !c.Turned;
}

void HeadlessTable::SetBounds(int tag, int left, int top, int width, int height) {
    HeadlessCard& c = Card(tag);
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}

void HeadlessTable::MoveTo(int tag, int x, int y, int, int step, bool flip) {
    if (step <= 0) throw std::invalid_argument("slide step must be positive");
    HeadlessCard& c = Card(tag);
    if (flip) c.State = c.State == 0 ? 1 : 0;
    c.Left = x;
    c.Top = y;
}

void HeadlessTable::MoveTurning(int tag, int x, int y, int, int step) {
    if (step <= 0) throw std::invalid_argument("slide step must be positive");
    HeadlessCard& c = Card(tag);
    c.State = c.State == 0 ? 1 : 0;
    c.Left = x;
    c.Top = y;
}

void HeadlessTable::TurnOver(int tag, int delay, bool) {
    HeadlessCard& c = Card(tag);
    c.State = c.State == 1 ? 0 : 1;
    TurnOvers.emplace_back(tag, delay);
    SleptMs += 20 * delay;
}

void HeadlessTable::SetButtonVisible(int button, bool visible) {
    if (button < 1 || button > 5) throw std::out_of_range("button " + std::to_string(button));
    Buttons[static_cast<std::size_t>(button)] = visible;
}

void HeadlessTable::ShowScore(int myScore, int herScore) {
    MyLed = myScore;
    HerLed = herScore;
    ++ScoreShows;
}

void HeadlessTable::PlaceCards(int left, int span, int top, int mode, TKarts& list, int trump) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    ArSortMast(list, mode, trump);
    int f = 0;
    if (n >= 2) f = mode == 1 ? (span - Lay.CardW) / (n + 2) : (span - Lay.CardW) / (n - 1);
    f = std::min(f, Lay.CardW + 50);
    int e = 0;
    for (int i = 0; i < n; ++i) {
        const TKart& k = list[static_cast<std::size_t>(i)];
        if (mode == 1 && i > 0 && k.Suit != list[static_cast<std::size_t>(i - 1)].Suit) e += f;
        HeadlessCard& c = Card(k.Tag);
        c.Top = top;
        c.Left = left + f * i + e;
        BringToFront(k.Tag);
    }
}

void HeadlessTable::ColodaPaint(Game& game) {
    ++ColodaPaints;
    PlaceCards(Lay.HerX, Lay.HandSpan, Lay.HerY, 0, game.HerKarts, game.Trump);
    for (std::size_t k = 0; k < game.Coloda.size(); ++k) {
        const int tag = game.Coloda[k].Tag;
        HeadlessCard& c = Card(tag);
        if (k == 0) {
            // The trump card lies face up across, half under the pile.
            c.State = 1;
            if (!c.Turned) {
                Rotate(tag);
                BringToFront(tag);
            }
            c.Left = Lay.ColodaX - Lay.CardH / 3;
            c.Top = Lay.ColodaY + (Lay.CardH - Lay.CardW) / 2;
        } else {
            const int i = static_cast<int>(k);
            SetBounds(tag, Lay.ColodaX + i - 1, Lay.ColodaY - (i - 1), Lay.CardW, Lay.CardH);
            c.State = 0;
            BringToFront(tag);
        }
    }
    PlaceCards(Lay.MyX, Lay.HandSpan, Lay.MyY, game.VidSort, game.MyKarts, game.Trump);
}

void HeadlessTable::PlaceRow(const Game& game, int row) {
    const TRow& r = row == 0 ? game.MyRow : game.HerRow;
    for (int col = 0; col < 6; ++col) {
        if (!SlotUsed(r, col)) continue;
        const TablePoint p = Lay.SlotPos[static_cast<std::size_t>(col + (row == 0 ? 1 : 7))];
        SetBounds(r[static_cast<std::size_t>(col)].Tag, p.X, p.Y, Lay.CardW, Lay.CardH);
    }
}

bool HeadlessTable::ShowChampions(Game& game, int mode) {
    ++ChampionShows;
    LastChampMode = mode;
    if (OnChampions) OnChampions(game);
    return ChampionsResult;
}

void HeadlessTable::ProcessMessages() {
    ++Pumps;
    if (OnProcessMessages) OnProcessMessages();
}

} // namespace durak

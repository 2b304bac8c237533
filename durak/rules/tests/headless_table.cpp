/*
 * Implements the windowless table by changing plain HeadlessCard records and counters instead of
 * controls. Moves, turns and flips take effect at once and only change a card's State, place, size
 * and Turned flag. Their delays are either ignored or added up in SleptMs. Every per-card call
 * goes through Card(tag), which throws std::out_of_range for tags outside 1..36. ColodaPaint and
 * PlaceRow copy places from the shared layout helpers into the cards, so tests read positions
 * straight from Cards. ShowChampions and ProcessMessages run optional hooks, so a test can act in
 * the middle of a game step.
 */
#include "headless_table.h"

#include "layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace durak {

HeadlessTable::HeadlessTable(int tableW, int tableH) {
    // The window's layout for a table of this size and 59 by 80 cards.
    Lay = ComputeLayout(tableW, tableH, 59, 80);
    // Room for the remarks and sounds of a whole game at once: a table is made for every game
    // the long tests and the benchmark play.
    Speeches.reserve(256);
    Sounds.reserve(256);
}

void HeadlessTable::BadTag(int tag) {
    throw std::out_of_range("card tag " + std::to_string(tag));
}

// Width and height swap, and Turned toggles on each call, so two rotations restore both the size
// and the flag.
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

// The delay is ignored and the step is only checked, so the card lands at once. A flip sends state
// 0 to 1 and any other state to 0.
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

// Opposite mapping to MoveTo: state 1 becomes 0 and any other state becomes 1. The wait is counted
// as 20 ms per unit, so a delay of 5 adds 100 to SleptMs.
void HeadlessTable::TurnOver(int tag, int delay, bool) {
    HeadlessCard& c = Card(tag);
    c.State = c.State == 1 ? 0 : 1;
    TurnOvers.emplace_back(tag, delay);
    SleptMs += 20 * delay;
}

// Only slots 1..5 are ever written, so slot 0 of the six stays false.
void HeadlessTable::SetButtonVisible(int button, bool visible) {
    if (button < 1 || button > 5) throw std::out_of_range("button " + std::to_string(button));
    Buttons[static_cast<std::size_t>(button)] = visible;
}

void HeadlessTable::ShowScore(int myScore, int herScore) {
    MyLed = myScore;
    HerLed = herScore;
    ++ScoreShows;
}

void HeadlessTable::ColodaPaint(Game& game) {
    ++ColodaPaints;
    for (const CardPlace& p : HandAndTalonPlaces(game, Lay)) {
        HeadlessCard& c = Card(p.Tag);
        switch (p.Spot) {
        // The State is forced face up on every paint. The card is rotated only while not yet
        // Turned, so repeated paints never rotate it back. The continue skips the BringToFront at
        // the loop's end, so an already-turned trump keeps its Z below later cards.
        case CardSpot::TalonTrump:
            // The trump card comes forward only when it is first turned across.
            c.State = 1;
            if (!c.Turned) {
                Rotate(p.Tag);
                BringToFront(p.Tag);
            }
            c.Left = p.Left;
            c.Top = p.Top;
            continue;
        // SetBounds resets width and height to the layout's card size but leaves Turned untouched,
        // and the card is put face down.
        case CardSpot::Talon:
            SetBounds(p.Tag, p.Left, p.Top, Lay.CardW, Lay.CardH);
            c.State = 0;
            break;
        default:
            c.Left = p.Left;
            c.Top = p.Top;
            break;
        }
        // Cards are raised in the order the places come, so each later place overlaps the earlier
        // ones.
        BringToFront(p.Tag);
    }
}

void HeadlessTable::PlaceRow(const Game& game, int row) {
    for (const CardPlace& p : RowPlaces(game, Lay, row))
        SetBounds(p.Tag, p.Left, p.Top, Lay.CardW, Lay.CardH);
}

// The mode is recorded and the hook runs before the answer is read, so the hook may change
// ChampionsResult or the game.
bool HeadlessTable::ShowChampions(Game& game, int mode) {
    ++ChampionShows;
    LastChampMode = mode;
    if (OnChampions) OnChampions(game);
    return ChampionsResult;
}

// The counter grows even without a hook, so tests can check that a step pumped at all.
void HeadlessTable::ProcessMessages() {
    ++Pumps;
    if (OnProcessMessages) OnProcessMessages();
}

} // namespace durak

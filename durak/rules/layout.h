#pragma once
// Where things lie on the table: the hands, the talon, the trump card and the six columns of
// both rows, for a table of a given size and cards of a given size. Plain arithmetic, so it
// can be checked without a window; the window and the tests' headless table both lay their
// cards out through it.

#include "cards.h"
#include "cardtable.h"
#include "fixedlist.h"
#include "game.h"

#include <vector>

namespace durak {

// The layout values for a table of tableW by tableH pixels and cards of cardW by cardH.
TableLayout ComputeLayout(int tableW, int tableH, int cardW, int cardH);

// The left edges of n cards spread in one line from `left` within `span`, for sort mode
// `mode` (1 by suit: each change of suit leaves one more step of space). `suits` gives the
// suit of each card in order (only used in mode 1).
std::vector<int> SpreadLefts(int left, int span, int cardW, int mode,
                             const std::vector<int>& suits);

// How a card shows where it lies.
enum class CardSpot {
    Hand,       // in a hand: keeps its side and size, only moves
    TalonTrump, // the talon's trump card: face up, turned a quarter, half under the pile
    Talon,      // the rest of the talon: face down, upright
    Row,        // on the table in a column: upright, at card size
};

struct CardPlace {
    int Tag = 0;
    int Left = 0, Top = 0;
    CardSpot Spot = CardSpot::Hand;
};
using CardPlaces = FixedList<CardPlace, 36>; // one place for each card at most

// Where every card of the computer's hand, the talon and the player's hand lies, in the order
// they are laid (each later card in front of the ones before). Sorts both hands as the table
// shows them: the computer's in arrival order, the player's by its sort mode.
CardPlaces HandAndTalonPlaces(Game& game, const TableLayout& L);

// Where every card of a row lies: row 0 is the player's, 1 the computer's.
CardPlaces RowPlaces(const Game& game, const TableLayout& L, int row);

} // namespace durak

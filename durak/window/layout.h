#pragma once
// Where things lie on the table: the hands, the talon, the trump card and the six columns of
// both rows, for a table of a given size and cards of a given size. Plain arithmetic, so it
// can be checked without a window.

#include "cards.h"
#include "cardtable.h"

#include <vector>

namespace durak {

// The layout values for a table of tableW by tableH pixels and cards of cardW by cardH.
TableLayout ComputeLayout(int tableW, int tableH, int cardW, int cardH);

// The left edges of n cards spread in one line from `left` within `span`, for sort mode
// `mode` (1 by suit: each change of suit leaves one more step of space). `suits` gives the
// suit of each card in order (only used in mode 1).
std::vector<int> SpreadLefts(int left, int span, int cardW, int mode,
                             const std::vector<int>& suits);

} // namespace durak

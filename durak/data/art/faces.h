#pragma once
// Card faces: ivory paper, a thin dark border, rank and suit in the top-left corner and
// turned in the bottom-right, pips laid out as on printed French-suited cards, court cards
// with a framed two-headed figure and aces with one large ornate pip.

#include "deckstyle.h"

#include <QImage>

namespace durak::art {

// The face of card `code` (17..52: 4 * (rank - 2) + suit) in the deck's look, `scale` times
// the deck's size in each direction (2: the high-resolution picture for sharp screens).
QImage paintFace(const DeckStyle& deck, int code, int scale = 1);

// The blank card (paper, border, outside of rounded corners) that faces and backs start from;
// backs take a plain white paper. The picture is `scale` times the deck's size; paint on it
// through a painter scaled by `scale`, in the deck's own units.
QImage paintBlank(const DeckStyle& deck, bool white = false, int scale = 1);

} // namespace durak::art

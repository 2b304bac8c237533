#pragma once
// Card faces: ivory paper, a thin dark border, rank and suit in the top-left corner and
// turned in the bottom-right, pips laid out as on printed French-suited cards, court cards
// with a framed two-headed figure and aces with one large ornate pip.

#include "deckstyle.h"

#include <QImage>

namespace durak::art {

// The face of card `code` (17..52: 4 * (rank - 2) + suit) in the deck's look.
QImage paintFace(const DeckStyle& deck, int code);

// The blank card (paper, border, outside of rounded corners) that faces and backs start from;
// backs take a plain white paper.
QImage paintBlank(const DeckStyle& deck, bool white = false);

} // namespace durak::art

#pragma once
// Heraldic court pictures for the larger deck: in each half a shield in the suit's colour
// bearing the suit in gold, with the rank told by its crest and by what is crossed behind
// it: the king a tall crown over crossed sceptres, the queen an oval under a tiara in a
// wreath with crossed flowers, the jack a plumed helm over crossed halberds.

#include "deckstyle.h"

class QPainter;

namespace durak::art {

// Paints the upper half in unit coordinates (x 0..1 across, y 0..1 down to the dividing
// line); `hair` is one pixel in those units.
void paintEmblemHalf(QPainter& p, const DeckStyle& deck, int rank, int suit, double hair);

} // namespace durak::art

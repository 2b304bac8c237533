#pragma once
// Card backs: five designs that differ in colour and pattern (a red lattice, a blue damask,
// a green check, a golden rosette and a night sky), each inside a white margin. Every
// design except the sky looks the same turned half round, as printed backs do, so a card
// held upside down gives nothing away.

#include "deckstyle.h"

#include <QImage>

namespace durak::art {

// Back design `n` (1..5) in the deck's variant, `scale` times the deck's size.
QImage paintBack(const DeckStyle& deck, int n, int scale = 1);

} // namespace durak::art

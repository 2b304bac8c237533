#pragma once
// The picture field of jacks, queens and kings: a framed field with a two-headed figure,
// the upper half drawn once and repeated turned half round below a fine dividing line. Each
// rank has its own silhouette so it reads at a glance even on a small card: the king a
// tall spiked crown and a broad white beard; the queen a wide white veil under a low
// rounded coronet; the jack a flat cap with a long feather sweeping up, and a halberd. The
// field is tinted per rank (gold, rose, green), and the figures of the black suits wear
// royal blue, so no dark band crosses the card's middle.

#include "deckstyle.h"

class QPainter;

namespace durak::art {

void paintCourt(QPainter& p, const DeckStyle& deck, int rank, int suit);

} // namespace durak::art

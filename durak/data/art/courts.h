#pragma once
// The picture field of jacks, queens and kings: a framed field with a two-headed figure,
// the upper half drawn once and repeated turned half round below a dividing line. Each
// rank has its own marks so it reads at a glance: the king a tall crown, beard, ermine
// and sceptre; the queen a tiara, veil, long hair and a flower; the jack a feathered cap,
// a parti-coloured tunic and a halberd.

#include "deckstyle.h"

class QPainter;

namespace durak::art {

void paintCourt(QPainter& p, const DeckStyle& deck, int rank, int suit);

} // namespace durak::art

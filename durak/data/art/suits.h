#pragma once
// The four suit symbols as antialiased vector shapes, drawn the way printed cards show them:
// a heart of two round lobes, a diamond with gently hollow sides, a club of three balls on
// a flared stem, and a spade (an upturned heart on the same stem).

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace durak::art {

// Suits as the game numbers them.
enum Suit { Spades = 1, Clubs = 2, Diamonds = 3, Hearts = 4 };

// Width to height of the symbol as drawn.
double suitAspect(int suit);

// The symbol filling the largest box of its own aspect centred in `box`. With `upsideDown`
// the symbol is turned half round about the box's centre (the lower pips of a card).
QPainterPath suitPath(int suit, const QRectF& box, bool upsideDown = false);

// A box of the symbol's aspect, `height` high, centred on (cx, cy).
QRectF suitBox(int suit, double cx, double cy, double height);

bool isRed(int suit);

// The printed colours of the suits: red #C0182A, black #141414.
QColor suitColor(int suit);

// Fills a suit symbol in its colour with a faint sheen from the upper left, so large symbols
// do not look flat.
void fillSuit(QPainter& p, int suit, const QRectF& box, bool upsideDown = false,
              bool sheen = false);

} // namespace durak::art

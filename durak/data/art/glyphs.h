#pragma once
// Text drawn as shapes: card indices and letters are laid out as outlines and fitted into a
// box, so they sit exactly where the layout wants them at any card size.

#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace durak::art {

// Loads the DejaVu faces used by the pictures (once). False when the font files are missing.
bool loadArtFonts();

enum class Face { Sans, SansCondensed, Serif, SerifCondensed };

// The outline of `text` in the given face, scaled to be exactly `box.height()` high (cap
// height, measured on the outline) and at most `box.width()` wide (narrowed when wider),
// centred horizontally in the box.
QPainterPath fittedText(const QString& text, Face face, bool bold, const QRectF& box);

} // namespace durak::art

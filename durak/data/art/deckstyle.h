#pragma once
// The look of one card library: its size, paper, indices, pip layout, court field and the
// accents of its pictures. Two decks ship: the classic small deck and a larger one.

#include "glyphs.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>

namespace durak::art {

struct DeckStyle {
    int width = 59;
    int height = 80;
    double cornerRadius = 0;    // 0: square corners
    QColor outside{40, 40, 40}; // shows outside rounded corners
    QColor paperTop{253, 251, 242};
    QColor paperBottom{244, 238, 222};
    QColor border{58, 52, 46};

    // Corner index: rank text box (top-left card) and the small suit below it.
    Face indexFace = Face::SansCondensed;
    bool indexBold = true;
    std::array<QString, 9> rankLabels; // ranks 6..14
    QRectF rankBox;
    double indexSuitHeight = 7;
    double indexSuitGap = 2;

    // Centres of the outer pips: left and right columns, top and bottom rows.
    QRectF pipArea;
    double pipHeight = 11;
    double acePipHeight = 30;

    // The picture field of jacks, queens and kings.
    QRectF courtField;
    QColor gold{201, 154, 46};
    QColor goldDark{140, 98, 24};
    QColor blue{38, 74, 160};
    QColor fieldTint{248, 241, 222};
    bool roundFrame = false;

    int backVariant = 0; // picks the colours and scale of the five back designs
    std::uint64_t seed = 1;
};

// The default library (59 by 80): Russian indices, square ivory cards.
DeckStyle smallDeck();
// The same cards with Latin indices (J, Q, K, A), for the English interface.
DeckStyle smallDeckEnglish();
// The second library (71 by 96): Latin indices, rounded white cards, serif indices.
DeckStyle largeDeck();

} // namespace durak::art

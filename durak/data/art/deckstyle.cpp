/*
 * Builds the three library presets by starting from DeckStyle's defaults and overriding fields.
 * smallDeck sets only sizes, index and layout fields, so it keeps the default ivory paper,
 * colours, square corners and back variant 0. smallDeckEnglish copies smallDeck and swaps only the
 * labels. largeDeck also sets its own paper, accents, rounded corners and round frame.
 */
#include "deckstyle.h"

namespace durak::art {

DeckStyle smallDeck() {
    DeckStyle s;
    s.width = 59;
    s.height = 80;
    // Labels run in rank order 6 to 14, so a rank's label sits at index rank minus 6; the last
    // four are Cyrillic, read as UTF-8.
    s.rankLabels = {"6",
                    "7",
                    "8",
                    "9",
                    "10",
                    QString::fromUtf8("В"),
                    QString::fromUtf8("Д"),
                    QString::fromUtf8("К"),
                    QString::fromUtf8("Т")};
    s.indexFace = Face::SansCondensed;
    s.rankBox = QRectF(1.5, 3, 9.5, 9.5);
    s.indexSuitHeight = 7.5;
    s.indexSuitGap = 1.8;
    s.pipArea = QRectF(19, 13.5, 21, 53);
    s.pipHeight = 11;
    s.acePipHeight = 30;
    s.courtField = QRectF(12, 5, 35, 70);
    s.seed = 36;
    return s;
}

DeckStyle smallDeckEnglish() {
    // Starting from the small deck keeps every other field, so the two decks look the same apart
    // from their indices.
    DeckStyle s = smallDeck();
    s.rankLabels = {"6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return s;
}

DeckStyle largeDeck() {
    DeckStyle s;
    s.width = 71;
    s.height = 96;
    // A nonzero radius rounds the corners, and the outside colour then fills the cut-away corners.
    s.cornerRadius = 5;
    s.outside = QColor(34, 38, 36);
    s.paperTop = QColor(255, 255, 252);
    s.paperBottom = QColor(246, 246, 240);
    s.border = QColor(30, 40, 70);
    s.rankLabels = {"6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    s.indexFace = Face::SerifCondensed;
    s.rankBox = QRectF(2, 5, 11, 10);
    s.indexSuitHeight = 8.5;
    s.indexSuitGap = 2.5;
    s.pipArea = QRectF(23, 16, 25, 64);
    s.pipHeight = 13.5;
    s.acePipHeight = 36;
    s.courtField = QRectF(14.5, 6.5, 42, 83);
    s.gold = QColor(214, 168, 52);
    s.goldDark = QColor(150, 104, 20);
    s.blue = QColor(28, 60, 140);
    s.fieldTint = QColor(236, 242, 250);
    s.roundFrame = true;
    s.backVariant = 1;
    s.seed = 71;
    return s;
}

} // namespace durak::art

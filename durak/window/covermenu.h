#pragma once
// The covering menu: a popup menu that asks which of the computer's cards the clicked card is
// to cover, or whether it transfers the attack. Each item shows the top-left part of a card's
// face framed in teal; the transfer item shows the clicked card itself with an upward arrow.
//
// The main window answers CardTable::ShowCoverMenu with Ask(), opening the menu just below
// the clicked card (its left edge, its top plus the card height), and afterwards shows the
// clicked card's plain face again. Closing the menu without a choice answers -1.

#include "cardtable.h"

#include <QImage>
#include <QMenu>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QStyle;

namespace durak {

// Size of the item pictures.
inline constexpr int CoverPictureW = 32;
inline constexpr int CoverPictureH = 38;

// An item picture: the face's top-left 32 by 38 pixels, unscaled, inside a one-pixel teal
// frame; with arrow, an upward arrow over the middle (black, and a green one with a lime
// outline 2 pixels higher and further left).
QImage CoverPicture(const QImage& face, bool arrow);

class CoverMenu {
public:
    // The face of a card by its tag.
    using FaceOf = std::function<QImage(int tag)>;

    explicit CoverMenu(QWidget* parent = nullptr);
    ~CoverMenu();
    CoverMenu(const CoverMenu&) = delete;
    CoverMenu& operator=(const CoverMenu&) = delete;

    // Empties the menu and adds one item per entry, in order: caption, picture, tag.
    void Fill(const std::vector<CoverMenuItem>& items, const FaceOf& face);
    // Runs the menu at a point of the screen until it closes; the chosen item's tag or -1.
    int Exec(const QPoint& globalPos);
    // Fill, run and empty again.
    int Ask(const std::vector<CoverMenuItem>& items, const FaceOf& face, const QPoint& globalPos);

    QMenu& Menu() { return *PM; }

private:
    void Clear();

    std::unique_ptr<QStyle> Style; // makes room for the full-size pictures
    std::unique_ptr<QMenu> PM;
    int PopupChoice = -1;
};

} // namespace durak

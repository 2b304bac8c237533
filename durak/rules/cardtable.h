#pragma once
// Everything the game rules reach outside themselves: the 36 card controls on the table, the
// layout of the table, the remark line, the round buttons, the trump picture, the score, the
// sound, the champions table, the clock and message pumping. The main window implements it
// with real widgets; tests implement it headless.
//
// Cards are named by their tag 1..36 (card code = tag + 16).

#include "ids.h"

#include <array>
#include <string>
#include <vector>

namespace durak {

class Game;

// One item of the covering menu: Tag is the column to cover (0..5) or 6 for the transfer;
// FaceTag the card whose face the item's picture shows (the computer's card to be covered, or
// for the transfer the player's own card, drawn with an upward arrow).
struct CoverMenuItem {
    int Tag = -1;
    int FaceTag = 0;
    std::string Caption;
    bool Transfer = false;
};

struct TablePoint {
    int X = 0;
    int Y = 0;
};

// The layout values of the table view, valid after the window has laid itself out.
struct TableLayout {
    int TableW = 0, TableH = 0; // the table panel's client size
    int CardW = 59, CardH = 80;
    int MyX = 0, MyY = 0;
    int HerX = 0, HerY = 0;
    int ColodaX = 0, ColodaY = 0;
    int HandSpan = 0;
    // [1..6] the player's row, columns 0..5; [7..12] the computer's row; [0] unused.
    std::array<TablePoint, 13> SlotPos{};
};

class CardTable {
public:
    // The round buttons, numbered as the window's controls.
    static constexpr int Button1 = 1; // "take" (the player takes the table)
    static constexpr int Button2 = 2; // "deal"
    static constexpr int Button3 = 3; // "you take" (the computer must take)
    static constexpr int Button4 = 4; // "discard" (the player ends the attack)
    static constexpr int Button5 = 5; // "defend" (the player stops adding to the lead)

    virtual ~CardTable() = default;

    virtual TableLayout Layout() const = 0;

    // Card controls (tag 1..36).
    virtual int CardState(int tag) const = 0; // 0 back shown, 1 face shown
    virtual void SetCardState(int tag, int state) = 0;
    virtual bool Turned(int tag) const = 0; // lying a quarter turn rotated
    virtual void Rotate(int tag) = 0;
    virtual int CardLeft(int tag) const = 0;
    virtual int CardTop(int tag) const = 0;
    virtual void SetLeft(int tag, int left) = 0;
    virtual void SetBounds(int tag, int left, int top, int width, int height) = 0;
    virtual void BringToFront(int tag) = 0;
    virtual void MoveTo(int tag, int x, int y, int delay, int step, bool flip) = 0;
    virtual void MoveTurning(int tag, int x, int y, int delay, int step) = 0;
    virtual void TurnOver(int tag, int delay, bool horizontal) = 0;
    virtual bool HotMouse(int tag) const = 0;
    virtual void SetHotMouse(int tag, bool hot) = 0;
    // A card of the player's hand: hand-point cursor and the player's click handler; any other
    // card: default cursor and no click handler.
    virtual void SetClickable(int tag, bool clickable) = 0;
    // Called each time the playable cards of the player's hand have been marked anew: the
    // player must act now (or, with none playable, only a round button is left).
    virtual void PlayableMarked() {}

    // Table furniture.
    virtual void ShowSpeech(RemarkId id) = 0; // RemarkId::None clears the remark line
    virtual void SetButtonVisible(int button, bool visible) = 0;
    virtual void ShowTrumpPicture(int suit) = 0; // suit 1..4; 0 hides the picture
    virtual void ShowScore(int myScore, int herScore) = 0;
    // Lays out the trump picture, the talon counter, both hands and the talon pile; sorts the
    // player's hand by the sort setting on the way.
    virtual void ColodaPaint(Game& game) = 0;
    // Sets the cards of a row (0 the player's, 1 the computer's) to their slot points.
    virtual void PlaceRow(const Game& game, int row) = 0;
    virtual void PlaySound(SoundId n) = 0; // only called when sound is on

    // Shows the champions table modally in the given mode with the current player's record;
    // false when it was cancelled.
    virtual bool ShowChampions(Game& game, int mode) = 0;
    // Closes the main window through its normal close.
    virtual void CloseMainWindow() = 0;

    // The clock and the message pump.
    virtual void Sleep(int ms) = 0;
    virtual void ProcessMessages() = 0;

    // A text of the language library kept in a short store (suit and rank names, the verb of
    // covering, the word for transfer); empty when no language is loaded.
    virtual std::string ShortText(int /*id*/) const { return {}; }
    // The covering menu, opened just below the clicked card when a card can go to more than
    // one place; returns the chosen item's Tag, or -1 when it was closed without a choice.
    // The clicked card shows its plain face again afterwards.
    virtual int ShowCoverMenu(int /*clickedTag*/, const std::vector<CoverMenuItem>& /*items*/) {
        return -1;
    }
};

} // namespace durak

#pragma once
// The player's moves: a click on a card of the own hand and the five round buttons. Each
// checks what is legal in the current phase, puts the card on the table or hands the round
// over, and lets the computer answer. A refused click leaves every list and row as it was.

#include "opponent.h"

#include <string>
#include <vector>

namespace durak {

class DurakGame : public Opponent {
public:
    using Opponent::Opponent;

    // The column chosen in the covering menu, 6 for the transfer, -1 for no choice.
    int PopupChoice = -1;

    // The player clicks a card of the own hand (tag 1..36).
    void Card1Click(int tag);
    // A covering menu item was chosen: its tag is a column 0..5 or 6 for the transfer.
    void PMClick(int itemTag) { PopupChoice = itemTag; }

    void Button2Click(); // deal
    void Button4Click(); // discard: the player ends the own attack
    void Button1Click(); // the player takes
    void Button3Click(); // the computer must take now
    void Button5Click(); // the player stops adding cards to the lead
    // The round button by its number (CardTable::Button1..Button5); others do nothing.
    void PressButton(int button);

    // Rank name, a space and suit name, from the language texts: "ten hearts".
    std::string CardName(int rank, int suit) const;

    // The menu items offered for covering the computer's cards with this card (the columns
    // it can cover, then the transfer); empty when the card has nothing to do there.
    std::vector<CoverMenuItem> CoverChoices(int tag) const;
    // The tags of those items alone, in the same order.
    FixedList<int, 7> CoverTargets(int tag) const;

private:
    bool CanTransferWith(const TKart& card) const;
    // Asks the table for the column; returns the choice or -1.
    int ChooseCover(int tag, const std::vector<CoverMenuItem>& items);
};

// At most maxChars characters of a UTF-8 text (a character is never cut in half).
std::string Utf8Prefix(const std::string& text, int maxChars);

} // namespace durak

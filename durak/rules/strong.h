#pragma once
// The strong computer opponent: a search over the rules engine.
//
// It sees only what the computer may know (Sight: its own hand, the table, the discard pile,
// the trump, the cards it watched the player take and how many cards each side holds). For
// each of a number of sampled deals of the cards it has not seen, consistent with all of that,
// it plays every candidate move out to the end of the game on a quiet copy of the rules (the
// normal opponent's rules for both sides), and it keeps the move with the best total over the
// samples. The same sight and seed always give the same move.

#include "cards.h"
#include "ids.h"
#include "knowledge.h"
#include "moves.h"
#include "opponent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace durak {

// What the computer may know when it is asked to move: copies, so that a search can run
// beside the game. Holds no card of the player's hand except the ones in Known.
struct Sight {
    TKarts Her;   // the computer's hand
    TKarts Known; // cards of the player's hand the computer has seen
    TKarts Desk;  // every card on the table, in order of play
    TKarts Bito;  // the discard pile
    TRow MyRow{}, HerRow{};
    int MyCount = 0; // cards in the player's hand
    int Talon = 0;   // cards in the talon, the trump card included
    TKart TrumpCard; // the card under the talon while the talon is not empty
    int Trump = 0;
    bool TransferOn = false;
    bool MultiLeadOn = false;
    PhaseId Phase = PhaseId::Wait; // the round as the computer's turn found it
    HerMove Next = HerMove::None;  // what the computer was to do next
    HerMove Mode = HerMove::None;  // the move asked for
    bool Taking = false;           // the player has announced a take (Mode ThrowIn)
};

// The sight of the computer in a view of a game, asked for a move of this mode.
Sight SightOf(const HerView& v, PhaseId phase, HerMove next, HerMove mode, bool taking);

// The cards whose place the computer does not know: those neither in its hand, on the table,
// in the discard pile, among the player's cards it has seen nor under the talon. Tag order.
TKarts HiddenCards(const Sight& s);

// One move of the computer: the cards it plays (with their columns), or the card it transfers
// with, or that it takes.
struct HerChoice {
    std::vector<HerPlay> Plays;
    int TransferTag = 0;
    bool Take = false;
    bool operator==(const HerChoice&) const;
};

// The legal moves considered for the move asked for; the normal opponent's move comes first.
std::vector<HerChoice> Candidates(const Sight& s);

// One action of the player by the normal opponent's rules seen from the player's side (a
// scripted person as strong as the normal computer, and the player's side of the search's
// playouts): clicks and button presses through the game's own handlers. `shown` is which round
// buttons the table shows; the covering menu is to answer with `menuAnswer`. False when the
// player could do nothing.
bool NormalPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer);

// One action of an eager player, the other way the search expects a person to play: the
// lowest card the round takes (a trump above every other suit; covering, the first column it
// covers), and a round button only when no card can go. False when the player could do
// nothing.
bool EagerPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer);

// One action of a player who makes any move the rules allow, evenly: a card that can go (a
// cover to a column it covers, chosen evenly, or the transfer) or a round button shown, each
// drawn by `below(n)` (a number 0..n-1). False when the player could do nothing.
bool AnyPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer,
                   const std::function<int(int)>& below);

// The strong opponent's move. With a single candidate, that one without a search.
HerChoice StrongChoice(const Sight& s, const SearchBudget& budget);

// What the player may know when asking for a hint: the own hand and which of its cards the
// computer has seen (the player watched it take them), the table, the discard pile, the trump,
// how many cards the computer and the talon hold, and which round buttons are shown.
struct PlayerView {
    TKarts Mine;
    TKarts Seen; // the cards of Mine the computer knows
    TKarts Desk;
    TKarts Bito;
    TRow MyRow{}, HerRow{};
    int HerCount = 0;
    int Talon = 0;
    TKart TrumpCard;
    int Trump = 0;
    bool TransferOn = false;
    bool MultiLeadOn = false;
    PhaseId Phase = PhaseId::Wait;
    HerMove Next = HerMove::None;
    std::array<bool, 6> Shown{}; // [1..5] the round buttons shown
};

// The player's view of a game whose table shows these round buttons.
PlayerView PlayerViewOf(const Game& g, const std::array<bool, 6>& shown);

// A move of the player: a card to click, with the covering menu's answer should the click open
// it (a column, or 6 for the transfer), or a round button to press.
struct PlayerMove {
    int Tag = 0;    // the card; 0 for a button
    int Menu = -1;  // the covering menu's answer
    int Button = 0; // CardTable::Button1..Button5; 0 for a card
    bool operator==(const PlayerMove&) const = default;
};

// The move the strong player would make in the player's place, searched as the strong
// opponent searches its own (the player's unseen cards dealt at random: the computer's hand
// and the talon). None (all zero) when the player has nothing to do.
PlayerMove StrongHint(const PlayerView& p, const SearchBudget& budget);

} // namespace durak

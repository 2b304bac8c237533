#pragma once
// The computer opponent: how it leads, defends (transfer, cover or take) and throws in. Each
// decision marks the computer's cards from fixed rules that depend on the talon size and on
// what the computer knows of the player's hand, then picks the lowest card with the best
// mark. No look-ahead and no randomness: the same state always gives the same move.
//
// The deciding functions see the game only through HerView (knowledge.h); HM applies their
// decisions to the game.

#include "game.h"
#include "knowledge.h"

#include <cstdint>
#include <vector>

namespace durak {

// A computer card to be played and the table column it goes to.
struct HerPlay {
    int Tag = 0;
    int Column = 0;
};

// A new attack: one card in column 0, or in the end game all cards of the one rank held.
std::vector<HerPlay> DecideLead(HerView& v);

struct HerDefence {
    int TransferTag = 0;         // the card to transfer with; 0 for no transfer
    std::vector<HerPlay> Covers; // one per uncovered player's card, strongest attack first
    bool Take = false;           // neither transfer nor a full cover was found
};
HerDefence DecideDefence(HerView& v);

// Cards to throw in: at most one when the player is defending, as many as fit when the player
// has announced a take. Columns follow the computer's row.
std::vector<HerPlay> DecideThrowIn(HerView& v, bool taking);

// How strong the computer plays: by the fixed rules of this file, or by a search over them
// (strong.h) that plays each candidate move out on sampled deals of the cards it has not seen.
enum class Strength : std::uint8_t {
    Normal = 0,
    Strong = 1,
};

// How much the strong opponent's search may spend on one move.
struct SearchBudget {
    int Samples = 96;       // sampled deals, each playing out every candidate move once
    std::uint64_t Seed = 1; // mixed with what the computer sees: the same sight, the same move
    // Of every 100 sampled deals, how many expect the person to play eagerly (the lowest card
    // that can go, whenever one can) rather than by the normal rules: while the person has
    // played as the normal rules would, and once the person was seen to play a card those
    // rules never play (Opponent::PlaysUnlikeNormal).
    int EagerShare = 0;
    int EagerShareSeen = 100;
    // Of every 100 sampled deals, how many expect the person to play any move the rules allow,
    // evenly (the rest as above): until the person was seen to play both unlike the normal
    // rules and unlike the eager way, and from then on (Opponent::PlaysUnlikeEager).
    int RandomShare = 0;
    int RandomShareSeen = 25;
};

// The game with the computer's turn filled in.
class Opponent : public Game {
public:
    using Game::Game;

    Strength Level = Strength::Normal;
    SearchBudget Budget;
    // When set, the strong opponent searches on a thread of its own and pumps the table's
    // messages meanwhile, so that a window keeps painting and can be closed while it thinks.
    bool ThinkAside = false;

    // The computer's turn: lead, defend, throw in or end the round (taking: the player has
    // announced a take), answer a card added to what it takes (Takes), or nothing (None).
    void HM(HerMove mode, bool taking) override;

    // The computer watches the cards the player puts on the table (seen by both sides): a
    // trump given up to cover, to transfer or to add while the talon is still so large that
    // the normal rules would keep it shows a person who plays otherwise. Counted for the
    // deal under way; the strong search then expects the eager way of play more often.
    void WatchPlayerCard(PhaseId phase, const TKart& card, bool transfer);
    // It also watches for a person who does not play the eager way (the lowest card that can
    // go, a round button only when none can): a card played while a lower one the computer
    // has seen in the person's hand could go, or a round button pressed while one could. With
    // both ways seen, the strong search expects now and then any move the rules allow. (Once
    // seen, the moves need not be judged again: only whether it was seen counts.)
    void WatchPlayerWay(bool unlikeEager) { unlikeEager_ += unlikeEager ? 1 : 0; }
    void ForgetPlayerWays() {
        unlikeNormal_ = 0;
        unlikeEager_ = 0;
    }
    int PlaysUnlikeNormal() const { return unlikeNormal_; }
    int PlaysUnlikeEager() const { return unlikeEager_; }

protected:
    // The computer's decisions: the fixed rules, or the search when the computer is strong.
    virtual std::vector<HerPlay> ChooseLead(HerView& v);
    virtual HerDefence ChooseDefence(HerView& v);
    virtual std::vector<HerPlay> ChooseThrowIn(HerView& v, bool taking);

private:
    void Lead(HerView& v);
    int Defend(HerView& v); // the transfer card to put down at the end of the turn, or 0
    void ThrowIn(HerView& v, bool taking);
    void AfterAddition();
    int UncoveredMine() const; // player's attacking cards not yet covered
    int unlikeNormal_ = 0;
    int unlikeEager_ = 0;
};

// Whether the normal rules keep this trump rather than cover with it while the talon holds this
// many cards: the higher the trump and the larger the talon, the longer it is kept.
bool SparesTrump(int talon, int rank);

} // namespace durak

#pragma once
// Named values the rules and the window share: the two sides of the table, what the player
// may do now (Game::Phase), what the computer does next (Game::HerNext and the mode of its
// turn), the computer's remarks (ShowSpeech ids; the language library holds five wordings of
// each) and the sounds of the sound library (PlaySound ids, resources "SND1".."SND5").
//
// The numbers are the ones the language library, the sound library and the window's texts are
// indexed by; they never change.

#include <cstdint>

namespace durak {

// A side of the table: whose hand draws, plays, takes or attacks.
enum class Side : std::uint8_t {
    Player = 0,
    Computer = 1,
};

// What the player may do now.
enum class PhaseId : std::uint8_t {
    Lead = 0,    // lead a card
    Defend = 1,  // cover the computer's cards (or transfer)
    ThrowIn = 3, // throw in cards of the ranks on the table
    Wait = 4,    // nothing: the computer's turn, or the game is over
};

// What the computer does next, and the mode of its turn.
enum class HerMove : std::uint8_t {
    Lead = 0,    // lead a card
    Defend = 1,  // cover, transfer or take
    ThrowIn = 3, // throw in a card or end the round
    None = 4,    // nothing
    Takes = 5,   // it takes: answer a card the player added to what it takes
};

// The computer's remarks.
enum class RemarkId : int {
    None = 0,                // clears the remark line
    HerLeads = 1,            // the computer leads
    HerTakesAddMore = 2,     // the computer takes; the player may add cards
    HerCoveredAddMore = 3,   // the computer has covered everything; the player may add
    HerWon = 4,              // the computer has won the game
    PlayerWon = 5,           // the player has won the game
    Draw = 6,                // both hands emptied together
    HerThrowsIn = 7,         // the computer throws in a card
    RankNotOnTable = 8,      // the player's card is of a rank not on the table
    CoversNothing = 9,       // the player's card covers nothing and cannot transfer
    HerDiscards = 10,        // the computer ends the round; the cards are discarded
    HerTookPlayerLeads = 11, // the computer has taken; the player leads
    NoMoreCards = 12,        // six on the table, or the defender has no cards left
    HerTakesNoMore = 13,     // the computer takes; no more cards may be added
    NewMatch = 14,           // a new match was started
    HerTransfers = 15,       // the computer transfers
    AddToHerTake = 16,       // the player may add more to the cards the computer takes
    LeadSeveral = 17,        // the player may lead more cards of the same rank
    PlayerLeadsFirst = 18,   // a new deal: the player leads
    HerLeadsFirst = 19,      // a new deal: the computer has the lowest trump and leads
};

// The sounds.
enum class SoundId : int {
    CardDown = 1,  // a card goes onto the table
    Discard = 2,   // the table is discarded
    Take = 3,      // a side takes the table
    PlayerWon = 4, // the player has won the game
    HerWon = 5,    // the computer has won the game
};

// The number a remark or a sound is stored and looked up under.
constexpr int Number(RemarkId id) {
    return static_cast<int>(id);
}
constexpr int Number(SoundId id) {
    return static_cast<int>(id);
}

} // namespace durak

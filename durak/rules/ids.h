#pragma once
// Named numbers the rules and the window share: what the player may do now (Game::Phase),
// the computer's remarks (ShowSpeech ids; the language library holds five wordings of each)
// and the sounds of the sound library (PlaySound ids, resources "SND1".."SND5").

namespace durak {

// What the player may do now.
enum PhaseId : int {
    PhaseLead = 0,    // lead a card
    PhaseDefend = 1,  // cover the computer's cards (or transfer)
    PhaseThrowIn = 3, // throw in cards of the ranks on the table
    PhaseWait = 4,    // nothing: the computer's turn, or the game is over
};

// The computer's remarks.
enum RemarkId : int {
    RemarkNone = 0,                // clears the remark line
    RemarkHerLeads = 1,            // the computer leads
    RemarkHerTakesAddMore = 2,     // the computer takes; the player may add cards
    RemarkHerCoveredAddMore = 3,   // the computer has covered everything; the player may add
    RemarkHerWon = 4,              // the computer has won the game
    RemarkPlayerWon = 5,           // the player has won the game
    RemarkDraw = 6,                // both hands emptied together
    RemarkHerThrowsIn = 7,         // the computer throws in a card
    RemarkRankNotOnTable = 8,      // the player's card is of a rank not on the table
    RemarkCoversNothing = 9,       // the player's card covers nothing and cannot transfer
    RemarkHerDiscards = 10,        // the computer ends the round; the cards are discarded
    RemarkHerTookPlayerLeads = 11, // the computer has taken; the player leads
    RemarkNoMoreCards = 12,        // six on the table, or the defender has no cards left
    RemarkHerTakesNoMore = 13,     // the computer takes; no more cards may be added
    RemarkNewMatch = 14,           // a new match was started
    RemarkHerTransfers = 15,       // the computer transfers
    RemarkAddToHerTake = 16,       // the player may add more to the cards the computer takes
    RemarkLeadSeveral = 17,        // the player may lead more cards of the same rank
    RemarkPlayerLeadsFirst = 18,   // a new deal: the player leads
    RemarkHerLeadsFirst = 19,      // a new deal: the computer has the lowest trump and leads
};

// The sounds.
enum SoundId : int {
    SoundCardDown = 1,  // a card goes onto the table
    SoundDiscard = 2,   // the table is discarded
    SoundTake = 3,      // a side takes the table
    SoundPlayerWon = 4, // the player has won the game
    SoundHerWon = 5,    // the computer has won the game
};

} // namespace durak

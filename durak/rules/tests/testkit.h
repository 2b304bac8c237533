#pragma once
// Helpers for tests of the rules and of the computer opponent: cards by name, stacked decks
// delivered through the shuffle, a game whose computer turn is scripted, and the check that
// every card lies in exactly one place.

#include "cardcode.h"
#include "game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace durak {

// Card code and tag from a card's short name: "6S", "10H", "JC", "DD" (queen), "KS", "AH".
// Throws std::invalid_argument for a name that is not a card of the deck.
int CodeOfName(std::string_view name);
int TagOfName(std::string_view name);
// A card list in the given order.
TKarts Karts(std::initializer_list<std::string_view> names);

using DeckOrder = std::array<std::uint8_t, 36>;

// A deal: the player's six cards, the computer's six, the trump card (bottom of the talon),
// and the cards drawn next from the talon, first drawn first. Every other card fills the
// middle of the talon in ascending order. Throws on a repeated or unknown card.
DeckOrder StackDeck(std::initializer_list<std::string_view> my,
                    std::initializer_list<std::string_view> her, std::string_view trump,
                    std::initializer_list<std::string_view> next = {});

// A random source that makes ShuffleDeck produce exactly this order (then keeps producing it
// deal after deal).
RandomBelow ShuffleYielding(const DeckOrder& deck);

// Every tag 1..36 lies in exactly one of MyKarts, HerKarts, Coloda, DeskKarts, BitoKarts; no
// list holds a card twice; DeskKarts holds exactly the cards in the used slots of both rows;
// KnownKarts is part of the player's hand; UnseenKarts holds only cards of the player's hand
// or of the talon above the trump card, and none the computer knows.
::testing::AssertionResult CardsConsistent(const Game& game);

// A game whose computer turn runs a script (or nothing) and is recorded.
class ScriptedGame : public Game {
public:
    using Game::Game;
    std::vector<std::pair<HerMove, bool>> HMCalls;
    std::function<void(ScriptedGame&, HerMove, bool)> Script;
    void HM(HerMove mode, bool taking) override {
        HMCalls.emplace_back(mode, taking);
        if (Script) Script(*this, mode, taking);
    }
};

} // namespace durak

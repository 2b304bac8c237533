#pragma once
// Whole games played headless between the computer opponent and a scripted person who uses
// the same entry points as a person at the window: clicks on the cards of the own hand, the
// round buttons and the choice in the covering menu. Used by the long simulation tests and by
// the benchmark.

#include "headless_table.h"
#include "moves.h"
#include "strong.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace durak {

// The four variants of the rules the long tests and the benchmark play.
struct Variant {
    const char* name;
    std::uint16_t arul; // option bits: 1 hot cards, 2 transfer, 4 several-card lead, 8 sound
};

inline constexpr Variant Variants[] = {
    {"throw-in", 1 | 8},
    {"throw-in + several-card lead", 1 | 4 | 8},
    {"transfer", 1 | 2 | 8},
    {"transfer + several-card lead", 1 | 2 | 4 | 8},
};

// How the scripted person plays.
enum class Persona {
    Random,   // any legal card or any shown button, evenly
    Beginner, // always the lowest legal card; a button only when no card is legal
    Normal,   // the normal computer opponent's rules, played from the person's side
};

struct PersonAction {
    enum Kind { None, Click, Press };
    Kind What = None;
    int Tag = 0;    // the card clicked
    int Button = 0; // the button pressed, 1..5
    int Menu = -2;  // the covering menu's answer when it was opened (-1 closed without choice)
};

// A headless table that answers the covering menu through a callback and names the cards.
class SelfPlayTable : public HeadlessTable {
public:
    using HeadlessTable::HeadlessTable;
    std::function<int(int, const std::vector<CoverMenuItem>&)> OnCoverMenu;
    std::vector<CoverMenuItem> LastMenu;
    int MenuShows = 0;

    std::string ShortText(int id) const override;
    int ShowCoverMenu(int clickedTag, const std::vector<CoverMenuItem>& items) override;
};

// The game as the driver plays it; can time every computer turn and watch every decision.
class DriverGame : public DurakGame {
public:
    using DurakGame::DurakGame;
    // When set, receives the duration of every computer turn in nanoseconds: on the clock on
    // the wall, and in processor time of the thread (which on a shared machine leaves out the
    // time the turn waited for a core).
    std::function<void(double wall, double cpu)> OnHMTime;
    // When set, sees every decision of the computer: the view it was made from (as it was
    // before deciding), the move asked for and the move made.
    std::function<void(const Sight&, const HerChoice&)> OnChoice;
    void HM(HerMove mode, bool taking) override;

protected:
    std::vector<HerPlay> ChooseLead(HerView& v) override;
    HerDefence ChooseDefence(HerView& v) override;
    std::vector<HerPlay> ChooseThrowIn(HerView& v, bool taking) override;
};

// Whether clicking this card now is a legal move, judged from the rules of the round alone
// (the leading, defending and throwing-in limits), not from the click handler's code.
bool ClickIsLegal(const Game& game, int tag);

class SelfPlay {
public:
    // arul: the option bits (1 hot cards, 2 transfer, 4 several-card lead, 8 sound).
    SelfPlay(Persona persona, std::uint16_t arul, std::uint64_t seed);
    SelfPlay(const SelfPlay&) = delete;
    SelfPlay& operator=(const SelfPlay&) = delete;

    SelfPlayTable Table;
    DriverGame Game;
    Persona Who;
    int Actions = 0; // actions performed since the deal

    // Presses the deal button.
    void Deal();
    bool Over() const { return Game.Result() != 0; }

    // Kept inside the object: the persons ask for them at every action of every game.
    FixedList<int, 36> LegalCards() const;
    FixedList<int, 4> VisibleButtons() const; // round buttons 1, 3, 4, 5 that are shown
    // Chooses the persona's next action; What is None when nothing can be done. (The Normal
    // persona acts through NormalPlayerActs instead: see PlayToEnd.)
    PersonAction Choose();
    // Performs an action through the click handler or the button handlers.
    void Perform(PersonAction& action);
    // Deals and plays until the game ends; the result (-1 the person won, 1 the computer won,
    // 2 draw) or 0 when it did not end within maxActions or stood still.
    int PlayToEnd(int maxActions);

    // A number 0..n-1 from the game's seeded source.
    int Below(int n);

private:
    int AnswerMenu(const std::vector<CoverMenuItem>& items);
    int NormalMenu = -1; // the Normal persona's answer to the covering menu
    std::mt19937_64 Rng;
};

} // namespace durak

#pragma once
// A game laid out by hand for the tests of the player's moves and the computer opponent: the
// hands, the talon, the table and what the computer knows, after a real deal so that the
// game counts as running.

#include "selfplay.h"
#include "testkit.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace durak {

struct Layout {
    std::vector<std::string_view> my{}, her{};
    std::string_view trump = "AH"; // the card under the talon; with talon 0 it names the suit
    int talon = 1;                 // cards in the talon, the trump card included
    std::vector<std::string_view> talonTop{}; // talon cards above the trump; the rest fills up
    std::vector<std::string_view> known{};    // cards of the player's hand the computer has seen
    std::array<std::string_view, 6> myRow{}, herRow{}; // table cards by column ("" empty)
    PhaseId phase = PhaseId::Wait;
    HerMove herNext = HerMove::None;
    bool transfer = false, multi = false;
};

class ArrangedGame {
public:
    SelfPlayTable Table;
    DriverGame Game;

    explicit ArrangedGame(const Layout& l)
        : Game(Table, ShuffleYielding(StackDeck({"6H", "7S", "8S", "9S", "10S", "JS"},
                                                {"6S", "7C", "8C", "9C", "10C", "JC"}, "AH"))) {
        Game.Arul = static_cast<std::uint16_t>(1 | 8 | (l.transfer ? 2 : 0) | (l.multi ? 4 : 0));
        Game.Button2Click(); // a real deal, then everything is laid out anew

        std::set<int> used;
        auto take = [&](std::string_view n) {
            const int tag = TagOfName(n);
            if (!used.insert(tag).second) throw std::invalid_argument("repeated card");
            return tag;
        };
        for (TKarts* list : {&Game.MyKarts, &Game.HerKarts, &Game.Coloda, &Game.DeskKarts,
                             &Game.BitoKarts, &Game.UnseenKarts, &Game.KnownKarts})
            list->clear();
        ClearRow(Game.MyRow);
        ClearRow(Game.HerRow);

        for (auto n : l.my) ArrAdd(take(n), Game.MyKarts);
        for (auto n : l.her) ArrAdd(take(n), Game.HerKarts);
        for (int c = 0; c < 6; ++c) {
            for (auto [name, row] :
                 {std::pair{l.myRow[c], &Game.MyRow}, std::pair{l.herRow[c], &Game.HerRow}}) {
                if (name.empty()) continue;
                const int tag = take(name);
                PutToSlot(tag, c, *row);
                ArrAdd(tag, Game.DeskKarts);
            }
        }
        const int trumpTag = take(l.trump);
        Game.Trump = KartOfTag(trumpTag).Suit;
        if (l.talon > 0) {
            ArrAdd(trumpTag, Game.Coloda);
            std::vector<int> top;
            for (auto n : l.talonTop) top.push_back(take(n));
            std::vector<int> rest;
            for (int tag = 1; tag <= 36; ++tag)
                if (!used.count(tag)) rest.push_back(tag);
            const int fill = l.talon - 1 - static_cast<int>(top.size());
            for (int i = 0; i < fill; ++i) {
                ArrAdd(rest[static_cast<std::size_t>(i)], Game.Coloda);
                used.insert(rest[static_cast<std::size_t>(i)]);
            }
            for (auto it = top.rbegin(); it != top.rend(); ++it) ArrAdd(*it, Game.Coloda);
        } else {
            ArrAdd(trumpTag, Game.BitoKarts);
        }
        for (int tag = 1; tag <= 36; ++tag)
            if (!used.count(tag)) ArrAdd(tag, Game.BitoKarts);

        if (Game.Coloda.size() <= 1) {
            Game.KnownKarts = Game.MyKarts;
        } else {
            for (auto n : l.known) ArrAdd(TagOfName(n), Game.KnownKarts);
            for (const TKart& c : Game.MyKarts)
                if (!HasCard(c.Rank, c.Suit, Game.KnownKarts)) ArrAdd(c.Tag, Game.UnseenKarts);
            for (std::size_t i = 1; i < Game.Coloda.size(); ++i)
                ArrAdd(Game.Coloda[i].Tag, Game.UnseenKarts);
        }

        Game.TransferOn = l.transfer;
        Game.MultiLeadOn = l.multi;
        Game.Phase = l.phase;
        Game.HerNext = l.herNext;
        for (auto& b : Table.Buttons) b = false;
        if (l.phase == PhaseId::Defend) Table.Buttons[1] = true;
        Table.Speeches.clear();
    }

    // Tags of a row by column, 0 for an empty slot.
    static std::array<int, 6> RowTags(const TRow& row) {
        std::array<int, 6> t{};
        for (int c = 0; c < 6; ++c)
            t[static_cast<std::size_t>(c)] =
                row[static_cast<std::size_t>(c)].Rank ? row[static_cast<std::size_t>(c)].Tag : 0;
        return t;
    }
    static std::array<int, 6> Tags(std::array<std::string_view, 6> names) {
        std::array<int, 6> t{};
        for (int c = 0; c < 6; ++c)
            if (!names[static_cast<std::size_t>(c)].empty())
                t[static_cast<std::size_t>(c)] = TagOfName(names[static_cast<std::size_t>(c)]);
        return t;
    }
};

// A copy of a game in which the cards the computer has not seen are dealt otherwise: the
// player's card `mine` and the talon's card `talon` change places (0 and 0: a plain copy).
struct Twin {
    HeadlessTable table;
    DurakGame game{table, [](int) { return 0; }};
    Twin(const Game& g, int mine, int talon) {
        game.MyKarts = g.MyKarts;
        game.HerKarts = g.HerKarts;
        game.Coloda = g.Coloda;
        game.DeskKarts = g.DeskKarts;
        game.BitoKarts = g.BitoKarts;
        game.UnseenKarts = g.UnseenKarts;
        game.KnownKarts = g.KnownKarts;
        game.MyRow = g.MyRow;
        game.HerRow = g.HerRow;
        game.Trump = g.Trump;
        game.TransferOn = g.TransferOn;
        game.MultiLeadOn = g.MultiLeadOn;
        game.Phase = g.Phase;
        game.HerNext = g.HerNext;
        for (TKart& c : game.MyKarts)
            if (c.Tag == mine) c = KartOfTag(talon);
        for (TKart& c : game.Coloda)
            if (c.Tag == talon) c = KartOfTag(mine);
    }
};

} // namespace durak

/*
 * Checks the game's table mechanics against a headless table that records cards, buttons,
 * speeches, sounds, sleeps and message pumps: the deal and who leads, drawing from the talon,
 * laying cards into rows, taking and discarding with refill order, moving a row on a transfer,
 * playable marks and the end of a game. The Rounds fixture owns the table and a scripted game
 * wired to it. Deal runs a stacked deck through the real deal, while Arrange writes a position
 * straight into the game's lists and the table's card states and then clears the recorders, so
 * each test sees only what its own calls did. Most tests end with CardsConsistent and
 * CardsShowRight.
 */
#include "game.h"
#include "headless_table.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace durak {
namespace {

// Passed as Arrange's trump where a position has no talon, and compared with game.Trump.
constexpr int S = 1, H = 4; // spades, hearts (clubs are 2, diamonds 3)

int T(std::string_view name) {
    return TagOfName(name);
}

// Matches by tag only, so it answers whether the card is in the list, whatever its other fields.
bool Holds(const TKarts& list, std::string_view name) {
    const int tag = T(name);
    return std::any_of(list.begin(), list.end(), [&](const TKart& k) { return k.Tag == tag; });
}

// Names in list order, for checks where the order matters.
std::vector<std::string> Names(const TKarts& list) {
    std::vector<std::string> out;
    for (const auto& k : list) out.push_back(CardResName(k.Code));
    return out;
}

// Sorts a copy, for checks where only the set of cards matters.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Each card shows the side its place calls for: the player's hand face up and clickable, the
// computer's hand and the talon face down, the trump card face up across under the talon,
// table cards face up and not clickable.
::testing::AssertionResult CardsShowRight(const Game& g, const HeadlessTable& t) {
    // Collects every card that shows wrong into one message instead of stopping at the first.
    std::string err;
    for (const auto& k : g.MyKarts) {
        const auto& c = t.Cards[k.Tag];
        if (c.State != 1 || !c.Clickable || c.Turned)
            err += "hand card " + CardResName(k.Code) + " shows wrong; ";
    }
    for (const auto& k : g.HerKarts) {
        const auto& c = t.Cards[k.Tag];
        if (c.State != 0 || c.Clickable || c.Turned)
            err += "computer card " + CardResName(k.Code) + " shows wrong; ";
    }
    for (std::size_t i = 0; i < g.Coloda.size(); ++i) {
        const auto& c = t.Cards[g.Coloda[i].Tag];
        // Coloda[0] is the trump card, face up and turned across; every other talon card is face
        // down and not turned, and none may be clicked.
        const bool right = i == 0 ? c.State == 1 && c.Turned : c.State == 0 && !c.Turned;
        if (!right || c.Clickable) err += "talon card " + CardResName(g.Coloda[i].Code) + "; ";
    }
    for (const auto& k : g.DeskKarts) {
        const auto& c = t.Cards[k.Tag];
        // Table cards must carry no playable mark, so a card leaving a hot hand must lose it.
        if (c.State != 1 || c.Clickable || c.Hot)
            err += "table card " + CardResName(k.Code) + " shows wrong; ";
    }
    if (err.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << err;
}

// Fixture shared by every test: a recording table, a game drawing on it, and two ways to set up a
// position.
class Rounds : public ::testing::Test {
protected:
    HeadlessTable table;
    // The scripted game records the computer's move requests in HMCalls instead of playing them,
    // as the deal cases check.
    ScriptedGame game{table, [](int) { return 0; }};

    void SetUp() override { game.Arul = 1 | 8; } // hot cards and sound

    // ShuffleYielding makes the game's random source give the stacked order, so InitCard deals
    // exactly those cards. A failed ASSERT here ends only Deal; the calling test goes on.
    void Deal(const DeckOrder& deck) {
        game.Random = ShuffleYielding(deck);
        game.InitCard();
        ASSERT_TRUE(CardsConsistent(game));
        ASSERT_TRUE(CardsShowRight(game, table));
    }

    // Lays out a position after a deal: the hands, the talon from the trump card up, the two
    // rows (empty names leave a slot free); every other card is in the discard pile. The
    // computer has located nothing but what it saw.
    using Names_ = std::vector<std::string_view>;
    // Used after a deal has set up the table: hands, talon from the trump card up, and rows by
    // column.
    void Arrange(const Names_& my, const Names_& her, const Names_& coloda,
                 const Names_& myRow = {}, const Names_& herRow = {}, int trump = 0) {
        // A FirstMove of 0 lets the player lead, so InitCard records no computer lead before the
        // position is wiped.
        game.FirstMove = 0;
        game.InitCard();
        for (TKarts* l : {&game.MyKarts, &game.HerKarts, &game.Coloda, &game.DeskKarts,
                          &game.BitoKarts, &game.UnseenKarts, &game.KnownKarts})
            l->clear();
        ClearRow(game.MyRow);
        ClearRow(game.HerRow);
        for (auto& c : table.Cards) c = HeadlessCard{};
        // The player's cards are clickable and unseen by the computer, as after a deal.
        for (auto n : my) {
            ArrAdd(T(n), game.MyKarts);
            ArrAdd(T(n), game.UnseenKarts);
            table.Cards[T(n)].Clickable = true;
        }
        for (auto n : her) {
            ArrAdd(T(n), game.HerKarts);
            table.Cards[T(n)].State = 0;
        }
        for (auto n : coloda) {
            // The first name becomes the trump card at Coloda[0], turned across and left out of
            // UnseenKarts because it lies face up; later names go face down and unseen, the last
            // being the top card, drawn first.
            if (!game.Coloda.empty()) {
                ArrAdd(T(n), game.UnseenKarts);
                table.Cards[T(n)].State = 0;
            } else {
                table.Rotate(T(n));
            }
            ArrAdd(T(n), game.Coloda);
        }
        // With an empty talon and no trump given, Coloda.at(0) throws std::out_of_range, so
        // positions without a talon pass H.
        game.Trump = static_cast<std::uint8_t>(trump ? trump : game.Coloda.at(0).Suit);
        // The position in the list is the column; an empty name skips that slot but still uses up
        // its column.
        auto fill = [&](const std::vector<std::string_view>& names, TRow& row) {
            for (std::size_t c = 0; c < names.size(); ++c)
                if (!names[c].empty()) {
                    PutToSlot(T(names[c]), static_cast<int>(c), row);
                    ArrAdd(T(names[c]), game.DeskKarts);
                }
        };
        fill(myRow, game.MyRow);
        fill(herRow, game.HerRow);
        // Every tag not placed above goes to the discard, so all 36 cards sit in exactly one list
        // and CardsConsistent holds.
        for (int tag = 1; tag <= 36; ++tag) {
            const TKart k = KartOfTag(tag);
            bool placed = false;
            for (const TKarts* l : {&game.MyKarts, &game.HerKarts, &game.Coloda, &game.DeskKarts})
                placed = placed || HasCard(k.Rank, k.Suit, *l);
            if (!placed) ArrAdd(tag, game.BitoKarts);
        }
        // The recorders are emptied so speeches, sounds, sleeps and pumps come only from the
        // test's own calls.
        table.Speeches.clear();
        table.Sounds.clear();
        table.TurnOvers.clear();
        table.SleptMs = 0;
        table.Pumps = 0;
        game.HMCalls.clear();
        ASSERT_TRUE(CardsConsistent(game));
    }
};

// ---- The deal ----

TEST_F(Rounds, DealPutsEveryCardInItsPlace) {
    // StackDeck takes the player's hand, the computer's hand, the trump card, and cards to put on
    // top of the talon.
    Deal(StackDeck({"6S", "7S", "8D", "9H", "AC", "KD"}, {"6C", "7C", "8C", "9C", "10C", "JC"},
                   "10S", {"DH"}));
    EXPECT_EQ(Names(game.MyKarts).size(), 6u);
    EXPECT_EQ(Sorted(Names(game.MyKarts)), Sorted({"6S", "7S", "8D", "9H", "AC", "KD"}));
    EXPECT_EQ(Names(game.HerKarts),
              (std::vector<std::string>{"6C", "7C", "8C", "9C", "10C", "JC"}));
    ASSERT_EQ(game.Coloda.size(), 24u);
    EXPECT_EQ(CardResName(game.Coloda[0].Code), "10S");
    EXPECT_EQ(CardResName(game.Coloda.back().Code), "DH"); // the queen is drawn first
    EXPECT_EQ(game.Trump, S);
    EXPECT_EQ(table.TrumpPicture, S);
    // Unseen by the computer: the player's six and the talon's 24 less the face-up 10S; the
    // computer's own cards never count.
    EXPECT_EQ(game.UnseenKarts.size(), 6u + 23u);
    EXPECT_FALSE(Holds(game.UnseenKarts, "10S"));
    EXPECT_TRUE(game.KnownKarts.empty());
    EXPECT_TRUE(game.DeskKarts.empty() && game.BitoKarts.empty());
    EXPECT_EQ(table.Speeches.front(), RemarkId::None);
    for (int b : {1, 3, 4}) EXPECT_FALSE(table.Buttons[b]) << b;
}

// A FirstMove of 100 before the deal is the value a draw leaves, so the lowest trump decides; 0
// and 1 are the values left by a player win and a computer win.
struct LeadCase {
    const char* what;
    DeckOrder deck;
    int firstMoveBefore;
    int firstMoveAfter;
    bool showsTrump;
};

class DealLead : public Rounds, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(DealLead, LowestTrumpOrLastWinnerLeads) {
    const LeadCase& c = GetParam();
    game.FirstMove = static_cast<std::uint8_t>(c.firstMoveBefore);
    Deal(c.deck);
    EXPECT_EQ(game.FirstMove, c.firstMoveAfter);
    // The player leads: nothing for the computer to do, and every card in the player's hand is
    // marked playable.
    if (c.firstMoveAfter == 0) {
        EXPECT_TRUE(game.HMCalls.empty());
        EXPECT_EQ(game.Phase, PhaseId::Lead);
        EXPECT_EQ(game.HerNext, HerMove::None);
        EXPECT_EQ(table.LastSpeech(), RemarkId::PlayerLeadsFirst);
        for (const auto& k : game.MyKarts) EXPECT_TRUE(table.Cards[k.Tag].Hot);
    } else {
        ASSERT_EQ(game.HMCalls.size(), 1u);
        EXPECT_EQ(game.HMCalls[0], std::make_pair(HerMove::Lead, false));
        EXPECT_EQ(game.HerNext, HerMove::Lead) << "the scripted turn leaves it as the deal set it";
        EXPECT_EQ(game.Phase, PhaseId::Wait);
        EXPECT_TRUE(table.Buttons[1]);
        for (const auto& k : game.MyKarts) EXPECT_FALSE(table.Cards[k.Tag].Hot);
    }
    if (c.showsTrump) {
        // The lowest trump is shown and hidden again, a second apart.
        const int low = FindTag(game.HerKarts, game.Trump, MinRank(game.HerKarts, game.Trump));
        ASSERT_EQ(table.TurnOvers.size(), 2u);
        EXPECT_EQ(table.TurnOvers[0], std::make_pair(low, 10));
        EXPECT_EQ(table.TurnOvers[1], std::make_pair(low, 10));
        EXPECT_EQ(table.Cards[low].State, 0);
        EXPECT_GE(table.SleptMs, 1000);
        EXPECT_NE(std::find(table.Speeches.begin(), table.Speeches.end(), RemarkId::HerLeadsFirst),
                  table.Speeches.end());
    } else {
        EXPECT_TRUE(table.TurnOvers.empty());
        EXPECT_EQ(std::find(table.Speeches.begin(), table.Speeches.end(), RemarkId::HerLeadsFirst),
                  table.Speeches.end());
    }
}

// The rows with FirstMove 1 or 0 show that the last winner leads even against a lower trump in the
// other hand, and shows no trump.
INSTANTIATE_TEST_SUITE_P(
    Deals, DealLead,
    ::testing::Values(LeadCase{"player's trump lower",
                               StackDeck({"7S", "8S", "AD", "9H", "AC", "KD"},
                                         {"9S", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               100, 0, false},
                      LeadCase{"computer's trump lower",
                               StackDeck({"7S", "8S", "AD", "9H", "AC", "KD"},
                                         {"JS", "6S", "8C", "9C", "10C", "JC"}, "10S"),
                               100, 1, true},
                      LeadCase{"only the computer has a trump",
                               StackDeck({"7H", "8H", "AD", "9H", "AC", "KD"},
                                         {"AS", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               100, 1, true},
                      LeadCase{"only the player has a trump",
                               StackDeck({"AS", "8H", "AD", "9H", "AC", "KD"},
                                         {"7H", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               100, 0, false},
                      LeadCase{"no trump in either hand",
                               StackDeck({"7H", "8H", "AD", "9H", "AC", "KD"},
                                         {"6H", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               100, 0, false},
                      LeadCase{"after a computer win",
                               StackDeck({"6S", "8S", "AD", "9H", "AC", "KD"},
                                         {"JS", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               1, 1, false},
                      LeadCase{"after a player win",
                               StackDeck({"JS", "8H", "AD", "9H", "AC", "KD"},
                                         {"6S", "7C", "8C", "9C", "10C", "JC"}, "10S"),
                               0, 0, false}),
    [](const auto& info) {
        // Spaces and apostrophes are replaced because gtest accepts only letters, digits and
        // underscores in parameter names.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ' || ch == '\'') ch = '_';
        return n;
    });

TEST_F(Rounds, DealCopiesTheVariantAndStartsAfreshAfterAGame) {
    // The player's hand is empty and the computer holds 6C, so the first check reports a player
    // win (-1).
    Arrange({}, {"6C"}, {}, {}, {}, H); // a finished position
    EXPECT_EQ(game.CheckGameOver(), -1);
    // Bits 2 and 4 of the options turn on transfer and multi-card leads at the deal, as the checks
    // below show; with 0 the hot-card bit is off too.
    game.Arul = 2 | 4;
    Deal(StackDeck({"6S", "7S", "8D", "9H", "AC", "KD"}, {"6C", "7C", "8C", "9C", "10C", "JC"},
                   "10S"));
    EXPECT_TRUE(game.TransferOn);
    EXPECT_TRUE(game.MultiLeadOn);
    EXPECT_EQ(game.Result(), 0);
    EXPECT_EQ(game.CheckGameOver(), 0);
    EXPECT_TRUE(game.BitoKarts.empty());
    EXPECT_EQ(RowCount(game.MyRow) + RowCount(game.HerRow), 0);
    game.Arul = 0;
    Deal(StackDeck({"6S", "7S", "8D", "9H", "AC", "KD"}, {"6C", "7C", "8C", "9C", "10C", "JC"},
                   "10S"));
    EXPECT_FALSE(game.TransferOn);
    EXPECT_FALSE(game.MultiLeadOn);
    for (const auto& k : game.MyKarts) EXPECT_FALSE(table.Cards[k.Tag].Hot) << "hot cards off";
}

TEST_F(Rounds, DealRefusesClicksByPhaseWhileItRuns) {
    std::vector<PhaseId> phases;
    // Each message pump during the deal records the phase in force, which must be Wait so clicks
    // then are refused.
    table.OnProcessMessages = [&] { phases.push_back(game.Phase); };
    // 100 leaves the choice to the lowest trump, and the computer's 6S beats the player's 7S, so
    // it leads and shows its trump, which pumps messages.
    game.FirstMove = 100;
    Deal(StackDeck({"7S", "8S", "AD", "9H", "AC", "KD"}, {"6S", "7C", "8C", "9C", "10C", "JC"},
                   "10S"));
    ASSERT_FALSE(phases.empty());
    for (PhaseId p : phases) EXPECT_EQ(p, PhaseId::Wait);
}

// ---- Drawing from the talon ----

TEST_F(Rounds, GivXDrawsFromTheTopAndTheTrumpCardLast) {
    // Asks for six with three in the talon: all three are drawn, the trump card 9D last.
    Arrange({"6S"}, {"6C"}, {"9D", "AH", "KH"}); // trump diamonds, KH on top
    game.GivX(6, Side::Player);
    EXPECT_EQ(Sorted(Names(game.MyKarts)), Sorted({"6S", "KH", "AH", "9D"}));
    EXPECT_TRUE(game.Coloda.empty());
    const auto& trumpCard = table.Cards[T("9D")];
    // Once drawn, the trump card is a hand card like any other: face up, not across, clickable
    // and, with bit 1 on, marked playable.
    EXPECT_FALSE(trumpCard.Turned);
    EXPECT_EQ(trumpCard.State, 1);
    EXPECT_TRUE(trumpCard.Clickable);
    EXPECT_TRUE(trumpCard.Hot);
    EXPECT_TRUE(Holds(game.UnseenKarts, "KH")) << "the computer did not see what the player drew";
    EXPECT_TRUE(CardsConsistent(game));
    EXPECT_TRUE(CardsShowRight(game, table));
}

TEST_F(Rounds, GivXToTheComputerHidesTheCardsAndTheComputerLocatesThem) {
    Arrange({"6S"}, {"6C"}, {"9D", "AH", "KH"});
    game.GivX(2, Side::Computer);
    // Drawn cards are appended in drawing order: KH first from the top, then AH.
    EXPECT_EQ(Names(game.HerKarts), (std::vector<std::string>{"6C", "KH", "AH"}));
    EXPECT_EQ(Names(game.Coloda), (std::vector<std::string>{"9D"}));
    // The computer knows where its own drawn cards are, so they leave UnseenKarts.
    EXPECT_FALSE(Holds(game.UnseenKarts, "KH"));
    EXPECT_FALSE(Holds(game.UnseenKarts, "AH"));
    game.GivX(5, Side::Computer); // only the trump card is left
    EXPECT_TRUE(Holds(game.HerKarts, "9D"));
    EXPECT_TRUE(CardsShowRight(game, table));
    // An empty talon or a count of zero or less changes nothing and pumps nothing.
    const int pumps = table.Pumps;
    game.GivX(3, Side::Player);
    game.GivX(0, Side::Computer);
    Arrange({"6S"}, {"6C"}, {"9D", "AH"});
    game.GivX(-2, Side::Computer);
    EXPECT_EQ(game.Coloda.size(), 2u);
    EXPECT_EQ(table.Pumps, 0);
    EXPECT_GE(pumps, 1);
}

TEST_F(Rounds, GivXLaysTheHandOutWithTheNewCardsInOneSpread) {
    Arrange({"6S", "7S"}, {"6C"}, {"9D", "AH", "KH"});
    game.GivX(2, Side::Player);
    const TableLayout L = table.Lay;
    // The spread divides the hand span into three gaps for four cards, capped at a card width plus
    // 50.
    const int gap = std::min((L.HandSpan - L.CardW) / 3, L.CardW + 50);
    // The two old cards, sorted, then the new ones in the order drawn.
    EXPECT_EQ(table.Cards[T("6S")].Left, L.MyX);
    EXPECT_EQ(table.Cards[T("7S")].Left, L.MyX + gap);
    EXPECT_EQ(table.Cards[T("KH")].Left, L.MyX + 2 * gap);
    EXPECT_EQ(table.Cards[T("AH")].Left, L.MyX + 3 * gap);
    EXPECT_EQ(table.Cards[T("AH")].Top, L.MyY);
}

// ---- Cards onto the table ----

TEST_F(Rounds, COnDeskMovesACardFromAHandIntoItsRow) {
    Arrange({"6S", "7S"}, {"8S", "6C"}, {"9D", "AH"});
    ArrAdd(T("7S"), game.KnownKarts);
    ArrDel(T("7S"), game.UnseenKarts);
    // 7S is marked known and hot first, so the checks show that playing it clears both.
    table.Cards[T("7S")].Hot = true;

    game.COnDesk(T("7S"), Side::Player, 0);
    EXPECT_FALSE(Holds(game.MyKarts, "7S"));
    EXPECT_FALSE(Holds(game.KnownKarts, "7S"));
    EXPECT_EQ(game.MyRow[0].Tag, T("7S"));
    EXPECT_EQ(Names(game.DeskKarts), (std::vector<std::string>{"7S"}));
    // The player's column 0 lands at SlotPos[1], the computer's at SlotPos[7]: column c sits at c
    // + 1 and c + 7, as the transfer test also shows.
    EXPECT_EQ(table.Cards[T("7S")].Left, table.Lay.SlotPos[1].X);
    EXPECT_EQ(table.Cards[T("7S")].Top, table.Lay.SlotPos[1].Y);

    game.COnDesk(T("8S"), Side::Computer, 0);
    EXPECT_EQ(game.HerRow[0].Tag, T("8S"));
    EXPECT_EQ(table.Cards[T("8S")].State, 1) << "the computer's card arrives face up";
    EXPECT_EQ(table.Cards[T("8S")].Left, table.Lay.SlotPos[7].X);
    EXPECT_EQ(Names(game.DeskKarts), (std::vector<std::string>{"7S", "8S"}));
    EXPECT_EQ(table.Sounds, (std::vector<SoundId>{SoundId::CardDown, SoundId::CardDown}));

    game.COnDesk(T("6S"), Side::Player, 1);
    // A card not yet seen by the computer leaves UnseenKarts once it is on the table.
    EXPECT_FALSE(Holds(game.UnseenKarts, "6S"));
    EXPECT_TRUE(CardsConsistent(game));
    EXPECT_TRUE(CardsShowRight(game, table));
}

TEST_F(Rounds, COnDeskRefusesWhatWouldPutACardInTwoPlaces) {
    // The player's 10S already occupies column 0 of its row.
    Arrange({"6S", "7S"}, {"8S", "6C"}, {"9D", "AH"}, {"10S"}, {});
    const struct {
        const char* card;
        Side side;
        int column;
    } refused[] = {
        {"6S", Side::Player, 6},   // no such column
        {"6S", Side::Player, -1},  // no such column
        {"6S", Side::Player, 0},   // the slot is taken
        {"8S", Side::Player, 1},   // not the player's card
        {"6S", Side::Computer, 1}, // not the computer's card
        {"AH", Side::Player, 2},   // a talon card
    };
    // 6S is tried again and again; each refusal must leave every list as it was and play no sound.
    for (const auto& r : refused) {
        game.COnDesk(T(r.card), r.side, r.column);
        EXPECT_EQ(game.MyKarts.size(), 2u) << r.card;
        EXPECT_EQ(game.HerKarts.size(), 2u) << r.card;
        EXPECT_EQ(game.DeskKarts.size(), 1u) << r.card;
        EXPECT_TRUE(CardsConsistent(game)) << r.card;
    }
    EXPECT_TRUE(table.Sounds.empty());
}

TEST_F(Rounds, SoundsPlayOnlyWithTheSoundOptionOn) {
    // Bit 8 is the sound option; with 1 alone no sound plays at all.
    for (std::uint16_t arul : {std::uint16_t(1), std::uint16_t(1 | 8)}) {
        Arrange({"6S", "7S"}, {"8S", "6C"}, {"9D", "AH", "KH"});
        game.Arul = arul;
        game.COnDesk(T("7S"), Side::Player, 0);
        game.COnDesk(T("8S"), Side::Computer, 0);
        game.Bito(Side::Player);
        game.COnDesk(T("6C"), Side::Computer, 0);
        game.Beru(Side::Player);
        const std::vector<SoundId> want =
            arul & 8 ? std::vector<SoundId>{SoundId::CardDown, SoundId::CardDown, SoundId::Discard,
                                            SoundId::CardDown, SoundId::Take}
                     : std::vector<SoundId>{};
        EXPECT_EQ(table.Sounds, want) << "options " << arul;
    }
}

// ---- Taking and discarding ----

TEST_F(Rounds, PlayerTakesTheTableAndTheComputerRefillsFirst) {
    // The player defends 10S and JC with 9S covering 10S; its takes of three cards the computer
    // saw, and the computer, 4 cards, refills first with 10H and JH from the top.
    Arrange({"6S", "7S"}, {"8S", "6C", "7C", "8C"}, {"9D", "AH", "KH", "DH", "JH", "10H"},
            {"9S", ""}, {"10S", "JC"});
    game.Beru(Side::Player);
    EXPECT_EQ(Sorted(Names(game.KnownKarts)), Sorted({"9S", "10S", "JC"}));
    EXPECT_TRUE(Holds(game.MyKarts, "10S"));
    EXPECT_TRUE(game.DeskKarts.empty());
    EXPECT_EQ(RowCount(game.MyRow) + RowCount(game.HerRow), 0);
    // The computer (attacker) drew 10H and JH; the player has five and draws one more.
    EXPECT_TRUE(Holds(game.HerKarts, "10H") && Holds(game.HerKarts, "JH"));
    EXPECT_TRUE(Holds(game.MyKarts, "DH"));
    EXPECT_EQ(game.MyKarts.size(), 6u);
    EXPECT_EQ(table.Sounds.front(), SoundId::Take);
    EXPECT_TRUE(CardsConsistent(game));
    EXPECT_TRUE(CardsShowRight(game, table));
}

TEST_F(Rounds, ComputerTakesTheTableFaceDownAndThePlayerRefillsFirst) {
    // The computer defends; taking 9S, JC and 10S it goes to four face down, the player then draws
    // four, leaving AH and 9D for the computer.
    Arrange({"6S", "7S"}, {"8S"}, {"9D", "AH", "KH", "DH", "JH", "10H"}, {"9S", "JC"}, {"10S", ""});
    game.Beru(Side::Computer);
    EXPECT_EQ(Names(game.HerKarts).size(), 4u + 2u);
    EXPECT_TRUE(Holds(game.HerKarts, "JC"));
    EXPECT_EQ(table.Cards[T("JC")].State, 0);
    // Player first: the four top cards; the computer then gets the last two.
    EXPECT_EQ(Sorted(Names(game.MyKarts)), Sorted({"6S", "7S", "10H", "JH", "DH", "KH"}));
    EXPECT_TRUE(Holds(game.HerKarts, "AH") && Holds(game.HerKarts, "9D"));
    EXPECT_TRUE(game.Coloda.empty());
    // The talon is empty, so the computer knows the player's whole hand.
    EXPECT_EQ(Names(game.KnownKarts), Names(game.MyKarts));
    EXPECT_TRUE(CardsConsistent(game));
    EXPECT_TRUE(CardsShowRight(game, table));
}

struct RefillCase {
    const char* step;
    Side attacker;
    // true means the defender takes (Beru); false means a discard (Bito).
    bool take; // Beru by the defender, else Bito
    std::vector<std::string> myAfter, herAfter;
    std::size_t talonAfter;
};

class Refill : public Rounds, public ::testing::WithParamInterface<RefillCase> {};

// Both hands hold four cards, the talon three, one covered card lies on the table. After a
// discard the side that refills first gets two, the other the trump card; after a take the
// taker is full and the attacker gets two, leaving the trump card.
TEST_P(Refill, AttackerDrawsFirstAndTheTalonMayRunOut) {
    const RefillCase& c = GetParam();
    // Four cards in each hand and three in the talon: 9D is the trump card, KH the top.
    Arrange({"6S", "7S", "8S", "9S"}, {"6C", "7C", "8C", "9C"}, {"9D", "AH", "KH"});
    // One attacking card covered: 10 and jack of the attacker's suit.
    const bool playerAttacks = c.attacker == Side::Player;
    const std::string_view attack = playerAttacks ? "10S" : "10C";
    const std::string_view cover = playerAttacks ? "JS" : "JC";
    // The attacking and covering cards are taken out of the discard where Arrange put them, so
    // each card stays in one place.
    for (auto [name, row] : {std::pair{attack, playerAttacks ? &game.MyRow : &game.HerRow},
                             std::pair{cover, playerAttacks ? &game.HerRow : &game.MyRow}}) {
        ArrDel(T(name), game.BitoKarts);
        PutToSlot(T(name), 0, *row);
        ArrAdd(T(name), game.DeskKarts);
    }
    ASSERT_TRUE(CardsConsistent(game));
    if (c.take)
        game.Beru(playerAttacks ? Side::Computer : Side::Player);
    else
        game.Bito(c.attacker);
    for (const auto& n : c.myAfter) EXPECT_TRUE(Holds(game.MyKarts, n)) << n;
    for (const auto& n : c.herAfter) EXPECT_TRUE(Holds(game.HerKarts, n)) << n;
    EXPECT_EQ(game.Coloda.size(), c.talonAfter);
    EXPECT_TRUE(CardsConsistent(game));
    EXPECT_TRUE(CardsShowRight(game, table));
    // The talon is down to one card or none: the computer knows the whole hand.
    EXPECT_EQ(Names(game.KnownKarts), Names(game.MyKarts));
    EXPECT_TRUE(game.UnseenKarts.empty());
}

// Traced: after Bito0 the player, attacking, draws KH and AH to six and the computer gets 9D,
// emptying the talon; after Beru1 the computer takes 10S and JS, reaching six, the player draws KH
// and AH, and 9D stays.
INSTANTIATE_TEST_SUITE_P(
    Rounds, Refill,
    ::testing::Values(RefillCase{"Bito0", Side::Player, false, {"KH", "AH"}, {"9D"}, 0},
                      RefillCase{"Bito1", Side::Computer, false, {"9D"}, {"KH", "AH"}, 0},
                      RefillCase{"Beru1", Side::Player, true, {"KH", "AH"}, {"10S", "JS"}, 1},
                      RefillCase{"Beru0", Side::Computer, true, {"10C", "JC"}, {"KH", "AH"}, 1}),
    [](const auto& info) { return std::string(info.param.step); });

TEST_F(Rounds, BitoDiscardsTheTableOffTheLeftEdge) {
    Arrange({"6S", "7S", "8S", "9S", "10S"}, {"6C", "7C", "8C", "9C", "10C"},
            {"9D", "AH", "KH", "DH", "JH", "10H", "9H", "8H"}, {"6H", "7H"}, {"7D", "8D"});
    game.Bito(Side::Computer);
    // Half a second passes with the covered table shown before it is cleared.
    EXPECT_EQ(table.SleptMs, 500) << "the player sees the covered table";
    EXPECT_EQ(table.Sounds.front(), SoundId::Discard);
    for (auto n : {"6H", "7H", "7D", "8D"}) {
        EXPECT_TRUE(Holds(game.BitoKarts, n)) << n;
        // Discarded cards are moved to x = -100, off the left edge.
        EXPECT_EQ(table.Cards[T(n)].Left, -100) << n;
    }
    // The computer attacked: it draws 8H first.
    EXPECT_TRUE(Holds(game.HerKarts, "8H"));
    EXPECT_TRUE(Holds(game.MyKarts, "9H"));
    // Each side draws one card to get back to six, taking the talon from 8 to 6.
    EXPECT_EQ(game.Coloda.size(), 6u);
    EXPECT_FALSE(game.UnseenKarts.empty()) << "more than one card left in the talon";
    EXPECT_TRUE(CardsConsistent(game));
}

TEST_F(Rounds, BitoOfAnEmptyTableDoesNothing) {
    Arrange({"6S"}, {"6C"}, {"9D", "AH"});
    game.Bito(Side::Player);
    EXPECT_TRUE(table.Sounds.empty());
    EXPECT_EQ(game.Coloda.size(), 2u);
    EXPECT_EQ(table.SleptMs, 0);
    EXPECT_EQ(table.Pumps, 1);
}

TEST_F(Rounds, KnowledgeIsCompleteOnceOneCardIsLeft) {
    // Talon of three: after the discard the player, who attacked, draws KH and the computer AH,
    // leaving only the trump card 9D.
    Arrange({"6S", "7S", "8S", "9S", "10S"}, {"6C", "7C", "8C", "9C", "10C"}, {"9D", "AH", "KH"},
            {"6H"}, {"7H"});
    game.Bito(Side::Player);
    ASSERT_EQ(game.Coloda.size(), 1u);
    EXPECT_EQ(Names(game.KnownKarts), Names(game.MyKarts));
    EXPECT_TRUE(game.UnseenKarts.empty());
    EXPECT_TRUE(CardsConsistent(game));
}

TEST_F(Rounds, TakeDiscardAndRefillRefuseCardClicksWhileTheyRun) {
    // Every message pump inside these steps is a moment where a click could arrive.
    std::vector<bool> locked;
    // Records at each pump whether the table refuses card clicks.
    auto watch = [&] { table.OnProcessMessages = [&] { locked.push_back(game.TableLocked()); }; };
    Arrange({"6S", "7S"}, {"8S", "6C"}, {"9D", "AH", "KH", "DH", "JH", "10H", "9H"}, {"9S"},
            {"10S"});
    watch();
    game.Bito(Side::Player); // one pump of its own and one in each refill
    table.OnProcessMessages = nullptr;
    EXPECT_EQ(locked.size(), 3u);
    Arrange({"6S", "7S"}, {"8S", "6C"}, {"9D", "AH", "KH", "DH", "JH", "10H", "9H"}, {"9S"}, {});
    watch();
    // Taking 9S gives the computer three cards; the player draws four and the computer three,
    // which uses up all seven talon cards.
    game.Beru(Side::Computer); // one pump of its own and one in each refill, which empty the talon
    EXPECT_EQ(locked.size(), 3u + 3u);
    for (bool l : locked) EXPECT_TRUE(l);
    // The lock must be released once the steps are over.
    EXPECT_FALSE(game.TableLocked());
}

// ---- Transfer ----

TEST_F(Rounds, MoveRowHandsTheAttackingRowToTheOtherSide) {
    // The argument names the side whose row moves: 0 the computer's, 1 the player's; columns are
    // kept.
    Arrange({"6S", "7H"}, {"8S", "6C"}, {"9D", "AH"}, {}, {"7S", "7C"});
    game.MoveRow(1); // the player's row is empty: nothing
    EXPECT_EQ(RowCount(game.HerRow), 2);
    game.MoveRow(0);
    EXPECT_EQ(RowCount(game.HerRow), 0);
    EXPECT_EQ(game.MyRow[1].Tag, T("7C"));
    // 7C keeps column 1, which on the player's side is SlotPos[2].
    EXPECT_EQ(table.Cards[T("7C")].Left, table.Lay.SlotPos[2].X);
    EXPECT_EQ(table.Cards[T("7S")].Top, table.Lay.SlotPos[1].Y);
    EXPECT_TRUE(CardsConsistent(game));
    game.COnDesk(T("7H"), Side::Player, 2); // the transferred card joins the row
    game.MoveRow(0);                        // the computer's row is empty: nothing
    EXPECT_EQ(RowCount(game.MyRow), 3);
    game.MoveRow(1);
    EXPECT_EQ(RowCount(game.MyRow), 0);
    EXPECT_EQ(game.HerRow[2].Tag, T("7H"));
    // 7H, played in column 2, lands at SlotPos[9] on the computer's side.
    EXPECT_EQ(table.Cards[T("7H")].Left, table.Lay.SlotPos[9].X);
    // Moving a row keeps its cards on the table.
    EXPECT_EQ(game.DeskKarts.size(), 3u);
    EXPECT_TRUE(CardsConsistent(game));
}

// ---- Hot cards ----

TEST_F(Rounds, MarkPlayableMarksWhatMayBePlayed) {
    const struct {
        const char* what;
        PhaseId phase;
        bool transfer;
        std::uint16_t arul;
        std::vector<std::string_view> myRow, herRow;
        std::vector<std::string> hot;
    } cases[] = {
        {"lead", PhaseId::Lead, false, 1, {}, {}, {"6S", "7H", "9C", "JD", "AD"}},
        {"hot cards off", PhaseId::Lead, false, 0, {}, {}, {}},
        {"defend by suit or trump", PhaseId::Defend, false, 1, {}, {"8C"}, {"9C", "JD", "AD"}},
        {"defend or transfer", PhaseId::Defend, true, 1, {}, {"7C"}, {"7H", "9C", "JD", "AD"}},
        {"no transfer once covering began",
         PhaseId::Defend,
         true,
         1,
         {"10C"},
         {"7C", "8C"},
         {"9C", "JD", "AD"}},
        {"nothing to cover", PhaseId::Defend, false, 1, {}, {}, {}},
        {"throw in table ranks", PhaseId::ThrowIn, false, 1, {"9S"}, {"JS"}, {"9C", "JD"}},
        {"nothing", PhaseId::Wait, false, 1, {}, {"8C"}, {}},
    };
    // The talon's trump card is 9D, so diamonds are trump: JD and AD may beat any club, 9C beats
    // 7C or 8C, and 7H can transfer on a seven.
    for (const auto& c : cases) {
        Arrange({"6S", "7H", "9C", "JD", "AD"}, {"8S", "6C", "DC"}, {"9D", "AH"}, c.myRow,
                c.herRow);
        game.Arul = c.arul;
        game.TransferOn = c.transfer;
        // Every card is first marked, so the check also shows that MarkPlayable clears marks it no
        // longer wants.
        for (const auto& k : game.MyKarts) table.Cards[k.Tag].Hot = true; // stale marks
        game.MarkPlayable(c.phase);
        EXPECT_EQ(game.Phase, c.phase) << c.what;
        std::vector<std::string> hot;
        for (const auto& k : game.MyKarts)
            if (table.Cards[k.Tag].Hot) hot.push_back(CardResName(k.Code));
        EXPECT_EQ(Sorted(hot), Sorted(c.hot)) << c.what;
    }
}

// A transfer of 7H would leave the computer facing four cards with three in hand; with two attacks
// it would face three, which is allowed.
TEST_F(Rounds, MarkPlayableOffersNoTransferTheComputerCouldNotAnswer) {
    // Three attacking cards against a computer holding three: a fourth would be one too many.
    Arrange({"7H", "AS"}, {"8S", "6C", "DC"}, {"9D", "AH"}, {}, {"7C", "7S", "7D"});
    game.TransferOn = true;
    game.MarkPlayable(PhaseId::Defend);
    EXPECT_FALSE(table.Cards[T("7H")].Hot);
    Arrange({"7H", "AS"}, {"8S", "6C", "DC"}, {"9D", "AH"}, {}, {"7C", "7S"});
    game.TransferOn = true;
    game.MarkPlayable(PhaseId::Defend);
    EXPECT_TRUE(table.Cards[T("7H")].Hot);
}

// ---- The end of a game ----

struct EndCase {
    const char* what;
    std::vector<std::string_view> my, her, coloda, myRow, herRow;
    PhaseId phase;
    HerMove herNext;
    int result;
};

class GameEnd : public Rounds, public ::testing::WithParamInterface<EndCase> {};

// With the counters at the largest int, the result is reported but the counters are not changed.
TEST_P(GameEnd, FullCountersStayAsTheyAre) {
    const EndCase& c = GetParam();
    Arrange(c.my, c.her, c.coloda, c.myRow, c.herRow, H);
    game.Phase = c.phase;
    game.HerNext = c.herNext;
    TChempRec full;
    full.Games = INT32_MAX;
    full.Wins = INT32_MAX - 5;
    full.Losses = 5;
    game.CurChemp = full;
    EXPECT_EQ(game.CheckGameOver(), c.result) << c.what;
    EXPECT_EQ(game.CurChemp.Games, INT32_MAX);
    EXPECT_EQ(game.CurChemp.Wins, INT32_MAX - 5);
    EXPECT_EQ(game.CurChemp.Losses, 5);
}

TEST_P(GameEnd, IsFoundScoredAndAnnouncedOnce) {
    const EndCase& c = GetParam();
    Arrange(c.my, c.her, c.coloda, c.myRow, c.herRow, H);
    ASSERT_TRUE(CardsConsistent(game));
    game.Phase = c.phase;
    game.HerNext = c.herNext;
    // 55 and the preset buttons 1, 3 and 4 are markers, showing whether the check rewrites
    // FirstMove and hides those buttons.
    game.FirstMove = 55;
    game.CurChemp = TChempRec{};
    table.Buttons = {false, true, false, true, true, false};
    const int shows = table.ScoreShows;

    EXPECT_EQ(game.CheckGameOver(), c.result) << c.what;
    if (c.result == 0) {
        EXPECT_EQ(game.FirstMove, 55);
        EXPECT_EQ(table.ChampionShows, 0);
        EXPECT_EQ(table.ScoreShows, shows);
        EXPECT_EQ(game.CurChemp.Games, 0);
        return;
    }
    const RemarkId wantSpeech = c.result == -1  ? RemarkId::PlayerWon
                                : c.result == 1 ? RemarkId::HerWon
                                                : RemarkId::Draw;
    // The winner leads the next deal: 0 for the player, 1 for the computer; a draw leaves 100, so
    // the lowest trump decides.
    const int wantFirst = c.result == -1 ? 0 : c.result == 1 ? 1 : 100;
    EXPECT_EQ(table.LastSpeech(), wantSpeech);
    EXPECT_EQ(game.FirstMove, wantFirst);
    EXPECT_EQ(game.MyScore, c.result == -1 ? 1 : 0);
    EXPECT_EQ(game.HerScore, c.result == 1 ? 1 : 0);
    EXPECT_EQ(table.MyLed, game.MyScore);
    EXPECT_EQ(table.HerLed, game.HerScore);
    EXPECT_EQ(game.CurChemp.Games, 1);
    EXPECT_EQ(game.CurChemp.Wins, c.result == -1 ? 1 : 0);
    EXPECT_EQ(game.CurChemp.Losses, c.result == 1 ? 1 : 0);
    // In a first game a win rates 1.0, a loss 0.0 and a draw 0.5.
    EXPECT_DOUBLE_EQ(game.CurChemp.Rating, c.result == -1 ? 1.0 : c.result == 1 ? 0.0 : 0.5);
    if (c.result != 2)
        EXPECT_EQ(table.Sounds,
                  (std::vector<SoundId>{c.result == -1 ? SoundId::PlayerWon : SoundId::HerWon}));
    else
        EXPECT_TRUE(table.Sounds.empty());
    EXPECT_EQ(game.Phase, PhaseId::Wait);
    EXPECT_EQ(game.HerNext, HerMove::None);
    EXPECT_TRUE(table.Buttons[2]);
    for (int b : {1, 3, 4}) EXPECT_FALSE(table.Buttons[b]) << b;
    // Each computer card is turned face up once at the end.
    for (const auto& k : game.HerKarts) EXPECT_EQ(table.Cards[k.Tag].State, 1) << "shown";
    EXPECT_EQ(table.TurnOvers.size(), game.HerKarts.size());
    EXPECT_EQ(table.ChampionShows, 1);
    EXPECT_EQ(table.LastChampMode, 2);
    EXPECT_EQ(game.ChempMode, 2);
    EXPECT_EQ(table.Closes, 0);

    // Every later check answers the same and does nothing more.
    const auto speeches = table.Speeches;
    const auto sounds = table.Sounds;
    const int scoreShows = table.ScoreShows;
    // Repeated checks must not score, speak, sound or show the tables again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.CheckGameOver(), c.result);
    EXPECT_EQ(table.Speeches, speeches);
    EXPECT_EQ(table.Sounds, sounds);
    EXPECT_EQ(table.ScoreShows, scoreShows);
    EXPECT_EQ(table.ChampionShows, 1);
    EXPECT_EQ(table.TurnOvers.size(), game.HerKarts.size());
    EXPECT_EQ(game.CurChemp.Games, 1);
    EXPECT_EQ(game.MyScore + game.HerScore, c.result == 2 ? 0 : 1);
}

// The rows cover both sides: a game goes on while the side about to defend holds exactly one card
// to cover its opponent's last attack; two cards, or not defending, ends it against that side.
INSTANTIATE_TEST_SUITE_P(
    Rounds, GameEnd,
    ::testing::Values(
        EndCase{"talon not empty", {}, {"6C"}, {"9D"}, {}, {}, PhaseId::Lead, HerMove::None, 0},
        EndCase{
            "both hands hold cards", {"6S"}, {"6C"}, {}, {}, {}, PhaseId::Lead, HerMove::None, 0},
        EndCase{"draw", {}, {}, {}, {}, {}, PhaseId::Wait, HerMove::None, 2},
        EndCase{
            "player out of cards", {}, {"6C", "7C"}, {}, {}, {}, PhaseId::Lead, HerMove::None, -1},
        // The player's last card is uncovered and the computer, about to defend, holds one card.
        EndCase{"computer may still cover its last",
                {},
                {"8S"},
                {},
                {"7S"},
                {},
                PhaseId::Wait,
                HerMove::Defend,
                0},
        EndCase{"computer cannot empty its hand",
                {},
                {"8S", "9S"},
                {},
                {"7S"},
                {},
                PhaseId::Wait,
                HerMove::Defend,
                -1},
        EndCase{"computer is not defending",
                {},
                {"8S"},
                {},
                {"7S"},
                {},
                PhaseId::Wait,
                HerMove::ThrowIn,
                -1},
        EndCase{
            "the last card covered", {}, {}, {}, {"7S"}, {"8S"}, PhaseId::Wait, HerMove::None, 2},
        EndCase{
            "computer out of cards", {"6S", "7S"}, {}, {}, {}, {}, PhaseId::Wait, HerMove::None, 1},
        EndCase{"player may still cover",
                {"8C"},
                {},
                {},
                {},
                {"7C"},
                PhaseId::Defend,
                HerMove::None,
                0},
        EndCase{
            "player not defending", {"8C"}, {}, {}, {}, {"7C"}, PhaseId::ThrowIn, HerMove::None, 1},
        EndCase{"player cannot empty the hand",
                {"8C", "9C"},
                {},
                {},
                {},
                {"7C"},
                PhaseId::Defend,
                HerMove::None,
                1}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Three earlier games, two won: the win makes four, three won, rated 0.75.
TEST_F(Rounds, WonGameUpdatesTheChampionsRating) {
    Arrange({}, {"6C", "7C"}, {}, {}, {}, H);
    game.CurChemp.Games = 3;
    game.CurChemp.Wins = 2;
    game.CurChemp.Losses = 1;
    ASSERT_EQ(game.CheckGameOver(), -1);
    EXPECT_EQ(game.CurChemp.Games, 4);
    EXPECT_EQ(game.CurChemp.Wins, 3);
    EXPECT_EQ(game.CurChemp.Losses, 1);
    EXPECT_DOUBLE_EQ(game.CurChemp.Rating, 0.75);
}

TEST_F(Rounds, ChampionsTableMayResetTheScoreOrEndTheProgram) {
    Arrange({}, {"6C"}, {}, {}, {}, H);
    game.MyScore = 4;
    // The champions table is made to reset the score and, with ChampionsResult false, to ask for
    // the program to close.
    table.OnChampions = [](Game& g) { g.MyScore = g.HerScore = 0; };
    table.ChampionsResult = false;
    ASSERT_EQ(game.CheckGameOver(), -1);
    EXPECT_EQ(table.MyLed, 0) << "the score is shown again after the reset";
    EXPECT_EQ(table.Closes, 1);
}

TEST_F(Rounds, NoGameNoEnd) {
    // Before any deal there is no game to end, though both hands are as empty as in a draw.
    EXPECT_EQ(game.CheckGameOver(), 0);
    EXPECT_EQ(table.ChampionShows, 0);
}

TEST_F(Rounds, DiscardThatEmptiesBothHandsEndsTheGameOnce) {
    // The computer covered the player's last card with its last card.
    Arrange({}, {}, {}, {"7S"}, {"8S"}, H);
    game.Bito(Side::Player);
    EXPECT_EQ(game.Result(), 2);
    EXPECT_EQ(game.CheckGameOver(), 2);
    // The discard and the later check together announce the draw once and show the table once.
    EXPECT_EQ(std::count(table.Speeches.begin(), table.Speeches.end(), RemarkId::Draw), 1);
    EXPECT_EQ(table.ChampionShows, 1);
    EXPECT_EQ(game.FirstMove, 100);
    EXPECT_TRUE(CardsConsistent(game));
}

} // namespace
} // namespace durak

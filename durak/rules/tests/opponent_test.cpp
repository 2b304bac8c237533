// The computer opponent: its knowledge routines and its lead, defence and throw-in decisions
// on hand-made tables.

#include "arranged_game.h"
#include "strong.h"

#include <gtest/gtest.h>

namespace durak {
namespace {

using Row = std::array<std::string_view, 6>;

// Turns a card name such as "KS" into the tag the game uses for that card, so the tables below can
// be written as names.
int Tag(std::string_view name) {
    return TagOfName(name);
}

// ---- choosing among marked cards -------------------------------------------------------

TEST(PickCard, PrefersTheHighestMarkThenTheLowestRankThenHandOrder) {
    // One row: the hand as (card, mark) pairs in hand order, the level handed to PickCard, and the
    // card it must return.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string_view, int>> hand; // card, mark
        int level;
        std::string_view expected; // "" for none
    };
    // Traced: in the first row level 5 admits marks 1, 3 and 2; the highest is 3, so KS wins
    // although 6S ranks lower. In the second, KS carries 7, above 5, so the best admitted mark is
    // 2 and 7D comes out. The sixth row tests both bounds at once: 10 and 11 exceed 9 and -1 lies
    // below 0, so nothing qualifies.
    const Case cases[] = {
        {"higher mark wins over lower rank", {{"6S", 1}, {"KS", 3}, {"7D", 2}}, 5, "KS"},
        {"marks above the level are out", {{"6S", 1}, {"KS", 7}, {"7D", 2}}, 5, "7D"},
        {"lowest rank among the best", {{"DS", 4}, {"9D", 4}, {"JC", 4}}, 4, "9D"},
        {"equal ranks: first in hand order", {{"8H", 2}, {"8S", 2}, {"8C", 2}}, 3, "8H"},
        {"mark 0 is still chosen", {{"AS", 10}, {"6D", 0}}, 1, "6D"},
        {"nothing in 0..n", {{"AS", 10}, {"6D", 11}, {"7C", -1}}, 9, ""},
        {"empty hand", {}, 9, ""},
    };
    for (const Case& c : cases) {
        TKarts hand;
        // Each card is built from its tag and then given the row's mark, so the mark the row asks
        // for replaces whatever KartOfTag set.
        for (auto [name, mark] : c.hand) {
            TKart k = KartOfTag(Tag(name));
            k.Mark = mark;
            hand.push_back(k);
        }
        // An empty expected name stands for -1, the result PickCard gives when no card qualifies.
        EXPECT_EQ(PickCard(hand, c.level), c.expected.empty() ? -1 : Tag(c.expected)) << c.what;
    }
}

// ---- what the computer knows -------------------------------------------------------------

TEST(Knowledge, BeatClass) {
    // The expected values follow the labels: 1 where nothing can beat the card, 2 where only a
    // trump can, -1 where a higher card of its suit has been seen in the player's hand, 0 where a
    // higher card is still unaccounted for. A talon of 1 lets the computer know the player's whole
    // hand, which the third and fourth rows rely on: 6H in hand gives 2, no heart gives 1.
    struct Case {
        const char* what;
        Layout layout;
        std::string_view card;
        int expected;
    };
    // Trump hearts throughout. With a talon of 10 the computer knows only `known`.
    const Case cases[] = {
        {"ace, few trumps seen: only a trump beats it",
         {.my = {"6C", "7C"}, .her = {"AS", "8D"}, .trump = "AH", .talon = 10},
         "AS",
         2},
        {"ace of trumps: nothing beats it",
         {.my = {"6C", "7C"}, .her = {"AH", "8D"}, .trump = "KH", .talon = 10},
         "AH",
         1},
        {"ace, whole hand known with a trump in it",
         {.my = {"6H", "7C"}, .her = {"AS", "8D"}, .trump = "AH", .talon = 1},
         "AS",
         2},
        {"ace, whole hand known without trumps",
         {.my = {"6C", "7C"}, .her = {"AS", "8D"}, .trump = "AH", .talon = 1},
         "AS",
         1},
        {"king with the ace seen in the player's hand",
         {.my = {"AS", "7C"}, .her = {"KS", "8D"}, .trump = "AH", .talon = 10, .known = {"AS"}},
         "KS",
         -1},
        {"king with the ace unaccounted for",
         {.my = {"6C", "7C"}, .her = {"KS", "8D"}, .trump = "AH", .talon = 10, .talonTop = {"AS"}},
         "KS",
         0},
    };
    // Each row gets a fresh arranged game; BeatClass sees only the computer's view of it plus the
    // card's rank and suit.
    for (const Case& c : cases) {
        ArrangedGame a(c.layout);
        const HerView v = ViewOf(a.Game);
        const TKart k = KartOfTag(Tag(c.card));
        EXPECT_EQ(BeatClass(v, k.Rank, k.Suit), c.expected) << c.what;
    }
}

// Twenty layouts, four aces by five talon sizes, with the player holding KH as a known card; the
// class must stay 1 or 2, never -1 or 0, since no higher card of the suit exists to be seen or
// missing.
TEST(Knowledge, AnAceIsNeverBeatableForSure) {
    // Whatever the knowledge, nothing is higher than an ace.
    for (int talon : {0, 1, 5, 12, 20})
        for (std::string_view ace : {"AS", "AC", "AD", "AH"}) {
            // The trump card is AH unless the tested ace is AH itself, then 6H, so the tested ace
            // never also lies under the talon.
            ArrangedGame a({.my = {"6C", "KH", "KS"},
                            .her = {ace},
                            .trump = ace == "AH" ? "6H" : "AH",
                            .talon = talon,
                            .known = {"KH"}});
            const TKart k = KartOfTag(Tag(ace));
            const int cls = BeatClass(ViewOf(a.Game), k.Rank, k.Suit);
            EXPECT_TRUE(cls == 1 || cls == 2) << ace << " talon " << talon << " gave " << cls;
        }
}

TEST(Knowledge, CanAddAndTransferRank) {
    struct Case {
        const char* what;
        Layout layout;
        int rank;
        // Both results are checked for the same rank on the same table.
        int add, transfer; // CanAddRank, CanTransferRank
    };
    // As the rows show: a nine already on the table gives -2 for adding and 1 for transferring;
    // two nines seen in the player's hand give 1 for both; only the trump nine seen gives 2; a
    // nine that may be unseen gives 0; all four nines elsewhere, or a fully known hand without
    // one, give -1. Without .transfer the table plays the throw-in variant, and transferring is -1
    // whatever adding gives.
    const Case cases[] = {
        {"rank already on the table",
         {.my = {"9S", "7C"},
          .her = {"9D"},
          .trump = "AH",
          .talon = 10,
          .known = {"9S"},
          .myRow = {"9C"},
          .transfer = true},
         9,
         -2,
         1},
        {"two of the rank seen in the player's hand",
         {.my = {"9S", "9C"},
          .her = {"8D"},
          .trump = "AH",
          .talon = 10,
          .known = {"9S", "9C"},
          .transfer = true},
         9,
         1,
         1},
        {"only the trump of the rank seen",
         {.my = {"9H", "7C"},
          .her = {"8D"},
          .trump = "AH",
          .talon = 10,
          .known = {"9H"},
          .transfer = true},
         9,
         2,
         2},
        {"nothing known, something unseen",
         {.my = {"9H", "7C"}, .her = {"8D"}, .trump = "AH", .talon = 10, .transfer = true},
         9,
         0,
         0},
        {"all four seen elsewhere",
         {.my = {"6C", "7C"},
          .her = {"9S", "9C", "9D", "9H"},
          .trump = "AH",
          .talon = 10,
          .transfer = true},
         9,
         -1,
         -1},
        {"whole hand known, none of the rank",
         {.my = {"6C", "7C"}, .her = {"8D"}, .trump = "AH", .talon = 1, .transfer = true},
         9,
         -1,
         -1},
        {"throw-in variant: never a transfer back",
         {.my = {"9S", "9C"}, .her = {"8D"}, .trump = "AH", .talon = 10, .known = {"9S", "9C"}},
         9,
         1,
         -1},
    };
    for (const Case& c : cases) {
        ArrangedGame a(c.layout);
        const HerView v = ViewOf(a.Game);
        EXPECT_EQ(CanAddRank(v, c.rank), c.add) << c.what;
        EXPECT_EQ(CanTransferRank(v, c.rank), c.transfer) << c.what;
    }
}

TEST(Knowledge, KnownBeatAllGivesEachKnownCardOnce) {
    struct Case {
        const char* what;
        Layout layout;
        // The cards the player would have to beat, one known card each.
        std::vector<std::string_view> list;
        int expected;
    };
    // By the labels: -1 when the list is longer than the player's hand or known cards beat every
    // listed card (AS takes DS, 8S takes 7S); 0 when too little is known; 1 when the whole hand is
    // known and 10S, its only spade able to beat 7S or 9S, would be needed for both.
    const Case cases[] = {
        {"more cards than the player holds",
         {.my = {"AS"}, .her = {"6D"}, .trump = "AH", .talon = 10, .known = {"AS"}},
         {"7S", "8S"},
         -1},
        {"nothing known",
         {.my = {"AS", "KS"}, .her = {"6D"}, .trump = "AH", .talon = 10},
         {"7S"},
         0},
        {"known cards cover everything",
         {.my = {"AS", "8S"}, .her = {"6D"}, .trump = "AH", .talon = 10, .known = {"AS", "8S"}},
         {"7S", "DS"},
         -1},
        {"one card would be needed twice, whole hand known",
         {.my = {"10S", "6C"}, .her = {"6D"}, .trump = "AH", .talon = 1},
         {"7S", "9S"},
         1},
        {"one card would be needed twice, part of the hand unseen",
         {.my = {"10S", "6C"}, .her = {"6D"}, .trump = "AH", .talon = 10, .known = {"10S"}},
         {"7S", "9S"},
         0},
    };
    for (const Case& c : cases) {
        ArrangedGame a(c.layout);
        TKarts list;
        for (auto n : c.list) list.push_back(KartOfTag(Tag(n)));
        EXPECT_EQ(KnownBeatAll(ViewOf(a.Game), list), c.expected) << c.what;
    }
}

// The computer holds KD 9S 6S KC 9D with hearts trump, so the nines and the kings form the two
// pairs, listed by rank 9 then 13; the four talon-top cards stay unseen by the computer.
TEST(Knowledge, PairsKindsAndAverage) {
    ArrangedGame a({.my = {"6C", "7C"},
                    .her = {"KD", "9S", "6S", "KC", "9D"},
                    .trump = "AH",
                    .talon = 10,
                    .talonTop = {"10S", "10D", "AC", "AD"}});
    const TPairAr pairs = MakePairs(ViewOf(a.Game), a.Game.HerKarts, a.Game.Trump);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Rank, 9);
    EXPECT_EQ(pairs[0].Count, 2);
    EXPECT_EQ(pairs[1].Rank, 13);
    EXPECT_EQ(PairClass(9, pairs), 0);  // higher spades and diamonds are unaccounted for
    EXPECT_EQ(PairClass(13, pairs), 0); // so are the aces
    EXPECT_EQ(PairClass(6, pairs), -1); // held once
    // A single card forms no pair, so the list is empty.
    EXPECT_TRUE(MakePairs(ViewOf(a.Game), Karts({"9S"}), 4).empty());

    // An empty hand gives -1 rather than 0; 6S 6C AD hold two distinct ranks.
    EXPECT_EQ(RankKinds({}), -1);
    EXPECT_EQ(RankKinds(Karts({"6S", "6C", "AD"})), 2);

    struct Avg {
        std::initializer_list<std::string_view> cards;
        int expected;
    };
    // The second argument of AvgValue is the trump suit, hearts, which is what makes 6H the trump
    // six; the other cards count their rank, so 6H 6S 8S sums to 15 + 6 + 8.
    for (const Avg& c : {Avg{{"6S", "7S"}, 6},         // 6.5: halves go to the even 6
                         Avg{{"7S", "8S"}, 8},         // 7.5 to 8
                         Avg{{"6H", "6S"}, 10},        // trump six is worth 15: 10.5 to 10
                         Avg{{"6H", "6S", "8S"}, 10}}) // 29 / 3 = 9.67
        EXPECT_EQ(AvgValue(Karts(c.cards), 4), c.expected);
}

// ---- leading -------------------------------------------------------------------------------

TEST(OpponentLead, OpeningTalonLeadsTheLowestNonTrump) {
    // The first hand mixes suits and 6S is its lowest non-trump; the second holds only hearts, so
    // the lowest trump, 7H, is led. A talon of 20 keeps the game at its start.
    struct Case {
        std::vector<std::string_view> her;
        std::string_view led;
    };
    for (const Case& c : {Case{{"6S", "8D", "10H"}, "6S"}, Case{{"10H", "7H"}, "7H"}}) {
        ArrangedGame a({.my = {"6C", "7C", "8C"}, .her = c.her, .trump = "AH", .talon = 20});
        // HM runs the computer's move of the given kind directly on the arranged game.
        a.Game.HM(HerMove::Lead, false);
        EXPECT_EQ(ArrangedGame::RowTags(a.Game.HerRow)[0], Tag(c.led));
        EXPECT_EQ(RowCount(a.Game.HerRow), 1);
        EXPECT_EQ(a.Game.Phase, PhaseId::Defend);
        // Besides the button, the player must now be defending one led card.
        EXPECT_TRUE(a.Table.Buttons[1]); // the player may take
        EXPECT_EQ(a.Table.Speeches.front(), RemarkId::HerLeads);
        EXPECT_TRUE(CardsConsistent(a.Game));
    }
}

TEST(OpponentLead, EndGameLeadsOneRankAllAtOnceOnlyWithTheOption) {
    struct Case {
        bool multi;
        std::vector<std::string_view> my;
        Row herRow;
    };
    // With a talon of 1 the game is in its end: with the option and a player holding three cards
    // both nines are led; without the option only 9S; with the player holding one card, only one
    // nine, even with the option on. Row leaves unused slots empty, so {"9S"} means exactly one
    // card in column 0.
    const Case cases[] = {
        {true, {"10S", "10D", "6C"}, {"9S", "9D"}},
        {false, {"10S", "10D", "6C"}, {"9S"}},
        {true, {"10S"}, {"9S"}}, // the player holds fewer cards than the computer
    };
    for (const Case& c : cases) {
        ArrangedGame a(
            {.my = c.my, .her = {"9S", "9D"}, .trump = "AH", .talon = 1, .multi = c.multi});
        a.Game.HM(HerMove::Lead, false);
        EXPECT_EQ(ArrangedGame::RowTags(a.Game.HerRow), ArrangedGame::Tags(c.herRow))
            << "multi " << c.multi << ", player holds " << c.my.size();
    }
}

TEST(OpponentLead, RoundIsEndedEvenWhenTheComputerLedItsWholeHand) {
    // The computer leads both nines as its last cards while the trump card still lies in the
    // talon; once the player has covered both, the round must end and the computer draw.
    ArrangedGame a({.my = {"10S", "10D", "6C"},
                    .her = {"9S", "9D"},
                    .trump = "AH",
                    .talon = 1,
                    .multi = true});
    // Two cards must be on the table, or the covering below would test nothing.
    a.Game.HM(HerMove::Lead, false);
    ASSERT_EQ(RowCount(a.Game.HerRow), 2);
    a.Game.Card1Click(Tag("10S"));
    EXPECT_EQ(a.Game.Phase, PhaseId::Defend); // one card still to cover
    a.Game.Card1Click(Tag("10D"));
    EXPECT_EQ(a.Game.Phase, PhaseId::Lead); // the player leads the next round
    EXPECT_TRUE(a.Game.DeskKarts.empty());
    // Arranging put 30 cards in the discard (36 less the player's 3, the computer's 2 and the
    // talon's 1); the four covered table cards join them, making 34, with 6C and AH left in hands.
    EXPECT_EQ(a.Game.BitoKarts.size(), 34u); // all but the two cards in hand
    ASSERT_EQ(a.Game.HerKarts.size(), 1u);   // the trump card drawn
    EXPECT_EQ(a.Game.HerKarts[0].Tag, Tag("AH"));
    EXPECT_TRUE(CardsConsistent(a.Game));
}

// ---- defending -----------------------------------------------------------------------------

TEST(OpponentDefence, SparesTrumpsByTalonSize) {
    // The trump card is KH while the talon holds more than one card and DH at one, so AH in the
    // last row can sit in the computer's hand and the trump card is never one of its cards. Each
    // band is tried just inside and just outside: at 12, 8H covers but 9H does not.
    struct Case {
        int talon;
        std::vector<std::string_view> her;
        std::string_view cover; // "" when it takes
    };
    // The player attacks with the ten of spades, trump hearts; only a trump covers it.
    const Case cases[] = {
        {20, {"6H", "7C"}, ""},                              // 17..24: no trump at all
        {12, {"8H", "7C"}, "8H"},                            // 9..16: trumps up to eight
        {12, {"9H", "7C"}, ""},   {5, {"10H", "7C"}, "10H"}, // 2..8: trumps up to ten
        {5, {"JH", "7C"}, ""},    {1, {"AH", "7C"}, "AH"},   // end game: any trump
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"6C", "7D", "8D"},
                        .her = c.her,
                        .trump = c.talon > 1 ? "KH" : "DH",
                        .talon = c.talon,
                        .myRow = {"10S"},
                        .herNext = HerMove::Defend});
        a.Game.HM(HerMove::Defend, false);
        const std::string what = "talon " + std::to_string(c.talon) + " " + std::string(c.her[0]);
        // Taking leaves the row empty, shows the take button, and sets Takes and ThrowIn so the
        // player may add cards before the computer picks them up.
        if (c.cover.empty()) {
            EXPECT_EQ(RowCount(a.Game.HerRow), 0) << what;
            EXPECT_TRUE(a.Table.Buttons[3]) << what;           // "you take" shown
            EXPECT_EQ(a.Game.HerNext, HerMove::Takes) << what; // the player may add
            EXPECT_EQ(a.Game.Phase, PhaseId::ThrowIn) << what;
        } else {
            EXPECT_EQ(ArrangedGame::RowTags(a.Game.HerRow)[0], Tag(c.cover)) << what;
            EXPECT_TRUE(a.Table.Buttons[4]) << what; // "discard" shown
        }
        EXPECT_TRUE(CardsConsistent(a.Game)) << what;
    }
}

// The player attacked 7S in column 0 and 9S in column 1, trump KH. In the first row the stronger
// attack, 9S, gets 10S first and 7S then gets 8S, giving {8S, 10S}; 6D stays in hand.
TEST(OpponentDefence, AssignsCoversFromTheStrongestAttackingCardDown) {
    struct Case {
        std::vector<std::string_view> her;
        Row herRow; // empty: the computer takes
    };
    const Case cases[] = {
        {{"10S", "8S", "6D"}, {"8S", "10S"}},
        // The ten goes to the nine; the seven is then left without a cover: take everything.
        {{"10S", "6D"}, {}},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"6C", "7D", "8D"},
                        .her = c.her,
                        .trump = "KH",
                        .talon = 20,
                        .myRow = {"7S", "9S"},
                        .herNext = HerMove::Defend});
        a.Game.HM(HerMove::Defend, false);
        EXPECT_EQ(ArrangedGame::RowTags(a.Game.HerRow), ArrangedGame::Tags(c.herRow));
        // The take button shows exactly when the expected row is empty.
        EXPECT_EQ(a.Table.Buttons[3], c.herRow[0].empty());
        EXPECT_TRUE(CardsConsistent(a.Game));
    }
}

TEST(OpponentDefence, TransfersOnlyWhenThePlayerCanHoldTheCards) {
    struct Case {
        const char* what;
        bool transfer;
        std::vector<std::string_view> my;
        bool transfers;
    };
    // The player attacks 7C; the computer holds 7D 9S 10S and hearts are trump, so nothing covers
    // clubs and only a transfer with 7D is left. It needs the variant on and a player hand larger
    // than the two cards it would face: one card is too few.
    const Case cases[] = {
        {"no cover of clubs, a seven of diamonds", true, {"6S", "7S", "8S"}, true},
        {"player's hand not larger than the table", true, {"6S"}, false},
        {"throw-in variant", false, {"6S", "7S", "8S"}, false},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = c.my,
                        .her = {"7D", "9S", "10S"},
                        .trump = "AH",
                        .talon = 10,
                        .myRow = {"7C"},
                        .herNext = HerMove::Defend,
                        .transfer = c.transfer});
        a.Game.HM(HerMove::Defend, false);
        if (c.transfers) {
            // A transfer moves 7C across into the computer's row beside 7D; the player now defends
            // two cards and may take.
            EXPECT_EQ(RowCount(a.Game.MyRow), 0) << c.what;
            EXPECT_EQ(ArrangedGame::RowTags(a.Game.HerRow), ArrangedGame::Tags({"7C", "7D"}))
                << c.what;
            EXPECT_EQ(a.Game.Phase, PhaseId::Defend) << c.what;
            EXPECT_TRUE(a.Table.Buttons[1]) << c.what;
            EXPECT_EQ(a.Table.Speeches.front(), RemarkId::HerTransfers) << c.what;
        } else {
            EXPECT_EQ(ArrangedGame::RowTags(a.Game.MyRow)[0], Tag("7C")) << c.what;
            EXPECT_EQ(RowCount(a.Game.HerRow), 0) << c.what; // nothing covers clubs: take
            EXPECT_TRUE(a.Table.Buttons[3]) << c.what;
        }
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

// ---- throwing in -------------------------------------------------------------------------

TEST(OpponentThrowIn, AfterThePlayerTakesStaysWithinTheLimits) {
    // First row: the computer attacks 8S and the player holds three cards, so 8D and 8C bring the
    // attack to three, one for each card, while 8H is kept back. Second row: four attacks are
    // already down, three covered; six in all leaves room for two, 8D and 9D, with 8H and 9H
    // withheld.
    struct Case {
        const char* what;
        std::vector<std::string_view> my, her;
        Row myRow, herRow;
        std::vector<std::string_view> thrown;
    };
    // Trump hearts, talon of 12: the trump eights and nines are never thrown in.
    const Case cases[] = {
        {"no more than the player's hand can take",
         {"6C", "7C", "JD"},
         {"9H", "8H", "10D", "9D", "8D", "8C", "DS"},
         {},
         {"8S"},
         {"8D", "8C"}},
        {"six attacking cards in all",
         {"6C", "7C", "JD", "DD", "KD", "AD"},
         {"9H", "8H", "10D", "9D", "8D", "DS"},
         {"10S", "10C", "JS"},
         {"8S", "8C", "9S", "9C"},
         {"8D", "9D"}},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = c.my,
                        .her = c.her,
                        .trump = "AH",
                        .talon = 12,
                        .myRow = c.myRow,
                        .herRow = c.herRow,
                        .phase = PhaseId::Defend});
        // Counted before taking, since taking empties the table into the player's hand.
        const std::size_t onTable = a.Game.DeskKarts.size();
        // The player presses take; the computer then throws in.
        a.Game.Button1Click();
        EXPECT_EQ(a.Game.MyKarts.size(), c.my.size() + onTable + c.thrown.size()) << c.what;
        // Thrown-in cards go to the player with the rest of the table, where the computer saw
        // them, so they must be in KnownKarts.
        for (auto n : c.thrown)
            EXPECT_TRUE(HasCard(KartOfTag(Tag(n)).Rank, KartOfTag(Tag(n)).Suit, a.Game.KnownKarts))
                << c.what << ": " << n << " not thrown in";
        for (auto n : {"9H", "8H"})
            EXPECT_FALSE(HasCard(KartOfTag(Tag(n)).Rank, KartOfTag(Tag(n)).Suit, a.Game.MyKarts))
                << c.what << ": trump " << n << " thrown in";
        EXPECT_EQ(a.Game.Phase, PhaseId::Defend) << c.what; // the computer leads again
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

// ---- knowledge is all it uses ---------------------------------------------------------

std::vector<std::pair<int, int>> Plays(const std::vector<HerPlay>& plays) {
    // Flattens plays to (tag, column) pairs so two decisions compare with EXPECT_EQ and print on
    // failure.
    std::vector<std::pair<int, int>> out;
    for (const HerPlay& p : plays) out.emplace_back(p.Tag, p.Column);
    return out;
}

// Sixty seeded games of random self-play, each stopped after 400 actions. At every position where
// the player holds a card the computer has not seen and the talon holds two or more cards, the
// game is copied twice, once unchanged and once with that card swapped for the talon top; the
// computer has seen neither, so each decision, and the strong search too, must come out the same.
TEST(OpponentKnowledge, DecisionsDependOnlyOnWhatTheComputerHasSeen) {
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SelfPlay sp(Persona::Random, 1 | 2 | 4, seed);
        sp.Deal();
        while (!sp.Over() && sp.Actions < 400) {
            const Game& g = sp.Game;
            int mine = 0;
            for (const TKart& c : g.MyKarts)
                if (!HasCard(c.Rank, c.Suit, g.KnownKarts)) mine = c.Tag;
            // At least two talon cards keep the swap away from the face-up trump card at the
            // bottom, which the computer has seen.
            if (mine != 0 && g.Coloda.size() >= 2 && !g.HerKarts.empty()) {
                const int talon = g.Coloda.back().Tag;
                Twin same(g, 0, 0), swapped(g, mine, talon);
                HerView a = ViewOf(same.game), b = ViewOf(swapped.game);
                EXPECT_EQ(Plays(DecideLead(a)), Plays(DecideLead(b))) << "seed " << seed;
                const HerDefence da = DecideDefence(a), db = DecideDefence(b);
                EXPECT_EQ(da.TransferTag, db.TransferTag) << "seed " << seed;
                EXPECT_EQ(da.Take, db.Take) << "seed " << seed;
                EXPECT_EQ(Plays(da.Covers), Plays(db.Covers)) << "seed " << seed;
                for (bool taking : {false, true})
                    EXPECT_EQ(Plays(DecideThrowIn(a, taking)), Plays(DecideThrowIn(b, taking)))
                        << "seed " << seed;
                // The strong opponent's search starts from the same view: the same move.
                const HerMove mode = RowCount(g.MyRow) > RowCount(g.HerRow) ? HerMove::Defend
                                     : RowCount(g.HerRow) == 0              ? HerMove::Lead
                                                                            : HerMove::ThrowIn;
                // Both searches get the same seed and sample count, so any difference can only
                // come from the views.
                const SearchBudget budget{.Samples = 4, .Seed = seed};
                EXPECT_TRUE(StrongChoice(SightOf(a, g.Phase, g.HerNext, mode, false), budget) ==
                            StrongChoice(SightOf(b, g.Phase, g.HerNext, mode, false), budget))
                    << "seed " << seed;
                ++compared;
            }
            // The random player makes the next move; None ends the game early.
            PersonAction act = sp.Choose();
            if (act.What == PersonAction::None) break;
            sp.Perform(act);
        }
    }
    // More than 500 comparisons ensure the condition above held often enough for the check to mean
    // something.
    EXPECT_GT(compared, 500);
}

TEST(Opponent, SeesWhichWayAPersonPlays) {
    // Giving up trumps the normal rules keep: a person who plays by the normal rules never
    // shows it; one who plays the lowest card that goes (the beginner) soon does, and so does
    // one who plays at random. Passing over a lower seen card that goes (or pressing a button
    // while one goes): the beginner never shows it, the random player mostly does.
    for (const Variant& v : Variants) {
        // For each persona, how many of the 100 games fired each detector at least once.
        int unlikeNormal[3] = {}, unlikeEager[3] = {};
        constexpr int Games = 100;
        const Persona persons[3] = {Persona::Normal, Persona::Beginner, Persona::Random};
        for (int p = 0; p < 3; ++p)
            for (std::uint64_t seed = 1; seed <= Games; ++seed) {
                SelfPlay sp(persons[p], v.arul, seed);
                sp.PlayToEnd(1000);
                unlikeNormal[p] += sp.Game.PlaysUnlikeNormal() > 0 ? 1 : 0;
                unlikeEager[p] += sp.Game.PlaysUnlikeEager() > 0 ? 1 : 0;
            }
        EXPECT_EQ(unlikeNormal[0], 0) << v.name;
        // Games * 3 / 4 is 75, so more than 75 of the 100 games must show it.
        EXPECT_GT(unlikeNormal[1], Games * 3 / 4) << v.name;
        EXPECT_GT(unlikeNormal[2], Games * 3 / 4) << v.name;
        EXPECT_EQ(unlikeEager[1], 0) << v.name;
        EXPECT_GT(unlikeEager[2], Games * 3 / 4) << v.name;
    }
    // A new deal starts without what was seen in the last.
    SelfPlay sp(Persona::Random, Variants[0].arul, 3);
    sp.PlayToEnd(1000);
    // Both counters must be non-zero first, or the reset checked after the new deal would prove
    // nothing.
    ASSERT_GT(sp.Game.PlaysUnlikeNormal(), 0);
    ASSERT_GT(sp.Game.PlaysUnlikeEager(), 0);
    sp.Deal();
    EXPECT_EQ(sp.Game.PlaysUnlikeNormal(), 0);
    EXPECT_EQ(sp.Game.PlaysUnlikeEager(), 0);
}

} // namespace
} // namespace durak

/*
 * Tests the card record and card-list helpers. Tags 1..36 map to codes tag+16, with ranks 6 to 14
 * and a zero Mark. A TKarts list holds at most the whole deck. Adding and removing keep order and
 * ignore duplicates, absent cards and tag 0. The tests also cover the two sorts, joining, the
 * counting queries, the beat rule with its cost, and the table rows. Names turns a list into card
 * names so whole orders compare in one expectation.
 */
#include "cards.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace durak {
namespace {

// These must agree with the Suit that KartOfTag gives, since the cases pass them as the trump
// beside card suits.
constexpr int S = 1, C = 2, D = 3, H = 4; // spades, clubs, diamonds, hearts

std::vector<std::string> Names(const TKarts& list) {
    std::vector<std::string> out;
    for (const auto& k : list) out.push_back(CardResName(k.Code));
    return out;
}

// For example, tag 1 is code 17, which cardcode_test names "6S". Tags 0 and 37 give an empty
// record (Tag 0) rather than failing.
TEST(CardRecord, TagCodeRankSuitAgreeForTheWholeDeck) {
    for (int tag = 1; tag <= 36; ++tag) {
        const TKart k = KartOfTag(tag);
        EXPECT_EQ(k.Code, tag + 16);
        EXPECT_EQ(CodeOf(k.Rank, k.Suit), k.Code);
        EXPECT_GE(k.Rank, 6);
        EXPECT_LE(k.Rank, 14);
        EXPECT_EQ(k.Mark, 0);
    }
    EXPECT_EQ(KartOfTag(0).Tag, 0);
    EXPECT_EQ(KartOfTag(37).Tag, 0);
    EXPECT_EQ(CardResName(KartOfTag(TagOfName("10H")).Code), "10H");
}

TEST(CardList, HoldsTheWholeDeckAndRefusesMore) {
    TKarts deck;
    for (int tag = 1; tag <= 36; ++tag) ArrAdd(tag, deck);
    ASSERT_EQ(deck.size(), 36u);
    // A 37th card throws length_error and leaves the list as it was, last card still tag 36.
    EXPECT_THROW(deck.push_back(KartOfTag(1)), std::length_error);
    EXPECT_EQ(deck.size(), 36u);
    EXPECT_EQ(deck.back().Tag, 36);
    EXPECT_THROW((void)deck.at(36), std::out_of_range);

    // A copy is a list of its own; erasing keeps the order of the rest.
    TKarts copy = deck;
    copy.erase(copy.begin() + 1);
    copy[0].Mark = 7;
    EXPECT_EQ(copy.size(), 35u);
    EXPECT_EQ(copy[1].Tag, 3);
    EXPECT_EQ(deck[1].Tag, 2);
    EXPECT_EQ(deck[0].Mark, 0);
    copy = Karts({"6S"});
    EXPECT_EQ(Names(copy), std::vector<std::string>{"6S"});
}

// Adding a card already present does not reset its Mark: 7H keeps Mark 5.
TEST(ArrAdd, AppendsOnceAndIgnoresNoCard) {
    TKarts list;
    ArrAdd(TagOfName("7H"), list);
    ArrAdd(TagOfName("6S"), list);
    list[0].Mark = 5;
    ArrAdd(TagOfName("7H"), list); // duplicate: nothing
    ArrAdd(0, list);               // no card: nothing
    ASSERT_EQ(Names(list), (std::vector<std::string>{"7H", "6S"}));
    EXPECT_EQ(list[0].Mark, 5);
    EXPECT_EQ(list[1].Mark, 0);
}

TEST(ArrDel, RemovesKeepingOrderAndIgnoresAbsentCards) {
    TKarts list = Karts({"6S", "7H", "AC", "KD"});
    ArrDel(TagOfName("7H"), list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"6S", "AC", "KD"}));
    ArrDel(TagOfName("7H"), list); // no longer there
    ArrDel(0, list);
    EXPECT_EQ(list.size(), 3u);

    TKarts one = Karts({"9D"});
    ArrDel(TagOfName("9D"), one);
    EXPECT_TRUE(one.empty());
    ArrDel(TagOfName("9D"), one); // empty list: nothing
    EXPECT_TRUE(one.empty());
}

// Mode 0 keeps the dealt order. Mode 1 groups by suit with the trump suit last. Mode 2 orders by
// rank with trumps last. With trump S, mode 1 gives AC, 6H, 7H, then trumps 6S, KS. Mode 2 gives
// 6H, 7H, AC, then 6S, KS.
TEST(ArSortMast, SortsBySuitOrByRankWithTrumpsLast) {
    const struct {
        int mode, trump;
        std::vector<std::string> want;
    } cases[] = {
        {1, H, {"6S", "KS", "AC", "6H", "7H"}}, {2, H, {"6S", "KS", "AC", "6H", "7H"}},
        {2, S, {"6H", "7H", "AC", "6S", "KS"}}, {1, S, {"AC", "6H", "7H", "6S", "KS"}},
        {0, H, {"7H", "6S", "AC", "6H", "KS"}},
    };
    for (const auto& c : cases) {
        TKarts hand = Karts({"7H", "6S", "AC", "6H", "KS"});
        ArSortMast(hand, c.mode, c.trump);
        EXPECT_EQ(Names(hand), c.want) << "mode " << c.mode << " trump " << c.trump;
        // The codes still match KartOfTag after sorting, so whatever the sort does to trump cards
        // is undone.
        for (const auto& k : hand) EXPECT_EQ(KartOfTag(k.Tag).Code, k.Code) << "trump restored";
    }
}

TEST(ArSortMast, RankSortOrdersEqualRanksBySuitAndKeepsMarks) {
    TKarts hand = Karts({"9H", "9S", "10D", "9C", "6D", "AD"});
    hand[0].Mark = 42; // 9H
    ArSortMast(hand, 2, D);
    // With trump D, equal ranks fall in suit order S, C, H, then the trumps 6D, 10D, AD. The Mark
    // travels with 9H to index 2.
    EXPECT_EQ(Names(hand), (std::vector<std::string>{"9S", "9C", "9H", "6D", "10D", "AD"}));
    EXPECT_EQ(hand[2].Mark, 42);

    TKarts single = Karts({"AD"});
    ArSortMast(single, 1, D);
    EXPECT_EQ(Names(single), (std::vector<std::string>{"AD"}));
}

// One empty input still replaces r with the other, but two empty inputs leave r untouched, so "AS"
// survives.
TEST(ArrJoin, ConcatenatesButLeavesResultWhenBothEmpty) {
    TKarts r = Karts({"6S"});
    ArrJoin(Karts({"7H"}), Karts({"8C", "9D"}), r);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"7H", "8C", "9D"}));
    ArrJoin({}, Karts({"AS"}), r);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"AS"}));
    ArrJoin({}, {}, r);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"AS"}));
    // The result may be one of the inputs.
    ArrJoin(r, Karts({"KS"}), r);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"AS", "KS"}));
}

TEST(Queries, CountAndFindCards) {
    const TKarts list = Karts({"6H", "6C", "9H", "JH", "AH", "10S"});
    EXPECT_TRUE(HasCard(9, H, list));
    EXPECT_FALSE(HasCard(9, S, list));
    EXPECT_TRUE(HasSuit(S, list));
    EXPECT_FALSE(HasSuit(D, list));
    EXPECT_EQ(SuitCount(H, list), 4);
    EXPECT_EQ(SuitCount(D, list), 0);
    // MinRank gives 20 when the list holds no card of the suit, and the empty list does the same.
    EXPECT_EQ(MinRank(list, H), 6);
    EXPECT_EQ(MinRank(list, S), 10);
    EXPECT_EQ(MinRank(list, D), 20);
    EXPECT_EQ(MinRank({}, H), 20);
    EXPECT_EQ(FindTag(list, H, 11), TagOfName("JH"));
    EXPECT_EQ(FindTag(list, D, 11), 0);

    // Higher cards of the suit: 9H has JH and AH above it; nothing is above an ace.
    EXPECT_EQ(HigherCount(9, H, list), 2);
    EXPECT_EQ(HigherCount(6, H, list), 3);
    EXPECT_EQ(HigherCount(6, C, list), 0);
    EXPECT_EQ(HigherCount(14, H, list), 0);
    EXPECT_EQ(HigherCount(14, H, Karts({"AH", "KH"})), 0);
    EXPECT_EQ(HigherCount(8, S, {}), 0);
}

// RankCount(6, list, H) counts the sixes and negates the count when 6H is among them. So {6H,6C}
// gives -2, {6D,6C} gives 2, and all four sixes plus 7H give -4.
TEST(RankCount, IsNegativeWhenTheTrumpOfTheRankIsThere) {
    const struct {
        TKarts list;
        int want;
    } cases[] = {
        {Karts({"6H", "6C"}), -2},
        {Karts({"6D", "6C"}), 2},
        {Karts({"7D", "AS"}), 0},
        {Karts({"6H"}), -1},
        {Karts({"6S", "6C", "6D", "6H", "7H"}), -4},
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RankCount(6, c.list, H), c.want);
}

// BeatCost is -1 whenever CanBeat is false. Within a suit it grows with the gap in rank: 7S over
// 6S costs 1 and 7H over 6H costs 1. An equal card, 9D over 9D, does not beat.
TEST(CanBeat, SameSuitHigherOrTrumpOverNonTrump) {
    const struct {
        const char* cover;
        const char* covered;
        int trump;
        bool beats;
        int cost;
    } cases[] = {
        {"7S", "6S", H, true, 1},   {"6S", "7S", H, false, -1}, {"DS", "10S", H, true, 2},
        {"6H", "AS", H, true, 1},   {"AH", "6C", H, true, 17},  {"AS", "6H", H, false, -1},
        {"AS", "6C", H, false, -1}, {"7H", "6H", H, true, 1},   {"6H", "7H", H, false, -1},
        {"9D", "9D", H, false, -1},
    };
    for (const auto& c : cases) {
        const TKart a = KartOfTag(TagOfName(c.cover));
        const TKart b = KartOfTag(TagOfName(c.covered));
        EXPECT_EQ(CanBeat(a.Rank, a.Suit, b.Rank, c.trump, b.Suit), c.beats)
            << c.cover << " over " << c.covered;
        EXPECT_EQ(BeatCost(a.Rank, a.Suit, b.Rank, c.trump, b.Suit), c.cost)
            << c.cover << " over " << c.covered;
    }
}

TEST(TableRows, SlotsCountAndColumnStates) {
    TRow my{}, her{};
    EXPECT_EQ(RowCount(my), 0);
    PutToSlot(TagOfName("7S"), 0, my);
    PutToSlot(TagOfName("8S"), 0, her);
    PutToSlot(TagOfName("7D"), 1, my);
    PutToSlot(TagOfName("9C"), 2, her);
    // Columns outside 0..5 are ignored, so each row still counts two cards.
    PutToSlot(TagOfName("AC"), 6, her);  // no such column
    PutToSlot(TagOfName("AD"), -1, her); // no such column
    EXPECT_EQ(RowCount(my), 2);
    EXPECT_EQ(RowCount(her), 2);
    EXPECT_EQ(my[1].Code, CodeOfName("7D"));
    EXPECT_EQ(my[1].Tag, TagOfName("7D"));

    // ColumnState is 0 for column 0 (both rows filled) and 1 for column 1 (only my row). It is -1
    // for column 2 (only her row) and 0 for empty columns.
    const int want[] = {0, 1, -1, 0, 0, 0};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(ColumnState(col, my, her), want[col]) << col;
    EXPECT_TRUE(SlotUsed(her, 2));
    EXPECT_FALSE(SlotUsed(her, 1));
    EXPECT_FALSE(SlotUsed(her, 6));
    EXPECT_FALSE(SlotUsed(her, -1));

    // Clearing keeps stale fields but empties every slot.
    ClearRow(my);
    EXPECT_EQ(RowCount(my), 0);
    EXPECT_EQ(my[1].Tag, TagOfName("7D"));
    EXPECT_EQ(ColumnState(0, my, her), -1);
}

} // namespace
} // namespace durak

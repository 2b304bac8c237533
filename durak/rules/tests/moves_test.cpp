// The player's moves: which clicks are legal in each phase, the covering menu, the transfer,
// the refusals and their remarks, the round buttons and the card names of the menu.

#include "arranged_game.h"

#include <gtest/gtest.h>

namespace durak {
namespace {

using Row = std::array<std::string_view, 6>;

int Tag(std::string_view name) {
    return TagOfName(name);
}

// Looks the card up by rank and suit in the player's list, not by tag.
bool InHand(const Game& g, std::string_view name) {
    const TKart k = KartOfTag(Tag(name));
    return HasCard(k.Rank, k.Suit, g.MyKarts);
}

// The lists and rows as tags, to see that a refused click moved nothing.
std::vector<std::vector<int>> Cards(const Game& g) {
    // Seven lists, then the player's row and the computer's row, in a fixed order. Comparing two
    // snapshots therefore catches a card that moved between lists as well as a reordering.
    std::vector<std::vector<int>> all;
    for (const TKarts* l : {&g.MyKarts, &g.HerKarts, &g.Coloda, &g.DeskKarts, &g.BitoKarts,
                            &g.UnseenKarts, &g.KnownKarts}) {
        all.emplace_back();
        for (const TKart& c : *l) all.back().push_back(c.Tag);
    }
    for (const TRow* r : {&g.MyRow, &g.HerRow}) {
        const auto t = ArrangedGame::RowTags(*r);
        all.emplace_back(t.begin(), t.end());
    }
    return all;
}

// ---- leading ---------------------------------------------------------------------------

TEST(PlayerLead, SeveralCardsOnlyWithTheOptionAndWhileTheComputerCanAnswer) {
    struct Case {
        const char* what;
        bool multi;
        std::vector<std::string_view> her;
        bool defendButton; // "Бейся" shown and the computer waits
        bool secondPlayed; // the other seven leaves the hand when clicked next
    };
    const Case cases[] = {
        // Nothing covers spades: the computer takes and the seven is thrown in.
        {"option off: the computer answers the first card",
         false,
         {"6D", "8D", "10D", "JD", "KD", "AD"},
         false,
         true},
        {"option on: the player may add", true, {"6D", "8D", "10D", "JD", "KD", "AD"}, true, true},
        // The computer takes its one card's worth: nothing more may be added.
        {"option on but the computer holds one card", true, {"KD"}, false, false},
    };
    // Each case starts a fresh game. The computer holds only diamonds while trumps are hearts, so
    // nothing it holds covers the seven of spades.
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"7S", "7C", "9H", "10S"},
                        .her = c.her,
                        .trump = "AH",
                        .talon = 10,
                        .phase = PhaseId::Lead,
                        .multi = c.multi});
        a.Game.Card1Click(Tag("7S"));
        EXPECT_EQ(ArrangedGame::RowTags(a.Game.MyRow)[0], Tag("7S")) << c.what;
        // Button 5 is the defend prompt; it shows only while the player may still add cards.
        EXPECT_EQ(a.Table.Buttons[5], c.defendButton) << c.what;
        if (c.defendButton) {
            EXPECT_EQ(a.Table.LastSpeech(), RemarkId::LeadSeveral) << c.what;
            EXPECT_EQ(a.Game.Phase, PhaseId::Lead) << c.what;
            EXPECT_EQ(RowCount(a.Game.HerRow), 0) << c.what;
            // Only the other seven is playable now.
            for (auto n : {"7C", "9H", "10S"})
                EXPECT_EQ(a.Table.Cards[static_cast<std::size_t>(Tag(n))].Hot,
                          std::string_view(n) == "7C")
                    << c.what << " " << n;
        } else {
            // The computer covered or took at once.
            EXPECT_TRUE(RowCount(a.Game.HerRow) == 1 || a.Table.Buttons[3]) << c.what;
        }
        // With the option off, the computer has already taken and the second seven is thrown in.
        // When the computer holds one card, that card's worth is already on the table, so the
        // click is refused.
        a.Game.Card1Click(Tag("7C"));
        EXPECT_EQ(InHand(a.Game, "7C"), !c.secondPlayed) << c.what;
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

TEST(PlayerLead, AnotherRankIsIgnoredSilentlyWhileLeadingSeveral) {
    ArrangedGame a({.my = {"7S", "7C", "7D", "9H"},
                    .her = {"6D", "8D", "10D", "JD", "KD", "AD"},
                    .trump = "AH",
                    .talon = 10,
                    .phase = PhaseId::Lead,
                    .multi = true});
    a.Game.Card1Click(Tag("7S"));
    ASSERT_TRUE(a.Table.Buttons[5]);
    const auto before = Cards(a.Game);
    // 9H is of another rank than the sevens being led, so every list and row must be unchanged.
    a.Game.Card1Click(Tag("9H"));
    EXPECT_EQ(Cards(a.Game), before);
    // ShowSpeech(None) is recorded like any remark, so LastSpeech equals None, not nullopt, when
    // the line was cleared.
    EXPECT_EQ(a.Table.LastSpeech(), RemarkId::None); // the remark line cleared, nothing said
    EXPECT_TRUE(a.Table.Buttons[5]);

    // "Бейся": the computer now defends against what lies there.
    a.Game.Button5Click();
    EXPECT_FALSE(a.Table.Buttons[5]);
    EXPECT_TRUE(RowCount(a.Game.HerRow) == 1 || a.Table.Buttons[3]);
    EXPECT_TRUE(CardsConsistent(a.Game));
}

// ---- defending --------------------------------------------------------------------------

struct CoverCase {
    const char* what;
    Row herRow;
    std::string_view card;
    // The answer is matched against the items' Tag values: the index of the column to cover, or -1
    // to close.
    int menuAnswer;            // what the person chooses if the menu opens
    std::vector<int> menuTags; // the items offered; empty: no menu
    // Empty strings mark empty columns; a row of all empty strings maps to all-zero tags.
    Row myRowAfter;            // where the card went (all empty: nothing happened)
    RemarkId remark;           // last remark
};

// The player holds 9S, 9D and 6C with hearts as trumps. 9D beats only 8D, 9S beats both 7S and 8S,
// and 6C beats neither.
TEST(PlayerDefence, CoversOneColumnDirectlyAndAsksWhenThereIsAChoice) {
    const CoverCase cases[] = {
        {"covers one column: no menu", {"7S", "8D"}, "9D", 0, {}, {"", "9D"}, RemarkId::None},
        {"covers both: menu, second chosen",
         {"7S", "8S"},
         "9S",
         1,
         {0, 1},
         {"", "9S"},
         RemarkId::None},
        {"covers both: menu, first chosen", {"7S", "8S"}, "9S", 0, {0, 1}, {"9S"}, RemarkId::None},
        {"covers both: menu closed", {"7S", "8S"}, "9S", -1, {0, 1}, {}, RemarkId::None},
        {"an answer that was not offered counts as closing",
         {"7S", "8S"},
         "9S",
         4,
         {0, 1},
         {},
         RemarkId::None},
        {"covers nothing", {"7S", "8S"}, "6C", 0, {}, {}, RemarkId::CoversNothing},
    };
    for (const CoverCase& c : cases) {
        ArrangedGame a({.my = {"9S", "9D", "6C"},
                        .her = {"6D", "KD", "AD"},
                        .trump = "AH",
                        .talon = 10,
                        .herRow = c.herRow,
                        .phase = PhaseId::Defend});
        // Replaces the person at the menu; the table records the offered items in LastMenu.
        a.Table.OnCoverMenu = [&](int, const std::vector<CoverMenuItem>&) { return c.menuAnswer; };
        const auto before = Cards(a.Game);
        a.Game.Card1Click(Tag(c.card));

        std::vector<int> offered;
        for (const CoverMenuItem& item : a.Table.LastMenu) offered.push_back(item.Tag);
        EXPECT_EQ(offered, c.menuTags) << c.what;
        // An all-empty expected row marks the cases where nothing may change at all.
        if (ArrangedGame::Tags(c.myRowAfter) == std::array<int, 6>{}) {
            EXPECT_EQ(Cards(a.Game), before) << c.what;
            EXPECT_EQ(a.Game.Phase, PhaseId::Defend) << c.what;
        } else {
            EXPECT_EQ(ArrangedGame::RowTags(a.Game.MyRow), ArrangedGame::Tags(c.myRowAfter))
                << c.what;
            // Only one of the two computer cards is covered, so the phase stays Defend and the
            // computer is set to throw in next.
            EXPECT_EQ(a.Game.Phase, PhaseId::Defend)
                << c.what; // one computer card is still uncovered
            EXPECT_EQ(a.Game.HerNext, HerMove::ThrowIn) << c.what;
        }
        EXPECT_EQ(a.Table.LastSpeech(), c.remark) << c.what;
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

// Each item's caption names the computer card it would cover, and FaceTag shows that card, not the
// player's.
TEST(PlayerDefence, MenuItemsShowTheComputerCardsByName) {
    ArrangedGame a({.my = {"9S", "6C"},
                    .her = {"6D", "KD"},
                    .trump = "AH",
                    .talon = 10,
                    .herRow = {"7S", "8S"},
                    .phase = PhaseId::Defend});
    a.Game.Card1Click(Tag("9S"));
    ASSERT_EQ(a.Table.LastMenu.size(), 2u);
    EXPECT_EQ(a.Table.LastMenu[0].Caption, "cover seven spades");
    EXPECT_EQ(a.Table.LastMenu[0].FaceTag, Tag("7S"));
    EXPECT_EQ(a.Table.LastMenu[1].Caption, "cover eight spades");
    EXPECT_EQ(a.Table.LastMenu[1].FaceTag, Tag("8S"));
    EXPECT_FALSE(a.Table.LastMenu[1].Transfer);
}

// Transfer is on, trumps are clubs and the computer has led 6H. The player's 6S cannot beat
// hearts, so it can only transfer. 6C is a trump, so it can beat or transfer.
TEST(PlayerDefence, TransferWithAndWithoutACover) {
    // The computer leads the six of hearts; trump clubs.
    struct Case {
        const char* what;
        std::vector<std::string_view> her;
        std::string_view card;
        // Column items carry their column index; the transfer item carries 6, one past the last
        // column.
        std::vector<int> menuTags;
        bool transferred;
        RemarkId remark; // checked when nothing was transferred
    };
    const Case cases[] = {
        {"a six that covers nothing goes on without a menu",
         {"AS", "KD"},
         "6S",
         {},
         true,
         RemarkId::None},
        {"a trump six may cover or transfer: menu",
         {"AS", "KD"},
         "6C",
         {0, 6},
         true,
         RemarkId::None},
        {"computer holds no more cards than lie there",
         {"AS"},
         "6S",
         {},
         false,
         RemarkId::CoversNothing},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"6S", "6C", "9D"},
                        .her = c.her,
                        .trump = "AC",
                        .talon = 10,
                        .herRow = {"6H"},
                        .phase = PhaseId::Defend,
                        .transfer = true});
        // The last item is the transfer whenever a menu opens.
        a.Table.OnCoverMenu = [](int, const std::vector<CoverMenuItem>& items) {
            return items.back().Tag; // the transfer
        };
        a.Game.Card1Click(Tag(c.card));
        std::vector<int> offered;
        for (const CoverMenuItem& item : a.Table.LastMenu) offered.push_back(item.Tag);
        EXPECT_EQ(offered, c.menuTags) << c.what;
        if (!offered.empty()) {
            EXPECT_TRUE(a.Table.LastMenu.back().Transfer) << c.what;
            EXPECT_EQ(a.Table.LastMenu.back().FaceTag, Tag(c.card)) << c.what;
            EXPECT_EQ(a.Table.LastMenu.back().Caption, "transfer") << c.what;
        }
        if (c.transferred) {
            // The attacking six moved to the player's row, the new six beside it; the computer
            // holds no six to send back and nothing that covers hearts: it takes.
            EXPECT_EQ(ArrangedGame::RowTags(a.Game.MyRow), ArrangedGame::Tags({"6H", c.card}))
                << c.what;
            EXPECT_EQ(RowCount(a.Game.HerRow), 0) << c.what;
            // Button 3 up means the computer takes.
            EXPECT_TRUE(a.Table.Buttons[3]) << c.what;
            EXPECT_FALSE(a.Table.Buttons[1]) << c.what;
        } else {
            EXPECT_TRUE(InHand(a.Game, c.card)) << c.what;
            EXPECT_EQ(a.Table.LastSpeech(), c.remark) << c.what;
        }
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

// ---- throwing in and refusals ----------------------------------------------------------

TEST(PlayerThrowIn, WrongRankAndLimitAreRefusedWithARemark) {
    struct Case {
        const char* what;
        std::vector<std::string_view> her;
        Row myRow, herRow;
        std::string_view card;
        RemarkId remark;
        PhaseId phaseAfter;
    };
    // The case is refused and only the phase may change: the first case keeps ThrowIn, while the
    // limit cases go on to Wait.
    const Case cases[] = {
        {"rank not on the table",
         {"6D", "KD"},
         {"7S"},
         {"8S"},
         "9C",
         RemarkId::RankNotOnTable,
         PhaseId::ThrowIn},
        {"as many uncovered as the computer holds",
         {"KD"},
         {"7S", "8H"},
         {"10S"},
         "7C",
         RemarkId::NoMoreCards,
         PhaseId::Wait},
        {"six columns used",
         {"6D", "KD"},
         {"7S", "7D", "8S", "8D", "9S", "9D"},
         {"JS", "JD", "10S", "10D", "DS", "DD"},
         "7C",
         RemarkId::NoMoreCards,
         PhaseId::Wait},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"9C", "7C", "AS"},
                        .her = c.her,
                        .trump = "AH",
                        .talon = 10,
                        .myRow = c.myRow,
                        .herRow = c.herRow,
                        .phase = PhaseId::ThrowIn});
        const auto before = Cards(a.Game);
        a.Game.Card1Click(Tag(c.card));
        EXPECT_EQ(Cards(a.Game), before) << c.what;
        EXPECT_EQ(a.Table.LastSpeech(), c.remark) << c.what;
        EXPECT_EQ(a.Game.Phase, c.phaseAfter) << c.what;
    }
}

TEST(PlayerMoves, ClicksAreIgnoredWithoutAWordWhenNothingMayBePlayed) {
    struct Case {
        const char* what;
        PhaseId phase;
        Row herRow;
        std::string_view card;
    };
    const Case cases[] = {
        {"waiting", PhaseId::Wait, {}, "9C"},
        {"nothing to cover", PhaseId::Defend, {}, "9C"},
        {"a computer card", PhaseId::Lead, {}, "KD"},
        {"a table card", PhaseId::Defend, {"8S"}, "8S"},
    };
    for (const Case& c : cases) {
        ArrangedGame a({.my = {"9C", "7C"},
                        .her = {"6D", "KD"},
                        .trump = "AH",
                        .talon = 10,
                        .herRow = c.herRow,
                        .phase = c.phase});
        const auto before = Cards(a.Game);
        a.Game.Card1Click(Tag(c.card));
        EXPECT_EQ(Cards(a.Game), before) << c.what;
        EXPECT_EQ(a.Game.Phase, c.phase) << c.what;
        // Speeches may hold cleared lines (None) but no real remark.
        for (RemarkId id : a.Table.Speeches) EXPECT_EQ(id, RemarkId::None) << c.what;
    }
}

// ---- round buttons ---------------------------------------------------------------------

TEST(PlayerButtons, DiscardLetsTheComputerLeadAndYouTakeLetsThePlayerLead) {
    // The player attacked with the seven of spades, the computer covered with the eight.
    ArrangedGame discard({.my = {"9C", "7C", "AS"},
                          .her = {"6D", "KD", "10D"},
                          .trump = "AH",
                          .talon = 10,
                          .myRow = {"7S"},
                          .herRow = {"8S"},
                          .phase = PhaseId::ThrowIn});
    // Raised by hand so the test can see the click hide it.
    discard.Table.Buttons[4] = true;
    discard.Game.Button4Click();
    EXPECT_FALSE(discard.Table.Buttons[4]);
    EXPECT_EQ(discard.Game.BitoKarts.size(), 20u); // 18 before and the two table cards
    // After the discard both hands are drawn back to six, the player first: 3 each from the 10,
    // leaving 4. The computer then leads one card from its six.
    EXPECT_EQ(RowCount(discard.Game.HerRow), 1);   // the computer leads
    EXPECT_EQ(discard.Game.Phase, PhaseId::Defend);
    EXPECT_TRUE(discard.Table.Buttons[1]);
    // The player had 3 cards and draws 3 as the attacker.
    EXPECT_EQ(discard.Game.MyKarts.size(), 6u); // the attacker drew first
    EXPECT_TRUE(CardsConsistent(discard.Game));

    // The computer announced a take of the seven of spades.
    ArrangedGame take({.my = {"9C", "7C", "AS"},
                       .her = {"6D", "KD", "10D"},
                       .trump = "AH",
                       .talon = 10,
                       .myRow = {"7S"},
                       .phase = PhaseId::ThrowIn,
                       .herNext = HerMove::Takes});
    take.Table.Buttons[3] = true;
    take.Game.Button3Click();
    EXPECT_FALSE(take.Table.Buttons[3]);
    EXPECT_TRUE(take.Game.DeskKarts.empty());
    // The computer takes 7S and has 4 cards. The player draws 3 from the 10, then the computer
    // draws 2 to reach 6.
    EXPECT_EQ(take.Game.HerKarts.size(), 6u); // took one, then drew after the player
    EXPECT_EQ(take.Table.LastSpeech(), RemarkId::HerTookPlayerLeads);
    EXPECT_EQ(take.Game.Phase, PhaseId::Lead);
    EXPECT_EQ(take.Game.HerNext, HerMove::None);
    EXPECT_TRUE(CardsConsistent(take.Game));
}

TEST(PlayerButtons, ClicksArrivingWhileTheTableIsClearedAreRefused) {
    // The message pump inside the discard lets a click on a card of a table rank through.
    ArrangedGame a({.my = {"9C", "7C", "AS"},
                    .her = {"6D", "KD", "10D"},
                    .trump = "AH",
                    .talon = 10,
                    .myRow = {"7S"},
                    .herRow = {"8S"},
                    .phase = PhaseId::ThrowIn});
    a.Table.Buttons[4] = true;
    int pumped = 0;
    // Only the first pump injects clicks: the first call sees 0, acts and counts up, and later
    // calls return at once. This keeps clicks that pump again from nesting.
    a.Table.OnProcessMessages = [&] {
        if (pumped++ > 0) return;
        // 7C matches a rank on the table, so it would be legal if the round were still open.
        a.Game.Card1Click(Tag("7C"));
        a.Game.Button1Click();
        a.Game.Button3Click();
    };
    a.Game.Button4Click();
    EXPECT_GT(pumped, 0);
    EXPECT_TRUE(InHand(a.Game, "7C"));
    // The same 20 as a plain discard: none of the injected clicks added or moved a card.
    EXPECT_EQ(a.Game.BitoKarts.size(), 20u);
    EXPECT_EQ(a.Game.Phase, PhaseId::Defend); // the computer leads as if nothing had happened
    EXPECT_TRUE(CardsConsistent(a.Game));
}

// ---- card names ------------------------------------------------------------------------

class NamedTable : public SelfPlayTable {
public:
    std::string ShortText(int id) const override {
        if (id == 75) return "пики";
        // With rank 11 this text becomes the rank name; the expected result keeps only its first
        // ten characters.
        if (id == 84) return "валетвалетвалет"; // longer than a short store keeps
        return SelfPlayTable::ShortText(id);
    }
};

TEST(CardName, RankSpaceSuitWithinTheStoreLimits) {
    NamedTable table;
    DurakGame game(table, [](int) { return 0; });
    struct Case {
        int rank, suit;
        const char* expected;
    };
    // Rank 5 and suit 0 give an empty part, but the separating space is always kept.
    for (const Case& c :
         {Case{10, 4, "ten hearts"}, Case{14, 1, "ace пики"}, Case{11, 1, "валетвалет пики"},
          Case{6, 3, "six diamonds"}, Case{5, 3, " diamonds"}, Case{6, 0, "six "}})
        EXPECT_EQ(game.CardName(c.rank, c.suit), c.expected) << c.rank << "/" << c.suit;

    // The limit counts characters, not bytes: "пи" is two characters and four bytes.
    EXPECT_EQ(Utf8Prefix("пики", 2), "пи");
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
    // 0xD0 starts a two-byte character with no second byte, so the prefix ends before it.
    EXPECT_EQ(Utf8Prefix(std::string("a\xD0", 2), 5), "a"); // a cut character is dropped
}

} // namespace
} // namespace durak

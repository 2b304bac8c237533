// The strong computer opponent: it makes only legal moves, decides from what the computer has
// seen alone, reproduces its moves for a seed, and wins more often than the normal opponent.

#include "arranged_game.h"
#include "strong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace durak {
namespace {

int Tag(std::string_view name) {
    return TagOfName(name);
}

bool InHand(const Sight& s, int tag) {
    return std::any_of(s.Her.begin(), s.Her.end(), [&](const TKart& c) { return c.Tag == tag; });
}

// Whether the computer's move keeps to the rules of the round, judged from the table it was
// made on: empty when it does, else what is wrong.
std::string Illegal(const Sight& s, const HerChoice& c) {
    const int mine = RowCount(s.MyRow), hers = RowCount(s.HerRow);
    std::set<int> tags;
    for (const HerPlay& p : c.Plays) {
        if (!InHand(s, p.Tag)) return "plays a card it does not hold";
        if (!tags.insert(p.Tag).second) return "plays a card twice";
    }
    switch (s.Mode) {
    case HerMove::Lead:
        if (c.Take || c.TransferTag != 0) return "takes or transfers when leading";
        if (mine != 0 || hers != 0) return "leads onto a table with cards";
        if (c.Plays.empty()) return "leads nothing";
        if (static_cast<int>(c.Plays.size()) > s.MyCount) return "leads more than the player holds";
        if (c.Plays.size() > 1 && !s.MultiLeadOn) return "leads several without the option";
        for (std::size_t i = 0; i < c.Plays.size(); ++i) {
            if (KartOfTag(c.Plays[i].Tag).Rank != KartOfTag(c.Plays[0].Tag).Rank)
                return "leads several ranks";
            if (c.Plays[i].Column != static_cast<int>(i)) return "leads into the wrong column";
        }
        return {};
    case HerMove::Defend: {
        if (c.Take) return c.Plays.empty() && c.TransferTag == 0 ? "" : "takes and plays";
        if (c.TransferTag != 0) {
            if (!c.Plays.empty()) return "transfers and covers";
            if (!s.TransferOn) return "transfers without the option";
            if (!InHand(s, c.TransferTag)) return "transfers with a card it does not hold";
            if (hers != 0 || !SlotUsed(s.MyRow, 0)) return "transfers after covering";
            if (KartOfTag(c.TransferTag).Rank != s.MyRow[0].Rank) return "transfers another rank";
            if (s.MyCount <= mine || mine >= 6) return "transfers more than the player can take";
            return {};
        }
        std::set<int> columns;
        for (const HerPlay& p : c.Plays) {
            if (ColumnState(p.Column, s.MyRow, s.HerRow) != 1) return "covers no attacking card";
            if (!columns.insert(p.Column).second) return "covers a column twice";
            const TKart card = KartOfTag(p.Tag);
            const TKart& attack = s.MyRow[static_cast<std::size_t>(p.Column)];
            if (!CanBeat(card.Rank, card.Suit, attack.Rank, s.Trump, attack.Suit))
                return "covers with a card that does not beat";
        }
        if (static_cast<int>(columns.size()) != mine - hers) return "leaves a card uncovered";
        return {};
    }
    case HerMove::ThrowIn: {
        if (c.Take || c.TransferTag != 0) return "takes or transfers when throwing in";
        const int uncovered = hers - mine;
        const int room = s.Taking ? std::min(6 - hers, s.MyCount - uncovered) : 1;
        if (!c.Plays.empty() && (uncovered >= s.MyCount || hers >= 6))
            return "throws in past the limit";
        if (static_cast<int>(c.Plays.size()) > std::max(room, 0)) return "throws in too many";
        for (std::size_t i = 0; i < c.Plays.size(); ++i) {
            if (RankCount(KartOfTag(c.Plays[i].Tag).Rank, s.Desk, s.Trump) == 0)
                return "throws in a rank not on the table";
            if (c.Plays[i].Column != hers + static_cast<int>(i)) return "wrong column";
        }
        return {};
    }
    default:
        return "a move of no kind";
    }
}

// Plays a game between the strong computer and a scripted person, checking every computer
// move; the result (1 the computer won, -1 the person, 2 a draw, 0 unended).
int PlayStrong(Persona who, const Variant& v, std::uint64_t seed, int samples, int& moves) {
    SelfPlay sp(who, v.arul, seed);
    sp.Game.Level = Strength::Strong;
    sp.Game.Budget = {.Samples = samples, .Seed = seed};
    sp.Game.FirstMove = seed % 2 == 0 ? 1 : 0;
    sp.Game.OnChoice = [&](const Sight& s, const HerChoice& c) {
        ++moves;
        const std::string wrong = Illegal(s, c);
        EXPECT_EQ(wrong, "") << v.name << ", seed " << seed;
    };
    const int result = sp.PlayToEnd(1000);
    EXPECT_TRUE(CardsConsistent(sp.Game)) << v.name << ", seed " << seed;
    EXPECT_NE(result, 0) << v.name << ", seed " << seed << ": the game did not end";
    return result;
}

TEST(StrongOpponent, MakesOnlyLegalMovesInEveryVariant) {
    // A small search keeps the many games quick; the moves it may choose are the same.
    for (const Variant& v : Variants) {
        int moves = 0;
        for (std::uint64_t seed = 1; seed <= 200; ++seed)
            for (Persona who : {Persona::Random, Persona::Beginner, Persona::Normal})
                PlayStrong(who, v, seed, 1, moves);
        EXPECT_GT(moves, 5000) << v.name;
    }
}

TEST(StrongOpponent, ExpectingAPersonWhoPlaysAnyWayKeepsToTheRules) {
    // Four samples a move, so that one of them plays the person's side any way the rules
    // allow once the random person has shown it plays unlike the normal rules.
    for (const Variant& v : Variants) {
        int moves = 0;
        for (std::uint64_t seed = 1; seed <= 3; ++seed)
            PlayStrong(Persona::Random, v, seed, 4, moves);
        EXPECT_GT(moves, 30) << v.name;
    }
}

TEST(StrongOpponent, WinsMoreOftenThanTheNormalOpponent) {
    // The same deals, each side leading half of them, against a person who plays by the
    // normal opponent's rules: first the normal computer, then the strong one (a small search,
    // which keeps the test quick and is still well ahead).
    const Variant& v = Variants[0];
    int normalWins = 0, strongWins = 0, strongLosses = 0, moves = 0;
    constexpr int Games = 150;
    for (std::uint64_t seed = 1; seed <= Games; ++seed) {
        SelfPlay normal(Persona::Normal, v.arul, seed);
        normal.Game.FirstMove = seed % 2 == 0 ? 1 : 0;
        if (normal.PlayToEnd(1000) == 1) ++normalWins;
        const int r = PlayStrong(Persona::Normal, v, seed, 8, moves);
        strongWins += r == 1 ? 1 : 0;
        strongLosses += r == -1 ? 1 : 0;
    }
    EXPECT_GT(strongWins, normalWins + Games / 10)
        << "normal " << normalWins << ", strong " << strongWins << " of " << Games;
    EXPECT_GT(strongWins, strongLosses + Games / 10);
}

std::string Describe(const HerChoice& c) {
    std::ostringstream out;
    out << (c.Take ? "take" : "") << (c.TransferTag ? " transfer " : "") << c.TransferTag;
    for (const HerPlay& p : c.Plays) out << ' ' << p.Tag << '@' << p.Column;
    return out.str();
}

TEST(StrongOpponent, TheSameSeedGivesTheSameGame) {
    std::vector<std::string> first, second;
    for (std::vector<std::string>* record : {&first, &second}) {
        SelfPlay sp(Persona::Beginner, 1 | 2 | 8, 77);
        sp.Game.Level = Strength::Strong;
        sp.Game.Budget = {.Samples = 8, .Seed = 5};
        sp.Game.OnChoice = [&](const Sight&, const HerChoice& c) {
            record->push_back(Describe(c));
        };
        sp.PlayToEnd(1000);
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(StrongOpponent, SearchesOnlyWhenThereIsAChoice) {
    // Nothing hidden and one move: the take of an ace of trumps it cannot beat.
    ArrangedGame a({.my = {"7C"},
                    .her = {"6S"},
                    .trump = "AH",
                    .talon = 0,
                    .myRow = {"KH"},
                    .herNext = HerMove::Defend});
    HerView v = ViewOf(a.Game);
    const Sight s = SightOf(v, a.Game.Phase, a.Game.HerNext, HerMove::Defend, false);
    const std::vector<HerChoice> all = Candidates(s);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all.front().Take);
    EXPECT_TRUE(StrongChoice(s, {}).Take);
    EXPECT_TRUE(HiddenCards(s).empty());
}

TEST(StrongOpponent, FindsTheWinningEndGameMove) {
    // The talon is gone and the computer knows the player's cards (a king and a six of
    // spades, trumps hearts). Leading the seven of spades lets the player cover with the king
    // and win with the six; leading the ace of spades (or the trump) wins.
    ArrangedGame a({.my = {"KS", "6S"},
                    .her = {"7S", "AS", "6H"},
                    .trump = "AH",
                    .talon = 0,
                    .herNext = HerMove::Lead});
    HerView v = ViewOf(a.Game);
    const Sight s = SightOf(v, a.Game.Phase, a.Game.HerNext, HerMove::Lead, false);
    const HerChoice normal = Candidates(s).front();
    const HerChoice strong = StrongChoice(s, {.Samples = 4, .Seed = 1});
    ASSERT_EQ(strong.Plays.size(), 1u);
    EXPECT_NE(strong.Plays.front().Tag, Tag("7S")) << "normal would lead " << Describe(normal);
    a.Game.Level = Strength::Strong;
    a.Game.Budget = {.Samples = 4, .Seed = 1};
    a.Game.HM(HerMove::Lead, false);
    EXPECT_EQ(a.Game.HerRow[0].Tag, strong.Plays.front().Tag) << "the game plays the search's move";
}

TEST(StrongOpponent, ThinkingAsideLetsTheTablesMessagesThrough) {
    for (const bool aside : {false, true}) {
        ArrangedGame a({.my = {"6S", "7C", "9D", "6H", "JS", "KC"},
                        .her = {"8C", "JD", "KS", "10S", "7D", "AC"},
                        .trump = "DH",
                        .talon = 20,
                        .herNext = HerMove::Lead});
        a.Game.Level = Strength::Strong;
        a.Game.Budget = {.Samples = 600, .Seed = 1}; // long enough to be seen thinking
        a.Game.ThinkAside = aside;
        const int pumps = a.Table.Pumps;
        a.Game.HM(HerMove::Lead, false);
        EXPECT_EQ(RowCount(a.Game.HerRow), 1);
        if (aside) {
            EXPECT_GT(a.Table.Pumps, pumps) << "the table was pumped while the search ran";
        } else {
            EXPECT_EQ(a.Table.Pumps, pumps);
        }
    }
}

// Positions for the scripted ways of play of the playouts, trump hearts: the player to lead,
// to cover a ten of spades (three cards beat it), and to add to a covered nine.
const Layout LeadPosition{
    .my = {"KS", "6H", "8C"}, .her = {"7C", "9S"}, .talon = 10, .phase = PhaseId::Lead};
const Layout DefendPosition{.my = {"KS", "JS", "7H", "9C"},
                            .her = {"7C", "9S"},
                            .talon = 10,
                            .herRow = {"10S"},
                            .phase = PhaseId::Defend};
const Layout ThrowInPosition{.my = {"9H", "9C", "KS"},
                             .her = {"7C", "8S", "DC"},
                             .talon = 10,
                             .myRow = {"9D"},
                             .herRow = {"JD"},
                             .phase = PhaseId::ThrowIn};

TEST(StrongOpponent, TheEagerPlayerOfThePlayoutsPlaysItsLowestCardThatGoes) {
    // Trump hearts throughout. The card expected to leave the player's hand (the rest stay);
    // none: the player took.
    const struct {
        const char* what;
        Layout layout;
        const char* played;
    } cases[] = {
        {"leads the lowest, a trump counting above the rest", LeadPosition, "8C"},
        {"covers with the lowest card that beats", DefendPosition, "JS"},
        {"throws in the lowest card of a rank on the table", ThrowInPosition, "9C"},
        {"takes what nothing covers",
         {.my = {"6C", "7C"},
          .her = {"7S", "9S"},
          .talon = 10,
          .herRow = {"AS"},
          .phase = PhaseId::Defend},
         nullptr},
    };
    for (const auto& c : cases) {
        ArrangedGame a(c.layout);
        int menu = -1;
        ASSERT_TRUE(EagerPlayerActs(a.Game, a.Table.Buttons, menu)) << c.what;
        if (c.played != nullptr) {
            for (std::string_view card : c.layout.my) {
                const TKart k = KartOfTag(Tag(card));
                EXPECT_EQ(HasCard(k.Rank, k.Suit, a.Game.MyKarts), card != c.played)
                    << c.what << ": " << card;
            }
        } else {
            EXPECT_TRUE(HasCard(14, 1, a.Game.MyKarts)) << c.what << ": the ace of spades taken";
        }
        EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
    }
}

TEST(StrongOpponent, ThePlayoutsPersonWhoPlaysAnyWayReachesEveryMoveTheRulesAllow) {
    // Trump hearts throughout. Every first draw of the person's source in turn: the cards
    // that can go and the buttons shown are the moves, each reached, and nothing else.
    const struct {
        const char* what;
        Layout layout;
        int button; // a round button shown besides the layout's own, 0 none
        std::set<std::string> moves;
    } cases[] = {
        {"leads any card", LeadPosition, 0, {"KS", "6H", "8C"}},
        {"covers with any card that beats, or takes",
         DefendPosition,
         0,
         {"KS", "JS", "7H", "button"}},
        {"throws in a rank on the table, or ends the attack",
         ThrowInPosition,
         CardTable::Button4,
         {"9H", "9C", "button"}},
    };
    for (const auto& c : cases) {
        std::set<std::string> reached;
        for (int k = 0; k < 8; ++k) {
            ArrangedGame a(c.layout);
            if (c.button != 0) a.Table.Buttons[static_cast<std::size_t>(c.button)] = true;
            int draws = 0, choices = 0;
            const std::function<int(int)> below = [&](int n) {
                if (draws++ == 0) choices = n;
                return draws == 1 ? k % n : 0;
            };
            int menu = -1;
            ASSERT_TRUE(AnyPlayerActs(a.Game, a.Table.Buttons, menu, below)) << c.what;
            EXPECT_EQ(choices, static_cast<int>(c.moves.size())) << c.what;
            std::string played = "button";
            for (std::string_view card : c.layout.my) {
                const TKart kart = KartOfTag(Tag(card));
                if (!HasCard(kart.Rank, kart.Suit, a.Game.MyKarts)) played = std::string(card);
            }
            reached.insert(played);
            EXPECT_TRUE(CardsConsistent(a.Game)) << c.what;
        }
        EXPECT_EQ(reached, c.moves) << c.what;
    }
    // Nothing can go and no button is shown: no move.
    ArrangedGame a({.my = {"6C"}, .her = {"7S"}, .talon = 10, .phase = PhaseId::Wait});
    int menu = -1;
    EXPECT_FALSE(AnyPlayerActs(a.Game, a.Table.Buttons, menu, [](int) { return 0; }));
}

// ---- hints ----------------------------------------------------------------------------

PlayerMove HintFor(ArrangedGame& a) {
    return StrongHint(PlayerViewOf(a.Game, a.Table.Buttons), {.Samples = 200, .Seed = 3});
}

TEST(StrongHint, NamesTheMoveAPersonWouldAgreeIsBest) {
    struct Case {
        const char* what;
        Layout layout;
        PlayerMove best;
    };
    // Trump hearts throughout.
    const Case cases[] = {
        {"a trump nothing beats: take",
         {.my = {"6S", "7C", "9D"},
          .her = {"8C", "JD", "10S", "7D", "AC"},
          .trump = "AH",
          .talon = 12,
          .herRow = {"KH"},
          .phase = PhaseId::Defend},
         {0, -1, CardTable::Button1}},
        // Early in the game: cover the six of hearts with the eight rather than take it. (A
        // cover that ends the round refills the hand to as many cards as before: the search
        // must still see that the card was played.)
        {"an early cover rather than a take",
         {.my = {"8C", "9C", "DC", "7D", "DD", "8H"},
          .her = {"10C", "JD", "KS", "10S", "7H"},
          .trump = "9S",
          .talon = 24,
          .herRow = {"6H"},
          .phase = PhaseId::Defend},
         {Tag("8H"), 0, 0}},
        // All is known: the eight leaves the king to lead, which the queen cannot beat; the
        // king would leave the eight, which the queen covers with the computer's last card.
        {"a sure cover with the lowest card that beats",
         {.my = {"KS", "8S"},
          .her = {"DS"},
          .trump = "AH",
          .talon = 0,
          .herRow = {"7S"},
          .phase = PhaseId::Defend},
         {Tag("8S"), 0, 0}},
    };
    for (const Case& c : cases) {
        ArrangedGame a(c.layout);
        const PlayerMove hint = HintFor(a);
        EXPECT_EQ(hint.Tag, c.best.Tag) << c.what;
        EXPECT_EQ(hint.Button, c.best.Button) << c.what;
        if (c.best.Tag != 0) {
            EXPECT_EQ(hint.Menu, c.best.Menu) << c.what;
        }
    }
}

TEST(StrongHint, KeepsTrumpsEarlyAndFollowsTheRoundsButtons) {
    // An early lead: any card may go, but the trumps are kept.
    ArrangedGame lead({.my = {"6S", "7C", "9D", "6H", "AH", "JS"},
                       .her = {"8C", "JD", "KS", "10S", "7D", "AC"},
                       .trump = "DH",
                       .talon = 20,
                       .phase = PhaseId::Lead});
    const PlayerMove first = HintFor(lead);
    ASSERT_NE(first.Tag, 0);
    EXPECT_NE(KartOfTag(first.Tag).Suit, 4) << "led a trump with twenty cards in the talon";

    // Nothing of the player's rank left to throw in: the discard button is the move.
    ArrangedGame done({.my = {"6S", "7C"},
                       .her = {"8C", "10D", "KS"},
                       .trump = "DH",
                       .talon = 20,
                       .myRow = {"9D"},
                       .herRow = {"JD"},
                       .phase = PhaseId::ThrowIn});
    done.Table.Buttons[CardTable::Button4] = true;
    EXPECT_EQ(HintFor(done).Button, CardTable::Button4);

    // The computer's turn: no hint.
    ArrangedGame waiting({.my = {"6S"}, .her = {"8C"}, .trump = "DH", .talon = 20});
    EXPECT_EQ(HintFor(waiting), PlayerMove{});
}

TEST(StrongHint, SeesOnlyWhatThePlayerKnows) {
    // The computer's hand and the top of the talon change places: the same hint.
    Layout l{.my = {"6S", "7C", "9D", "6H", "JS"},
             .her = {"8C", "JD", "KS", "10S", "7D", "AC"},
             .trump = "DH",
             .talon = 20,
             .talonTop = {"8S", "JC", "KD", "10C", "7S", "AD"},
             .phase = PhaseId::Lead};
    ArrangedGame a(l);
    std::swap(l.her, l.talonTop);
    ArrangedGame b(l);
    EXPECT_EQ(HintFor(a), HintFor(b));
}

} // namespace
} // namespace durak

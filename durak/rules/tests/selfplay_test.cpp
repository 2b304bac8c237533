// Thousands of whole games between the computer and a scripted person, checked after every
// action: every card owned once, the table lists agreeing with the rows, refused clicks
// changing nothing, the buttons matching the phase, each game ending, the score counted once.

#include "selfplay.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

namespace durak {
namespace {

// Everything a click may change, in comparable form.
struct Snapshot {
    // The seven card lists as tag sequences, in the constructor's order: MyKarts, HerKarts,
    // Coloda, DeskKarts, BitoKarts, UnseenKarts, KnownKarts. PlayChecked reads lists[0] as the
    // person's hand and lists[3] as the desk.
    std::vector<int> lists[7];
    // rows[0] holds MyRow and rows[1] holds HerRow.
    std::vector<int> rows[2];
    PhaseId phase = PhaseId::Wait;
    HerMove herNext = HerMove::None;
    int myScore = 0, herScore = 0, games = 0;
    std::array<bool, 6> buttons{};

    static std::vector<int> Tags(const TKarts& list) {
        std::vector<int> t;
        for (const TKart& c : list) t.push_back(c.Tag);
        return t;
    }
    static std::vector<int> Tags(const TRow& row) {
        std::vector<int> t;
        // An empty slot (Rank 0) is recorded as 0 whatever its tag, so a stale tag in a cleared
        // slot does not make two snapshots differ.
        for (const TKart& c : row) t.push_back(c.Rank == 0 ? 0 : c.Tag);
        return t;
    }
    explicit Snapshot(const SelfPlay& sp) {
        const Game& g = sp.Game;
        const TKarts* all[7] = {&g.MyKarts,   &g.HerKarts,    &g.Coloda,    &g.DeskKarts,
                                &g.BitoKarts, &g.UnseenKarts, &g.KnownKarts};
        for (int i = 0; i < 7; ++i) lists[i] = Tags(*all[i]);
        rows[0] = Tags(g.MyRow);
        rows[1] = Tags(g.HerRow);
        phase = g.Phase;
        herNext = g.HerNext;
        myScore = g.MyScore;
        herScore = g.HerScore;
        games = g.CurChemp.Games;
        buttons = sp.Table.Buttons;
    }
    // Compares card placement only. Phase is left out of both comparisons because callers check it
    // themselves: a refused click may still move ThrowIn to Wait.
    bool SameCards(const Snapshot& o) const {
        for (int i = 0; i < 7; ++i)
            if (lists[i] != o.lists[i]) return false;
        return rows[0] == o.rows[0] && rows[1] == o.rows[1];
    }
    bool SameRound(const Snapshot& o) const {
        return herNext == o.herNext && myScore == o.myScore && herScore == o.herScore &&
               games == o.games && buttons == o.buttons;
    }
};

// The buttons shown and the phase agree with the round protocol; a phase always leaves the
// person something to do.
::testing::AssertionResult ButtonsMatchPhase(const SelfPlay& sp) {
    const Game& g = sp.Game;
    const auto& b = sp.Table.Buttons;
    // Counts round buttons 1 to 5; button 0 is ignored throughout.
    const int shown = static_cast<int>(std::count(b.begin() + 1, b.end(), true));
    const int mine = RowCount(g.MyRow), hers = RowCount(g.HerRow);
    // This description of the state is appended to every failure message, so a failing seed can be
    // read without rerunning it.
    std::ostringstream state;
    state << " (phase " << int(g.Phase) << ", herNext " << int(g.HerNext) << ", buttons";
    for (int i = 1; i <= 5; ++i)
        if (b[static_cast<std::size_t>(i)]) state << ' ' << i;
    state << ", rows " << mine << '/' << hers << ", result " << g.Result() << ')';
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure() << what << state.str();
    };

    if (shown > 1) return fail("more than one round button shown");
    // A finished game is accepted only in Wait with button 2, the deal button. Rows are not
    // checked then.
    if (g.Result() != 0) {
        if (g.Phase != PhaseId::Wait || !b[2])
            return fail("game over, yet not phase 4 with the deal button");
        return ::testing::AssertionSuccess();
    }
    if (b[2]) return fail("deal button shown during a game");
    switch (g.Phase) {
    case PhaseId::Lead:
        // Leading accepts one of two states: an empty table with no buttons, or the person's cards
        // laid, her row still empty and button 5 shown.
        if (mine == 0 && hers == 0 && shown == 0) break;
        if (mine > 0 && hers == 0 && b[5]) break;
        return fail("leading with the wrong buttons or table");
    case PhaseId::Defend:
        // Her row must hold more cards than the person's, so one card is still uncovered. For
        // example, rows 1/2 pass and rows 2/2 fail.
        if (b[1] && hers > mine) break;
        return fail("defending without the take button or without a card to cover");
    case PhaseId::ThrowIn:
        // Button 4 must show unless she is taking; when she takes, button 3 must show instead.
        if (b[4] && g.HerNext != HerMove::Takes) break;
        if (b[3] && g.HerNext == HerMove::Takes) break;
        return fail("throwing in with the wrong button");
    case PhaseId::Wait:
        // Waiting in a running game needs button 3 or 4 and at least one of the person's cards on
        // the table.
        if ((b[4] || b[3]) && mine > 0) break;
        return fail("nothing to play and no way on");
    default:
        return fail("phase out of range");
    }
    return ::testing::AssertionSuccess();
}

// A game still running after this many actions is reported as a failure, and PlayChecked returns 0
// for it.
constexpr int MaxActions = 1000;

// How often the games went through the paths worth seeing.
struct Tally {
    int menus = 0;        // covering menus opened
    int myTransfers = 0;  // the person passed the attack on
    int herTransfers = 0; // the computer passed it back (remark 15)
    int severalLeads = 0; // the person led several cards (remark 17)
};

// Plays one game with every check; returns the result.
int PlayChecked(Persona who, const Variant& v, std::uint64_t seed, Tally& tally) {
    SelfPlay sp(who, v.arul, seed);
    sp.Deal();
    const std::string where = std::string(v.name) + ", seed " + std::to_string(seed);
    EXPECT_TRUE(CardsConsistent(sp.Game)) << where;
    EXPECT_TRUE(ButtonsMatchPhase(sp)) << where << " after the deal";

    while (!sp.Over()) {
        if (sp.Actions >= MaxActions) {
            ADD_FAILURE() << "game did not end within " << MaxActions << " actions, " << where;
            return 0;
        }
        // A click the round rules refuse must leave the game as it was.
        std::vector<int> refused;
        // Collects every card in the hand that the round rules would refuse right now.
        for (const TKart& c : sp.Game.MyKarts)
            if (!ClickIsLegal(sp.Game, c.Tag)) refused.push_back(c.Tag);
        if (!refused.empty()) {
            const Snapshot before(sp);
            // Exactly one refused tag is tried per action, picked by sp.Below with the list size
            // as its bound.
            const int tag =
                refused[static_cast<std::size_t>(sp.Below(static_cast<int>(refused.size())))];
            sp.Game.Card1Click(tag);
            const Snapshot after(sp);
            // This is the only phase change a refused click may cause: a throw-in that ends in
            // Wait with the NoMoreCards remark.
            const bool limitReached = before.phase == PhaseId::ThrowIn &&
                                      after.phase == PhaseId::Wait &&
                                      sp.Table.LastSpeech() == RemarkId::NoMoreCards;
            if (!before.SameCards(after) || !before.SameRound(after) ||
                (before.phase != after.phase && !limitReached)) {
                ADD_FAILURE() << "refused click on tag " << tag << " changed the game, " << where;
                return 0;
            }
        }

        PersonAction a = sp.Choose();
        if (a.What == PersonAction::None) {
            ADD_FAILURE() << "nothing to do in a running game"
                          << " (phase " << int(sp.Game.Phase) << "), " << where;
            return 0;
        }
        const Snapshot before(sp);
        sp.Perform(a);
        const Snapshot after(sp);
        // A popup choice of 6 after a click is what the tally counts as the person's transfer.
        if (a.What == PersonAction::Click && sp.Game.PopupChoice == 6) ++tally.myTransfers;
        if (a.What == PersonAction::Click) {
            // A Menu of -1 closes the menu. It must move no card and keep the phase.
            if (a.Menu == -1) {
                if (!before.SameCards(after) || before.phase != after.phase) {
                    ADD_FAILURE() << "closing the menu changed the game, " << where;
                    return 0;
                }
            } else if (std::find(after.lists[0].begin(), after.lists[0].end(), a.Tag) !=
                           after.lists[0].end() &&
                       after.lists[3] == before.lists[3]) {
                ADD_FAILURE() << "legal click on tag " << a.Tag << " did nothing, " << where;
                return 0;
            }
        }
        // Both checks run before either is tested, so the message reports the card check first and
        // the button check only when the cards are fine.
        const auto consistent = CardsConsistent(sp.Game);
        const auto buttons = ButtonsMatchPhase(sp);
        if (!consistent || !buttons) {
            ADD_FAILURE() << (consistent ? buttons : consistent).message() << ", " << where
                          << ", action " << sp.Actions;
            return 0;
        }
    }

    // The tallies add up across all games of one test instance.
    tally.menus += sp.Table.MenuShows;
    for (RemarkId id : sp.Table.Speeches) {
        if (id == RemarkId::HerTransfers) ++tally.herTransfers;
        if (id == RemarkId::LeadSeveral) ++tally.severalLeads;
    }

    // Scored exactly once, and asking again changes nothing.
    const int result = sp.Game.Result();
    // Games is checked both before and after CheckGameOver, so a second call that scored again
    // would be caught.
    EXPECT_EQ(sp.Game.CurChemp.Games, 1) << where;
    EXPECT_EQ(sp.Table.ChampionShows, 1) << where;
    // A result of -1 gives the person the point and 1 gives it to the computer; any other result
    // scores for neither.
    EXPECT_EQ(sp.Game.MyScore, result == -1 ? 1 : 0) << where;
    EXPECT_EQ(sp.Game.HerScore, result == 1 ? 1 : 0) << where;
    EXPECT_EQ(sp.Game.CheckGameOver(), result) << where;
    EXPECT_EQ(sp.Game.CurChemp.Games, 1) << where;
    return result;
}

// Fewer games under the address sanitizer, which runs them many times slower. GCC says so with
// a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define DURAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DURAK_UNDER_ASAN 1
#endif
#endif
#ifdef DURAK_UNDER_ASAN
// Under the sanitizer each test instance plays a tenth of the usual number of games.
constexpr int GamesPerRun = 150;
#else
constexpr int GamesPerRun = 1500;
#endif

class SelfPlayGames : public ::testing::TestWithParam<std::tuple<Persona, Variant>> {};

TEST_P(SelfPlayGames, EveryActionKeepsTheGameSound) {
    const auto [who, variant] = GetParam();
    int ended[3] = {};
    Tally tally;
    for (int i = 0; i < GamesPerRun; ++i) {
        // Seeds are distinct per game and per variant. For example, game 2 with arul 6 gets
        // 2000006 + 6 = 2000012.
        const std::uint64_t seed = 1000003ull * static_cast<std::uint64_t>(i) + variant.arul;
        const int r = PlayChecked(who, variant, seed, tally);
        // HasFailure covers the whole test, so the loop stops at the first broken game instead of
        // repeating one fault many times.
        if (::testing::Test::HasFailure()) return;
        // ended[0] counts the person's wins (-1), ended[1] the computer's wins (1), and ended[2]
        // every other result.
        ended[r == -1 ? 0 : r == 1 ? 1 : 2]++;
    }
    // Both sides win games: neither scripted person is helpless or unbeatable.
    EXPECT_GT(ended[1], 0);
    // Only the Beginner persona must lose at least once. The Random persona is never required to
    // win.
    if (who == Persona::Beginner) {
        EXPECT_GT(ended[0], 0);
    }
    // The variant's own moves happen, and only in their variant.
    const bool transfer = (variant.arul & 2) != 0;
    const bool several = (variant.arul & 4) != 0;
    EXPECT_EQ(tally.myTransfers > 0, transfer);
    EXPECT_EQ(tally.herTransfers > 0, transfer);
    // Several-card leads and opened menus are required only of the Random persona, whose choices
    // reach those paths.
    if (who == Persona::Random) {
        EXPECT_EQ(tally.severalLeads > 0, several);
        if (transfer) {
            EXPECT_GT(tally.menus, 0);
        }
    }
    // Without the variant, no LeadSeveral remark may appear for either persona.
    if (!several) {
        EXPECT_EQ(tally.severalLeads, 0);
    }
}

// One instance is created for each persona and variant pair.
INSTANTIATE_TEST_SUITE_P(Variants, SelfPlayGames,
                         ::testing::Combine(::testing::Values(Persona::Random, Persona::Beginner),
                                            ::testing::ValuesIn(Variants)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) == Persona::Random
                                                    ? "Random_"
                                                    : "Beginner_";
                             // Any character of the variant name that is not alphanumeric becomes
                             // an underscore, since gtest parameter names must be identifiers.
                             for (const char* p = std::get<1>(info.param).name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
} // namespace durak

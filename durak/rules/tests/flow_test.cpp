// Whole games driven through the round steps by a plain scripted computer and a plain
// scripted player, in both variants, checking after every step that each card lies in
// exactly one place and shows the right side.

#include "game.h"
#include "headless_table.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace durak {
namespace {

// A signed size, so hand sizes compare with RowCount values without mixing signed and unsigned.
int Size(const TKarts& l) {
    return static_cast<int>(l.size());
}

// The cheapest card of a hand that covers the attacking card, skipping the given tags; 0 if
// none.
int CheapestCoverFrom(const TKarts& hand, const TKart& attack, int trump,
                      const std::vector<int>& skip) {
    // The first card with the lowest non-negative cost wins, since ties don't replace it. The skip
    // list keeps one card from being chosen for two columns.
    int best = 0, bestCost = 100;
    for (const TKart& k : hand) {
        if (std::find(skip.begin(), skip.end(), k.Tag) != skip.end()) continue;
        const int cost = BeatCost(k.Rank, k.Suit, attack.Rank, trump, attack.Suit);
        if (cost >= 0 && cost < bestCost) {
            best = k.Tag;
            bestCost = cost;
        }
    }
    return best;
}

// The computer of these games: leads its cheapest card, transfers when it can, covers when
// it can, otherwise takes; throws in one card of a table rank when it has one.
void PlainComputer(ScriptedGame& g, HerMove mode, bool taking) {
    // An empty hand has nothing to play, but a round the computer attacked in must still be
    // ended: with cards left in the talon nobody could move otherwise.
    if (mode == HerMove::None || (g.HerKarts.empty() && !(mode == HerMove::ThrowIn && !taking)))
        return;
    int transferTag = 0;
    // Trumps weigh rank+9, so the lowest trump (6, weight 15) sorts above a non-trump ace (14). On
    // equal weight the first card in hand stays.
    auto cheapest = [&](const TKarts& hand) {
        const TKart* best = nullptr;
        for (const TKart& k : hand) {
            const int v = k.Rank + (k.Suit == g.Trump ? 9 : 0);
            if (!best || v < best->Rank + (best->Suit == g.Trump ? 9 : 0)) best = &k;
        }
        return best ? best->Tag : 0;
    };
    const int uncoveredMine = RowCount(g.MyRow) - RowCount(g.HerRow);
    const int uncoveredHers = RowCount(g.HerRow) - RowCount(g.MyRow);
    if (mode == HerMove::Lead) {
        g.ShowSpeech(RemarkId::HerLeads);
        g.COnDesk(cheapest(g.HerKarts), Side::Computer, 0);
        g.Phase = PhaseId::Defend;
    } else if (mode == HerMove::Defend) {
        // Column 0 holds the player's first attack, whose rank a transfer must match.
        const TKart first = g.MyRow[0];
        // A transfer is tried only while nothing is covered yet and the row has room. The player
        // must also hold more cards than the row, since after the transfer they face one more
        // card. Of several matching cards, the last in hand is used.
        if (g.TransferOn && RowCount(g.MyRow) > 0 && RowCount(g.HerRow) == 0 &&
            Size(g.MyKarts) > RowCount(g.MyRow) && RowCount(g.MyRow) < 6)
            for (const TKart& k : g.HerKarts)
                if (k.Rank == first.Rank) transferTag = k.Tag;
        if (transferTag) {
            // The transfer card itself is laid only after the branches, in column
            // RowCount(HerRow), once the speech is shown.
            g.MoveRow(1);
            g.Phase = PhaseId::Defend;
            g.ShowSpeech(RemarkId::HerTransfers);
        } else {
            // Covers are chosen for every open column before any is laid. If one column has no
            // cover, all is false and the computer lays nothing and takes.
            std::vector<int> covers, columns;
            bool all = true;
            for (int c = 0; c < 6; ++c)
                if (g.ColumnState(c) == 1) {
                    const int t = CheapestCoverFrom(g.HerKarts, g.MyRow[c], g.Trump, covers);
                    if (!t) all = false;
                    covers.push_back(t);
                    columns.push_back(c);
                }
            if (all) {
                for (std::size_t i = 0; i < covers.size(); ++i)
                    g.COnDesk(covers[i], Side::Computer, columns[i]);
                // With six attacks or an empty computer hand nothing more can come, so the round
                // waits. Otherwise the player may throw in.
                const bool full = RowCount(g.MyRow) >= 6 || g.HerKarts.empty();
                g.ShowSpeech(full ? RemarkId::NoMoreCards : RemarkId::HerCoveredAddMore);
                g.Phase = full ? PhaseId::Wait : PhaseId::ThrowIn;
                g.SetButtonVisible(CardTable::Button4, true);
                g.SetButtonVisible(CardTable::Button3, false);
            } else {
                // The player may add to the take only while the row has room and fewer cards are
                // uncovered than the computer holds. HerNext stays Takes for the following
                // throw-ins.
                if (RowCount(g.MyRow) < 6 && uncoveredMine < Size(g.HerKarts)) {
                    g.ShowSpeech(RemarkId::HerTakesAddMore);
                    g.Phase = PhaseId::ThrowIn;
                    g.HerNext = HerMove::Takes;
                } else {
                    g.ShowSpeech(RemarkId::HerTakesNoMore);
                    g.Phase = PhaseId::Wait;
                }
                g.SetButtonVisible(CardTable::Button4, false);
                g.SetButtonVisible(CardTable::Button3, true);
            }
        }
    } else if (mode == HerMove::ThrowIn) {
        int added = 0;
        // Cards thrown in are limited by free columns and by the player's hand less the cards it
        // has yet to cover. During a take the computer fills that room; otherwise it adds at most
        // one.
        const int room = std::min(6 - RowCount(g.HerRow), Size(g.MyKarts) - uncoveredHers);
        const int want = taking ? room : std::min(room, 1);
        for (int i = 0; i < want; ++i) {
            int tag = 0;
            // The last card in hand with a rank already on the table is picked. RankCount is
            // non-zero for any such rank, including negative counts from the trump.
            for (const TKart& k : g.HerKarts)
                if (g.RankCount(k.Rank, g.DeskKarts) != 0) tag = k.Tag;
            if (!tag) break;
            g.COnDesk(tag, Side::Computer, RowCount(g.HerRow));
            ++added;
        }
        // Throwing into a take ends at Wait. A card thrown in sends the player back to defend.
        // With nothing to add the round is discarded and the player leads.
        if (taking) {
            g.Phase = PhaseId::Wait;
        } else if (added) {
            g.ShowSpeech(RemarkId::HerThrowsIn);
            g.Phase = PhaseId::Defend;
        } else {
            g.ShowSpeech(RemarkId::HerDiscards);
            g.Bito(Side::Computer);
            g.Phase = PhaseId::Lead;
        }
    } else if (mode == HerMove::Takes) {
        const bool more = RowCount(g.MyRow) < 6 && uncoveredMine < Size(g.HerKarts);
        g.ShowSpeech(more ? RemarkId::AddToHerTake : RemarkId::HerTakesNoMore);
        g.Phase = more ? PhaseId::ThrowIn : PhaseId::Wait;
    }
    if (transferTag) g.COnDesk(transferTag, Side::Computer, RowCount(g.HerRow));
    // A pending take survives this step so that later throw-ins still end in the computer taking.
    if (g.HerNext != HerMove::Takes) g.HerNext = HerMove::None;
    g.CheckGameOver();
    if (g.Phase == PhaseId::Defend) g.SetButtonVisible(CardTable::Button1, true);
    g.MarkPlayable(g.Phase);
}

// The parameter chooses the variant. The generator seeded with 1 makes every run deal and play the
// same games, and the game's own random source draws from it too.
class Flow : public ::testing::TestWithParam<bool> {
protected:
    HeadlessTable table;
    std::mt19937 rng{1};
    ScriptedGame game{table, [this](int n) { return static_cast<int>(rng() % unsigned(n)); }};

    void SetUp() override {
        game.Arul = GetParam() ? (1 | 2 | 8) : (1 | 8);
        game.Script = PlainComputer;
    }

    // The end of a player's card, as the card handler does it.
    void AfterMyCard() {
        // The hand is locked once every column is covered or the player no longer defends. At
        // Wait, unless the game is over, the computer gets its pending move.
        if (RowCount(game.MyRow) == RowCount(game.HerRow) || game.Phase != PhaseId::Defend)
            game.MarkPlayable(PhaseId::Wait);
        if (game.Phase == PhaseId::Wait) table.SetButtonVisible(CardTable::Button1, false);
        if (game.CheckGameOver() == 0 && game.Phase == PhaseId::Wait) game.HM(game.HerNext, false);
    }

    // One action of the player; false when there was nothing to do.
    bool PlayerActs() {
        const int uncoveredMine = RowCount(game.MyRow) - RowCount(game.HerRow);
        // Leads the lowest rank, trumps not weighted, first card on ties.
        if (game.Phase == PhaseId::Lead) {
            TKart low = game.MyKarts.at(0);
            for (const TKart& k : game.MyKarts)
                if (k.Rank < low.Rank) low = k;
            game.COnDesk(low.Tag, Side::Player, RowCount(game.MyRow));
            game.HerNext = HerMove::Defend;
            AfterMyCard();
            return true;
        }
        if (game.Phase == PhaseId::Defend) {
            const TKart first = game.HerRow[0];
            // rng()%2 tries a transfer only half the time, so both transfers and covers occur. The
            // computer must hold more cards than the row for the transfer to be allowed.
            if (game.TransferOn && RowCount(game.MyRow) == 0 &&
                RowCount(game.HerRow) < Size(game.HerKarts) && rng() % 2)
                for (const TKart& k : game.MyKarts)
                    if (k.Rank == first.Rank) {
                        // The column is taken before the row is moved, because MoveRow changes
                        // RowCount(HerRow).
                        const int column = RowCount(game.HerRow);
                        game.MoveRow(0);
                        game.MarkPlayable(PhaseId::Wait);
                        game.HerNext = HerMove::Defend;
                        game.COnDesk(k.Tag, Side::Player, column);
                        AfterMyCard();
                        return true;
                    }
            // Only the first uncovered column is tried. If nothing covers it, the loop breaks and
            // the player takes.
            for (int c = 0; c < 6; ++c)
                if (game.ColumnState(c) == -1) {
                    const int t = CheapestCoverFrom(game.MyKarts, game.HerRow[c], game.Trump, {});
                    if (!t) break;
                    game.HerNext = HerMove::ThrowIn;
                    game.COnDesk(t, Side::Player, c);
                    AfterMyCard();
                    return true;
                }
            // Take.
            table.SetButtonVisible(CardTable::Button1, false);
            game.HerNext = HerMove::ThrowIn;
            game.HM(HerMove::ThrowIn, true);
            game.Beru(Side::Player);
            if (game.CheckGameOver() != 0) return true;
            game.HerNext = HerMove::Lead;
            game.HM(HerMove::Lead, false);
            return true;
        }
        // Throws in half the time, and only while the computer can still cover more and the row
        // has room.
        if (game.Phase == PhaseId::ThrowIn && rng() % 2 && uncoveredMine < Size(game.HerKarts) &&
            RowCount(game.MyRow) < 6) {
            for (const TKart& k : game.MyKarts)
                if (game.RankCount(k.Rank, game.DeskKarts) != 0) {
                    if (game.HerNext != HerMove::Takes) game.HerNext = HerMove::Defend;
                    game.COnDesk(k.Tag, Side::Player, RowCount(game.MyRow));
                    AfterMyCard();
                    return true;
                }
        }
        // Button4 is the one the computer shows after covering everything. Pressing it discards
        // the round and the computer leads next.
        if (table.Buttons[4]) {
            table.SetButtonVisible(CardTable::Button4, false);
            game.Bito(Side::Player);
            if (game.CheckGameOver() != 0) return true;
            game.MarkPlayable(PhaseId::Wait);
            game.HerNext = HerMove::Lead;
            game.HM(HerMove::Lead, false);
            return true;
        }
        // Button3 is the one the computer shows when it takes. Pressing it lets the computer take,
        // and the player leads.
        if (table.Buttons[3]) {
            table.SetButtonVisible(CardTable::Button3, false);
            game.Beru(Side::Computer);
            if (game.CheckGameOver() != 0) return true;
            game.ShowSpeech(RemarkId::HerTookPlayerLeads);
            game.MarkPlayable(PhaseId::Lead);
            game.HerNext = HerMove::None;
            return true;
        }
        return false;
    }
};

::testing::AssertionResult ShowsRight(const Game& g, const HeadlessTable& t) {
    // Player's cards must show State 1 and be clickable, and the computer's must show State 0 and
    // not be clickable. Table cards must show State 1 and not be clickable.
    for (const TKart& k : g.MyKarts)
        if (t.Cards[k.Tag].State != 1 || !t.Cards[k.Tag].Clickable)
            return ::testing::AssertionFailure() << "hand card " << CardResName(k.Code);
    for (const TKart& k : g.HerKarts)
        if (t.Cards[k.Tag].State != 0 || t.Cards[k.Tag].Clickable)
            return ::testing::AssertionFailure() << "computer card " << CardResName(k.Code);
    for (const TKart& k : g.DeskKarts)
        if (t.Cards[k.Tag].State != 1 || t.Cards[k.Tag].Clickable)
            return ::testing::AssertionFailure() << "table card " << CardResName(k.Code);
    return ::testing::AssertionSuccess();
}

TEST_P(Flow, GamesRunToAnEndWithEveryCardInOnePlace) {
    int wins = 0, losses = 0, draws = 0;
    // FirstMove carries from game to game. After the computer wins (r == 1) it is 1, and the next
    // deal must open with the computer leading.
    for (int n = 0; n < 150; ++n) {
        const int firstMove = game.FirstMove;
        game.HMCalls.clear();
        game.InitCard();
        if (firstMove == 1) {
            ASSERT_FALSE(game.HMCalls.empty());
            EXPECT_EQ(game.HMCalls[0], std::make_pair(HerMove::Lead, false))
                << "the last winner leads";
        }
        ASSERT_TRUE(CardsConsistent(game)) << "game " << n << " after the deal";
        int steps = 0;
        while (game.Result() == 0) {
            ASSERT_TRUE(PlayerActs())
                << "game " << n << ": stuck in phase " << int(game.Phase) << ", HerNext "
                << int(game.HerNext) << ", hands " << game.MyKarts.size() << "/"
                << game.HerKarts.size() << ", rows " << RowCount(game.MyRow) << "/"
                << RowCount(game.HerRow) << ", talon " << game.Coloda.size() << ", last remark "
                << Number(table.LastSpeech().value_or(RemarkId::None));
            ASSERT_TRUE(CardsConsistent(game)) << "game " << n << " step " << steps;
            if (game.Result() == 0) {
                ASSERT_TRUE(ShowsRight(game, table)) << "game " << n;
            }
            EXPECT_LE(RowCount(game.MyRow), 6);
            // Each game must finish within 400 player actions, so a loop in the round logic fails
            // instead of hanging.
            ASSERT_LT(++steps, 400) << "game " << n << " does not end";
        }
        const int r = game.Result();
        EXPECT_EQ(game.CheckGameOver(), r);
        EXPECT_EQ(game.Phase, PhaseId::Wait);
        EXPECT_TRUE(game.Coloda.empty());
        // The talon is empty at the end and at least one hand is out, so both can be empty only on
        // a draw.
        EXPECT_TRUE(game.MyKarts.empty() || game.HerKarts.empty());
        EXPECT_EQ(game.FirstMove, r == -1 ? 0 : r == 1 ? 1 : 100);
        (r == -1 ? wins : r == 1 ? losses : draws)++;
    }
    // Scores and the championship tally count across all 150 games and must match the wins and
    // losses seen here.
    EXPECT_EQ(game.MyScore, wins);
    EXPECT_EQ(game.HerScore, losses);
    EXPECT_EQ(game.CurChemp.Games, 150);
    EXPECT_EQ(game.CurChemp.Wins, wins);
    EXPECT_EQ(game.CurChemp.Losses, losses);
    EXPECT_EQ(table.ChampionShows, 150);
    const auto transfers =
        std::count(table.Speeches.begin(), table.Speeches.end(), RemarkId::HerTransfers);
    // The computer's transfer remark must appear only in the transferring variant, and at least
    // once there.
    if (GetParam())
        EXPECT_GT(transfers, 0) << "the computer transferred";
    else
        EXPECT_EQ(transfers, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    std::printf("wins %d, losses %d, draws %d\n", wins, losses, draws);
}

INSTANTIATE_TEST_SUITE_P(Variants, Flow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Transfer" : "ThrowIn"; });

} // namespace
} // namespace durak

/*
 * Decides and carries out the computer's turn. At the normal level the lead, defence and throw-in
 * rules write a score into the Mark field of each card in v.Her and let PickCard choose a tag; at
 * the strong level the same decisions come from StrongChoice. HM is the entry point: it builds a
 * HerView, dispatches to Lead, Defend, ThrowIn or AfterAddition, and these call the virtual
 * Choose* hooks, put cards down with COnDesk and set Phase and the round buttons. Every rule
 * overwrites the marks it reads, so no mark survives from one decision to the next.
 * WatchPlayerCard feeds the counter that StrongMove uses to pick the search budget's shares.
 */
#include "opponent.h"

#include "strong.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

TKart* CardOf(TKarts& hand, int tag) {
    for (TKart& c : hand)
        if (c.Tag == tag) return &c;
    return nullptr;
}

// End game (talon of one card or none): lead what the player is least likely to beat, all
// of one rank at once when that is all the computer holds.
std::vector<HerPlay> LeadEndGame(HerView& v) {
    TKarts& her = v.Her;
    const TPairAr pairs = MakePairs(v, her, v.Trump);
    // good starts as the number of pairs of class 1; the loop below adds one for each single card
    // whose BeatClass is 0 or 1, and the lead below compares it with the number of rank kinds
    // held.
    int good = static_cast<int>(
        std::count_if(pairs.begin(), pairs.end(), [](const TPair& p) { return p.Class == 1; }));
    const int kinds = RankKinds(her);

    // Every card goes down at once only when all share one rank, the player holds at least as many
    // cards, and multi-lead is on. Columns follow hand order: three nines go to columns 0, 1 and
    // 2.
    if (kinds == 1 && v.MyCount >= Size(her) && v.MultiLeadOn) {
        std::vector<HerPlay> all;
        for (const TKart& c : her) all.push_back({c.Tag, static_cast<int>(all.size())});
        return all;
    }

    for (TKart& c : her) {
        const int held = std::abs(RankCount(c.Rank, her, v.Trump));
        if (held == 1) {
            const int beat = BeatClass(v, c.Rank, c.Suit);
            if (beat == -1) {
                c.Mark = 0;
            } else if (beat == 0 || beat == 1) {
                c.Mark = CanTransferRank(v, c.Rank) > 0 ? 3 : 4;
                ++good;
            } else {
                c.Mark = 2;
            }
        } else {
            switch (PairClass(c.Rank, pairs)) {
            case 0:
                c.Mark = 1;
                break;
            case 1:
                c.Mark = BeatClass(v, c.Rank, c.Suit) == 1 && v.MyCount >= held ? 5 : 4;
                break;
            case 2:
                c.Mark = 2;
                break;
            default:
                c.Mark = 0;
                break;
            }
        }
    }
    // When at most one rank kind is not counted good, the card is picked at level 5 from these
    // marks; otherwise the cards are marked again below.
    if (kinds - good <= 1) return {{PickCard(her, 5), 0}};

    // Second marking: ranks held more than once with pair class 2 get 2, cards marked 2 above drop
    // to 1, and all others get 0.
    for (TKart& c : her) {
        const bool pairOfTwo =
            std::abs(RankCount(c.Rank, her, v.Trump)) > 1 && PairClass(c.Rank, pairs) == 2;
        if (pairOfTwo)
            c.Mark = 2;
        else
            c.Mark = c.Mark == 2 ? 1 : 0;
    }
    return {{PickCard(her, 2), 0}};
}

// Talon of 2..7: keep trumps, lead pairs of low ranks, avoid ranks the player can send back,
// prefer cards the player cannot beat.
int LeadMiddle(HerView& v) {
    for (TKart& c : v.Her) {
        const bool trump = c.Suit == v.Trump;
        // Worked example: a non-trump of rank 9 held twice (e = 2) with BeatClass 1 scores 3 + 1 +
        // 2 = 6. A lone trump below rank 13 for which CanTransferRank is 1 scores 1 - 1 = 0.
        int mark = trump ? 1 : 3;
        const int e = RankCount(c.Rank, v.Her, v.Trump);
        if ((e >= 2 || e <= -3) && c.Rank < 11) ++mark;
        if (e == 1 && CanTransferRank(v, c.Rank) == 1 && c.Rank < 13) --mark;
        const int p = BeatClass(v, c.Rank, c.Suit);
        if (!trump && c.Rank < 12) {
            if (p == 1)
                mark += 2;
            else if (p == 2)
                mark += 1;
        }
        c.Mark = mark;
    }
    return PickCard(v.Her, 6);
}

// Talon of 8..15: keep trumps, prefer low cards the player cannot beat.
int LeadEarly(HerView& v) {
    for (TKart& c : v.Her) {
        const bool trump = c.Suit == v.Trump;
        c.Mark = trump ? 1 : 3;
        if (!trump && c.Rank < 11 && BeatClass(v, c.Rank, c.Suit) > 0) ++c.Mark;
    }
    return PickCard(v.Her, 4);
}

// Talon of 16 or more: the lowest non-trump.
int LeadOpening(HerView& v) {
    // Trumps get 0 and the rest get 1, so only the pick at level 1 separates them.
    for (TKart& c : v.Her) c.Mark = c.Suit == v.Trump ? 0 : 1;
    return PickCard(v.Her, 1);
}

// Marks the cards of the attacking rank for a transfer; every other card gets 10.
void MarkTransfer(HerView& v, int r0, int s0) {
    TKarts& her = v.Her;
    TKarts attack;
    for (int c = 0; c < 6; ++c)
        if (SlotUsed(v.MyRow, c)) attack.push_back(v.MyRow[static_cast<std::size_t>(c)]);
    const int onTable = RowCount(v.MyRow);
    const int kinds = RankKinds(her);

    for (TKart& c : her) {
        if (c.Rank != r0) {
            c.Mark = 10;
            continue;
        }
        const bool trump = c.Suit == v.Trump;
        int mark = 2;
        // Each candidate is appended to the player's attack only while KnownBeatAll judges it;
        // pop_back restores the list for the next card.
        attack.push_back(c);
        if (v.Talon <= 1) {
            if (!trump || HigherCount(r0, v.Trump, her) > 1 || kinds <= 2)
                if (KnownBeatAll(v, attack) == 1) mark = 1;
            if (kinds <= 1) mark = 1;
        } else {
            if ((std::abs(RankCount(r0, her, v.Trump)) >= 2 || onTable > 2) && !trump) mark = 0;
            // This test runs after the one above, so a non-trump with no higher card of the rank
            // gets 1 even if it was just given 0.
            if (!trump && HigherCount(r0, s0, her) == 0) mark = 1;
        }
        attack.pop_back();
        c.Mark = mark;
    }
}

// How a computer card (not yet chosen) suits as the cover of this attacking card.
int CoverMark(const HerView& v, const TKart& c, const TKart& a) {
    // A card that cannot beat the attack gets 11, as does a trump kept by SparesTrump. Example: a
    // same-suit non-trump, CanAddRank below 0, BeatCost 2, talon 10, scores 3 + 1 + 1 = 5.
    if (!CanBeat(c.Rank, c.Suit, a.Rank, v.Trump, a.Suit)) return 11;
    int mark = c.Suit == a.Suit ? 3 : 0;
    if (CanAddRank(v, c.Rank) < 0) ++mark;
    if (v.Talon <= 1 && RankCount(c.Rank, v.Her, v.Trump) > 1 && mark > 0) --mark;
    if (BeatCost(c.Rank, c.Suit, a.Rank, v.Trump, a.Suit) <= 3) ++mark;
    if (c.Suit == v.Trump && SparesTrump(v.Talon, c.Rank)) mark = 11;
    return mark;
}

// How much a card of a rank on the table is worth throwing in (2 when no rule applies, 11
// never).
int ThrowInMark(const HerView& v, const TKart& c, bool taking) {
    const bool trump = c.Suit == v.Trump;
    const int p = BeatClass(v, c.Rank, c.Suit);
    const int h = HigherCount(c.Rank, c.Suit, v.Her);
    const int d = RankKinds(v.Her);
    // Scores fall into three tiers by talon: 1 or less, 2..8, and 9 or more. Example: talon 12, a
    // non-trump of rank 9, desk average below 14, returns 7.
    const int known = RankKinds(v.Known); // -1 when nothing is known
    const bool fewKnown = known >= 0 && known <= 2;
    const int t = v.Talon;

    if (t <= 1) {
        if (trump) {
            if (p == 1 && d <= 2) return 7;
            if (fewKnown && p == -1)
                return HigherCount(c.Rank, c.Suit, v.Known) == 1 && Size(v.Known) >= 2 ? 1 : 11;
            if (fewKnown && p == 1) return 2;
            if (fewKnown && p == 2) return 1;
            if (known >= 3 && (p == -1 || p == 2)) return c.Rank < 10 && h > 2 && !taking ? 1 : 11;
            if (known >= 3 && (p == 0 || p == 1)) {
                if (c.Rank < 11 && h > 0 && d < 4) return 3;
                return !taking && (h >= 2 || (h == 1 && d < 4)) ? 1 : 11;
            }
            return 2;
        }
        if (p == 1 || d < 2) return 7;
        if (fewKnown) return Size(v.Known) > HigherCount(c.Rank, c.Suit, v.Known) ? 1 : 11;
        if (known >= 3) return p == 2 ? 6 : 5;
        return 2;
    }
    if (t <= 8) {
        if (trump) {
            if (c.Rank > 10) return 11;
            if (p == 1) return 2;
            if (t >= 5) return 11;
            return h > 3 ? 1 : 11;
        }
        if (c.Rank < 10 && (p == 1 || taking)) return 7;
        if (!taking && p == 1) return 6;
        return c.Rank < 10 ? 2 : 1;
    }
    if (trump) return 11;
    if (AvgValue(v.Desk, v.Trump) >= 14) return 11;
    return c.Rank < 11 ? 7 : 6;
}

} // namespace

// Talon 2..8 keeps trumps above rank 10, talon 9..16 keeps those above 8, and talon 17..24 keeps
// every trump. Talon 0, 1 or above 24 keeps none; with talon 12, rank 9 is kept.
bool SparesTrump(int t, int rank) {
    return (t >= 2 && t <= 8 && rank > 10) || (t >= 9 && t <= 16 && rank > 8) ||
           (t >= 17 && t <= 24);
}

// An empty hand leads nothing. Otherwise talon 1 or less goes to the end-game rule, 2..7 to the
// middle, 8..15 to early and 16 or more to the opening; the single card goes to column 0.
std::vector<HerPlay> DecideLead(HerView& v) {
    if (v.Her.empty()) return {};
    if (v.Talon <= 1) return LeadEndGame(v);
    int tag = -1;
    if (v.Talon <= 7)
        tag = LeadMiddle(v);
    else if (v.Talon <= 15)
        tag = LeadEarly(v);
    else
        tag = LeadOpening(v);
    return {{tag, 0}};
}

HerDefence DecideDefence(HerView& v) {
    HerDefence d;
    TKarts& her = v.Her;
    const int mine = RowCount(v.MyRow);

    // Transfer: before the computer has covered anything, with a card of the attacking rank,
    // when the player can hold one more attacking card.
    if (v.TransferOn && mine > 0 && RowCount(v.HerRow) == 0 && v.MyCount > mine && mine < 6 &&
        SlotUsed(v.MyRow, 0)) {
        const int r0 = v.MyRow[0].Rank;
        const int s0 = v.MyRow[0].Suit;
        // A nonzero count means the computer holds the attacking rank at all.
        if (RankCount(r0, her, v.Trump) != 0) {
            MarkTransfer(v, r0, s0);
            const int tag = PickCard(her, 1);
            // When no tag comes back, the transfer is dropped and covering is tried.
            if (tag > 0) {
                d.TransferTag = tag;
                return d;
            }
        }
    }

    // Cover: from the strongest attacking card down, each takes the best-marked card left.
    TKarts attack;
    for (int c = 0; c < 6; ++c) {
        if (ColumnState(c, v.MyRow, v.HerRow) != 1) continue;
        TKart a = v.MyRow[static_cast<std::size_t>(c)];
        a.Mark = c; // remembers its column through the sort
        attack.push_back(a);
    }
    ArSortMast(attack, 2, v.Trump);
    // Marks are reset because MarkTransfer leaves 10 (equal to Chosen) on cards of other ranks,
    // which would hide them from covering.
    for (TKart& c : her) c.Mark = 0;
    constexpr int Chosen = 10;
    for (auto a = attack.rbegin(); a != attack.rend(); ++a) {
        for (TKart& c : her)
            if (c.Mark != Chosen) c.Mark = CoverMark(v, c, *a);
        const int tag = PickCard(her, 9);
        // One uncoverable attack means taking everything; covers chosen so far are discarded.
        if (tag < 0) {
            d.Take = true;
            d.Covers.clear();
            return d;
        }
        CardOf(her, tag)->Mark = Chosen;
        // a->Mark is the column saved before the sort, so the cover lands on its own attack.
        d.Covers.push_back({tag, a->Mark});
    }
    // Covers plus cards already covered must equal the player's row. For example, a row of 3 with
    // 1 already covered needs 2 covers; anything else becomes a take.
    if (RowCount(v.HerRow) + static_cast<int>(d.Covers.size()) != mine) {
        d.Take = true;
        d.Covers.clear();
    }
    return d;
}

std::vector<HerPlay> DecideThrowIn(HerView& v, bool taking) {
    std::vector<HerPlay> plays;
    TKarts& her = v.Her;
    const int herRow = RowCount(v.HerRow);
    // uncovered counts the computer's cards on the table that the player has not yet covered; at
    // least that many of the player's cards are already needed.
    const int uncovered = herRow - RowCount(v.MyRow);
    if (uncovered >= v.MyCount || herRow >= 6) return plays;

    // Example of a take: herRow 2, myRow 0, MyCount 5 gives min(6 - 2, 5 - 2) = 3 cards at most.
    int size = taking ? std::min(6 - herRow, v.MyCount - uncovered) : 1;
    constexpr int Out = 11;
    int candidates = 0;
    for (TKart& c : her) {
        // Only ranks already on the desk can be thrown in; every other card is excluded with Out
        // for all rounds of the loop.
        c.Mark = RankCount(c.Rank, v.Desk, v.Trump) != 0 ? 0 : Out;
        if (c.Mark == 0) ++candidates;
    }
    size = std::min(size, candidates);

    for (int i = 0; i < size; ++i) {
        for (TKart& c : her)
            if (c.Mark != Out) c.Mark = ThrowInMark(v, c, taking);
        const int tag = PickCard(her, 7);
        if (tag < 0) break;
        CardOf(her, tag)->Mark = Out;
        // Thrown-in cards fill the computer's row from its next free column on.
        plays.push_back({tag, herRow + i});
    }
    return plays;
}

namespace {

// The strong opponent's move for the turn under way: the search sees the view and the round's
// state, nothing of the player's hand.
HerChoice StrongMove(Opponent& g, HerView& v, HerMove mode, bool taking) {
    const Sight sight = SightOf(v, g.Phase, g.HerNext, mode, taking);
    SearchBudget budget = g.Budget;
    // The eager share switches to its seen value once the player has played unlike the normal
    // rules. The random share switches only when the player has also played unlike the eager way.
    if (g.PlaysUnlikeNormal() > 0) {
        budget.EagerShare = budget.EagerShareSeen;
        if (g.PlaysUnlikeEager() > 0) budget.RandomShare = budget.RandomShareSeen;
    }
    if (!g.ThinkAside) return StrongChoice(sight, budget);
    // The lambda copies sight and budget, so the search thread never touches the game. The loop
    // pumps the table's messages every 10 ms until the result is ready.
    auto thinking =
        std::async(std::launch::async, [sight, budget] { return StrongChoice(sight, budget); });
    while (thinking.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        g.Table.ProcessMessages();
    return thinking.get();
}

} // namespace

std::vector<HerPlay> Opponent::ChooseLead(HerView& v) {
    if (Level != Strength::Strong) return DecideLead(v);
    return StrongMove(*this, v, HerMove::Lead, false).Plays;
}

HerDefence Opponent::ChooseDefence(HerView& v) {
    if (Level != Strength::Strong) return DecideDefence(v);
    // The search's choice is repacked into the fields the normal defence returns.
    HerChoice c = StrongMove(*this, v, HerMove::Defend, false);
    HerDefence d;
    d.TransferTag = c.TransferTag;
    d.Covers = std::move(c.Plays);
    d.Take = c.Take;
    return d;
}

std::vector<HerPlay> Opponent::ChooseThrowIn(HerView& v, bool taking) {
    if (Level != Strength::Strong) return DecideThrowIn(v, taking);
    return StrongMove(*this, v, HerMove::ThrowIn, taking).Plays;
}

void Opponent::WatchPlayerCard(PhaseId phase, const TKart& card, bool transfer) {
    // Only trumps are counted; other phases count nothing. Example: covering with a rank-12 trump
    // at talon 5 counts, because SparesTrump keeps it there.
    if (card.Suit != Trump) return;
    const int talon = static_cast<int>(Coloda.size());
    // The normal rules transfer with a trump only in the end game, cover with one only where
    // SparesTrump allows, and never add one to the table while eight or more cards are left.
    const bool unlike = phase == PhaseId::Defend
                            ? (transfer ? talon > 1 : SparesTrump(talon, card.Rank))
                            : phase == PhaseId::ThrowIn && talon >= 9;
    if (unlike) ++unlikeNormal_;
}

int Opponent::UncoveredMine() const {
    return RowCount(MyRow) - RowCount(HerRow);
}

void Opponent::Lead(HerView& v) {
    const std::vector<HerPlay> plays = ChooseLead(v);
    ShowSpeech(RemarkId::HerLeads);
    for (const HerPlay& p : plays)
        if (p.Tag > 0) COnDesk(p.Tag, Side::Computer, p.Column);
    Phase = PhaseId::Defend;
}

int Opponent::Defend(HerView& v) {
    const HerDefence d = ChooseDefence(v);
    if (d.TransferTag > 0) {
        // The rows are moved before the transfer tag is returned; HM lays that card down only
        // after this, in the next free column of the computer's row.
        MoveRow(1);
        Phase = PhaseId::Defend;
        ShowSpeech(RemarkId::HerTransfers);
        return d.TransferTag;
    }
    if (!d.Take) {
        for (const HerPlay& p : d.Covers) COnDesk(p.Tag, Side::Computer, p.Column);
        // With the player's row full or the computer's hand empty, no more cards can be added, so
        // the round waits for the player.
        if (RowCount(MyRow) >= 6 || HerKarts.empty()) {
            ShowSpeech(RemarkId::NoMoreCards);
            Phase = PhaseId::Wait;
        } else {
            ShowSpeech(RemarkId::HerCoveredAddMore);
            Phase = PhaseId::ThrowIn;
        }
        SetButtonVisible(CardTable::Button4, true);
        SetButtonVisible(CardTable::Button3, false);
        return 0;
    }
    // The player may add to the take only while columns are free and the uncovered cards stay
    // below the computer's hand. Example: rows 3 and 1 leave 2 uncovered, below a hand of 4, so
    // adding is allowed. HerNext = Takes keeps the take alive through HM.
    if (RowCount(MyRow) < 6 && UncoveredMine() < static_cast<int>(HerKarts.size())) {
        ShowSpeech(RemarkId::HerTakesAddMore);
        Phase = PhaseId::ThrowIn;
        HerNext = HerMove::Takes;
    } else {
        ShowSpeech(RemarkId::HerTakesNoMore);
        Phase = PhaseId::Wait;
    }
    SetButtonVisible(CardTable::Button4, false);
    SetButtonVisible(CardTable::Button3, true);
    return 0;
}

void Opponent::ThrowIn(HerView& v, bool taking) {
    const std::vector<HerPlay> plays = ChooseThrowIn(v, taking);
    if (plays.empty()) {
        // Nothing to add to the player's take just passes the turn back.
        if (taking) {
            Phase = PhaseId::Wait;
            return;
        }
        ShowSpeech(RemarkId::HerDiscards);
        // Declining to throw in ends the round as discarded by the computer.
        Bito(Side::Computer);
        // A discard that ended the game leaves nothing to lead.
        Phase = Result() != 0 ? PhaseId::Wait : PhaseId::Lead;
        return;
    }
    for (const HerPlay& p : plays) COnDesk(p.Tag, Side::Computer, p.Column);
    if (taking) {
        Phase = PhaseId::Wait;
    } else {
        ShowSpeech(RemarkId::HerThrowsIn);
        // A thrown-in card must be answered by the player, hence Defend.
        Phase = PhaseId::Defend;
    }
}

void Opponent::AfterAddition() {
    if (RowCount(MyRow) < 6 && UncoveredMine() < static_cast<int>(HerKarts.size())) {
        ShowSpeech(RemarkId::AddToHerTake);
        Phase = PhaseId::ThrowIn;
    } else {
        ShowSpeech(RemarkId::HerTakesNoMore);
        Phase = PhaseId::Wait;
    }
}

void Opponent::HM(HerMove mode, bool taking) {
    if (mode == HerMove::None) return;
    // With an empty hand there is nothing to play, but a round the player has fully covered
    // must still be ended, or the game would stand still.
    if (HerKarts.empty() && mode != HerMove::ThrowIn) return;

    HerView v = ViewOf(*this);
    int transferTag = 0;
    switch (mode) {
    case HerMove::Lead:
        Lead(v);
        break;
    case HerMove::Defend:
        transferTag = Defend(v);
        break;
    case HerMove::ThrowIn:
        ThrowIn(v, taking);
        break;
    case HerMove::Takes:
        AfterAddition();
        break;
    case HerMove::None:
        break;
    }

    // The transfer card goes down only after Defend has moved the rows.
    if (transferTag > 0) COnDesk(transferTag, Side::Computer, RowCount(HerRow));
    // Takes survives so that the next addition by the player is answered by AfterAddition.
    if (HerNext != HerMove::Takes) HerNext = HerMove::None;
    CheckGameOver();
    // Button1 is shown whenever the player must now defend, whatever move led here.
    if (Phase == PhaseId::Defend) SetButtonVisible(CardTable::Button1, true);
    MarkPlayable(Phase);
}

} // namespace durak

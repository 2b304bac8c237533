/*
 * The player's moves: a click on a card of the hand, judged by the present phase as a lead, a
 * throw-in, a cover or a transfer, and the five buttons that end a round or start a deal. Each
 * move first refuses itself while the table is locked or, for a click, while Phase is Wait. It
 * then changes the table through Game's steps and lets the computer record what the player did.
 * Finally it checks for the end of the game and hands the turn to HM with HerNext. PopupChoice
 * carries the column chosen in the cover menu back to the click.
 */
#include "moves.h"

#include <cstdlib>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

// Language text ids of the short stores.
constexpr int SuitNameId = 75;     // suits 1..4: 75..78
constexpr int RankNameId = 79;     // ranks 6..14: 79..87
constexpr int CoverVerbId = 88;    // the verb of covering
constexpr int TransferWordId = 89; // the word for transfer
constexpr int ShortLimit = 10;     // characters a short store keeps

} // namespace

// Counts characters by their lead byte: 0xF0 and up takes four bytes, 0xE0 three, 0xC0 two,
// anything else one; so "éa" with maxChars 1 returns the two bytes of "é".
std::string Utf8Prefix(const std::string& text, int maxChars) {
    std::size_t i = 0;
    int chars = 0;
    while (i < text.size() && chars < maxChars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        if (i + len > text.size()) break; // a truncated sequence at the end is dropped
        i += len;
        ++chars;
    }
    return text.substr(0, i);
}

// Each name is cut to 10 characters, the rank and its space to 11 and the whole to 21; a rank
// outside 6..14 or a suit outside 1..4 leaves that part empty.
std::string DurakGame::CardName(int rank, int suit) const {
    std::string rankName;
    std::string suitName;
    if (rank >= 6 && rank <= 14)
        rankName = Utf8Prefix(Table.ShortText(RankNameId + rank - 6), ShortLimit);
    if (suit >= 1 && suit <= 4)
        suitName = Utf8Prefix(Table.ShortText(SuitNameId + suit - 1), ShortLimit);
    const std::string first = Utf8Prefix(rankName + " ", 11);
    return Utf8Prefix(first + suitName, 21);
}

// A transfer is possible only before the player has put anything down, with a card of the rank in
// the computer's column 0, and while the computer's hand is larger than its row; with two cards
// led and two held, 2 < 2 fails.
bool DurakGame::CanTransferWith(const TKart& card) const {
    return RowCount(MyRow) == 0 && TransferOn && SlotUsed(HerRow, 0) &&
           card.Rank == HerRow[0].Rank && RowCount(HerRow) < Size(HerKarts);
}

// Lists columns whose ColumnState is -1 and whose computer card this card beats, then 6 for a
// transfer: seven entries at most. An unknown tag gives none.
FixedList<int, 7> DurakGame::CoverTargets(int tag) const {
    FixedList<int, 7> targets;
    const TKart card = KartOfTag(tag);
    if (card.Tag == 0) return targets;
    for (int c = 0; c < 6; ++c) {
        if (ColumnState(c) != -1) continue;
        const TKart& attack = HerRow[static_cast<std::size_t>(c)];
        if (CanBeat(card.Rank, card.Suit, attack.Rank, Trump, attack.Suit)) targets.push_back(c);
    }
    if (CanTransferWith(card)) targets.push_back(6);
    return targets;
}

// A column item carries the attacking card's tag and a "verb rank suit" caption; the transfer item
// carries the clicked card's tag and is flagged true.
std::vector<CoverMenuItem> DurakGame::CoverChoices(int tag) const {
    std::vector<CoverMenuItem> items;
    const FixedList<int, 7> targets = CoverTargets(tag);
    if (targets.empty()) return items;
    const std::string verb = Utf8Prefix(Table.ShortText(CoverVerbId), ShortLimit);
    for (int target : targets) {
        if (target == 6) {
            items.push_back(
                {6, tag, Utf8Prefix(Table.ShortText(TransferWordId), ShortLimit), true});
        } else {
            const TKart& attack = HerRow[static_cast<std::size_t>(target)];
            items.push_back(
                {target, attack.Tag, verb + " " + CardName(attack.Rank, attack.Suit), false});
        }
    }
    return items;
}

// Only a returned tag that matches an offered item reaches PMClick; otherwise PopupChoice keeps
// the -1 that Card1Click set.
int DurakGame::ChooseCover(int tag, const std::vector<CoverMenuItem>& items) {
    const int choice = Table.ShowCoverMenu(tag, items);
    // Only an offered item counts; anything else is as good as closing the menu.
    for (const CoverMenuItem& item : items)
        if (item.Tag == choice) {
            PMClick(choice);
            break;
        }
    return PopupChoice;
}

void DurakGame::Card1Click(int tag) {
    if (Phase == PhaseId::Wait || TableLocked()) return;
    const TKart card = KartOfTag(tag);
    if (card.Tag == 0 || !HasCard(card.Rank, card.Suit, MyKarts)) return; // not in the hand

    // Reset so that a closed menu reads as no choice.
    PopupChoice = -1;
    ShowSpeech(RemarkId::None);
    const PhaseId phase = Phase;
    // Judged on the table as the click found it (once seen, it need not be looked for again).
    const bool lowerKnownGoes = PlaysUnlikeEager() == 0 && KnownCardGoes(&card);
    bool more = false;
    int column = 0;

    if (phase == PhaseId::Lead) {
        const int led = RowCount(MyRow);
        // A lead never outnumbers the computer's hand, and every card after the first repeats the
        // first one's rank.
        if (led >= Size(HerKarts)) return;
        if (led > 0 && card.Rank != MyRow[0].Rank) return;
        // Room for one more card means led + 1 < computer's hand: with 4 held and 1 led, 1 - 0 < 3
        // holds.
        more = std::abs(RankCount(card.Rank, MyKarts)) > 1 && MultiLeadOn &&
               RowCount(MyRow) - RowCount(HerRow) < Size(HerKarts) - 1;
        if (more) {
            SetButtonVisible(CardTable::Button5, true);
            HerNext = HerMove::None;
            ShowSpeech(RemarkId::LeadSeveral);
        } else {
            SetButtonVisible(CardTable::Button5, false);
            HerNext = HerMove::Defend;
        }
        column = led;
    } else if (phase == PhaseId::ThrowIn) {
        if (DeskKarts.empty() || RankCount(card.Rank, DeskKarts) == 0) {
            ShowSpeech(RemarkId::RankNotOnTable);
            return;
        }
        // Additions stop at six columns, or when the uncovered cards already match the defender's
        // hand.
        if (RowCount(MyRow) - RowCount(HerRow) >= Size(HerKarts) || RowCount(MyRow) >= 6) {
            ShowSpeech(RemarkId::NoMoreCards);
            MarkPlayable(PhaseId::Wait);
            return;
        }
        // While the computer takes, HerNext stays Takes so that it answers the added card.
        if (HerNext != HerMove::Takes) HerNext = HerMove::Defend;
        column = RowCount(MyRow);
    } else if (phase == PhaseId::Defend) {
        if (RowCount(HerRow) == 0 || RowCount(HerRow) <= RowCount(MyRow)) return;
        // The menu and its captions only when there is a choice to make.
        const FixedList<int, 7> targets = CoverTargets(tag);
        if (targets.empty()) {
            ShowSpeech(RemarkId::CoversNothing);
            return;
        }
        // A single target is used directly, without a menu.
        if (targets.size() >= 2)
            ChooseCover(tag, CoverChoices(tag));
        else
            PopupChoice = targets.front();
        if (PopupChoice == -1) return;

        // The transferring card goes into the next column after the cards MoveRow(0) brings into
        // the player's row; column is counted before the move.
        if (PopupChoice == 6) {
            column = RowCount(HerRow);
            MoveRow(0);
            MarkPlayable(PhaseId::Wait);
            HerNext = HerMove::Defend;
        } else {
            column = PopupChoice;
            HerNext = HerMove::ThrowIn;
        }
    } else {
        return;
    }

    COnDesk(tag, Side::Player, column);
    // The card went down (it left the hand): the computer saw it played.
    if (!HasCard(card.Rank, card.Suit, MyKarts)) {
        WatchPlayerCard(phase, card, phase == PhaseId::Defend && PopupChoice == 6);
        WatchPlayerWay(lowerKnownGoes);
    }
    if (phase == PhaseId::Lead && more) {
        // Still leading: only the led rank stays playable.
        MarkPlayable(PhaseId::ThrowIn);
        Phase = PhaseId::Lead;
    } else if (RowCount(MyRow) == RowCount(HerRow) || Phase != PhaseId::Defend) {
        MarkPlayable(PhaseId::Wait);
    }
    if (Phase == PhaseId::Wait) SetButtonVisible(CardTable::Button1, false);
    // The computer moves only while the game goes on and the player may do nothing.
    if (CheckGameOver() == 0 && Phase == PhaseId::Wait) HM(HerNext, false);
}

void DurakGame::Button2Click() {
    // Busy is held around the deal so that a second press is ignored while it runs.
    if (Busy) return;
    SetButtonVisible(CardTable::Button2, false);
    Busy = true;
    ForgetPlayerWays();
    InitCard();
    Busy = false;
}

// The player ends an attack: the table is discarded and the computer leads.
void DurakGame::Button4Click() {
    if (TableLocked()) return;
    if (PlaysUnlikeEager() == 0) WatchPlayerWay(KnownCardGoes());
    SetButtonVisible(CardTable::Button4, false);
    Bito(Side::Player);
    if (CheckGameOver() != 0) return;
    ShowSpeech(RemarkId::None);
    MarkPlayable(PhaseId::Wait);
    HerNext = HerMove::Lead;
    HM(HerMove::Lead, false);
}

// The player takes: the computer first throws in with taking set, then the player takes the table
// and the computer leads.
void DurakGame::Button1Click() {
    if (TableLocked()) return;
    if (PlaysUnlikeEager() == 0) WatchPlayerWay(KnownCardGoes());
    SetButtonVisible(CardTable::Button1, false);
    HerNext = HerMove::ThrowIn;
    HM(HerMove::ThrowIn, true);
    Beru(Side::Player);
    if (CheckGameOver() != 0) return;
    ShowSpeech(RemarkId::None);
    HerNext = HerMove::Lead;
    HM(HerMove::Lead, false);
}

// The computer takes the table and the player leads again.
void DurakGame::Button3Click() {
    if (TableLocked()) return;
    if (PlaysUnlikeEager() == 0) WatchPlayerWay(KnownCardGoes());
    SetButtonVisible(CardTable::Button3, false);
    Beru(Side::Computer);
    if (CheckGameOver() != 0) return;
    ShowSpeech(RemarkId::HerTookPlayerLeads);
    MarkPlayable(PhaseId::Lead);
    HerNext = HerMove::None;
}

// Ends a multi-card lead; the computer now defends what was led.
void DurakGame::Button5Click() {
    if (TableLocked()) return;
    if (PlaysUnlikeEager() == 0) WatchPlayerWay(KnownCardGoes());
    SetButtonVisible(CardTable::Button5, false);
    Phase = PhaseId::Wait;
    HerNext = HerMove::Defend;
    HM(HerMove::Defend, false);
}

// Button ids other than the five do nothing.
void DurakGame::PressButton(int button) {
    switch (button) {
    case CardTable::Button1:
        Button1Click();
        break;
    case CardTable::Button2:
        Button2Click();
        break;
    case CardTable::Button3:
        Button3Click();
        break;
    case CardTable::Button4:
        Button4Click();
        break;
    case CardTable::Button5:
        Button5Click();
        break;
    default:
        break;
    }
}

} // namespace durak

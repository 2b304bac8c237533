#include "game.h"

#include <algorithm>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

} // namespace

Game::Game(CardTable& table, RandomBelow random) : Table(table), Random(std::move(random)) {
    if (!Random) {
        OwnRng = std::make_unique<std::mt19937>(std::random_device{}());
        Random = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*OwnRng); };
    }
}

int Game::RankCount(int rank, const TKarts& list) const {
    return durak::RankCount(rank, list, Trump);
}

int Game::ColumnState(int column) const {
    return durak::ColumnState(column, MyRow, HerRow);
}

void Game::PutToSlot(int tag, int column, TRow& row) {
    if (column < 0 || column > 5) return;
    Table.BringToFront(tag);
    durak::PutToSlot(tag, column, row);
}

void Game::PlaySnd(SoundId n) {
    if (SoundOn()) Table.PlaySound(n);
}

void Game::EmptyLists() {
    for (TKarts* list :
         {&DeskKarts, &MyKarts, &HerKarts, &Coloda, &UnseenKarts, &KnownKarts, &BitoKarts})
        list->clear();
    ClearRow(MyRow);
    ClearRow(HerRow);
}

void Game::EndGame() {
    Phase = PhaseId::Wait;
    HerNext = HerMove::None;
    DealtOnce = false;
    HandledResult = 0;
    Trump = 0;
    EmptyLists();
    for (int tag = 1; tag <= 36; ++tag) {
        Table.SetClickable(tag, false);
        if (Table.HotMouse(tag)) Table.SetHotMouse(tag, false);
    }
    Table.ShowTrumpPicture(0);
}

void Game::InitCard() {
    ShowSpeech(RemarkId::None);
    ShuffleDeck(Deck.data(), 35, Random);

    Phase = PhaseId::Wait;
    HerNext = HerMove::None;
    TransferOn = (Arul & 2) != 0;
    MultiLeadOn = (Arul & 4) != 0;
    DealtOnce = true;
    HandledResult = 0;
    EmptyLists();

    // Gather every card face down in the middle of the table.
    const TableLayout L = Table.Layout();
    for (int tag = 36; tag >= 1; --tag) {
        Table.SetCardState(tag, 0);
        if (Table.Turned(tag)) Table.Rotate(tag);
        Table.SetBounds(tag, (L.TableW - L.CardW) / 2, (L.TableH - L.CardH) / 2, L.CardW, L.CardH);
        Table.SetClickable(tag, false);
        if (Table.HotMouse(tag)) Table.SetHotMouse(tag, false);
    }
    Table.ShowTrumpPicture(0);
    ProcessMessages();

    // The lists are empty and the deck holds every card once: each card is simply appended.
    const int gap = std::min((L.HandSpan - L.CardW) / 5, L.CardW + 50);
    for (int k = 0; k < 6; ++k) {
        const int tag = Deck[static_cast<std::size_t>(k)];
        MyKarts.push_back(KartOfTag(tag));
        UnseenKarts.push_back(KartOfTag(tag));
        Table.SetClickable(tag, true);
        Table.MoveTurning(tag, L.MyX + k * gap, L.MyY, 0, 2 * ASpeed);
    }
    for (int k = 0; k < 6; ++k) {
        const int tag = Deck[static_cast<std::size_t>(6 + k)];
        HerKarts.push_back(KartOfTag(tag));
        Table.MoveTo(tag, L.HerX + k * gap, L.HerY, 0, 2 * ASpeed, false);
    }
    for (int k = 0; k < 24; ++k) {
        const int tag = Deck[static_cast<std::size_t>(12 + k)];
        if (k > 0) UnseenKarts.push_back(KartOfTag(tag));
        Coloda.push_back(KartOfTag(tag));
        if (k == 0) {
            // The trump card lies face up across, half under the talon.
            Table.Rotate(tag);
            Table.MoveTo(tag, L.ColodaX - L.CardH / 2, L.ColodaY + (L.CardH - L.CardW) / 2, 0,
                         ASpeed, true);
        }
    }

    Trump = Coloda[0].Suit;
    Table.ShowTrumpPicture(Trump);

    const int v = MinRank(MyKarts, Trump);
    const int h = MinRank(HerKarts, Trump);
    ColodaPaint();

    if (FirstMove == 100) {
        if (h < v) {
            // The computer shows its lowest trump before it leads.
            FirstMove = 1;
            ShowSpeech(RemarkId::HerLeadsFirst);
            const int tag = FindTag(HerKarts, Trump, h);
            Table.TurnOver(tag, 10, true);
            ProcessMessages();
            Table.Sleep(1000);
            Table.TurnOver(tag, 10, true);
        } else {
            FirstMove = 0;
        }
    }

    SetButtonVisible(CardTable::Button1, false);
    SetButtonVisible(CardTable::Button3, false);
    SetButtonVisible(CardTable::Button4, false);

    if (FirstMove == 0) {
        MarkPlayable(PhaseId::Lead);
        HerNext = HerMove::None;
        ShowSpeech(RemarkId::PlayerLeadsFirst);
    } else if (FirstMove == 1) {
        MarkPlayable(PhaseId::Wait);
        HerNext = HerMove::Lead;
        HM(HerMove::Lead, false);
        SetButtonVisible(CardTable::Button1, true);
    }
}

void Game::SpreadHand(TKarts& hand, int x0, int gap) {
    for (int i = 0; i < Size(hand); ++i)
        Table.SetLeft(hand[static_cast<std::size_t>(i)].Tag, x0 + i * gap);
}

void Game::GivX(int count, Side side) {
    const int n = Size(Coloda);
    if (n == 0 || count <= 0) return;
    count = std::min(count, n);
    const Lock lock(*this);

    const TableLayout L = Table.Layout();
    TKarts& hand = side == Side::Player ? MyKarts : HerKarts;
    const int m = Size(hand);
    int gap = count + m >= 2 ? (L.HandSpan - L.CardW) / (count + m - 1) : 0;
    gap = std::min(gap, L.CardW + 50);

    if (side == Side::Player) ArSortMast(MyKarts, VidSort, Trump);
    const int x0 = side == Side::Player ? L.MyX : L.HerX;
    SpreadHand(hand, x0, gap);
    ProcessMessages();

    int x = x0 + m * gap;
    for (int i = 0; i < count; ++i) {
        const int tag = Coloda.back().Tag;
        if (Table.Turned(tag)) Table.Rotate(tag); // the trump card, drawn last
        if (Table.CardState(tag) == 1) Table.SetCardState(tag, 0);
        if (side == Side::Player) {
            Table.MoveTurning(tag, x, L.MyY, 0, ASpeed);
            ArrDel(tag, Coloda);
            ArrAdd(tag, MyKarts);
            Table.SetHotMouse(tag, HotCardsOn());
            Table.SetClickable(tag, true);
        } else {
            Table.MoveTo(tag, x, L.HerY, 0, ASpeed, false);
            ArrDel(tag, Coloda);
            ArrAdd(tag, HerKarts);
            ArrDel(tag, UnseenKarts);
        }
        x += gap;
    }
}

void Game::COnDesk(int tag, Side side, int column) {
    // A card that is not in the playing side's hand, or a slot already taken, would put a card
    // in two places at once: refuse both.
    const TKart k = KartOfTag(tag);
    TKarts& hand = side == Side::Player ? MyKarts : HerKarts;
    TRow& row = side == Side::Player ? MyRow : HerRow;
    if (k.Tag == 0 || !HasCard(k.Rank, k.Suit, hand)) return;
    if (SlotUsed(row, column)) return;

    if (Table.HotMouse(tag)) Table.SetHotMouse(tag, false);
    Table.BringToFront(tag);
    if (column < 0 || column > 5) return;

    const TableLayout L = Table.Layout();
    ArrDel(tag, hand);
    if (side == Side::Player) ArrDel(tag, KnownKarts);
    PutToSlot(tag, column, row);
    const TablePoint p =
        L.SlotPos[static_cast<std::size_t>(column + (side == Side::Player ? 1 : 7))];
    if (Table.CardState(tag) == 1)
        Table.MoveTo(tag, p.X, p.Y, 0, ASpeed, false);
    else
        Table.MoveTurning(tag, p.X, p.Y, 0, ASpeed);

    PlaySnd(SoundId::CardDown);
    ArrAdd(tag, DeskKarts);
    ArrDel(tag, UnseenKarts);
    Table.SetClickable(tag, false);
}

void Game::LearnWholeHandAtEnd() {
    // With at most the trump card left in the talon the computer can place every card.
    if (Size(Coloda) <= 1) {
        KnownKarts = MyKarts;
        UnseenKarts.clear();
    }
}

void Game::Beru(Side side) {
    const Lock lock(*this);
    PlaySnd(SoundId::Take);

    const TableLayout L = Table.Layout();
    TKarts& taker = side == Side::Player ? MyKarts : HerKarts;
    const int divisor = Size(DeskKarts) + Size(taker) - 1;
    int gap = divisor > 0 ? (L.HandSpan - L.CardW) / divisor : 0;
    gap = std::min(gap, L.CardW + 50);
    if (side == Side::Player) ArSortMast(MyKarts, VidSort, Trump);
    const int x0 = side == Side::Player ? L.MyX : L.HerX;
    SpreadHand(taker, x0, gap);
    ProcessMessages();

    int x = x0 + Size(taker) * gap;
    for (const TKart& card : TKarts(DeskKarts)) {
        if (side == Side::Player) {
            // The computer remembers every card the player picks up.
            ArrAdd(card.Tag, MyKarts);
            ArrAdd(card.Tag, KnownKarts);
            Table.SetClickable(card.Tag, true);
            Table.SetHotMouse(card.Tag, HotCardsOn());
            Table.MoveTo(card.Tag, x, L.MyY, 0, ASpeed, false);
        } else {
            ArrAdd(card.Tag, HerKarts);
            Table.SetClickable(card.Tag, false);
            Table.MoveTurning(card.Tag, x, L.HerY, 0, ASpeed);
        }
        x += gap;
    }
    DeskKarts.clear();
    ClearRow(MyRow);
    ClearRow(HerRow);

    // The attacker draws first.
    if (side == Side::Player) {
        GivX(6 - Size(HerKarts), Side::Computer);
        GivX(6 - Size(MyKarts), Side::Player);
    } else {
        GivX(6 - Size(MyKarts), Side::Player);
        GivX(6 - Size(HerKarts), Side::Computer);
    }
    ColodaPaint();
    LearnWholeHandAtEnd();
}

void Game::Bito(Side attacker) {
    const Lock lock(*this);
    ProcessMessages();
    if (attacker == Side::Computer) Table.Sleep(500); // let the player see the covered table

    if (DeskKarts.empty()) return;
    PlaySnd(SoundId::Discard);
    for (const TKart& card : DeskKarts) {
        ArrAdd(card.Tag, BitoKarts);
        Table.MoveTo(card.Tag, -100, Table.CardTop(card.Tag), 0, ASpeed, false);
    }
    ClearRow(MyRow);
    ClearRow(HerRow);
    DeskKarts.clear();

    if (attacker == Side::Player) {
        GivX(6 - Size(MyKarts), Side::Player);
        GivX(6 - Size(HerKarts), Side::Computer);
    } else {
        GivX(6 - Size(HerKarts), Side::Computer);
        GivX(6 - Size(MyKarts), Side::Player);
    }
    ColodaPaint();
    if (CheckGameOver() != 0) return;
    LearnWholeHandAtEnd();
}

void Game::MoveRow(int direction) {
    if (direction == 0) {
        if (RowCount(HerRow) > 0 && RowCount(MyRow) == 0) {
            MyRow = HerRow;
            ClearRow(HerRow);
            Table.PlaceRow(*this, 0);
        }
    } else if (direction == 1) {
        if (RowCount(MyRow) > 0 && RowCount(HerRow) == 0) {
            HerRow = MyRow;
            ClearRow(MyRow);
            Table.PlaceRow(*this, 1);
        }
    }
}

namespace {

// Which cards of the player's hand may go in the present phase, worked out once for the
// whole hand: the ranks on the table, and the computer's cards not yet covered.
class PlayableRule {
public:
    explicit PlayableRule(const Game& g) : Phase(g.Phase), Trump(g.Trump) {
        if (Phase == PhaseId::Defend) {
            if (RowCount(g.HerRow) == 0) {
                Phase = PhaseId::Wait; // nothing to cover or transfer
                return;
            }
            // Transfer: the rank of a table card, before the player covers anything, when
            // the computer can hold one more attacking card.
            Transfer = g.TransferOn && RowCount(g.MyRow) == 0 &&
                       RowCount(g.HerRow) + 1 <= static_cast<int>(g.HerKarts.size());
            for (int c = 0; c < 6; ++c)
                if (g.ColumnState(c) == -1)
                    Attacks.push_back(g.HerRow[static_cast<std::size_t>(c)]);
        }
        if (Phase == PhaseId::ThrowIn || Transfer)
            for (const TKart& c : g.DeskKarts) DeskRanks |= 1u << (c.Rank & 31u);
    }

    bool operator()(const TKart& card) const {
        switch (Phase) {
        case PhaseId::Lead:
            return true;
        case PhaseId::Defend:
            if (Transfer && OnDesk(card)) return true;
            for (const TKart& a : Attacks)
                if (CanBeat(card.Rank, card.Suit, a.Rank, Trump, a.Suit)) return true;
            return false;
        case PhaseId::ThrowIn:
            return OnDesk(card);
        case PhaseId::Wait:
            break;
        }
        return false;
    }

private:
    bool OnDesk(const TKart& card) const { return (DeskRanks >> (card.Rank & 31u) & 1u) != 0; }

    PhaseId Phase;
    int Trump;
    bool Transfer = false;
    unsigned DeskRanks = 0; // bit r: a card of rank r lies on the table
    FixedList<TKart, 6> Attacks;
};

} // namespace

void Game::MarkPlayable(PhaseId phase) {
    Phase = phase;
    if (MyKarts.empty()) {
        Table.PlayableMarked();
        return;
    }
    // Each card is told its mark once: hot when hot cards are shown and it may be played.
    const bool hot = HotCardsOn();
    const PlayableRule playable(*this);
    for (const TKart& card : MyKarts) Table.SetHotMouse(card.Tag, hot && playable(card));
    Table.PlayableMarked();
}

bool Game::Playable(const TKart& card) const {
    return PlayableRule(*this)(card);
}

namespace {

// Which cards of the player's hand can go now, the limits of the round included (a lead
// never longer than the computer's hand and of one rank, additions while the table and the
// defender allow), worked out once for the whole hand.
class GoesRule {
public:
    explicit GoesRule(const Game& g) : Playable(g), Phase(g.Phase) {
        const int mine = RowCount(g.MyRow), herHand = static_cast<int>(g.HerKarts.size());
        if (Phase == PhaseId::Lead) {
            Open = mine < herHand;
            LedRank = mine == 0 ? 0 : g.MyRow[0].Rank;
        } else if (Phase == PhaseId::ThrowIn) {
            Open = mine < 6 && mine - RowCount(g.HerRow) < herHand;
        }
    }
    bool operator()(const TKart& card) const {
        if (!Open) return false;
        if (Phase == PhaseId::Lead) return LedRank == 0 || card.Rank == LedRank;
        return Playable(card);
    }

private:
    PlayableRule Playable;
    PhaseId Phase;
    bool Open = true;
    int LedRank = 0;
};

} // namespace

bool Game::CanGo(const TKart& card) const {
    return GoesRule(*this)(card);
}

bool Game::KnownCardGoes(const TKart* played) const {
    if (KnownKarts.empty()) return false;
    const GoesRule goes(*this);
    for (const TKart& k : KnownKarts)
        if ((played == nullptr || (k.Tag != played->Tag && PlaysBefore(k, *played, Trump))) &&
            goes(k))
            return true;
    return false;
}

std::vector<int> Game::PlayableTags() const {
    std::vector<int> tags;
    const PlayableRule playable(*this);
    for (const TKart& card : MyKarts)
        if (playable(card)) tags.push_back(card.Tag);
    return tags;
}

int Game::CheckGameOver() {
    if (HandledResult != 0) return HandledResult;
    if (!DealtOnce) return 0; // no game yet: nothing to end
    if (!Coloda.empty() || (!MyKarts.empty() && !HerKarts.empty())) return 0;

    const int d = Size(HerKarts) - Size(MyKarts);
    const int u = RowCount(HerRow) - RowCount(MyRow);
    int result = 0;
    if (d == 0) {
        result = 2;
    } else if (d > 0) {
        // The player is out of cards, but a computer that must still cover the player's last
        // cards with as many of its own could empty its hand too.
        const bool herCanFinish = -u > 0 && Size(HerKarts) <= -u && HerNext == HerMove::Defend;
        result = herCanFinish ? 0 : -1;
    } else {
        const bool myCanFinish = u > 0 && Size(MyKarts) <= u && Phase == PhaseId::Defend;
        result = myCanFinish ? 0 : 1;
    }
    if (result == 0) return 0;

    HandledResult = result; // from here on every call answers this result only
    MarkPlayable(PhaseId::Wait);
    SetButtonVisible(CardTable::Button1, false);
    SetButtonVisible(CardTable::Button3, false);
    SetButtonVisible(CardTable::Button4, false);
    if (result == -1) {
        ShowSpeech(RemarkId::PlayerWon);
        ++MyScore;
        if (ChempCanCount(CurChemp)) ++CurChemp.Wins;
        PlaySnd(SoundId::PlayerWon);
        FirstMove = 0;
    } else if (result == 1) {
        ShowSpeech(RemarkId::HerWon);
        ++HerScore;
        if (ChempCanCount(CurChemp)) ++CurChemp.Losses;
        PlaySnd(SoundId::HerWon);
        FirstMove = 1;
    } else {
        ShowSpeech(RemarkId::Draw);
        FirstMove = 100; // the lowest trump decides again
    }
    ShowScore();
    Phase = PhaseId::Wait;
    HerNext = HerMove::None;
    for (const TKart& card : TKarts(HerKarts)) Table.TurnOver(card.Tag, 2, true);
    SetButtonVisible(CardTable::Button2, true);

    if (ChempCanCount(CurChemp)) ++CurChemp.Games;
    CurChemp.Rating = ChempRating(CurChemp);
    ChempMode = 2;
    if (!Table.ShowChampions(*this, ChempMode)) Table.CloseMainWindow();
    if (MyScore == 0 && HerScore == 0) ShowScore();
    return result;
}

} // namespace durak

#pragma once
// One game of the card game: the cards in hands, talon, table and discard pile, the round
// variables, and the steps of a deal and of a round (deal, refill, put a card on the table,
// take, discard, the end of a game). Everything visible or audible goes through CardTable.
//
// The computer's turn, HM, is supplied by a derived class; the player's moves call the public
// steps and read the public state directly.

#include "cardcode.h"
#include "cards.h"
#include "cardtable.h"
#include "chemprec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>

namespace durak {

class Game {
public:
    // random stands for the clock-seeded generator of the shuffle; an empty one is replaced by
    // a generator seeded from the system.
    explicit Game(CardTable& table, RandomBelow random = {});
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    CardTable& Table;
    RandomBelow Random;

    // Card lists. MyKarts, HerKarts, Coloda, DeskKarts and BitoKarts own every card exactly
    // once; UnseenKarts and KnownKarts are the computer's views of the player's hand.
    TKarts MyKarts;     // the player's hand, in display order
    TKarts HerKarts;    // the computer's hand, in order of arrival
    TKarts Coloda;      // the talon: [0] is the trump card under it, drawn from the back
    TKarts DeskKarts;   // every card on the table, in order of play
    TKarts BitoKarts;   // the discard pile
    TKarts UnseenKarts; // cards whose place the computer does not know
    TKarts KnownKarts;  // player's cards the computer knows
    TRow MyRow{};       // the player's cards on the table by column
    TRow HerRow{};      // the computer's cards on the table by column
    std::uint8_t Trump = 0;

    // Round variables.
    std::array<std::uint8_t, 36> Deck{}; // shuffled tags: 0..5 player, 6..11 computer, 12.. talon
    PhaseId Phase = PhaseId::Wait;       // what the player may do now
    HerMove HerNext = HerMove::None;     // what the computer does next
    std::uint8_t FirstMove = 100;        // next deal led by: 0 player, 1 computer, 100 lowest trump
    bool TransferOn = false;             // transfer variant, taken from Arul at each deal
    bool MultiLeadOn = false;            // lead with several cards, taken from Arul at each deal
    std::uint16_t Arul = 0; // option bits: 0 hot cards, 1 transfer, 2 multi-lead, 3 sound
    std::int32_t MyScore = 0;
    std::int32_t HerScore = 0;
    bool Busy = false; // set by whoever deals and while the window is being created

    // Settings the steps use.
    int VidSort = 1; // player's hand order: 0 none, 1 by suit, 2 by rank
    int ASpeed = 40; // animation step in pixels

    // The current champion, updated at the end of every game, and the mode the champions
    // table is shown in (2 after a game).
    TChempRec CurChemp;
    std::uint8_t ChempMode = 0;

    bool HotCardsOn() const { return (Arul & 1) != 0; }
    bool SoundOn() const { return (Arul & 8) != 0; }

    // Queries that depend on the game's trump or rows.
    int RankCount(int rank, const TKarts& list) const;
    int ColumnState(int column) const;
    // Brings the card to the front and writes it into the slot (columns 0..5 only).
    void PutToSlot(int tag, int column, TRow& row);

    // Steps of a deal and of a round.
    void InitCard(); // a new deal
    // Ends the running game without a result (a new match): every list and row emptied, the
    // phases reset to "nothing", no card clickable or hot and no trump shown, so nothing a
    // later layout places or a later click plays comes from that game. The cards themselves
    // stay where they lie; whoever calls this moves them away.
    void EndGame();
    void GivX(int count, Side side);              // the side draws up to count cards
    void COnDesk(int tag, Side side, int column); // the side plays a card; column 0..5
    void Beru(Side side);                         // the defending side takes the table
    void Bito(Side attacker);                     // discard the table after this side's attack
    void MoveRow(int direction);                  // transfer: 0 computer's row to player's, 1 back
    void MarkPlayable(PhaseId phase);             // set Phase and mark the playable cards hot
    // The player's cards that MarkPlayable marks in the present phase (whether or not hot
    // cards are shown), in hand order: where the keyboard's focus may go.
    bool Playable(const TKart& card) const;
    std::vector<int> PlayableTags() const;
    // Whether this card of the player's hand can go now by the rules of the round, the limits
    // included: a lead never longer than the computer's hand and of one rank, a cover or a
    // transfer, an addition of a rank on the table while the table and the defender allow.
    bool CanGo(const TKart& card) const;
    // Whether a card of the player's hand that the computer has seen (KnownKarts) can go now;
    // with `played`, only one that the eager way of play would choose before it (PlaysBefore).
    bool KnownCardGoes(const TKart* played = nullptr) const;
    // 0 game goes on, -1 player won, 1 computer won, 2 draw. A result is scored and announced
    // once; later calls until the next deal return it and do nothing else.
    int CheckGameOver();
    void PlaySnd(SoundId n);

    // The computer's turn. ThrowIn without taking must end the round (Bito(Side::Computer)) when
    // the computer has nothing to throw in, even with an empty hand: after the player covers the
    // computer's last card while the talon still holds cards, nobody else can move.
    virtual void HM(HerMove mode, bool taking) = 0;

    // Table furniture, for the steps and the moves alike.
    void ShowSpeech(RemarkId id) { Table.ShowSpeech(id); }
    void ShowScore() { Table.ShowScore(MyScore, HerScore); }
    void ColodaPaint() { Table.ColodaPaint(*this); }
    void ProcessMessages() { Table.ProcessMessages(); }
    void SetButtonVisible(int button, bool visible) { Table.SetButtonVisible(button, visible); }

    // True while a take, a discard or a refill is under way: the table lists are being
    // changed and card clicks must be refused.
    bool TableLocked() const { return LockDepth > 0; }
    // Whether a deal has been made, and the handled result of the current game (0 none yet).
    bool Dealt() const { return DealtOnce; }
    // Marks a deal as under way with no result yet, for a game whose lists and round
    // variables were set by hand: the strong opponent's search sets up positions this way.
    void BeginPosition() {
        DealtOnce = true;
        HandledResult = 0;
    }
    int Result() const { return HandledResult; }

private:
    class Lock {
    public:
        explicit Lock(Game& g) : G(g) { ++G.LockDepth; }
        ~Lock() { --G.LockDepth; }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        Game& G;
    };

    void SpreadHand(TKarts& hand, int x0, int gap);
    void EmptyLists(); // every card list and both table rows
    void LearnWholeHandAtEnd();

    std::unique_ptr<std::mt19937> OwnRng; // only made when no source was given
    int LockDepth = 0;
    bool DealtOnce = false;
    int HandledResult = 0;
};

} // namespace durak

#include "strong.h"

#include "moves.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

// A table that shows nothing: the search plays its positions out on it. It keeps only what
// the rules read back (which round buttons are shown) and answers the covering menu with the
// column the playing side has chosen.
class QuietTable : public CardTable {
public:
    std::array<bool, 6> Buttons{};
    int MenuAnswer = -1;

    TableLayout Layout() const override { return {}; }
    int CardState(int) const override { return 0; }
    void SetCardState(int, int) override {}
    bool Turned(int) const override { return false; }
    void Rotate(int) override {}
    int CardLeft(int) const override { return 0; }
    int CardTop(int) const override { return 0; }
    void SetLeft(int, int) override {}
    void SetBounds(int, int, int, int, int) override {}
    void BringToFront(int) override {}
    void MoveTo(int, int, int, int, int, bool) override {}
    void MoveTurning(int, int, int, int, int) override {}
    void TurnOver(int, int, bool) override {}
    bool HotMouse(int) const override { return false; }
    void SetHotMouse(int, bool) override {}
    void SetClickable(int, bool) override {}
    void ShowSpeech(RemarkId) override {}
    void SetButtonVisible(int button, bool visible) override {
        if (button >= 1 && button <= 5) Buttons[static_cast<std::size_t>(button)] = visible;
    }
    void ShowTrumpPicture(int) override {}
    void ShowScore(int, int) override {}
    void ColodaPaint(Game&) override {}
    void PlaceRow(const Game&, int) override {}
    void PlaySound(SoundId) override {}
    bool ShowChampions(Game&, int) override { return true; }
    void CloseMainWindow() override {}
    void Sleep(int) override {}
    void ProcessMessages() override {}
    int ShowCoverMenu(int, const std::vector<CoverMenuItem>&) override { return MenuAnswer; }
};

// The rules on a quiet table, where the computer's first decision is the candidate under
// test and every later one is the normal opponent's.
class SearchGame : public DurakGame {
public:
    explicit SearchGame(QuietTable& table) : DurakGame(table, [](int) { return 0; }) {}

    std::optional<HerChoice> Forced;

protected:
    std::vector<HerPlay> ChooseLead(HerView& v) override {
        if (!Forced) return DurakGame::ChooseLead(v);
        std::vector<HerPlay> plays = std::move(Forced->Plays);
        Forced.reset();
        return plays;
    }
    HerDefence ChooseDefence(HerView& v) override {
        if (!Forced) return DurakGame::ChooseDefence(v);
        HerDefence d;
        d.TransferTag = Forced->TransferTag;
        d.Covers = std::move(Forced->Plays);
        d.Take = Forced->Take;
        Forced.reset();
        return d;
    }
    std::vector<HerPlay> ChooseThrowIn(HerView& v, bool taking) override {
        if (!Forced) return DurakGame::ChooseThrowIn(v, taking);
        std::vector<HerPlay> plays = std::move(Forced->Plays);
        Forced.reset();
        return plays;
    }
};

// A view of the search game as the player sees it, for the player's side of a playout: the
// normal opponent's rules with the sides exchanged. The player knows nothing of the
// computer's hand until the talon is down to its last card, as the computer of the player's.
struct PlayerSight {
    TKarts None;
    TKarts Unseen;
    HerView View;

    explicit PlayerSight(DurakGame& g)
        : View{.Her = g.MyKarts,
               .Known = g.Coloda.size() <= 1 ? g.HerKarts : None,
               .Unseen = Unseen,
               .Desk = g.DeskKarts,
               .Bito = g.BitoKarts,
               .MyRow = g.HerRow,
               .HerRow = g.MyRow,
               .MyCount = Size(g.HerKarts),
               .Talon = Size(g.Coloda),
               .TrumpCard = g.Coloda.empty() ? TKart{} : g.Coloda.front(),
               .Trump = g.Trump,
               .TransferOn = g.TransferOn,
               .MultiLeadOn = g.MultiLeadOn} {
        if (g.Coloda.size() > 1) {
            Unseen = g.HerKarts;
            Unseen.insert(Unseen.end(), g.Coloda.begin() + 1, g.Coloda.end());
        }
    }
};

// Presses the first shown button of these; false when none is shown.
bool PressShown(DurakGame& g, const std::array<bool, 6>& shown,
                std::initializer_list<int> buttons) {
    for (int b : buttons)
        if (shown[static_cast<std::size_t>(b)]) {
            g.PressButton(b);
            return true;
        }
    return false;
}

} // namespace

bool NormalPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer) {
    switch (g.Phase) {
    case PhaseId::Lead: {
        if (shown[5]) { // several led already: lead no more
            g.PressButton(CardTable::Button5);
            return true;
        }
        PlayerSight p(g);
        const std::vector<HerPlay> plays = DecideLead(p.View);
        if (plays.empty()) return false;
        g.Card1Click(plays.front().Tag);
        for (std::size_t i = 1; i < plays.size() && g.Phase == PhaseId::Lead && shown[5]; ++i)
            g.Card1Click(plays[i].Tag);
        if (g.Phase == PhaseId::Lead && shown[5]) g.PressButton(CardTable::Button5);
        return true;
    }
    case PhaseId::Defend: {
        PlayerSight p(g);
        const HerDefence d = DecideDefence(p.View);
        if (d.TransferTag > 0) {
            menuAnswer = 6;
            g.Card1Click(d.TransferTag);
        } else if (!d.Take) {
            for (const HerPlay& c : d.Covers) {
                if (g.Phase != PhaseId::Defend) break;
                menuAnswer = c.Column;
                g.Card1Click(c.Tag);
            }
        } else {
            g.PressButton(CardTable::Button1);
        }
        return true;
    }
    case PhaseId::ThrowIn: {
        const bool taking = g.HerNext == HerMove::Takes;
        PlayerSight p(g);
        const std::vector<HerPlay> plays = DecideThrowIn(p.View, taking);
        for (const HerPlay& c : plays) {
            if (g.Phase != PhaseId::ThrowIn) break;
            g.Card1Click(c.Tag);
        }
        if (!plays.empty() && !taking) return true;
        // Nothing (more) to add: end the round.
        return PressShown(g, shown, {CardTable::Button3, CardTable::Button4}) || !plays.empty();
    }
    case PhaseId::Wait:
        return PressShown(g, shown, {CardTable::Button3, CardTable::Button4});
    }
    return false;
}

bool EagerPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer) {
    const TKart* best = nullptr;
    for (const TKart& c : g.MyKarts) {
        if (g.CanGo(c) && (best == nullptr || PlaysBefore(c, *best, g.Trump))) best = &c;
    }
    if (best != nullptr) {
        const int tag = best->Tag;
        if (g.Phase == PhaseId::Defend) {
            const FixedList<int, 7> targets = g.CoverTargets(tag);
            menuAnswer = targets.empty() ? -1 : targets.front();
        }
        g.Card1Click(tag);
        return true;
    }
    return PressShown(
        g, shown, {CardTable::Button1, CardTable::Button3, CardTable::Button4, CardTable::Button5});
}

bool AnyPlayerActs(DurakGame& g, const std::array<bool, 6>& shown, int& menuAnswer,
                   const std::function<int(int)>& below) {
    FixedList<int, 36> cards;
    for (const TKart& c : g.MyKarts)
        if (g.CanGo(c)) cards.push_back(c.Tag);
    FixedList<int, 4> buttons;
    for (int b : {CardTable::Button1, CardTable::Button3, CardTable::Button4, CardTable::Button5})
        if (shown[static_cast<std::size_t>(b)]) buttons.push_back(b);
    const int n = static_cast<int>(cards.size() + buttons.size());
    if (n == 0) return false;
    const auto pick = static_cast<std::size_t>(below(n));
    if (pick >= cards.size()) {
        g.PressButton(buttons[pick - cards.size()]);
        return true;
    }
    const int tag = cards[pick];
    if (g.Phase == PhaseId::Defend) {
        const FixedList<int, 7> targets = g.CoverTargets(tag);
        menuAnswer =
            targets.empty()
                ? -1
                : targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
    }
    g.Card1Click(tag);
    return true;
}

namespace {

// Sets the search game to the sight with the hidden cards dealt: the player's unknown cards
// first, the talon's from its top down after them.
void SetPosition(SearchGame& g, QuietTable& t, const Sight& s, const TKarts& hidden) {
    const int unknownInHand = s.MyCount - Size(s.Known);
    g.HerKarts = s.Her;
    for (TKart& c : g.HerKarts) c.Mark = 0;
    g.MyKarts = s.Known;
    g.KnownKarts = s.Known;
    g.UnseenKarts = hidden;
    g.Coloda.clear();
    if (s.Talon > 0) g.Coloda.push_back(s.TrumpCard);
    for (int i = 0; i < Size(hidden); ++i) {
        const TKart& c = hidden[static_cast<std::size_t>(i)];
        if (i < unknownInHand)
            g.MyKarts.push_back(c);
        else
            g.Coloda.push_back(c);
    }
    // The talon is drawn from its back: the card dealt first to it is drawn last.
    std::reverse(g.Coloda.begin() + (s.Talon > 0 ? 1 : 0), g.Coloda.end());
    g.DeskKarts = s.Desk;
    g.BitoKarts = s.Bito;
    g.MyRow = s.MyRow;
    g.HerRow = s.HerRow;
    g.Trump = static_cast<std::uint8_t>(s.Trump);
    g.TransferOn = s.TransferOn;
    g.MultiLeadOn = s.MultiLeadOn;
    g.Arul = 0; // no hot cards, no sound
    g.VidSort = 0;
    g.Phase = s.Phase;
    g.HerNext = s.Next;
    g.BeginPosition();
    t.Buttons = {};
    t.MenuAnswer = -1;
}

// How the player's side of a playout plays.
enum class PersonModel { Normal, Eager, Any };

// Plays the position out with this first move of the computer, the player playing by the
// normal rules, eagerly or any way the rules allow (drawn from a source seeded with `anySeed`,
// the same for every candidate of a sample): +1 the computer wins, -1 the player wins, 0 a
// draw or a game that does not end.
int PlayOut(SearchGame& g, QuietTable& t, const Sight& s, const HerChoice& first, PersonModel model,
            std::uint64_t anySeed) {
    g.Forced = first;
    g.HM(s.Mode, s.Taking);
    g.Forced.reset();
    if (s.Mode == HerMove::ThrowIn && s.Taking && g.Result() == 0) {
        // The rest of the player's take, as the take button goes on after the computer's
        // additions.
        g.Beru(Side::Player);
        if (g.CheckGameOver() == 0) {
            g.HerNext = HerMove::Lead;
            g.HM(HerMove::Lead, false);
        }
    }
    if (model == PersonModel::Any) {
        std::mt19937_64 any(anySeed);
        const std::function<int(int)> below = [&any](int n) {
            return static_cast<int>(any() % static_cast<std::uint64_t>(n));
        };
        for (int step = 0; step < 400 && g.Result() == 0; ++step)
            if (!AnyPlayerActs(g, t.Buttons, t.MenuAnswer, below)) break;
    } else {
        auto acts = model == PersonModel::Eager ? EagerPlayerActs : NormalPlayerActs;
        for (int step = 0; step < 400 && g.Result() == 0; ++step)
            if (!acts(g, t.Buttons, t.MenuAnswer)) break;
    }
    switch (g.Result()) {
    case 1:
        return 1;
    case -1:
        return -1;
    default:
        return 0;
    }
}

// A view of the sight for the normal opponent's rules.
struct SightView {
    TKarts Her;
    TKarts Unseen;
    HerView View;
    explicit SightView(const Sight& s)
        : Her(s.Her), Unseen(HiddenCards(s)), View{.Her = Her,
                                                   .Known = s.Known,
                                                   .Unseen = Unseen,
                                                   .Desk = s.Desk,
                                                   .Bito = s.Bito,
                                                   .MyRow = s.MyRow,
                                                   .HerRow = s.HerRow,
                                                   .MyCount = s.MyCount,
                                                   .Talon = s.Talon,
                                                   .TrumpCard = s.TrumpCard,
                                                   .Trump = s.Trump,
                                                   .TransferOn = s.TransferOn,
                                                   .MultiLeadOn = s.MultiLeadOn} {}
};

void AddCandidate(std::vector<HerChoice>& list, HerChoice c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(std::move(c));
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t x) {
    h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Mixes what a view of the table holds into h: card lists (each its size, then its cards), the
// two rows (an empty place as 0), then numbers, in the order given.
std::uint64_t MixView(std::uint64_t h, std::initializer_list<const TKarts*> lists,
                      std::initializer_list<const TRow*> rows, std::initializer_list<int> numbers) {
    for (const TKarts* list : lists) {
        h = Mix(h, list->size());
        for (const TKart& c : *list) h = Mix(h, c.Tag);
    }
    for (const TRow* row : rows)
        for (const TKart& c : *row) h = Mix(h, c.Rank != 0 ? c.Tag : 0);
    for (int x : numbers) h = Mix(h, static_cast<std::uint64_t>(x));
    return h;
}

// A number standing for everything the sight holds, so that the seed of a move depends on
// the position and not on how many moves were searched before it.
std::uint64_t SightHash(const Sight& s) {
    return MixView(
        1469598103934665603ull, {&s.Her, &s.Known, &s.Desk, &s.Bito}, {&s.MyRow, &s.HerRow},
        {s.MyCount, s.Talon, static_cast<int>(s.TrumpCard.Tag), s.Trump,
         static_cast<int>(s.TransferOn), static_cast<int>(s.MultiLeadOn), static_cast<int>(s.Phase),
         static_cast<int>(s.Next), static_cast<int>(s.Mode), static_cast<int>(s.Taking)});
}

} // namespace

bool HerChoice::operator==(const HerChoice& o) const {
    if (TransferTag != o.TransferTag || Take != o.Take || Plays.size() != o.Plays.size())
        return false;
    for (std::size_t i = 0; i < Plays.size(); ++i)
        if (Plays[i].Tag != o.Plays[i].Tag || Plays[i].Column != o.Plays[i].Column) return false;
    return true;
}

Sight SightOf(const HerView& v, PhaseId phase, HerMove next, HerMove mode, bool taking) {
    Sight s;
    s.Her = v.Her;
    for (TKart& c : s.Her) c.Mark = 0;
    s.Known = v.Known;
    s.Desk = v.Desk;
    s.Bito = v.Bito;
    s.MyRow = v.MyRow;
    s.HerRow = v.HerRow;
    s.MyCount = v.MyCount;
    s.Talon = v.Talon;
    s.TrumpCard = s.Talon > 0 ? v.TrumpCard : TKart{};
    s.Trump = v.Trump;
    s.TransferOn = v.TransferOn;
    s.MultiLeadOn = v.MultiLeadOn;
    s.Phase = phase;
    s.Next = next;
    s.Mode = mode;
    s.Taking = taking;
    return s;
}

TKarts HiddenCards(const Sight& s) {
    std::array<bool, 37> seen{};
    for (const TKarts* list : {&s.Her, &s.Known, &s.Desk, &s.Bito})
        for (const TKart& c : *list) seen[c.Tag] = true;
    if (s.Talon > 0) seen[s.TrumpCard.Tag] = true;
    TKarts hidden;
    for (int tag = 1; tag <= 36; ++tag)
        if (!seen[static_cast<std::size_t>(tag)]) hidden.push_back(KartOfTag(tag));
    return hidden;
}

std::vector<HerChoice> Candidates(const Sight& s) {
    std::vector<HerChoice> list;
    if (s.Her.empty() && s.Mode != HerMove::ThrowIn) return list;
    SightView sv(s);
    HerView& v = sv.View;
    const int mine = RowCount(s.MyRow);
    const int hers = RowCount(s.HerRow);

    switch (s.Mode) {
    case HerMove::Lead: {
        list.push_back({DecideLead(v), 0, false});
        for (const TKart& c : s.Her) AddCandidate(list, {{{c.Tag, 0}}, 0, false});
        if (s.MultiLeadOn)
            for (int rank = 6; rank <= 14; ++rank) {
                HerChoice all;
                for (const TKart& c : s.Her)
                    if (c.Rank == rank)
                        all.Plays.push_back({c.Tag, static_cast<int>(all.Plays.size())});
                if (all.Plays.size() >= 2 && static_cast<int>(all.Plays.size()) <= s.MyCount)
                    AddCandidate(list, all);
            }
        break;
    }
    case HerMove::Defend: {
        const HerDefence normal = DecideDefence(v);
        list.push_back({normal.Covers, normal.TransferTag, normal.Take});
        AddCandidate(list, {{}, 0, true});
        // Transfer, on the terms the normal rules transfer on.
        if (s.TransferOn && mine > 0 && hers == 0 && s.MyCount > mine && mine < 6 &&
            SlotUsed(s.MyRow, 0))
            for (const TKart& c : s.Her)
                if (c.Rank == s.MyRow[0].Rank) AddCandidate(list, {{}, c.Tag, false});
        // Cover every attacking card with the cheapest card that beats it, the strongest
        // attack first.
        TKarts attack;
        for (int col = 0; col < 6; ++col)
            if (ColumnState(col, s.MyRow, s.HerRow) == 1) {
                TKart a = s.MyRow[static_cast<std::size_t>(col)];
                a.Mark = col;
                attack.push_back(a);
            }
        ArSortMast(attack, 2, s.Trump);
        HerChoice cheap;
        std::array<bool, 37> used{};
        for (auto a = attack.rbegin(); a != attack.rend(); ++a) {
            const TKart* best = nullptr;
            int bestCost = 1000;
            for (const TKart& c : s.Her) {
                const int cost = BeatCost(c.Rank, c.Suit, a->Rank, s.Trump, a->Suit);
                if (cost >= 0 && !used[c.Tag] && cost < bestCost) {
                    best = &c;
                    bestCost = cost;
                }
            }
            if (best == nullptr) break;
            used[best->Tag] = true;
            cheap.Plays.push_back({best->Tag, a->Mark});
        }
        if (!attack.empty() && cheap.Plays.size() == attack.size()) AddCandidate(list, cheap);
        break;
    }
    case HerMove::ThrowIn: {
        list.push_back({DecideThrowIn(v, s.Taking), 0, false});
        AddCandidate(list, {{}, 0, false});
        const int uncovered = hers - mine;
        if (uncovered >= s.MyCount || hers >= 6) break;
        TKarts onTable;
        for (const TKart& c : s.Her)
            if (RankCount(c.Rank, s.Desk, s.Trump) != 0) onTable.push_back(c);
        if (!s.Taking) {
            for (const TKart& c : onTable) AddCandidate(list, {{{c.Tag, hers}}, 0, false});
        } else {
            // Everything that is not a trump, the lowest first, as far as the take allows.
            std::sort(onTable.begin(), onTable.end(), [&](const TKart& a, const TKart& b) {
                return CardValue(a, s.Trump) < CardValue(b, s.Trump);
            });
            const int room = std::min(6 - hers, s.MyCount - uncovered);
            HerChoice dump;
            for (const TKart& c : onTable)
                if (c.Suit != s.Trump && static_cast<int>(dump.Plays.size()) < room)
                    dump.Plays.push_back({c.Tag, hers + static_cast<int>(dump.Plays.size())});
            if (!dump.Plays.empty()) AddCandidate(list, dump);
        }
        break;
    }
    default:
        break;
    }
    return list;
}

HerChoice StrongChoice(const Sight& s, const SearchBudget& budget) {
    const std::vector<HerChoice> candidates = Candidates(s);
    if (candidates.empty()) return {};
    if (candidates.size() == 1) return candidates.front();

    const TKarts hidden = HiddenCards(s);
    const int unknownInHand = s.MyCount - Size(s.Known);
    const int talonHidden = s.Talon > 0 ? s.Talon - 1 : 0;
    // A sight that no deal fits (it cannot come from a game): the normal move.
    if (unknownInHand < 0 || unknownInHand + talonHidden != Size(hidden)) return candidates.front();

    std::mt19937_64 rng(Mix(budget.Seed, SightHash(s)));
    QuietTable table;
    SearchGame game(table);
    std::vector<int> totals(candidates.size(), 0);
    // With nothing hidden every sample is the same deal: one is enough.
    const int samples = hidden.empty() ? 1 : std::max(1, budget.Samples);
    TKarts deal = hidden;
    const int share = std::clamp(budget.EagerShare, 0, 100);
    const int anyShare = std::clamp(budget.RandomShare, 0, 100);
    // With nothing hidden the samples differ only where a person plays any way at all.
    const int playouts = hidden.empty() && anyShare > 0 ? std::max(1, budget.Samples) : samples;
    for (int n = 0; n < playouts; ++n) {
        std::shuffle(deal.begin(), deal.end(), rng);
        // The eager deals and those of a person who plays any way spread evenly among the
        // others; a deal that is both is played the second way.
        const bool eager = (n + 1) * share / 100 != n * share / 100;
        const bool any = (n + 1) * anyShare / 100 != n * anyShare / 100;
        const PersonModel model = any     ? PersonModel::Any
                                  : eager ? PersonModel::Eager
                                          : PersonModel::Normal;
        const std::uint64_t anySeed = any ? rng() : 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            SetPosition(game, table, s, deal);
            totals[i] += PlayOut(game, table, s, candidates[i], model, anySeed);
        }
    }
    // The best total; on a tie the earlier candidate, the normal move first.
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (totals[i] > totals[best]) best = i;
    return candidates[best];
}

PlayerView PlayerViewOf(const Game& g, const std::array<bool, 6>& shown) {
    PlayerView p;
    p.Mine = g.MyKarts;
    for (TKart& c : p.Mine) c.Mark = 0;
    p.Seen = g.KnownKarts;
    p.Desk = g.DeskKarts;
    p.Bito = g.BitoKarts;
    p.MyRow = g.MyRow;
    p.HerRow = g.HerRow;
    p.HerCount = Size(g.HerKarts);
    p.Talon = Size(g.Coloda);
    if (!g.Coloda.empty()) p.TrumpCard = g.Coloda.front();
    p.Trump = g.Trump;
    p.TransferOn = g.TransferOn;
    p.MultiLeadOn = g.MultiLeadOn;
    p.Phase = g.Phase;
    p.Next = g.HerNext;
    p.Shown = shown;
    return p;
}

namespace {

// The cards the player has not seen: not in the own hand, on the table, in the discard pile or
// under the talon. Tag order.
TKarts UnseenByPlayer(const PlayerView& p) {
    std::array<bool, 37> seen{};
    for (const TKarts* list : {&p.Mine, &p.Desk, &p.Bito})
        for (const TKart& c : *list) seen[c.Tag] = true;
    if (p.Talon > 0) seen[p.TrumpCard.Tag] = true;
    TKarts hidden;
    for (int tag = 1; tag <= 36; ++tag)
        if (!seen[static_cast<std::size_t>(tag)]) hidden.push_back(KartOfTag(tag));
    return hidden;
}

// Sets the search game to the player's view with the unseen cards dealt: the computer's hand
// first, the talon's from its top down after them.
void SetPlayerPosition(SearchGame& g, QuietTable& t, const PlayerView& p, const TKarts& deal) {
    g.MyKarts = p.Mine;
    g.KnownKarts = p.Seen;
    g.HerKarts.clear();
    g.Coloda.clear();
    g.UnseenKarts.clear();
    for (const TKart& c : p.Mine)
        if (!HasCard(c.Rank, c.Suit, p.Seen)) g.UnseenKarts.push_back(c);
    if (p.Talon > 0) g.Coloda.push_back(p.TrumpCard);
    for (int i = 0; i < Size(deal); ++i) {
        const TKart& c = deal[static_cast<std::size_t>(i)];
        if (i < p.HerCount) {
            g.HerKarts.push_back(c);
        } else {
            g.Coloda.push_back(c);
            g.UnseenKarts.push_back(c);
        }
    }
    std::reverse(g.Coloda.begin() + (p.Talon > 0 ? 1 : 0), g.Coloda.end());
    g.DeskKarts = p.Desk;
    g.BitoKarts = p.Bito;
    g.MyRow = p.MyRow;
    g.HerRow = p.HerRow;
    g.Trump = static_cast<std::uint8_t>(p.Trump);
    g.TransferOn = p.TransferOn;
    g.MultiLeadOn = p.MultiLeadOn;
    g.Arul = 0;
    g.VidSort = 0;
    g.Phase = p.Phase;
    g.HerNext = p.Next;
    g.BeginPosition();
    t.Buttons = p.Shown;
    t.MenuAnswer = -1;
}

// Makes the player's move in the search game; false when the game refused it.
bool MakePlayerMove(SearchGame& g, QuietTable& t, const PlayerMove& m) {
    if (m.Button != 0) {
        if (!t.Buttons[static_cast<std::size_t>(m.Button)]) return false;
        g.PressButton(m.Button);
        return true;
    }
    // A card the rules took leaves the hand for the table, and nothing within the same click
    // brings it back (a refill after the round it ended draws other cards).
    t.MenuAnswer = m.Menu;
    g.Card1Click(m.Tag);
    return std::none_of(g.MyKarts.begin(), g.MyKarts.end(),
                        [&](const TKart& c) { return c.Tag == m.Tag; });
}

// The moves the player may make: every card the rules let the player play now (covering:
// the first column it covers, and the transfer as a move of its own), every button shown.
std::vector<PlayerMove> PlayerCandidates(SearchGame& g, const PlayerView& p) {
    std::vector<PlayerMove> moves;
    for (int tag : g.PlayableTags()) {
        if (p.Phase != PhaseId::Defend) {
            moves.push_back({tag, -1, 0});
            continue;
        }
        const FixedList<int, 7> targets = g.CoverTargets(tag);
        if (!targets.empty() && targets.front() != 6) moves.push_back({tag, targets.front(), 0});
        if (std::find(targets.begin(), targets.end(), 6) != targets.end())
            moves.push_back({tag, 6, 0});
    }
    for (int b : {CardTable::Button1, CardTable::Button3, CardTable::Button4, CardTable::Button5})
        if (p.Shown[static_cast<std::size_t>(b)]) moves.push_back({0, -1, b});
    return moves;
}

std::uint64_t PlayerViewHash(const PlayerView& p) {
    std::uint64_t h =
        MixView(7809847782465536322ull, {&p.Mine, &p.Seen, &p.Desk, &p.Bito}, {&p.MyRow, &p.HerRow},
                {p.HerCount, p.Talon, static_cast<int>(p.TrumpCard.Tag), p.Trump,
                 static_cast<int>(p.TransferOn), static_cast<int>(p.MultiLeadOn),
                 static_cast<int>(p.Phase), static_cast<int>(p.Next)});
    for (bool b : p.Shown) h = Mix(h, b ? 1 : 0);
    return h;
}

} // namespace

PlayerMove StrongHint(const PlayerView& p, const SearchBudget& budget) {
    TKarts deal = UnseenByPlayer(p);
    const int talonHidden = p.Talon > 0 ? p.Talon - 1 : 0;
    if (p.HerCount + talonHidden != Size(deal)) return {}; // no deal fits this view

    QuietTable table;
    SearchGame game(table);
    SetPlayerPosition(game, table, p, deal);
    const std::vector<PlayerMove> moves = PlayerCandidates(game, p);
    if (moves.size() <= 1) return moves.empty() ? PlayerMove{} : moves.front();

    std::mt19937_64 rng(Mix(budget.Seed, PlayerViewHash(p)));
    std::vector<int> totals(moves.size(), 0);
    std::vector<bool> refused(moves.size(), false);
    // The player knows the whole deal once the talon is down to its last card.
    const bool allKnown = p.Talon <= 1;
    const int samples = allKnown ? 1 : std::max(1, budget.Samples);
    for (int n = 0; n < samples; ++n) {
        if (!allKnown) std::shuffle(deal.begin(), deal.end(), rng);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (refused[i]) continue;
            SetPlayerPosition(game, table, p, deal);
            if (!MakePlayerMove(game, table, moves[i])) {
                refused[i] = true;
                continue;
            }
            for (int step = 0; step < 400 && game.Result() == 0; ++step)
                if (!NormalPlayerActs(game, table.Buttons, table.MenuAnswer)) break;
            totals[i] += game.Result() == -1 ? 1 : game.Result() == 1 ? -1 : 0;
        }
    }
    std::size_t best = moves.size();
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (!refused[i] && (best == moves.size() || totals[i] > totals[best])) best = i;
    return best == moves.size() ? PlayerMove{} : moves[best];
}

} // namespace durak

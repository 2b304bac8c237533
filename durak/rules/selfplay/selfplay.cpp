#include "selfplay.h"

#include "strong.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

namespace durak {

namespace {

int Size(const TKarts& list) {
    return static_cast<int>(list.size());
}

// Short names for the menu captions, as a language library would give them.
const std::array<const char*, 15> ShortTexts = {"spades", "clubs",   "diamonds", "hearts", // 75..78
                                                "six",    "seven",   "eight",    "nine",   "ten",
                                                "jack",   "queen",   "king",     "ace", // 79..87
                                                "cover",  "transfer"};                  // 88, 89

} // namespace

std::string SelfPlayTable::ShortText(int id) const {
    if (id < 75 || id > 89) return {};
    return ShortTexts[static_cast<std::size_t>(id - 75)];
}

int SelfPlayTable::ShowCoverMenu(int clickedTag, const std::vector<CoverMenuItem>& items) {
    ++MenuShows;
    LastMenu = items;
    return OnCoverMenu ? OnCoverMenu(clickedTag, items) : -1;
}

namespace {

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

} // namespace

void DriverGame::HM(HerMove mode, bool taking) {
    if (!OnHMTime) {
        DurakGame::HM(mode, taking);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuNs();
    DurakGame::HM(mode, taking);
    const double cpu = ThreadCpuNs() - cpuStart;
    const auto stop = std::chrono::steady_clock::now();
    OnHMTime(std::chrono::duration<double, std::nano>(stop - start).count(), cpu);
}

namespace {

// What the limits of the round depend on, the same for every card of the hand.
struct RoundCounts {
    int mine, hers, herHand;
    unsigned deskRanks = 0; // bit r: a card of rank r lies on the table
    explicit RoundCounts(const Game& g)
        : mine(RowCount(g.MyRow)), hers(RowCount(g.HerRow)), herHand(Size(g.HerKarts)) {
        for (const TKart& c : g.DeskKarts) deskRanks |= 1u << (c.Rank & 31u);
    }
};

// Whether playing this card of the player's hand is legal now (the phase allowing a card).
bool LegalInRound(const Game& g, const TKart& card, const RoundCounts& n) {
    const int mine = n.mine;
    const int hers = n.hers;
    const int herHand = n.herHand;

    switch (g.Phase) {
    case PhaseId::Lead: // never more led cards than the computer holds; several only of one rank
        return mine < herHand && (mine == 0 || card.Rank == g.MyRow[0].Rank);
    case PhaseId::Defend: {
        if (hers <= mine) return false;
        for (int c = 0; c < 6; ++c) {
            const TKart& attack = g.HerRow[static_cast<std::size_t>(c)];
            if (SlotUsed(g.HerRow, c) && !SlotUsed(g.MyRow, c) &&
                CanBeat(card.Rank, card.Suit, attack.Rank, g.Trump, attack.Suit))
                return true;
        }
        // Transfer: before any own card lies on the table, with the attacking rank, when the
        // computer holds more cards than lie on the table.
        return g.TransferOn && mine == 0 && SlotUsed(g.HerRow, 0) &&
               card.Rank == g.HerRow[0].Rank && herHand > hers;
    }
    case PhaseId::ThrowIn: // a rank on the table, six columns at most, never more than the defender
                           // holds
        return (n.deskRanks >> (card.Rank & 31u) & 1u) != 0 && mine < 6 && mine - hers < herHand;
    default:
        return false;
    }
}

} // namespace

std::vector<HerPlay> DriverGame::ChooseLead(HerView& v) {
    if (!OnChoice) return DurakGame::ChooseLead(v);
    const Sight before = SightOf(v, Phase, HerNext, HerMove::Lead, false);
    std::vector<HerPlay> plays = DurakGame::ChooseLead(v);
    OnChoice(before, {plays, 0, false});
    return plays;
}

HerDefence DriverGame::ChooseDefence(HerView& v) {
    if (!OnChoice) return DurakGame::ChooseDefence(v);
    const Sight before = SightOf(v, Phase, HerNext, HerMove::Defend, false);
    HerDefence d = DurakGame::ChooseDefence(v);
    OnChoice(before, {d.Covers, d.TransferTag, d.Take});
    return d;
}

std::vector<HerPlay> DriverGame::ChooseThrowIn(HerView& v, bool taking) {
    if (!OnChoice) return DurakGame::ChooseThrowIn(v, taking);
    const Sight before = SightOf(v, Phase, HerNext, HerMove::ThrowIn, taking);
    std::vector<HerPlay> plays = DurakGame::ChooseThrowIn(v, taking);
    OnChoice(before, {plays, 0, false});
    return plays;
}

bool ClickIsLegal(const Game& g, int tag) {
    if (g.TableLocked() || g.Phase == PhaseId::Wait) return false;
    const TKart card = KartOfTag(tag);
    if (card.Tag == 0 || !HasCard(card.Rank, card.Suit, g.MyKarts)) return false;
    return LegalInRound(g, card, RoundCounts(g));
}

SelfPlay::SelfPlay(Persona persona, std::uint16_t arul, std::uint64_t seed)
    : Game(Table, [this](int n) { return Below(n); }), Who(persona), Rng(seed) {
    Game.Arul = arul;
    Table.OnCoverMenu = [this](int, const std::vector<CoverMenuItem>& items) {
        return AnswerMenu(items);
    };
}

int SelfPlay::Below(int n) {
    // The numbers std::uniform_int_distribution<int>(0, n - 1) draws from a 64-bit engine in
    // the standard library the seeded results were made with (multiply and keep the high
    // half, drawing again only for the few low halves that would favour some numbers), without
    // the distribution's setup at each of the 502 draws of every deal's shuffle.
    const auto range = static_cast<std::uint64_t>(n);
    unsigned __int128 product = static_cast<unsigned __int128>(Rng()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = -range % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(Rng()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<int>(product >> 64);
}

void SelfPlay::Deal() {
    Actions = 0;
    Game.Button2Click();
}

FixedList<int, 36> SelfPlay::LegalCards() const {
    FixedList<int, 36> tags;
    if (Game.TableLocked() || Game.Phase == PhaseId::Wait) return tags;
    const RoundCounts counts(Game);
    for (const TKart& c : Game.MyKarts)
        if (LegalInRound(Game, c, counts)) tags.push_back(c.Tag);
    return tags;
}

FixedList<int, 4> SelfPlay::VisibleButtons() const {
    FixedList<int, 4> shown;
    for (int b : {1, 3, 4, 5})
        if (Table.Buttons[static_cast<std::size_t>(b)]) shown.push_back(b);
    return shown;
}

PersonAction SelfPlay::Choose() {
    PersonAction a;
    if (Over() || Who == Persona::Normal) return a; // Normal acts through NormalPlayerActs
    const FixedList<int, 36> cards = LegalCards();
    const FixedList<int, 4> buttons = VisibleButtons();

    if (Who == Persona::Beginner) {
        if (!cards.empty()) {
            const auto lowest = std::min_element(cards.begin(), cards.end(), [&](int x, int y) {
                const int sx = CardValue(KartOfTag(x), Game.Trump);
                const int sy = CardValue(KartOfTag(y), Game.Trump);
                return sx != sy ? sx < sy : x < y;
            });
            a.What = PersonAction::Click;
            a.Tag = *lowest;
        } else if (!buttons.empty()) {
            a.What = PersonAction::Press;
            a.Button = buttons.front();
        }
        return a;
    }

    const int n = static_cast<int>(cards.size() + buttons.size());
    if (n == 0) return a;
    const int pick = Below(n);
    if (pick < static_cast<int>(cards.size())) {
        a.What = PersonAction::Click;
        a.Tag = cards[static_cast<std::size_t>(pick)];
    } else {
        a.What = PersonAction::Press;
        a.Button = buttons[static_cast<std::size_t>(pick) - cards.size()];
    }
    return a;
}

int SelfPlay::AnswerMenu(const std::vector<CoverMenuItem>& items) {
    if (items.empty()) return -1;
    if (Who == Persona::Normal) return NormalMenu;
    if (Who == Persona::Beginner) {
        // The first column it covers; the transfer only when nothing else is offered.
        for (const CoverMenuItem& item : items)
            if (!item.Transfer) return item.Tag;
        return items.front().Tag;
    }
    // Now and then the person closes the menu without choosing.
    const int pick = Below(static_cast<int>(items.size()) * 4 + 1);
    if (pick == 0) return -1;
    return items[static_cast<std::size_t>(pick - 1) % items.size()].Tag;
}

void SelfPlay::Perform(PersonAction& action) {
    ++Actions;
    if (action.What == PersonAction::Click) {
        const int shows = Table.MenuShows;
        Game.Card1Click(action.Tag);
        if (Table.MenuShows != shows) action.Menu = Game.PopupChoice;
    } else if (action.What == PersonAction::Press) {
        Game.PressButton(action.Button);
    }
}

int SelfPlay::PlayToEnd(int maxActions) {
    Deal();
    while (!Over() && Actions < maxActions) {
        if (Who == Persona::Normal) {
            ++Actions;
            if (!NormalPlayerActs(Game, Table.Buttons, NormalMenu)) return 0;
            continue;
        }
        PersonAction a = Choose();
        if (a.What == PersonAction::None) return 0; // the game stands still
        Perform(a);
    }
    return Game.Result();
}

} // namespace durak

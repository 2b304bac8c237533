#pragma once
// A card table without a window: it keeps each card's side, rotation, place, hot mark and
// click state as the real controls would, lays out hands and talon as the window does, and
// records the remarks, buttons, sounds, sleeps and champions-table showings it is asked for.

#include "cardtable.h"
#include "game.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace durak {

struct HeadlessCard {
    int State = 1; // the controls are created face up
    bool Turned = false;
    int Left = -100, Top = 0, Width = 59, Height = 80;
    bool Hot = false;
    bool Clickable = false;
    int Z = 0; // higher is in front
};

class HeadlessTable : public CardTable {
public:
    explicit HeadlessTable(int tableW = 560, int tableH = 405);

    // Cards by tag; [0] is unused.
    std::array<HeadlessCard, 37> Cards{};
    TableLayout Lay;

    std::vector<RemarkId> Speeches; // every ShowSpeech id, RemarkId::None included
    std::array<bool, 6> Buttons{};  // [1..5] visibility of the round buttons
    int TrumpPicture = 0;           // suit shown, 0 hidden
    std::vector<SoundId> Sounds;    // sounds played
    int MyLed = 0, HerLed = 0, ScoreShows = 0;
    int ColodaPaints = 0;
    int SleptMs = 0;
    int Pumps = 0;
    std::vector<std::pair<int, int>> TurnOvers; // (tag, delay) of every turn in place
    int ChampionShows = 0;
    int LastChampMode = -1;
    bool ChampionsResult = true; // what the champions table answers
    int Closes = 0;
    // Called at every message pump: the place where input arrives in the middle of a step.
    std::function<void()> OnProcessMessages;
    // Called when the champions table is shown, before it answers.
    std::function<void(Game&)> OnChampions;

    // The last remark shown; none when nothing was said.
    std::optional<RemarkId> LastSpeech() const {
        if (Speeches.empty()) return std::nullopt;
        return Speeches.back();
    }

    TableLayout Layout() const override { return Lay; }
    int CardState(int tag) const override { return Card(tag).State; }
    void SetCardState(int tag, int state) override { Card(tag).State = state; }
    bool Turned(int tag) const override { return Card(tag).Turned; }
    void Rotate(int tag) final;
    int CardLeft(int tag) const override { return Card(tag).Left; }
    int CardTop(int tag) const override { return Card(tag).Top; }
    void SetLeft(int tag, int left) override { Card(tag).Left = left; }
    void SetBounds(int tag, int left, int top, int width, int height) final;
    void BringToFront(int tag) final { Card(tag).Z = ++TopZ; }
    void MoveTo(int tag, int x, int y, int delay, int step, bool flip) override;
    void MoveTurning(int tag, int x, int y, int delay, int step) override;
    void TurnOver(int tag, int delay, bool horizontal) override;
    bool HotMouse(int tag) const override { return Card(tag).Hot; }
    void SetHotMouse(int tag, bool hot) override { Card(tag).Hot = hot; }
    void SetClickable(int tag, bool clickable) override { Card(tag).Clickable = clickable; }

    void ShowSpeech(RemarkId id) override { Speeches.push_back(id); }
    void SetButtonVisible(int button, bool visible) override;
    void ShowTrumpPicture(int suit) override { TrumpPicture = suit; }
    void ShowScore(int myScore, int herScore) override;
    void ColodaPaint(Game& game) override;
    void PlaceRow(const Game& game, int row) override;
    void PlaySound(SoundId n) override { Sounds.push_back(n); }
    bool ShowChampions(Game& game, int mode) override;
    void CloseMainWindow() override { ++Closes; }
    void Sleep(int ms) override { SleptMs += ms; }
    void ProcessMessages() override;

private:
    // The card of a tag; a tag outside 1..36 throws std::out_of_range.
    HeadlessCard& Card(int tag) {
        if (tag < 1 || tag > 36) BadTag(tag);
        return Cards[static_cast<std::size_t>(tag)];
    }
    const HeadlessCard& Card(int tag) const {
        if (tag < 1 || tag > 36) BadTag(tag);
        return Cards[static_cast<std::size_t>(tag)];
    }
    [[noreturn]] static void BadTag(int tag);
    int TopZ = 0;
};

} // namespace durak

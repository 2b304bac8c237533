// The main window's keyboard: the window-wide keys, and the focus that walks over the
// playable cards of the hand in the order they lie and plays the focused one as a click
// would.

#include "mainform.h"

#include "btn3d.h"
#include "card.h"

#include <QAction>

#include <algorithm>
#include <span>

namespace durak {

void TForm1::buildKeys() {
    // Window-wide keys: they work wherever the focus is inside the main window and never in
    // its dialogs or menus.
    auto key = [this](const char* name, std::initializer_list<QKeySequence> keys, auto handler) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcuts(QList<QKeySequence>(keys));
        a->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(a, &QAction::triggered, this, handler);
        addAction(a);
    };
    key("KeyLeft", {QKeySequence(Qt::Key_Left)}, [this] { FocusStep(-1); });
    key("KeyRight", {QKeySequence(Qt::Key_Right)}, [this] { FocusStep(1); });
    key("KeyHome", {QKeySequence(Qt::Key_Home)}, [this] { FocusFirst(); });
    key("KeyEnd", {QKeySequence(Qt::Key_End)}, [this] { FocusLast(); });
    key("KeyPlay", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
        [this] { PlayFocused(); });
    key("KeyGoOn", {QKeySequence(Qt::Key_Space)}, [this] { pressRoundButton(false); });
    key("KeyTake", {QKeySequence(Qt::Key_Backspace)}, [this] { pressRoundButton(true); });
}

void TForm1::PlayableMarked() {
    clearHintedButton();
    FocusFirst();
}

std::vector<int> TForm1::playableInOrder() const {
    // Only cards that answer a click: a card being dealt or already played has no handler.
    std::vector<int> tags;
    for (int tag : Game.PlayableTags())
        if (card(tag).OnClick) tags.push_back(tag);
    std::stable_sort(tags.begin(), tags.end(),
                     [this](int a, int b) { return card(a).Left() < card(b).Left(); });
    return tags;
}

void TForm1::setFocusTag(int tag) {
    if (focusTag_ == tag) return;
    if (focusTag_ != 0) card(focusTag_).SetKeyFocus(false);
    focusTag_ = tag;
    if (tag != 0) card(tag).SetKeyFocus(true);
}

void TForm1::refreshFocus() {
    // A move may end with the phase changed and no new mark (the game over, the computer
    // to defend): the focus never stays on a card that cannot be played now.
    const std::vector<int> tags = playableInOrder();
    if (std::find(tags.begin(), tags.end(), focusTag_) == tags.end())
        setFocusTag(tags.empty() ? 0 : tags.front());
}

void TForm1::FocusFirst() {
    const std::vector<int> tags = playableInOrder();
    setFocusTag(tags.empty() ? 0 : tags.front());
}

void TForm1::FocusLast() {
    const std::vector<int> tags = playableInOrder();
    setFocusTag(tags.empty() ? 0 : tags.back());
}

void TForm1::FocusStep(int delta) {
    const std::vector<int> tags = playableInOrder();
    if (tags.empty()) {
        setFocusTag(0);
        return;
    }
    const auto at = std::find(tags.begin(), tags.end(), focusTag_);
    if (at == tags.end()) {
        // The focused card is gone or no longer playable: start again at an end.
        setFocusTag(delta < 0 ? tags.back() : tags.front());
        return;
    }
    const auto i = static_cast<int>(at - tags.begin()) + delta;
    setFocusTag(
        tags[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(tags.size()) - 1))]);
}

void TForm1::PlayFocused() {
    const std::vector<int> tags = playableInOrder();
    if (std::find(tags.begin(), tags.end(), focusTag_) == tags.end()) return;
    THotCard& c = card(focusTag_);
    c.OnClick(&c); // exactly what a click on the card does
}

void TForm1::pressRoundButton(bool take) {
    // Backspace is the one way to take the table; Space goes on with whichever of the other
    // buttons is shown (the round flow shows one at a time).
    static constexpr int goOn[] = {Button2, Button4, Button3, Button5};
    static constexpr int takeOnly[] = {Button1};
    const std::span<const int> buttons = take ? std::span<const int>(takeOnly) : goOn;
    for (int b : buttons) {
        TBtn3d* btn = Buttons[static_cast<std::size_t>(b)];
        if (!btn->isHidden()) {
            btn->click();
            return;
        }
    }
}

} // namespace durak

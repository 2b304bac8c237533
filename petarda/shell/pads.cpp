/*
 * Tracks the game pads by seat: a pad that is plugged in joins the waiting queue, and seatWaiting
 * moves it into a free seat in the order pads arrived. handle turns each pad event into seat
 * changes, button and stick state, and an Action for the menu or title. Once a frame, holdKeys
 * turns that state into key presses from the seat's key set and clears the recorded taps.
 * ignoreUntilReleased masks a button that the menu has already used, and the button's release
 * event in handle lifts the mask.
 */
#include "pads.h"

#include <algorithm>

namespace petarda {

std::optional<int> GamePads::seatOf(int pad) const {
    for (int s = 0; s < kPlayerCount; ++s)
        if (seats_[static_cast<std::size_t>(s)] && seats_[static_cast<std::size_t>(s)]->id == pad)
            return s;
    return std::nullopt;
}

int GamePads::seated() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s.has_value(); }));
}

// Free seats are filled in seat order from the front of the queue, so the pad that waited longest
// takes seat 0 first. If one seat is free and two pads are waiting, the second pad stays queued.
void GamePads::seatWaiting() {
    for (auto& seat : seats_) {
        if (seat || waiting_.empty()) continue;
        seat = Pad{waiting_.front()};
        waiting_.erase(waiting_.begin());
    }
}

GamePads::Action GamePads::handle(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::PadAdded: {
        // A pad that is already seated or queued is ignored, so a repeated add event cannot put it
        // in twice.
        if (seatOf(event.pad) ||
            std::find(waiting_.begin(), waiting_.end(), event.pad) != waiting_.end())
            return Action::None;
        waiting_.push_back(event.pad);
        seatWaiting();
        // The result is Joined only if a seat was free; otherwise the pad keeps waiting and
        // nothing is reported.
        return seatOf(event.pad) ? Action::Joined : Action::None;
    }
    case InputEvent::PadRemoved: {
        // The pad leaves the queue first, then its seat is freed and handed straight to the next
        // waiting pad; Unplugged is reported even when the seat is refilled.
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), event.pad), waiting_.end());
        const auto seat = seatOf(event.pad);
        if (!seat) return Action::None;
        seats_[static_cast<std::size_t>(*seat)].reset();
        seatWaiting();
        return Action::Unplugged;
    }
    case InputEvent::PadButton: {
        const auto seat = seatOf(event.pad);
        // Indexes outside 0 to 14 are refused because every per-button array holds 15 entries.
        if (!seat || event.button < 0 || event.button >= 15) return Action::None;
        Pad& p = *seats_[static_cast<std::size_t>(*seat)];
        p.buttons[static_cast<std::size_t>(event.button)] = event.value != 0;
        // A press sets tapped, so a press released before holdKeys runs still counts once; a
        // release clears ignored, which ends ignoreUntilReleased.
        if (event.value != 0) p.tapped[static_cast<std::size_t>(event.button)] = true;
        if (event.value == 0) p.ignored[static_cast<std::size_t>(event.button)] = false;
        // Actions come only from presses. The ignored mask does not hold them back; it only keeps
        // the button out of holdKeys.
        if (event.value == 0) return Action::None;
        switch (event.button) {
        case pad::Start:
            return Action::Start;
        case pad::Back:
            return Action::Back;
        case pad::DpadUp:
            return Action::Up;
        case pad::DpadDown:
            return Action::Down;
        case pad::DpadLeft:
            return Action::Left;
        case pad::DpadRight:
            return Action::Right;
        case pad::A:
            return Action::Press;
        default:
            return Action::None;
        }
    }
    case InputEvent::PadAxis: {
        const auto seat = seatOf(event.pad);
        if (!seat) return Action::None;
        Pad& p = *seats_[static_cast<std::size_t>(*seat)];
        // Raw axis values are stored; the dead zone is applied in holdKeys.
        if (event.button == pad::LeftX) p.x = event.value;
        if (event.button == pad::LeftY) p.y = event.value;
        return Action::None;
    }
    default:
        return Action::None;
    }
}

void GamePads::ignoreUntilReleased(int pad, int button) {
    const auto seat = seatOf(pad);
    if (!seat || button < 0 || button >= 15) return;
    Pad& p = *seats_[static_cast<std::size_t>(*seat)];
    // A button that is already up is not masked, because no release event would come to clear the
    // mask.
    if (!p.buttons[static_cast<std::size_t>(button)]) return;
    p.ignored[static_cast<std::size_t>(button)] = true;
    // Dropping tapped discards the press already counted for this frame.
    p.tapped[static_cast<std::size_t>(button)] = false;
}

void GamePads::holdKeys(KeyState& keys, const std::array<ControlSet, kPlayerCount>& keySets) {
    for (int s = 0; s < kPlayerCount; ++s) {
        const auto source = static_cast<KeyState::Source>(KeyState::Pad1 + s);
        // The pad source is cleared for every seat, so an empty seat releases whatever its pad
        // held before.
        keys.clear(source);
        auto& seat = seats_[static_cast<std::size_t>(s)];
        if (!seat) continue;
        std::array<bool, 15> b = seat->buttons;
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = (b[i] || seat->tapped[i]) && !seat->ignored[i];
        seat->tapped = {};
        const bool held[8] = {
            b[pad::DpadUp] || seat->y < -kStickDeadZone,   // KeyUp
            b[pad::DpadDown] || seat->y > kStickDeadZone,  // KeyDown
            b[pad::DpadLeft] || seat->x < -kStickDeadZone, // KeyLeft
            b[pad::DpadRight] || seat->x > kStickDeadZone, // KeyRight
            b[pad::A],                                     // KeyBomb
            b[pad::B],                                     // KeyDetonate
            b[pad::Y],                                     // KeyShield
            b[pad::X],                                     // KeyShock
        };
        const ControlSet& set = keySets[static_cast<std::size_t>(s)];
        for (int k = 0; k < 8; ++k)
            if (held[k]) keys.press(set.key[static_cast<std::size_t>(k)], source);
    }
}

} // namespace petarda

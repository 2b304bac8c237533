#pragma once

#include "display.h"
#include "keys.h"
#include "world.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace petarda {

// Game pads as players: the first pad plugged in drives player 1, the second player 2; a pad
// plugged in while both seats are taken waits for one to come free. A pad holds the keys of
// its player's key set in the shared key table, so the world cannot tell it from the keyboard:
//   D-pad or left stick   up, down, left, right
//   A                     lay a bomb
//   B                     detonate
//   X                     charge the shock; letting go fires it
//   Y                     shield
//   Start                 pause (on the title screen: open the menu)
//   Back                  leave the game
// In the menu the D-pad moves the focus and A presses the focused button.
class GamePads {
public:
    // What a pad event asks of the program beside the keys it holds.
    enum class Action {
        None,
        Joined,    // a pad took a seat
        Unplugged, // a seated pad was pulled out
        Start,
        Back,
        Up,
        Down,
        Left,
        Right,
        Press,
    };

    // The stick counts as a direction past this deflection.
    static constexpr int kStickDeadZone = 12000;

    Action handle(const InputEvent& event);
    // Puts the keys each seated pad holds into `keys` (replacing what the pads held before),
    // taken from the key set of the player in that seat. A button pressed and let go again
    // since the last call counts as held once, so that a quick tap is not lost between frames.
    void holdKeys(KeyState& keys, const std::array<ControlSet, kPlayerCount>& keySets);
    // The button's press acted on the menu or the title: it holds no key of the game until it
    // has been let go.
    void ignoreUntilReleased(int pad, int button);
    // The seat (0 or 1) of a pad; nothing when the pad has none.
    std::optional<int> seatOf(int pad) const;
    int seated() const;

private:
    struct Pad {
        int id = 0;
        std::array<bool, 15> buttons{};
        std::array<bool, 15> tapped{};  // went down since the keys were last held
        std::array<bool, 15> ignored{}; // pressed for the menu or the title, not yet let go
        int x = 0;                      // left stick
        int y = 0;
    };
    void seatWaiting();

    std::array<std::optional<Pad>, kPlayerCount> seats_;
    std::vector<int> waiting_;
};

} // namespace petarda

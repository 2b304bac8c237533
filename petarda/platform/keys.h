#pragma once

#include <array>
#include <cstdint>

namespace petarda {

// Windows virtual-key codes the game names; "controls.dat" stores keys in this coding.
namespace vk {
constexpr std::uint8_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                       Menu = 0x12, Pause = 0x13, Escape = 0x1B, Space = 0x20, Left = 0x25,
                       Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E, Numpad0 = 0x60,
                       PageUp = 0x21, PageDown = 0x22, Add = 0x6B, Subtract = 0x6D, F1 = 0x70,
                       LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                       RMenu = 0xA5;
constexpr std::uint8_t numpad(int n) {
    return static_cast<std::uint8_t>(Numpad0 + n);
}
constexpr std::uint8_t function(int n) {
    return static_cast<std::uint8_t>(F1 + n - 1);
}
} // namespace vk

// The virtual-key code of an SDL scancode (keys by their place on the keyboard, so the two
// players' letter keys stay where they are whatever the layout); 0 for keys the game has no
// code for.
std::uint8_t virtualKeyFromScancode(int scancode);

// Which keys are held right now, indexed by virtual-key code; filled from window events and
// from game pads, which hold the keys of their player's key set. Each source holds its keys on
// its own, so letting go of a pad's stick does not release an arrow key held on the keyboard.
// The generic Shift, Ctrl and Alt codes are held while either of their left and right keys is.
//
// The game reads the keys once a frame through `held`, which differs from `isDown` in two
// ways: a key pressed and let go again between two frames counts as held in the next frame (a
// quick tap is not lost), and a key whose press acted on the menu, the title or the pause
// does not count until it has been let go (the press that starts a game lays no bomb).
class KeyState {
public:
    // Computer: the keys a computer player holds for its player.
    enum Source : int { Keyboard = 0, Pad1 = 1, Pad2 = 2, Computer = 3 };
    void press(std::uint8_t virtualKey, Source source = Keyboard) { set(virtualKey, true, source); }
    void release(std::uint8_t virtualKey, Source source = Keyboard) {
        set(virtualKey, false, source);
    }
    bool isDown(std::uint8_t virtualKey) const { return down_[virtualKey] != 0; }
    // Whether the game sees the key held in this frame (see above).
    bool held(std::uint8_t virtualKey) const {
        return (down_[virtualKey] != 0 || tapped_[virtualKey] != 0) && blocked_[virtualKey] == 0;
    }
    // The key's press was taken by the menu, the title or the pause: the game does not see it
    // until every source has let it go.
    void blockUntilReleased(std::uint8_t virtualKey);
    // The frame has read the keys: taps made before it are spent.
    void endFrame() { tapped_.fill(0); }
    // Everything up, e.g. when the window loses the keyboard and would miss the releases.
    void clear() {
        down_.fill(0);
        tapped_.fill(0);
        blocked_.fill(0);
    }
    // Everything one source holds goes up (a pad pulled out).
    void clear(Source source);

private:
    void set(std::uint8_t virtualKey, bool down, Source source);
    std::array<std::uint8_t, 256> down_{};    // one bit per source
    std::array<std::uint8_t, 256> tapped_{};  // went down since the last frame
    std::array<std::uint8_t, 256> blocked_{}; // pressed for the menu, title or pause
};

} // namespace petarda

/*
 * Turns SDL scancodes into the Windows virtual-key codes the game stores, and keeps which keys are
 * held per source. Each key has a byte of source bits in down_, a tapped_ flag set on every press
 * and cleared by endFrame, and a blocked_ flag set by blockUntilReleased and cleared once no
 * source holds the key. Left and right modifier keys also drive their generic Shift, Ctrl or Alt
 * code.
 */
#include "keys.h"

#include <SDL_scancode.h>

namespace petarda {

std::uint8_t virtualKeyFromScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // Letters follow one another in both codings: SDL_SCANCODE_C is two past A, so 'C'.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<std::uint8_t>('A' + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<std::uint8_t>('1' + (sc - SDL_SCANCODE_1));
    // SDL_SCANCODE_KP_3 gives numpad(3) = 0x63.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return vk::numpad(1 + (sc - SDL_SCANCODE_KP_1));
    // SDL_SCANCODE_F5 gives function(5) = 0x70 + 4 = 0x74.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return vk::function(1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    // In SDL's order 0 follows 9, so it lies outside the range above.
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return vk::numpad(0);
    case SDL_SCANCODE_KP_MULTIPLY:
        return 0x6A;
    case SDL_SCANCODE_KP_PLUS:
        return 0x6B;
    case SDL_SCANCODE_KP_MINUS:
        return 0x6D;
    case SDL_SCANCODE_KP_PERIOD:
        return 0x6E;
    // The punctuation an address for network play is typed with.
    case SDL_SCANCODE_SEMICOLON:
        return 0xBA;
    case SDL_SCANCODE_MINUS:
        return 0xBD;
    case SDL_SCANCODE_PERIOD:
        return 0xBE;
    case SDL_SCANCODE_KP_DIVIDE:
        return 0x6F;
    // Both Enter keys give the same code; the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return vk::Return;
    case SDL_SCANCODE_RETURN:
        return vk::Return;
    case SDL_SCANCODE_ESCAPE:
        return vk::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return vk::Back;
    case SDL_SCANCODE_TAB:
        return vk::Tab;
    case SDL_SCANCODE_SPACE:
        return vk::Space;
    case SDL_SCANCODE_PAUSE:
        return vk::Pause;
    case SDL_SCANCODE_PAGEUP:
        return 0x21;
    case SDL_SCANCODE_PAGEDOWN:
        return 0x22;
    case SDL_SCANCODE_END:
        return 0x23;
    case SDL_SCANCODE_HOME:
        return 0x24;
    case SDL_SCANCODE_LEFT:
        return vk::Left;
    case SDL_SCANCODE_UP:
        return vk::Up;
    case SDL_SCANCODE_RIGHT:
        return vk::Right;
    case SDL_SCANCODE_DOWN:
        return vk::Down;
    case SDL_SCANCODE_INSERT:
        return 0x2D;
    case SDL_SCANCODE_DELETE:
        return vk::Delete;
    case SDL_SCANCODE_LSHIFT:
        return vk::LShift;
    case SDL_SCANCODE_RSHIFT:
        return vk::RShift;
    case SDL_SCANCODE_LCTRL:
        return vk::LControl;
    case SDL_SCANCODE_RCTRL:
        return vk::RControl;
    case SDL_SCANCODE_LALT:
        return vk::LMenu;
    case SDL_SCANCODE_RALT:
        return vk::RMenu;
    default:
        // 0 is ignored by KeyState::set and blockUntilReleased.
        return 0;
    }
}

namespace {

// The generic Shift, Ctrl or Alt code of a left or right modifier key; 0 for any other key.
std::uint8_t genericOf(std::uint8_t virtualKey) {
    if (virtualKey < vk::LShift || virtualKey > vk::RMenu) return 0;
    // Pairs sit side by side from 0xA0: RMenu 0xA5 gives (5) / 2 = 2, so Shift + 2 = Menu.
    return static_cast<std::uint8_t>(vk::Shift + (virtualKey - vk::LShift) / 2);
}

} // namespace

void KeyState::set(std::uint8_t virtualKey, bool down, Source source) {
    if (virtualKey == 0) return;
    // The source is a bit index: Pad2 gives bit 4.
    const auto bit = static_cast<std::uint8_t>(1u << source);
    auto hold = [&](std::uint8_t key, bool on) {
        down_[key] = static_cast<std::uint8_t>(on ? down_[key] | bit : down_[key] & ~bit);
        // Only a press marks a tap, so a press and release between frames still counts until
        // endFrame.
        if (on) tapped_[key] = 1;
        // A blocked key counts again once nothing holds it.
        if (down_[key] == 0) blocked_[key] = 0;
    };
    hold(virtualKey, down);
    // Left and right modifier keys also hold or release their generic code.
    if (const std::uint8_t generic = genericOf(virtualKey)) {
        // For Control, left = 0xA0 + 2 = 0xA2, so this source holds Ctrl while LControl or
        // RControl has its bit; releasing one side keeps it held.
        const int left = vk::LShift + 2 * (generic - vk::Shift);
        hold(generic, ((down_[left] | down_[left + 1]) & bit) != 0);
    }
}

void KeyState::blockUntilReleased(std::uint8_t virtualKey) {
    // A key no source holds would never be released again to lift the block.
    if (virtualKey == 0 || down_[virtualKey] == 0) return;
    blocked_[virtualKey] = 1;
    // The tap is cleared too: otherwise, after a release in the same frame lifts the block, held
    // would still report the press.
    tapped_[virtualKey] = 0;
    if (const std::uint8_t generic = genericOf(virtualKey)) {
        blocked_[generic] = 1;
        tapped_[generic] = 0;
    }
}

void KeyState::clear(Source source) {
    const auto keep = static_cast<std::uint8_t>(~(1u << source));
    for (std::size_t k = 0; k < down_.size(); ++k) {
        down_[k] &= keep;
        // Taps stay, so a press made before the pad was pulled out still counts in the next frame.
        if (down_[k] == 0) blocked_[k] = 0;
    }
}

} // namespace petarda

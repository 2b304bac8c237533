#pragma once

#include "surface.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace petarda {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// What the window tells the program, already in the game's terms: keys as virtual-key codes,
// the mouse in 640 x 480 screen pixels.
struct InputEvent {
    enum Kind { KeyDown, KeyUp, MouseDown, MouseMove, Activate, Deactivate, Quit };
    Kind kind = Quit;
    std::uint8_t key = 0; // virtual-key code of KeyDown / KeyUp
    bool shift = false;   // Shift held with a KeyDown
    int x = 0;            // mouse position
    int y = 0;
    bool repeat = false; // a KeyDown sent again by the keyboard's auto-repeat
};

// The screen: shows finished frames and hands over the window's events.
class Display {
public:
    virtual ~Display() = default;
    virtual bool pollEvent(InputEvent& event) = 0;
    // Blocks until an event arrives (the program is inactive and has nothing to draw).
    virtual void waitEvent() = 0;
    virtual void present(const Surface& frame) = 0;
    virtual void showCursor(bool shown) = 0;
};

// No window: events come from a queue that tests and scripts fill; presented frames are kept.
class HeadlessDisplay : public Display {
public:
    bool pollEvent(InputEvent& event) override;
    void waitEvent() override {}
    void present(const Surface& frame) override {
        ++presented;
        last = frame;
    }
    void showCursor(bool shown) override { cursorShown = shown; }

    void push(InputEvent event) { events.push_back(event); }
    void pushKey(std::uint8_t key, bool down = true) {
        push({down ? InputEvent::KeyDown : InputEvent::KeyUp, key});
    }

    std::deque<InputEvent> events;
    int presented = 0;
    Surface last;
    bool cursorShown = true;
};

// An SDL window of 640 x 480 logical pixels, scaled to the desktop without smoothing; full
// screen unless `windowed`. Returns nothing and sets `error` when it cannot be made.
std::unique_ptr<Display> openSdlDisplay(const char* title, bool windowed, std::string& error);

} // namespace petarda

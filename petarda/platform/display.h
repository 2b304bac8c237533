#pragma once

#include "scaling.h"
#include "surface.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

namespace petarda {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Buttons and axes of a game pad, in the layout of the common console pads (A is the lower
// face button, B the right one, X the left one, Y the upper one).
namespace pad {
enum Button : int {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum Axis : int { LeftX = 0, LeftY = 1 };
} // namespace pad

// What the window tells the program, already in the game's terms: keys as virtual-key codes,
// the mouse in 640 x 480 screen pixels, pads by an id that stays the same while a pad is
// plugged in.
struct InputEvent {
    enum Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseMove,
        Activate,
        Deactivate,
        Quit,
        PadAdded,   // `pad` was plugged in (or was there at start)
        PadRemoved, // `pad` was pulled out
        PadButton,  // `button` of `pad` went down (value 1) or up (value 0)
        PadAxis,    // `axis` (in `button`) of `pad` moved to `value`, -32768..32767
    };
    Kind kind = Quit;
    std::uint8_t key = 0; // virtual-key code of KeyDown / KeyUp
    bool shift = false;   // Shift held with a KeyDown
    int x = 0;            // mouse position
    int y = 0;
    bool repeat = false; // a KeyDown sent again by the keyboard's auto-repeat
    int pad = 0;
    int button = 0;
    int value = 0;
};

// Full screen or a window, and how the picture is scaled into it.
struct WindowMode {
    bool fullScreen = true;
    Scaling scaling = Scaling::Whole;
    bool operator==(const WindowMode&) const = default;
};

// The screen: shows finished frames and hands over the window's events.
class Display {
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    virtual ~Display() = default;
    virtual bool pollEvent(InputEvent& event) = 0;
    // Blocks until an event arrives (the program is inactive and has nothing to draw).
    virtual void waitEvent() = 0;
    // Shows the frame: all of it is new.
    virtual void present(const Surface& frame) = 0;
    // Shows the frame of which only the `changed` parts differ from the frame shown last
    // (none: a still picture, which need not be shown again).
    virtual void presentChanged(const Surface& frame, std::span<const Rect> changed) {
        (void)changed;
        present(frame);
    }
    virtual void showCursor(bool shown) = 0;
    virtual void setMode(const WindowMode& mode) = 0;
    virtual WindowMode mode() const = 0;
    // A left click at a point of the window (window pixels), handed over later as the mouse
    // would: through the picture's place in the window. For scripts and tests.
    virtual void clickWindowAt(int x, int y) = 0;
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
    void setMode(const WindowMode& mode) override { mode_ = mode; }
    WindowMode mode() const override { return mode_; }
    // The window is the picture, unscaled.
    void clickWindowAt(int x, int y) override { push({InputEvent::MouseDown, 0, false, x, y}); }

    void push(InputEvent event) { events.push_back(event); }
    void pushKey(std::uint8_t key, bool down = true) {
        push({down ? InputEvent::KeyDown : InputEvent::KeyUp, key});
    }

    std::deque<InputEvent> events;
    int presented = 0;
    Surface last;
    bool cursorShown = true;

private:
    WindowMode mode_;
};

// An SDL window showing the 640 x 480 picture scaled without smoothing, in the given mode;
// game pads through SDL's game-controller interface, plugged in and out at any time. Returns
// nothing and sets `error` when it cannot be made, and also when SDL would fall back on a
// video driver that shows nothing although none was asked for (no display to show on).
std::unique_ptr<Display> openSdlDisplay(const char* title, const WindowMode& mode,
                                        std::string& error);

} // namespace petarda

// Game pads through SDL's game-controller interface, driven by virtual joysticks: what the
// window hands over when pads are plugged in, pressed, moved and pulled out.
#include "display.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace petarda {
namespace {

// Attaches a virtual joystick; `controller` gives it the layout of a common pad.
int attach(const char* name, bool controller) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : 3;
    desc.vendor_id = controller ? 0x1234 : 0x4321;
    desc.product_id = controller ? 0x0001 : 0x0002;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

std::vector<InputEvent> drain(Display& display) {
    std::vector<InputEvent> events;
    InputEvent e;
    // Joystick changes are picked up when events are pumped; poll a few rounds.
    for (int round = 0; round < 3; ++round)
        while (display.pollEvent(e)) events.push_back(e);
    return events;
}

TEST(SdlPads, PlugPressMoveAndPullOut) {
    // The off-screen test window never has the focus, and pads speak only to a focused one.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string error;
    auto display = openSdlDisplay("pads", WindowMode{false, Scaling::Whole}, error);
    ASSERT_TRUE(display) << error;
    drain(*display);

    const int index = attach("test pad", true);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto events = drain(*display);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, InputEvent::PadAdded);
    const int id = events[0].pad;

    // The test holds the device to move its buttons; the display holds it as a controller.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32000);
    events = drain(*display);
    bool a = false, left = false, stick = false;
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.pad, id);
        a |= e.kind == InputEvent::PadButton && e.button == pad::A && e.value == 1;
        left |= e.kind == InputEvent::PadButton && e.button == pad::DpadLeft && e.value == 1;
        stick |= e.kind == InputEvent::PadAxis && e.button == pad::LeftY && e.value < -30000;
    }
    EXPECT_TRUE(a && left && stick);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    events = drain(*display);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::PadButton);
    EXPECT_EQ(events[0].value, 0);
    SDL_JoystickClose(joystick);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    events = drain(*display);
    // What was still held is let go first; the pad's removal comes last.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, InputEvent::PadRemoved);
    EXPECT_EQ(events.back().pad, id);
    for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].value, 0);
}

TEST(SdlPads, APadWithoutALayoutIsIgnoredWithOneLine) {
    std::string error;
    auto display = openSdlDisplay("pads", WindowMode{false, Scaling::Whole}, error);
    ASSERT_TRUE(display) << error;
    drain(*display);
    ::testing::internal::CaptureStderr();
    const int index = attach("odd stick", false);
    ASSERT_GE(index, 0) << SDL_GetError();
    const auto events = drain(*display);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(events.empty());
    EXPECT_NE(said.find("odd stick"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    SDL_JoystickDetachVirtual(index);
    drain(*display);
}

} // namespace
} // namespace petarda

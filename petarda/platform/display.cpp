#include "display.h"

#include "keys.h"

#include <SDL.h>

namespace petarda {

bool HeadlessDisplay::pollEvent(InputEvent& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

namespace {

class SdlDisplay : public Display {
public:
    ~SdlDisplay() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const char* title, bool windowed, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error, "cannot start the display");
        started_ = true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        const Uint32 flags = windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth, kScreenHeight, flags);
        if (!window_) return fail(error, "cannot create the window");
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail(error, "cannot draw into the window");
        SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenWidth, kScreenHeight);
        if (!texture_) return fail(error, "cannot make the screen picture");
        return true;
    }

    bool pollEvent(InputEvent& event) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (translate(e, event)) return true;
        return false;
    }

    void waitEvent() override { SDL_WaitEventTimeout(nullptr, 100); }

    void present(const Surface& frame) override {
        if (frame.width() != kScreenWidth || frame.height() != kScreenHeight) return;
        SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), kScreenWidth * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void showCursor(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

private:
    static bool fail(std::string& error, const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }

    static bool translate(const SDL_Event& e, InputEvent& out) {
        switch (e.type) {
        case SDL_QUIT:
            out = {InputEvent::Quit};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::uint8_t key = virtualKeyFromScancode(e.key.keysym.scancode);
            if (!key) return false;
            out = {e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp, key};
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            out.repeat = e.key.repeat != 0;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            out = {InputEvent::MouseDown, 0, false, e.button.x, e.button.y};
            return true;
        case SDL_MOUSEMOTION:
            out = {InputEvent::MouseMove, 0, false, e.motion.x, e.motion.y};
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out = {InputEvent::Activate};
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out = {InputEvent::Deactivate};
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool started_ = false;
};

} // namespace

std::unique_ptr<Display> openSdlDisplay(const char* title, bool windowed, std::string& error) {
    auto display = std::make_unique<SdlDisplay>();
    if (!display->open(title, windowed, error)) return nullptr;
    return display;
}

} // namespace petarda

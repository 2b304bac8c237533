#include "display.h"

#include "keys.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace petarda {

bool HeadlessDisplay::pollEvent(InputEvent& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

namespace {

constexpr bool sameAs(int ours, int sdl) {
    return ours == sdl;
}
static_assert(sameAs(pad::A, SDL_CONTROLLER_BUTTON_A) &&
              sameAs(pad::Start, SDL_CONTROLLER_BUTTON_START) &&
              sameAs(pad::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(sameAs(pad::LeftX, SDL_CONTROLLER_AXIS_LEFTX) &&
              sameAs(pad::LeftY, SDL_CONTROLLER_AXIS_LEFTY));

// SDL objects are freed by the matching SDL call when their owner goes.
struct SdlFree {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};
template <class T> using SdlOwned = std::unique_ptr<T, SdlFree>;

// One started SDL subsystem, stopped again with its owner.
class SdlSubsystem {
public:
    SdlSubsystem() = default;
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    ~SdlSubsystem() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    bool start(Uint32 flags) {
        if (SDL_InitSubSystem(flags) != 0) return false;
        flags_ = flags;
        return true;
    }

private:
    Uint32 flags_ = 0;
};

// Drivers that show nothing: chosen only when asked for by name.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// Whether the renderer draws through OpenGL rasterised on the processor.
bool openGlInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer"));
}

bool askedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

class SdlDisplay : public Display {
public:
    ~SdlDisplay() override {
        // Controllers, texture, renderer and window go before the subsystems that made them.
        pads_.clear();
        texture_.reset();
        renderer_.reset();
        window_.reset();
    }

    bool open(const char* title, const WindowMode& mode, std::string& error) {
        if (!video_.start(SDL_INIT_VIDEO)) return fail(error, "cannot start the display");
        const char* driver = SDL_GetCurrentVideoDriver();
        if (showsNothing(driver) && !askedFor(driver)) {
            error = "no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is "
                    "set); run it inside a desktop session";
            return false;
        }
        // Pads are a bonus: without the subsystem the keyboard still plays.
        if (!pads_subsystem_.start(SDL_INIT_GAMECONTROLLER))
            std::fprintf(stderr, "petarda: game pads are not available: %s\n", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        mode_ = mode;
        const Uint32 flags = SDL_WINDOW_RESIZABLE | fullScreenFlag(mode.fullScreen);
        const SDL_Rect place = mode.fullScreen ? desktop() : windowedPlace();
        window_.reset(SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags));
        if (!window_) return fail(error, "cannot create the window");
        SDL_SetWindowMinimumSize(window_.get(), kScreenWidth / 2, kScreenHeight / 2);
        // A graphics card scales and shows the picture. Without one (OpenGL drawn by the
        // processor, as under a virtual X server, or no OpenGL at all), the picture is drawn
        // straight into the window's own pixels and only the parts that changed are handed to
        // the screen: SDL's software renderer would copy each frame twice over and show the
        // whole window every time.
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (renderer_ && openGlInSoftware(renderer_.get())) renderer_.reset();
        if (!renderer_) {
            // The window's own pixels, not a picture that OpenGL would draw again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            const SDL_Surface* own = SDL_GetWindowSurface(window_.get());
            direct_ = own && own->format->format == SDL_PIXELFORMAT_RGB888;
            if (direct_) return true;
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!renderer_) return fail(error, "cannot draw into the window");
        SDL_RendererInfo info{};
        softwareRenderer_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                            (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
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
        dirty_ = true;
        presentChanged(frame, {});
    }

    void presentChanged(const Surface& frame, std::span<const Rect> changed) override {
        if (frame.width() != kScreenWidth || frame.height() != kScreenHeight) return;
        if (direct_) {
            presentInWindow(frame, changed);
            return;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        const Rect r = pictureRect(w, h, mode_.scaling);
        if (!(r == picture_) || w != output_.x || h != output_.y) dirty_ = true;
        // A still picture (the title, the menu, the pause) is shown once, not every frame.
        if (changed.empty() && !dirty_) return;
        picture_ = r;
        output_ = {w, h};
        const int pitch = kScreenWidth * 4;
        if (dirty_) {
            SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels().data(), pitch);
        } else {
            for (const Rect& c : changed) {
                const SDL_Rect part{c.left, c.top, c.width(), c.height()};
                SDL_UpdateTexture(texture_.get(), &part, frame.row(c.top) + c.left, pitch);
            }
        }
        // Drawn in software, the window keeps what was drawn into it: only the changed parts
        // are copied again, when whole pixels of the picture make whole pixels of the window.
        // Other renderers start every frame afresh and get the whole picture.
        const int k = r.width() / kScreenWidth;
        const bool inPlace = softwareRenderer_ && !dirty_ && k >= 1 &&
                             r.width() == k * kScreenWidth && r.height() == k * kScreenHeight;
        if (inPlace) {
            for (const Rect& c : changed) {
                const SDL_Rect from{c.left, c.top, c.width(), c.height()};
                const SDL_Rect to{r.left + k * c.left, r.top + k * c.top, k * c.width(),
                                  k * c.height()};
                SDL_RenderCopy(renderer_.get(), texture_.get(), &from, &to);
            }
        } else {
            // Only borders need clearing: a picture that fills the output covers it all.
            if (r.left > 0 || r.top > 0 || r.right < w || r.bottom < h) {
                SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
                SDL_RenderClear(renderer_.get());
            }
            const SDL_Rect target{r.left, r.top, r.width(), r.height()};
            SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
        }
        dirty_ = false;
        SDL_RenderPresent(renderer_.get());
    }

    void showCursor(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

    void setMode(const WindowMode& mode) override {
        if (mode.fullScreen != mode_.fullScreen) {
            // The window is also given the place it should have, for X servers without a
            // window manager to carry out the switch: there the window keeps the size it is
            // given, and the picture must match it.
            const SDL_Rect place = mode.fullScreen ? desktop() : windowedPlace();
            if (mode.fullScreen) place_(place);
            SDL_SetWindowFullscreen(window_.get(), fullScreenFlag(mode.fullScreen));
            if (!mode.fullScreen) place_(place);
        }
        mode_ = mode;
        dirty_ = true;
    }

    WindowMode mode() const override { return mode_; }

    void clickWindowAt(int x, int y) override {
        SDL_WarpMouseInWindow(window_.get(), x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window_.get());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

private:
    // Draws the frame into the window's own pixels: all of it after the window changed, else
    // only the changed parts, and hands the screen only those.
    void presentInWindow(const Surface& frame, std::span<const Rect> changed) {
        SDL_Surface* out = SDL_GetWindowSurface(window_.get());
        if (!out) return; // none now (the window is being remade): drawn whole next time
        if (out != surface_ || out->w != output_.x || out->h != output_.y) dirty_ = true;
        if (changed.empty() && !dirty_) return;
        if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
        auto* pixels = static_cast<std::uint32_t*>(out->pixels);
        const std::ptrdiff_t pitch = out->pitch / static_cast<int>(sizeof(std::uint32_t));
        shownParts_.clear();
        if (dirty_) {
            surface_ = out;
            output_ = {out->w, out->h};
            picture_ = pictureRect(out->w, out->h, mode_.scaling);
            if (!(scaler_.place() == picture_)) scaler_.setPlace(picture_);
            SDL_FillRect(out, nullptr, 0);
            scaler_.draw(frame, {0, 0, kScreenWidth, kScreenHeight}, pixels, pitch);
        } else {
            for (const Rect& c : changed) {
                const Rect r = scaler_.draw(frame, c, pixels, pitch);
                if (r.width() > 0 && r.height() > 0)
                    shownParts_.push_back({r.left, r.top, r.width(), r.height()});
            }
        }
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        const bool whole = dirty_;
        dirty_ = false;
        if (whole)
            SDL_UpdateWindowSurface(window_.get());
        else if (!shownParts_.empty())
            SDL_UpdateWindowSurfaceRects(window_.get(), shownParts_.data(),
                                         static_cast<int>(shownParts_.size()));
    }

    static Uint32 fullScreenFlag(bool fullScreen) {
        return fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u;
    }

    // The whole screen the window is on.
    SDL_Rect desktop() const {
        SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
        const int index = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
        SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds);
        return bounds;
    }

    // A window opens at the largest whole multiple of the picture that fits the desktop,
    // centred on it.
    SDL_Rect windowedPlace() const {
        const int index = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
        SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
        if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0)
            return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight};
        // Leave room for the window's frame and title.
        const int k =
            std::max(1, std::min((usable.w - 16) / kScreenWidth, (usable.h - 48) / kScreenHeight));
        const int w = kScreenWidth * k, h = kScreenHeight * k;
        return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
    }

    void place_(const SDL_Rect& r) {
        SDL_SetWindowSize(window_.get(), r.w, r.h);
        SDL_SetWindowPosition(window_.get(), r.x, r.y);
    }

    static bool fail(std::string& error, const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }

    // A mouse position of the window in picture pixels. The window's size and the drawable's
    // may differ (high-density screens), so both are taken into account.
    void mouse(int wx, int wy, InputEvent& out) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        const int ox = ww > 0 ? static_cast<int>(static_cast<long long>(wx) * output_.x / ww) : wx;
        const int oy = wh > 0 ? static_cast<int>(static_cast<long long>(wy) * output_.y / wh) : wy;
        outputToPicture(picture_, ox, oy, out.x, out.y);
    }

    void padAdded(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) {
            const char* name = SDL_JoystickNameForIndex(deviceIndex);
            std::fprintf(stderr,
                         "petarda: the pad \"%s\" has no known button layout and is ignored\n",
                         name ? name : "?");
            return;
        }
        SdlOwned<SDL_GameController> pad(SDL_GameControllerOpen(deviceIndex));
        if (!pad) {
            std::fprintf(stderr, "petarda: cannot open a game pad: %s\n", SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
        pads_[id] = std::move(pad);
    }

    bool translate(const SDL_Event& e, InputEvent& out) {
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
            out = {InputEvent::MouseDown};
            mouse(e.button.x, e.button.y, out);
            return true;
        case SDL_MOUSEMOTION:
            out = {InputEvent::MouseMove};
            mouse(e.motion.x, e.motion.y, out);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out = {InputEvent::Activate};
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out = {InputEvent::Deactivate};
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                // The picture must be drawn again even if it has not changed.
                dirty_ = true;
                return false;
            default:
                return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            dirty_ = true;
            return false;
        case SDL_JOYDEVICEADDED:
            // Pads with a layout come again as a controller; only the others are looked at.
            if (!SDL_IsGameController(e.jdevice.which)) padAdded(e.jdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEADDED: {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (pads_.count(id)) return false;
            padAdded(e.cdevice.which);
            if (!pads_.count(id)) return false;
            out = {InputEvent::PadAdded};
            out.pad = id;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return false;
            pads_.erase(it);
            out = {InputEvent::PadRemoved};
            out.pad = e.cdevice.which;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!pads_.count(e.cbutton.which)) return false;
            out = {InputEvent::PadButton};
            out.pad = e.cbutton.which;
            out.button = e.cbutton.button;
            out.value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!pads_.count(e.caxis.which)) return false;
            out = {InputEvent::PadAxis};
            out.pad = e.caxis.which;
            out.button = e.caxis.axis;
            out.value = e.caxis.value;
            return true;
        default:
            return false;
        }
    }

    // Members are freed in the reverse order: the subsystems last.
    SdlSubsystem video_;
    SdlSubsystem pads_subsystem_;
    SdlOwned<SDL_Window> window_;
    SdlOwned<SDL_Renderer> renderer_;
    SdlOwned<SDL_Texture> texture_;
    std::map<SDL_JoystickID, SdlOwned<SDL_GameController>> pads_;
    WindowMode mode_;
    bool softwareRenderer_ = false;
    // Drawn into the window's own pixels (no renderer, no texture).
    bool direct_ = false;
    SDL_Surface* surface_ = nullptr; // the window's pixels drawn into last (owned by SDL)
    PictureScaler scaler_;
    std::vector<SDL_Rect> shownParts_;
    bool dirty_ = true; // the whole picture must be shown again
    Rect picture_{0, 0, kScreenWidth, kScreenHeight};
    SDL_Point output_{kScreenWidth, kScreenHeight};
};

} // namespace

std::unique_ptr<Display> openSdlDisplay(const char* title, const WindowMode& mode,
                                        std::string& error) {
    auto display = std::make_unique<SdlDisplay>();
    if (!display->open(title, mode, error)) return nullptr;
    return display;
}

} // namespace petarda

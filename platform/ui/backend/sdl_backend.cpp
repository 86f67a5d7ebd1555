#include "platform/ui/backend/sdl_backend.h"

#include <SDL.h>

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/runtime/error.h"
#include "platform/system/quit_signals.h"
#include "platform/ui/backend/pushed_events.h"
#include "platform/ui/backend/x_connection.h"
#include "platform/ui/backend/x_errors.h"
#include "platform/ui/geometry.h"

namespace qf::ui {

struct SdlBackend::State {
    // The desktop's signals to end the program (SIGTERM, SIGHUP, SIGINT),
    // taken before SDL's video starts: SDL then leaves them alone, and they
    // come as the quit event, like the window closed.
    QuitSignals quitSignals;
    SDL_Window* window = nullptr;
    // Frames go to the window's own surface where the video driver keeps
    // one in memory (X11: a shared-memory image of which only the changed
    // rectangles are sent to the server), converted straight into it; else
    // through a renderer, whose texture keeps the frame.
    bool onSurface = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The window surface the last frame went to; another one (the window
    // resized) holds nothing yet.
    SDL_Surface* lastSurface = nullptr;
    int lastSurfaceW = 0, lastSurfaceH = 0;
    DisplayMode mode;
    // The next frame shows whole (the first, or the first after a mode
    // change), whatever it says changed.
    bool wholeNext = true;
    bool havePicture = false;
    bool windowShown = false;
    // The pointer.
    std::vector<Pixel> cursorPixels;
    int cursorW = 0, cursorH = 0, hotX = 0, hotY = 0;
    Pixel transparent = 0xFF00FF;
    int cursorScale = 0;
    SDL_Cursor* cursor = nullptr;
    // The video driver has no event source to block on (SDL's dummy and
    // off-screen drivers, where SDL's own wait would poll every millisecond).
    bool sleepToWait = false;
    // Where it is X11, the wait sleeps on the X server's connection (-1:
    // none).
    int xSocket = -1;
    // What wakes that sleep when another thread pushes an event into SDL's
    // queue (while SDL's video runs).
    std::optional<PushedEvents> pushed;

    // Makes the SDL pointer from the pointer picture at the present scale.
    void rebuildCursor();
    // The output's size in pixels (false when it is not known).
    bool outputSize(int& w, int& h) const;
    Viewport viewport() const;
    // Window coordinates (what mouse events report) to output pixels.
    void windowToOutput(int& x, int& y) const;
    // A point of the window on the virtual screen.
    void windowToVirtual(int x, int y, InputEvent& out) const;

    void presentOnSurface(const Surface& frame, const std::vector<Rect>& changed, int depth);
    void presentWithRenderer(const Surface& frame, const std::vector<Rect>& changed, int depth);
    // Shows the last frame again where the window still holds it (the
    // texture, or the window surface it went to); false where the window
    // surface is a new one (the window resized), which holds nothing.
    bool showAgain();
    // Shows the texture in the window, scaled and centred on black.
    void render() const;
};

namespace {

[[noreturn]] void sdlFailure(const char* what) {
    raiseError(kErrInvalidCall, std::string(what) + ": " + SDL_GetError(), "SDL");
}

// Whether the window surface takes the frame's 0x00RRGGBB pixels as they
// are (a format with alpha might show them transparent).
bool takesFramePixels(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888; }

// SDL's video drivers that show nothing on any screen. SDL falls back to
// them when it finds no display server; a program that asked for one on
// purpose (tests set SDL_VIDEODRIVER) gets it.
bool showsNothing(const char* driver) {
    if (driver == nullptr) return true;
    for (const char* name : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcasecmp(driver, name) == 0) return true;
    }
    return false;
}

bool driverAskedFor() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0';
}

}  // namespace

int virtualKeyForSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::kF1 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return key::kNumpad0 + 1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_KP_0: return key::kNumpad0;
        case SDLK_BACKSPACE: return key::kBack;
        case SDLK_TAB: return key::kTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::kReturn;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return key::kShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return key::kControl;
        case SDLK_LALT:
        case SDLK_RALT: return key::kMenu;
        case SDLK_PAUSE: return key::kPause;
        case SDLK_CAPSLOCK: return key::kCapital;
        case SDLK_ESCAPE: return key::kEscape;
        case SDLK_SPACE: return key::kSpace;
        case SDLK_PAGEUP: return key::kPageUp;
        case SDLK_PAGEDOWN: return key::kPageDown;
        case SDLK_END: return key::kEnd;
        case SDLK_HOME: return key::kHome;
        case SDLK_LEFT: return key::kLeft;
        case SDLK_UP: return key::kUp;
        case SDLK_RIGHT: return key::kRight;
        case SDLK_DOWN: return key::kDown;
        case SDLK_INSERT: return key::kInsert;
        case SDLK_DELETE: return key::kDelete;
        case SDLK_KP_MULTIPLY: return key::kMultiply;
        case SDLK_KP_PLUS: return key::kAdd;
        case SDLK_KP_MINUS: return key::kSubtract;
        case SDLK_KP_PERIOD: return key::kDecimal;
        case SDLK_KP_DIVIDE: return key::kDivide;
        default: return 0;
    }
}

SdlBackend::SdlBackend(const std::string& title) : s_(std::make_unique<State>()) {
    // Before the video starts: SDL's X11 driver puts back the handler it
    // found at its start before it closes its connections at its end.
    installXErrorFilter();
    // The signals are the backend's (quitSignals): SDL installs no handler
    // of its own, not even for a signal that is left to its default.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdlFailure("Cannot start the video");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver) && !driverAskedFor()) {
        const std::string name = driver != nullptr ? driver : "none";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        raiseError(kErrInvalidCall,
                   "there is no display to show it on (no X or Wayland server was found; SDL's video driver would "
                   "be \"" + name + "\", which shows nothing)",
                   "SDL");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    s_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                                  kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s_->window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("Cannot open the window");
    }
    // The window surface, unless a renderer is asked for by name
    // (SDL_RENDER_DRIVER). SDL would otherwise make even that surface a
    // texture of a renderer: asked not to, a video driver without a surface
    // of its own (Wayland) gives none, and a renderer draws instead.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((asked == nullptr || *asked == '\0') && takesFramePixels(SDL_GetWindowPixelFormat(s_->window))) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const SDL_Surface* surface = SDL_GetWindowSurface(s_->window);
        s_->onSurface = surface != nullptr && takesFramePixels(surface->format->format);
    }
    if (!s_->onSurface) s_->renderer = SDL_CreateRenderer(s_->window, -1, 0);
    if (!s_->onSurface && !s_->renderer) s_->renderer = SDL_CreateRenderer(s_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!s_->onSurface && !s_->renderer) {
        SDL_DestroyWindow(s_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("Cannot draw in the window");
    }
    SDL_StartTextInput();
    s_->sleepToWait = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    s_->xSocket = xConnectionSocket(s_->window);
    s_->pushed.emplace();
}

SdlBackend::~SdlBackend() {
    s_->pushed.reset();
    if (s_->cursor) SDL_FreeCursor(s_->cursor);
    if (s_->texture) SDL_DestroyTexture(s_->texture);
    if (s_->renderer) SDL_DestroyRenderer(s_->renderer);
    SDL_DestroyWindow(s_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<DisplayInfo> SdlBackend::displays() {
    std::vector<DisplayInfo> list;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        DisplayInfo d;
        const char* name = SDL_GetDisplayName(i);
        d.description = name && *name ? utf8ToCp1252(name) : "Display " + std::to_string(i + 1);
        d.id = "display-" + std::to_string(i);
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(i, &m) == 0) {
            d.width = m.w;
            d.height = m.h;
        }
        list.push_back(std::move(d));
    }
    return list;
}

void SdlBackend::setMode(const DisplayMode& mode) {
    if (mode.fullScreen) {
        const auto list = displays();
        if (mode.display < 0 || mode.display >= static_cast<int>(list.size())) raiseError(kErrInvalidCall);
        checkDisplayFits(list[static_cast<std::size_t>(mode.display)]);
        // First a borderless window over the whole display (what full screen
        // is where no window manager runs), then the desktop full-screen
        // state for the window manager; the display's mode never changes.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(mode.display, &bounds) != 0) sdlFailure("Cannot find the display");
        SDL_SetWindowFullscreen(s_->window, 0);
        SDL_SetWindowBordered(s_->window, SDL_FALSE);
        SDL_SetWindowPosition(s_->window, bounds.x, bounds.y);
        SDL_SetWindowSize(s_->window, bounds.w, bounds.h);
        SDL_PumpEvents();
        if (SDL_SetWindowFullscreen(s_->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            sdlFailure("Cannot cover the display");
        SDL_RaiseWindow(s_->window);
    } else {
        SDL_SetWindowFullscreen(s_->window, 0);
        SDL_SetWindowBordered(s_->window, SDL_TRUE);
        SDL_SetWindowSize(s_->window, kScreenWidth, kScreenHeight);
        SDL_SetWindowPosition(s_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    s_->mode = mode;
    s_->wholeNext = true;
    s_->rebuildCursor();
}

DisplayMode SdlBackend::mode() const { return s_->mode; }

void SdlBackend::present(const Surface& frame, const std::vector<Rect>& changed) {
    const int depth = s_->mode.fullScreen ? s_->mode.depth : 32;
    const std::vector<Rect> all{frame.bounds()};
    const std::vector<Rect>& areas = s_->wholeNext ? all : changed;
    s_->wholeNext = false;
    if (s_->onSurface) {
        s_->presentOnSurface(frame, areas, depth);
    } else {
        s_->presentWithRenderer(frame, areas, depth);
    }
    // The window shows with its first picture (a program that ends before
    // showing anything never opens one).
    if (!s_->windowShown) {
        SDL_ShowWindow(s_->window);
        SDL_RaiseWindow(s_->window);
        s_->windowShown = true;
    }
    s_->havePicture = true;
    // A scale change (the window moved to another display) remakes the pointer.
    const int scale = std::max(1, s_->viewport().w / kScreenWidth);
    if (scale != s_->cursorScale && !s_->cursorPixels.empty()) s_->rebuildCursor();
}

void SdlBackend::State::presentOnSurface(const Surface& frame, const std::vector<Rect>& changed, int depth) {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (!out) sdlFailure("Cannot draw in the window");
    const Viewport vp = computeViewport(out->w, out->h);
    auto* pixels = static_cast<std::uint32_t*>(out->pixels);
    if (out != lastSurface || out->w != lastSurfaceW || out->h != lastSurfaceH) {
        // The first frame, or a new surface (the window's size changed),
        // which holds nothing yet: all of it, black around the screen.
        SDL_LockSurface(out);
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
        scaleToOutput(frame, depth, vp, {vp.x, vp.y, vp.w, vp.h}, pixels, out->pitch);
        SDL_UnlockSurface(out);
        lastSurface = SDL_UpdateWindowSurface(window) == 0 ? out : nullptr;
        lastSurfaceW = out->w;
        lastSurfaceH = out->h;
        return;
    }
    std::vector<SDL_Rect> sent;
    SDL_LockSurface(out);
    for (const Rect& r : changed) {
        const Rect o = outputRectOf(vp, r).intersect({0, 0, out->w, out->h});
        if (o.empty()) continue;
        scaleToOutput(frame, depth, vp, o, pixels, out->pitch);
        sent.push_back({o.x, o.y, o.w, o.h});
    }
    SDL_UnlockSurface(out);
    // Where the window refuses the update, the next frame shows all of it.
    if (!sent.empty() && SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size())) != 0)
        lastSurface = nullptr;
}

void SdlBackend::State::presentWithRenderer(const Surface& frame, const std::vector<Rect>& changed, int depth) {
    // The texture holds the colours the depth shows in 32 bits, so one
    // serves every depth (a new depth comes with a new mode, so with the
    // whole frame).
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                    frame.height());
        if (!texture) sdlFailure("Cannot make the screen texture");
    }
    // Only the box around what changed is converted, straight into the
    // texture (what it held there before is not kept, so all of the box is
    // written from the frame).
    Rect box{};
    for (const Rect& r : changed) {
        const Rect c = r.intersect(frame.bounds());
        if (!c.empty()) box = unite(box, c);
    }
    if (!box.empty()) {
        const SDL_Rect up{box.x, box.y, box.w, box.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &up, &pixels, &pitch) != 0) sdlFailure("Cannot update the screen texture");
        quantizeRectForDepthInto(frame, box, depth, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture);
    }
    render();
}

bool SdlBackend::State::showAgain() {
    if (!onSurface) {
        if (texture) render();
        return true;
    }
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (out == nullptr || out != lastSurface || out->w != lastSurfaceW || out->h != lastSurfaceH) return false;
    return SDL_UpdateWindowSurface(window) == 0;
}

void SdlBackend::State::render() const {
    const Viewport vp = viewport();
    const SDL_Rect dst{vp.x, vp.y, vp.w, vp.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

bool SdlBackend::State::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer) return SDL_GetRendererOutputSize(renderer, &w, &h) == 0;
    // The window surface has the window's size.
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 && h > 0;
}

Viewport SdlBackend::State::viewport() const {
    int w = 0, h = 0;
    if (!outputSize(w, h)) return {};
    return computeViewport(w, h);
}

void SdlBackend::State::windowToOutput(int& x, int& y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (!outputSize(ow, oh) || ww <= 0 || wh <= 0) return;
    x = static_cast<int>(static_cast<std::int64_t>(x) * ow / ww);
    y = static_cast<int>(static_cast<std::int64_t>(y) * oh / wh);
}

void SdlBackend::State::windowToVirtual(int x, int y, InputEvent& out) const {
    windowToOutput(x, y);
    const Viewport vp = viewport();
    out.x = vp.toVirtualX(x);
    out.y = vp.toVirtualY(y);
}

void SdlBackend::pollInput(std::deque<InputEvent>& queue) { takeEvents(queue); }

int SdlBackend::takeEvents(std::deque<InputEvent>& queue) {
    int taken = 0;
    // A quit signal is the desktop asking the program to end, as a closed
    // window is: one quit event for all the signals that came meanwhile.
    if (s_->quitSignals.take()) {
        ++taken;
        InputEvent quit;
        quit.type = InputEvent::Type::Quit;
        queue.push_back(quit);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ++taken;
        s_->pushed->taken(e);
        InputEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.type = InputEvent::Type::Quit;
                queue.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                if ((e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                    s_->havePicture && !s_->showAgain()) {
                    out.type = InputEvent::Type::Exposed;
                    queue.push_back(out);
                }
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                s_->windowToVirtual(x, y, out);
                if (e.type == SDL_MOUSEMOTION) {
                    out.type = InputEvent::Type::MouseMove;
                } else {
                    out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
                    out.button = e.button.button == SDL_BUTTON_LEFT    ? kLeftButton
                                 : e.button.button == SDL_BUTTON_RIGHT ? kRightButton
                                 : e.button.button == SDL_BUTTON_MIDDLE ? kMiddleButton
                                                                        : 0;
                    if (!out.button) break;
                }
                queue.push_back(out);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                out.type = InputEvent::Type::MouseWheel;
                s_->windowToVirtual(x, y, out);
                out.delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (out.delta) queue.push_back(out);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                out.keyCode = virtualKeyForSdl(e.key.keysym.sym);
                if (out.keyCode) queue.push_back(out);
                break;
            case SDL_TEXTINPUT:
                for (char c : utf8ToCp1252(e.text.text)) {
                    InputEvent ch;
                    ch.type = InputEvent::Type::Char;
                    ch.ch = static_cast<std::uint8_t>(c);
                    queue.push_back(ch);
                }
                break;
            default:
                break;
        }
    }
    return taken;
}

void SdlBackend::waitInput(std::int64_t timeoutMs, std::deque<InputEvent>& queue) {
    // A look first, which also turns a quit signal that came meanwhile into
    // the quit event. Whatever SDL had ends the wait at once (the caller
    // waits again): the input it brought is served, and handling an event
    // (an exposed window shown again) may have read further events off the
    // X connection, where the sleep below would not see them. The pushes
    // that woke the wait before are served by this look: their wake-ups
    // are taken first, so that none ends the sleep below for nothing.
    PushedEvents& pushed = *s_->pushed;
    pushed.drain();
    if (takeEvents(queue) > 0) return;
    const std::int64_t ms = timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs);
    if (ms <= 0) return;
    if (s_->xSocket < 0 && !s_->sleepToWait) {
        // Blocks in the video driver until an event comes or the time is up
        // (SDL's own wait wakes for pushes from other threads itself; a quit
        // signal that does not cut it short is seen when it ends).
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        takeEvents(queue);
        return;
    }
    // Sleeps on the X server's connection until it sends something, on the
    // pushes of other threads and on the quit signals, whichever thread
    // took them; on the drivers that show nothing, where no input comes but
    // a quit signal, there is no connection (-1). What woke it is looked
    // for once: the connection, a quit signal or a signal that cut the
    // sleep short ends the wait there, a push with its event; while the
    // event of a push that woke it is not in SDL's queue yet, the wait
    // looks again every millisecond. A wait that runs out looks no more.
    pollfd sources[3] = {{s_->xSocket, POLLIN, 0}, {pushed.fd(), POLLIN, 0}, {s_->quitSignals.fd(), POLLIN, 0}};
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        const bool onItsWay = pushed.onItsWay();
        const int left = static_cast<int>(end - now);
        const int woke = ::poll(sources, 3, onItsWay ? 1 : left);
        if (woke == 0 && !onItsWay) return;
        pushed.drain(woke > 0 && (sources[1].revents & POLLIN) != 0);
        if (takeEvents(queue) > 0 || woke < 0 || (woke > 0 && sources[0].revents != 0)) return;
    }
}

void SdlBackend::setCursor(const CursorShape& shape) {
    if (shape.image) {
        s_->cursorW = shape.image->width();
        s_->cursorH = shape.image->height();
        s_->cursorPixels.assign(shape.image->data(), shape.image->data() + s_->cursorW * s_->cursorH);
        s_->hotX = shape.hotX;
        s_->hotY = shape.hotY;
        s_->transparent = shape.transparent;
    } else {
        s_->cursorPixels.clear();
    }
    s_->rebuildCursor();
}

void SdlBackend::State::rebuildCursor() {
    if (cursorPixels.empty()) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    const Viewport vp = viewport();
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    outputSize(ow, oh);
    // The pointer is made in window units: the virtual screen's scale,
    // less any high-density factor of the output.
    const int outputScale = std::max(1, vp.w / kScreenWidth);
    const int density = (ww > 0 && ow > ww) ? ow / ww : 1;
    const int scale = std::max(1, outputScale / density);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, cursorW * scale, cursorH * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return;
    SDL_LockSurface(surf);
    for (int y = 0; y < surf->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < surf->w; ++x) {
            const Pixel p = cursorPixels[static_cast<std::size_t>((y / scale) * cursorW + x / scale)] & 0xFFFFFF;
            row[x] = p == transparent ? 0u : (0xFF000000u | p);
        }
    }
    SDL_UnlockSurface(surf);
    SDL_Cursor* c = SDL_CreateColorCursor(surf, hotX * scale, hotY * scale);
    SDL_FreeSurface(surf);
    if (!c) return;
    SDL_SetCursor(c);
    if (cursor) SDL_FreeCursor(cursor);
    cursor = c;
    cursorScale = outputScale;
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::warpPointer(int x, int y) {
    const Viewport vp = s_->viewport();
    int ox = vp.toOutputX(x), oy = vp.toOutputY(y);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(s_->window, &ww, &wh);
    if (s_->outputSize(ow, oh) && ow > 0 && oh > 0) {
        ox = static_cast<int>(static_cast<std::int64_t>(ox) * ww / ow);
        oy = static_cast<int>(static_cast<std::int64_t>(oy) * wh / oh);
    }
    if (SDL_GetMouseFocus() == s_->window) SDL_WarpMouseInWindow(s_->window, ox, oy);
}

void SdlBackend::setTitle(const std::string& title) { SDL_SetWindowTitle(s_->window, cp1252ToUtf8(title).c_str()); }

}  // namespace qf::ui

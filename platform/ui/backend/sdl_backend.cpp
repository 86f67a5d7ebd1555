#include "platform/ui/backend/sdl_backend.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/runtime/error.h"
#include "platform/ui/geometry.h"

namespace qf::ui {

struct SdlBackend::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureDepth = 0;
    DisplayMode mode;
    bool havePicture = false;
    bool shown = false;
    // The pointer.
    std::vector<Pixel> cursorPixels;
    int cursorW = 0, cursorH = 0, hotX = 0, hotY = 0;
    Pixel transparent = 0xFF00FF;
    int cursorScale = 0;
    SDL_Cursor* cursor = nullptr;
    // The video driver has no event source to block on (SDL's dummy and
    // off-screen drivers, where SDL's own wait would poll every millisecond).
    bool sleepToWait = false;

    // Makes the SDL pointer from the pointer picture at the present scale.
    void rebuildCursor();
    // Shows the texture in the window, scaled and centred on black, and
    // gives the viewport it used.
    Viewport render() const;
};

namespace {

[[noreturn]] void sdlFailure(const char* what) {
    raiseError(kErrInvalidCall, std::string(what) + ": " + SDL_GetError(), "SDL");
}

Uint32 formatFor(int depth) {
    if (depth == 8) return SDL_PIXELFORMAT_RGB332;
    if (depth == 16) return SDL_PIXELFORMAT_RGB565;
    return SDL_PIXELFORMAT_RGB888;
}

Viewport viewportOf(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return {};
    return computeViewport(w, h);
}

// Window coordinates (what mouse events report) to renderer output pixels.
void windowToOutput(SDL_Window* win, SDL_Renderer* r, int& x, int& y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ww <= 0 || wh <= 0) return;
    x = static_cast<int>(static_cast<std::int64_t>(x) * ow / ww);
    y = static_cast<int>(static_cast<std::int64_t>(y) * oh / wh);
}

// A point of the window (what mouse events report) on the virtual screen.
void windowToVirtual(SDL_Window* win, SDL_Renderer* r, int x, int y, InputEvent& out) {
    windowToOutput(win, r, x, y);
    const Viewport vp = viewportOf(r);
    out.x = vp.toVirtualX(x);
    out.y = vp.toVirtualY(y);
}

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
    s_->renderer = SDL_CreateRenderer(s_->window, -1, 0);
    if (!s_->renderer) s_->renderer = SDL_CreateRenderer(s_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!s_->renderer) {
        SDL_DestroyWindow(s_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlFailure("Cannot draw in the window");
    }
    SDL_StartTextInput();
    s_->sleepToWait = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

SdlBackend::~SdlBackend() {
    if (s_->cursor) SDL_FreeCursor(s_->cursor);
    if (s_->texture) SDL_DestroyTexture(s_->texture);
    SDL_DestroyRenderer(s_->renderer);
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
    s_->rebuildCursor();
}

DisplayMode SdlBackend::mode() const { return s_->mode; }

void SdlBackend::present(const Surface& frame, const std::vector<Rect>& changed) {
    const int depth = s_->mode.fullScreen ? s_->mode.depth : 32;
    bool whole = false;
    if (!s_->texture || s_->textureDepth != depth) {
        if (s_->texture) SDL_DestroyTexture(s_->texture);
        s_->texture = SDL_CreateTexture(s_->renderer, formatFor(depth), SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                        frame.height());
        if (!s_->texture) sdlFailure("Cannot make the screen texture");
        s_->textureDepth = depth;
        whole = true;
    }
    // Only the box around what changed is converted, straight into the
    // texture (what it held there before is not kept, so all of the box is
    // written from the frame).
    Rect box{};
    for (const Rect& r : whole ? std::vector<Rect>{frame.bounds()} : changed) {
        const Rect c = r.intersect(frame.bounds());
        if (!c.empty()) box = unite(box, c);
    }
    if (!box.empty()) {
        const SDL_Rect up{box.x, box.y, box.w, box.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s_->texture, &up, &pixels, &pitch) != 0) sdlFailure("Cannot update the screen texture");
        convertRectForDepthInto(frame, box, depth, static_cast<std::uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(s_->texture);
    }
    // The window shows with its first picture (a program that ends before
    // showing anything never opens one).
    if (!s_->shown) {
        SDL_ShowWindow(s_->window);
        SDL_RaiseWindow(s_->window);
        s_->shown = true;
    }
    s_->havePicture = true;
    const Viewport vp = s_->render();
    // A scale change (the window moved to another display) remakes the pointer.
    const int scale = std::max(1, vp.w / kScreenWidth);
    if (scale != s_->cursorScale && !s_->cursorPixels.empty()) s_->rebuildCursor();
}

Viewport SdlBackend::State::render() const {
    const Viewport vp = viewportOf(renderer);
    const SDL_Rect dst{vp.x, vp.y, vp.w, vp.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    return vp;
}

void SdlBackend::pollInput(std::deque<InputEvent>& queue) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.type = InputEvent::Type::Quit;
                queue.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                if ((e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                    s_->havePicture)
                    s_->render();
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                windowToVirtual(s_->window, s_->renderer, x, y, out);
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
                windowToVirtual(s_->window, s_->renderer, x, y, out);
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
}

void SdlBackend::waitInput(std::int64_t timeoutMs) {
    const std::int64_t ms = timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs);
    if (ms <= 0) return;
    if (!s_->sleepToWait) {
        // Blocks in the video driver until an event comes or the time is up.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        return;
    }
    // No input can come but a quit from a signal: one sleep, which the
    // signal cuts short (the next poll then delivers the quit).
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return;
    const timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
    ::nanosleep(&pause, nullptr);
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
    const Viewport vp = viewportOf(renderer);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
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
    const Viewport vp = viewportOf(s_->renderer);
    int ox = vp.toOutputX(x), oy = vp.toOutputY(y);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(s_->window, &ww, &wh);
    if (SDL_GetRendererOutputSize(s_->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
        ox = static_cast<int>(static_cast<std::int64_t>(ox) * ww / ow);
        oy = static_cast<int>(static_cast<std::int64_t>(oy) * wh / oh);
    }
    if (SDL_GetMouseFocus() == s_->window) SDL_WarpMouseInWindow(s_->window, ox, oy);
}

void SdlBackend::setTitle(const std::string& title) { SDL_SetWindowTitle(s_->window, cp1252ToUtf8(title).c_str()); }

}  // namespace qf::ui

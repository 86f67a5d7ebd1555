// The real backend: one SDL window showing the virtual screen. Windowed it
// is a plain 800 x 600 window; in the full-screen mode it is a borderless
// window covering a display in SDL's desktop full-screen state, at the
// desktop's own resolution (the display mode is never changed; this works
// with and without a window manager), the
// virtual screen scaled by a whole number where it fits (nearest
// neighbour), else scaled down, and centred on black. Mouse positions go
// through the same transform back to the virtual screen. The colour depth
// (8, 16 or 32 bits) gives the colours the screen shows (quantizeForDepth),
// so 8 and 16 bits look as they would on such a screen. The pointer is an
// SDL colour cursor made from the pointer picture at the screen's scale.
//
// Frames reach the window without GL where the video driver keeps the
// window's pixels in memory (X11): only the changed rectangles are scaled
// into the window surface and sent. Elsewhere (Wayland), or when
// SDL_RENDER_DRIVER names a renderer, a renderer shows a texture of the
// screen into which only the box around what changed is written.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/backend/backend.h"

namespace qf::ui {

class SdlBackend final : public Backend {
public:
    // Opens the window; raises RuntimeError when SDL's video cannot start,
    // or when it found no display and fell back to a driver that shows
    // nothing while SDL_VIDEODRIVER did not ask for one.
    explicit SdlBackend(const std::string& title);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::vector<DisplayInfo> displays() override;
    void setMode(const DisplayMode& mode) override;
    DisplayMode mode() const override;
    void present(const Surface& frame, const std::vector<Rect>& changed) override;
    void pollInput(std::deque<InputEvent>& queue) override;
    void waitInput(std::int64_t timeoutMs, std::deque<InputEvent>& queue) override;
    void setCursor(const CursorShape& shape) override;
    void warpPointer(int x, int y) override;
    void setTitle(const std::string& title) override;

private:
    // Moves pending input into the queue; gives the number of SDL's events
    // it took (input or not).
    int takeEvents(std::deque<InputEvent>& queue);

    struct State;
    std::unique_ptr<State> s_;
};

// Maps an SDL key code to the classic key code (0 when it has none).
int virtualKeyForSdl(int sdlKeycode);

}  // namespace qf::ui

// What the window system needs of the machine: displays, presenting a
// frame, input, the pointer. The SDL backend drives a real window; the
// headless backend keeps everything in memory for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/ui/display.h"
#include "platform/ui/input.h"

namespace qf::ui {

// The pointer's look: a picture with its hot spot, or hidden.
struct CursorShape {
    const Surface* image = nullptr;  // nullptr: no pointer shown
    int hotX = 0;
    int hotY = 0;
    Pixel transparent = 0xFF00FF;
};

// The longest one wait for input sleeps before the event loop looks again
// (a wait without a limit included).
inline constexpr std::int64_t kLongestWaitMs = 1000;

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::vector<DisplayInfo> displays() = 0;
    // Switches the presentation; raises RuntimeError when the display
    // cannot show 800 x 600.
    virtual void setMode(const DisplayMode& mode) = 0;
    virtual DisplayMode mode() const = 0;

    // Whether present() wants frames (the headless backend only counts).
    virtual bool wantsFrames() const { return true; }
    // Shows a frame of which only `changed` differs from the last one (all
    // of it the first time, or after a mode change).
    virtual void present(const Surface& frame, const std::vector<Rect>& changed) = 0;

    // Moves pending input into the queue.
    virtual void pollInput(std::deque<InputEvent>& queue) = 0;
    // Sleeps until input arrives or timeoutMs (real time) have passed, and
    // moves the input that has come into the queue as pollInput does, so
    // that the caller need not poll before it serves it; a negative timeout
    // has no limit. Returns at once when input is pending, and may return
    // early. Input that comes after the wait is brought by the next wait or
    // poll. The event loop calls it only on the real clock.
    virtual void waitInput(std::int64_t timeoutMs, std::deque<InputEvent>& queue) = 0;

    virtual void setCursor(const CursorShape& shape) = 0;
    // Puts the real pointer at a point of the virtual screen.
    virtual void warpPointer(int x, int y) = 0;
    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace qf::ui

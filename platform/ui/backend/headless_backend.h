// The backend of tests and tools: no window, no SDL. Displays are a list
// that tests may set; presented frames are kept in the presentation format
// of the mode's depth; the pointer's shape and place are recorded. Input
// comes only from Application::postInput, so waiting for input (on the
// real clock) is sleeping until the timeout.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/backend/backend.h"

namespace qf::ui {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    std::vector<DisplayInfo> displays() override { return displays_; }
    void setDisplays(std::vector<DisplayInfo> list) { displays_ = std::move(list); }

    void setMode(const DisplayMode& mode) override;
    DisplayMode mode() const override { return mode_; }

    bool wantsFrames() const override { return wantsFrames_; }
    // Off by default: tests read the screen from the application instead.
    void setWantsFrames(bool on) { wantsFrames_ = on; }
    void present(const Surface& frame, const std::vector<Rect>& changed) override;
    const std::vector<std::uint8_t>& lastFrame() const { return frame_; }
    int framesPresented() const { return frames_; }

    void pollInput(std::deque<InputEvent>&) override {}
    // Sleeps for the timeout, at most a second at a time.
    void waitInput(std::int64_t timeoutMs, std::deque<InputEvent>& queue) override;

    void setCursor(const CursorShape& shape) override { cursor_ = shape; }
    const CursorShape& cursor() const { return cursor_; }
    void warpPointer(int x, int y) override {
        warpX_ = x;
        warpY_ = y;
    }
    int warpX() const { return warpX_; }
    int warpY() const { return warpY_; }
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& title() const { return title_; }

private:
    std::vector<DisplayInfo> displays_;
    DisplayMode mode_;
    bool wantsFrames_ = false;
    std::vector<std::uint8_t> frame_;
    int frameDepth_ = 0;
    int frames_ = 0;
    CursorShape cursor_;
    int warpX_ = -1, warpY_ = -1;
    std::string title_;
};

}  // namespace qf::ui

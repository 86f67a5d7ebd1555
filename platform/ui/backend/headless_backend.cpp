/*
 * Keeps the headless backend's state in memory. setMode checks the display of a full-screen mode
 * before storing it, present converts frames into a byte buffer in the mode's depth and counts
 * them, and waitInput only sleeps, since no input source is read here.
 */
#include "platform/ui/backend/headless_backend.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/runtime/error.h"

namespace qf::ui {

HeadlessBackend::HeadlessBackend() : displays_{{"Headless Display", "headless-0", 1024, 768}} {}

void HeadlessBackend::setMode(const DisplayMode& mode) {
    if (mode.fullScreen) {
        // A full-screen mode must name an existing display; a windowed mode is stored without
        // checks.
        if (mode.display < 0 || mode.display >= static_cast<int>(displays_.size())) raiseError(kErrInvalidCall);
        checkDisplayFits(displays_[static_cast<std::size_t>(mode.display)]);
    }
    mode_ = mode;
}

void HeadlessBackend::present(const Surface& frame, const std::vector<Rect>& changed) {
    const int depth = mode_.fullScreen ? mode_.depth : 32;
    const std::size_t size = static_cast<std::size_t>(frame.width()) * frame.height() * bytesPerPixel(depth);
    // A new depth or frame size converts the whole frame again; otherwise only the changed
    // rectangles are rewritten in place, using a row stride of the width times the bytes per
    // pixel.
    if (depth != frameDepth_ || frame_.size() != size) {
        convertForDepth(frame, depth, frame_);
        frameDepth_ = depth;
    } else {
        for (const Rect& r : changed) convertRectForDepth(frame, r, depth, frame_.data(), frame.width() * bytesPerPixel(depth));
    }
    ++frames_;
}

void HeadlessBackend::waitInput(std::int64_t timeoutMs, std::deque<InputEvent>&) {
    // A negative (unlimited) or long timeout sleeps kLongestWaitMs, so 5000 becomes 1000; the
    // queue is never touched.
    const std::int64_t ms = timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace qf::ui

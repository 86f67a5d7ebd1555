#include "platform/ui/backend/headless_backend.h"

#include "platform/runtime/error.h"

namespace qf::ui {

HeadlessBackend::HeadlessBackend() : displays_{{"Headless Display", "headless-0", 1024, 768}} {}

void HeadlessBackend::setMode(const DisplayMode& mode) {
    if (mode.fullScreen) {
        if (mode.display < 0 || mode.display >= static_cast<int>(displays_.size())) raiseError(kErrInvalidCall);
        checkDisplayFits(displays_[static_cast<std::size_t>(mode.display)]);
    }
    mode_ = mode;
}

void HeadlessBackend::present(const Surface& frame) {
    convertForDepth(frame, mode_.fullScreen ? mode_.depth : 32, frame_);
    ++frames_;
}

}  // namespace qf::ui

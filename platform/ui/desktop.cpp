/*
 * Creates the desktop application from a real clock and an SDL window backend, both given the
 * title.
 */
#include "platform/ui/desktop.h"

#include "platform/ui/backend/sdl_backend.h"

namespace qf::ui {

std::unique_ptr<Application> makeDesktopApplication(const std::string& title) {
    return std::make_unique<Application>(std::make_unique<RealClock>(), std::make_unique<SdlBackend>(title), title);
}

}  // namespace qf::ui

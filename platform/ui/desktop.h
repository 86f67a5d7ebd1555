// The application of a real program: the real clock and one SDL window.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/application.h"

namespace qf::ui {

// Raises RuntimeError when there is no display to open the window on.
std::unique_ptr<Application> makeDesktopApplication(const std::string& title);

}  // namespace qf::ui

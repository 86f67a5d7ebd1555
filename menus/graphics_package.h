// Pictures of the shared GRAPHICS package below AppDir, as the menu windows
// take them when they load.
#pragma once

#include <string>

#include "platform/ui/picture.h"

namespace qf {

// ExtractPicture of `name` from AppDir & "DATA\GRAPHICS", keeping no copy.
ui::Picture sharedGraphic(const std::string& name);

}  // namespace qf

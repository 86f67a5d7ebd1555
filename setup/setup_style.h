// The look the setup program's windows share.
#pragma once

#include "platform/gfx/font.h"

namespace qf::setup {

// The windows' font: Arial 8.25 points.
inline FontDesc SetupFont() { return FontDesc{"Arial", 8.25}; }

// Gives each control the windows' font.
template <class... Controls>
void UseSetupFont(Controls&... controls) {
    (controls.setFont(SetupFont()), ...);
}

}  // namespace qf::setup

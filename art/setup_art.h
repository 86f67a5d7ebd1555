// The setup program's own artwork, compiled into QFSetup (which shares
// nothing with the engine but the platform layer):
//   "clpVindu"   440 x 530  the walking figure of the display test, 2 rows of
//                4 cells of 110 x 265, phases 0 to 7 row by row, on white
//   "Image1"     32 x 32    the sound test's icon
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf::art {

// The picture of that name; an unknown name raises 326.
Surface setupArtPicture(std::string_view name);
std::vector<std::string> setupArtNames();

}  // namespace qf::art

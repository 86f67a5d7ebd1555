// The backdrop's own pictures, painted by code: the logo with the engine's
// name, the loading picture, the empty and the full progress bar, and the
// fourteen cursor pictures (32 x 32, transparent where they show the
// key colour ui::kTransparentKey, each with its point in the centre).
#pragma once

#include "platform/gfx/surface.h"

namespace qf {

Surface PaintLogoPicture();         // 270 x 46
Surface PaintLoadingPicture();      // 371 x 139
Surface PaintEmptyBarPicture();     // 721 x 19
Surface PaintFullBarPicture();      // 721 x 19
Surface PaintCursorPicture(int n);  // 0 to 13 (frm_back.h lists them)

}  // namespace qf

// The engine's own pictures, painted by code. The build paints them once
// (tools/artgen) and compiles them into the engine (art/engine_art.h); the
// painters are kept here so the sample game can reuse their look.
#pragma once

#include "platform/gfx/surface.h"

namespace qf::art {

inline constexpr int kCursorCount = 14;
inline constexpr int kCursorSize = 32;

Surface paintLogo();            // 270 x 46: the engine's name
Surface paintLoading();         // 371 x 139: LOADING and a line asking for patience
Surface paintEmptyBar();        // 721 x 19: the dark, empty progress bar
Surface paintFullBar();         // 721 x 19: the bright, full progress bar
// Cursor n (0 to 13), 32 x 32, transparent where it shows kTransparentKey;
// its point (the arrow's tip, the finger) lies on the centre pixel (16, 16).
Surface paintCursor(int n);
// The dimming picture of the game window: 700 x 500, black and white
// pixels alternating like a chessboard (white where x + y is even).
Surface paintDimmingMask();

}  // namespace qf::art

// The engine's own artwork, compiled into QFEngine: the pictures that the
// backdrop window and the game window carry themselves (not game data).
// The build paints them once (tools/artgen) and embeds them as bitmap
// bytes; each call decodes a fresh Surface.
//
// Names are the controls that hold the pictures:
//   "picLogo"        270 x 46   the engine's name
//   "picLoad"        371 x 139  LOADING and a line asking for patience
//   "picBackFlood"   721 x 19   the empty progress bar
//   "picFlood"       721 x 19   the full progress bar
//   "imgMouse(0)" .. "imgMouse(13)"  32 x 32 cursors, transparent where they
//                    show kTransparentKey, hot spot in the centre (16, 16)
//   "imgMask"        700 x 500  the game window's dimming chessboard
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/ui/picture.h"

namespace qf::art {

inline constexpr Pixel kArtTransparentKey = ui::kTransparentKey;
inline constexpr int kCursorHotSpotX = 16;
inline constexpr int kCursorHotSpotY = 16;

// The picture of that name; an unknown name raises 326 ("Resource with
// identifier not found").
Surface engineArtPicture(std::string_view name);
// Cursor n, 0 to 13 (anything else raises 9).
Surface engineCursorPicture(int n);
std::vector<std::string> engineArtNames();

}  // namespace qf::art

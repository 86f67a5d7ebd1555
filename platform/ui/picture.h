// A picture: an immutable, shared surface. Assigning a picture to a control
// shares it; two pictures are the same picture when they share the
// surface (the handle comparison of the game code is a pointer comparison).
//
// A picture used as a mouse cursor is 32 x 32 pixels; its pixels of the
// colour kTransparentKey are transparent.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/gfx/surface.h"

namespace qf::ui {

using Picture = std::shared_ptr<const Surface>;

// The transparent colour of cursor pictures (magenta, 0x00RRGGBB).
inline constexpr Pixel kTransparentKey = 0xFF00FF;

// A picture holding a copy of the surface.
Picture makePicture(Surface s);

// Loads a bitmap file. An empty path gives no picture (nullptr), as
// loading "" clears a picture property. A missing file raises 53, a broken
// one 481.
Picture loadPicture(const std::filesystem::path& file);

// Writes the picture as a 24-bit bitmap file. No picture raises 481.
void savePicture(const Picture& picture, const std::filesystem::path& file);

}  // namespace qf::ui

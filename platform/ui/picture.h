// A picture: an immutable, shared surface. Assigning a picture to a control
// shares it; two pictures are the same picture when they share the
// surface (the handle comparison of the game code is a pointer comparison).
//
// A picture used as a mouse cursor is 32 x 32 pixels; its pixels of the
// colour kTransparentKey are transparent.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/gfx/packed_surface.h"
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

// A picture held packed (PackedSurface) while it waits to be shown:
// assigning a picture packs it, picture() unpacks a new copy for each
// showing. Copies share the packed pixels.
class PackedPicture {
public:
    PackedPicture() = default;
    PackedPicture(std::nullptr_t) {}
    PackedPicture(const Picture& picture);  // NOLINT: a picture packs implicitly

    // The picture's pixels in a picture of its own; none when none was given.
    Picture picture() const;
    int width() const { return packed_ ? packed_->width() : 0; }
    int height() const { return packed_ ? packed_->height() : 0; }

    explicit operator bool() const { return packed_ != nullptr; }
    friend bool operator==(const PackedPicture& p, std::nullptr_t) { return !p; }

private:
    std::shared_ptr<const PackedSurface> packed_;
};

}  // namespace qf::ui

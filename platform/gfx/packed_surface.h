// A picture kept small while it waits to be shown, such as the pages of a
// picture strip, which a level holds from its load to the moment they are
// played. Up to 256 colours it is kept in one byte a pixel
// (IndexedSurface); otherwise, where the build has zlib, its pixels are
// deflated at the fastest level (the sample's strip pages to a tenth to a
// third, about 10 ms a page of 800 x 600); else it is kept as it is.
// unpack() gives back exactly the pixels it was made from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/indexed_surface.h"
#include "platform/gfx/surface.h"

namespace qf {

class PackedSurface {
public:
    PackedSurface() = default;
    explicit PackedSurface(const Surface& picture);

    int width() const { return width_; }
    int height() const { return height_; }

    Surface unpack() const;

    // The bytes the pixels take as kept.
    std::size_t byteSize() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::optional<IndexedSurface> indexed_;
    std::vector<std::uint8_t> deflated_;
    std::optional<Surface> plain_;
};

}  // namespace qf

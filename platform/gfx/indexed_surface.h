// A picture of at most 256 colours held as one byte a pixel and a palette:
// a quarter of the memory of its Surface, with exactly the same pixels.
// Pictures that are drawn from rarely and kept long (the player's strips)
// are held this way and turned into 32-bit pixels a part at a time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf {

class IndexedSurface {
public:
    static constexpr int kMaxColours = 256;

    // The picture in one byte a pixel; nothing when it has more than 256
    // colours.
    static std::optional<IndexedSurface> of(const Surface& picture);
    // The same for a picture of `width` x `height` pixels made a row at a
    // time: `row(y)` gives row y's pixels, valid until its next call. The
    // rows are asked for once each, from the top, and only until a 257th
    // colour turns up.
    static std::optional<IndexedSurface> ofRows(int width, int height, const std::function<const Pixel*(int)>& row);

    int width() const { return width_; }
    int height() const { return height_; }
    int colours() const { return colours_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    Pixel pixel(int x, int y) const;  // outside the picture: 0

    // The whole picture in 32 bits.
    Surface toSurface() const;

    // The pixels of `part` (clipped to the picture) into `into`, which takes
    // the clipped part's size; its memory is kept when the size is already
    // that, so a caller that copies parts of one size allocates once.
    void copyTo(const Rect& part, Surface& into) const;

    std::size_t byteSize() const { return indices_.size(); }

private:
    int width_ = 0;
    int height_ = 0;
    int colours_ = 0;
    std::array<Pixel, kMaxColours> palette_{};
    std::vector<std::uint8_t> indices_;
};

}  // namespace qf

/*
 * Converts 32-bit pictures to a palette plus one index byte per pixel, and back. ofRows walks the
 * rows from the top and looks up each changed colour in a PaletteBuilder. The builder assigns
 * indices in order of first appearance and refuses a 257th colour, so the conversion fails rather
 * than lose a colour. pixel, toSurface and copyTo read back through the palette, giving exactly
 * the input pixels.
 */
#include "platform/gfx/indexed_surface.h"

namespace qf {

namespace {

// The palette being built: pixel values to their index through a small
// open-addressed table (twice the largest palette, so probes stay short).
class PaletteBuilder {
public:
    // The index of `p`, added when new; -1 once a 257th colour turns up.
    int indexOf(Pixel p, std::array<Pixel, IndexedSurface::kMaxColours>& palette, int& colours) {
        // Linear probing: there are 512 slots and at most 256 entries, so the table never fills
        // and the scan always ends at the key or an empty slot.
        std::size_t slot = hash(p);
        while (used_[slot]) {
            if (keys_[slot] == p) return values_[slot];
            slot = (slot + 1) % kSlots;
        }
        // A colour that is new when 256 are already held fails; colours already held are still
        // found by the scan above.
        if (colours == IndexedSurface::kMaxColours) return -1;
        used_[slot] = true;
        keys_[slot] = p;
        values_[slot] = static_cast<std::uint8_t>(colours);
        palette[static_cast<std::size_t>(colours)] = p;
        return colours++;
    }

private:
    static constexpr std::size_t kSlots = 2 * IndexedSurface::kMaxColours;
    static std::size_t hash(Pixel p) { return (p * 2654435761u >> 16) % kSlots; }

    std::array<bool, kSlots> used_{};
    std::array<Pixel, kSlots> keys_{};
    std::array<std::uint8_t, kSlots> values_{};
};

}  // namespace

std::optional<IndexedSurface> IndexedSurface::of(const Surface& picture) {
    return ofRows(picture.width(), picture.height(), [&picture](int y) { return picture.row(y); });
}

std::optional<IndexedSurface> IndexedSurface::ofRows(int width, int height, const std::function<const Pixel*(int)>& row) {
    IndexedSurface result;
    result.width_ = width;
    result.height_ = height;
    const auto w = static_cast<std::size_t>(width);
    // Every index is written below, so none of the resized vector's zeros is left in a result that
    // is returned.
    result.indices_.resize(w * static_cast<std::size_t>(height));
    PaletteBuilder builder;
    // Pictures run in stretches of one colour: the last pixel's index is
    // tried before the table.
    bool haveLast = false;
    Pixel last = 0;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = result.indices_.data() + static_cast<std::size_t>(y) * w;
        const Pixel* in = row(y);
        for (std::size_t x = 0; x < w; ++x) {
            const Pixel p = in[x];
            // The cache carries over row ends, so a run that wraps onto the next row still skips
            // the table.
            if (!haveLast || p != last) {
                const int index = builder.indexOf(p, result.palette_, result.colours_);
                // The partly built result is dropped at the first colour past 256, and no further
                // rows are requested.
                if (index < 0) return std::nullopt;
                haveLast = true;
                last = p;
                lastIndex = static_cast<std::uint8_t>(index);
            }
            out[x] = lastIndex;
        }
    }
    return result;
}

Pixel IndexedSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return palette_[indices_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]];
}

Surface IndexedSurface::toSurface() const {
    Surface s;
    // copyTo resizes the empty surface to the whole picture.
    copyTo(bounds(), s);
    return s;
}

void IndexedSurface::copyTo(const Rect& part, Surface& into) const {
    const Rect r = part.intersect(bounds());
    if (into.width() != r.w || into.height() != r.h) into.resizeForOverwrite(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        const std::uint8_t* in =
            indices_.data() + static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(r.x);
        Pixel* out = into.row(y);
        for (int x = 0; x < r.w; ++x) out[x] = palette_[in[x]];
    }
}

}  // namespace qf

// The inner loop of every raster operation: one row of destination pixels
// combined with a row of source pixels (or none) and a fixed brush.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace qf {

class RopKernel {
public:
    RopKernel(std::uint32_t code, Pixel pattern);

    // Applies the operation to n pixels of d. `s` may be null; an
    // operation that uses the source then sees black. s and d must not
    // overlap.
    void apply(Pixel* d, const Pixel* s, int n) const;

    Pixel apply(Pixel s, Pixel d) const;

    // d = (d AND mask) OR sprite over n pixels, in one pass. None of the
    // rows may overlap.
    static void maskThenPaint(Pixel* d, const Pixel* mask, const Pixel* sprite, int n);

    // d = (b AND mask) OR sprite over n pixels, the mask ANDed only into the
    // first `masked` pixels and the sprite ORed only into the first
    // `painted`; with `cover`, (b AND (mask OR NOT cover)) OR (sprite AND
    // cover). d overlaps none of the other rows. Returns whether d changed.
    static bool figureOnto(Pixel* d, const Pixel* b, const Pixel* mask, int masked, const Pixel* sprite, int painted,
                           const Pixel* cover, int n);

private:
    // With the pattern fixed, the result is the OR of the four minterms
    // over (source, destination), each masked with the bits of the truth
    // table that the pattern selects.
    std::uint8_t table_;
    Pixel pattern_;
    Pixel sd_;    // source 1, destination 1
    Pixel sNd_;   // source 1, destination 0
    Pixel nSd_;   // source 0, destination 1
    Pixel nSnD_;  // source 0, destination 0
};

}  // namespace qf

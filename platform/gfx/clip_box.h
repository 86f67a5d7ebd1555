// A rectangle as two corners in 64-bit coordinates, for clipping without
// overflow whatever the int rectangles hold.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gfx/surface.h"

namespace qf {

struct Box {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;  // exclusive
    std::int64_t y1 = 0;  // exclusive

    // The pixels of a rectangle; a negative width or height covers nothing.
    static Box of(const WideRect& r) {
        return {r.x, r.y, r.x + std::max<std::int64_t>(r.w, 0), r.y + std::max<std::int64_t>(r.h, 0)};
    }

    // The pixels of a rectangle whose negative width or height counts
    // backwards from its position ({x, y, -w, h} covers x - w to x - 1).
    static Box covered(const WideRect& r) {
        const std::int64_t xb = r.x + r.w;
        const std::int64_t yb = r.y + r.h;
        return {std::min(r.x, xb), std::min(r.y, yb), std::max(r.x, xb), std::max(r.y, yb)};
    }

    bool empty() const { return x1 <= x0 || y1 <= y0; }

    Box intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }

    Box shifted(std::int64_t dx, std::int64_t dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }

    // The box with `margin` pixels more on every side.
    Box grown(std::int64_t margin) const { return {x0 - margin, y0 - margin, x1 + margin, y1 + margin}; }

    // Only for boxes already clipped to a surface.
    Rect toRect() const {
        if (empty()) {
            return {};
        }
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    }
};

// The part of a surface that drawing may touch: its bounds, cut down to the
// clip rectangle when there is one.
inline Box visibleBox(const Surface& s, const Rect* clip) {
    Box b = Box::of(s.bounds());
    if (clip != nullptr) {
        b = b.intersect(Box::of(*clip));
    }
    return b;
}

}  // namespace qf

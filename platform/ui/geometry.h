// Small rectangle helpers of the window system.
#pragma once

#include <algorithm>

#include "platform/gfx/surface.h"

namespace qf::ui {

// The smallest rectangle holding both (an empty one counts as nothing).
inline Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect offset(Rect r, int dx, int dy) {
    r.x += dx;
    r.y += dy;
    return r;
}

}  // namespace qf::ui

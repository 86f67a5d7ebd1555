#include "platform/gfx/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gfx/clip_box.h"
#include "platform/gfx/rop_kernel.h"

namespace qf {

namespace {

// Writes horizontal runs of pixels in one draw mode, clipped.
class SpanWriter {
public:
    SpanWriter(Surface& s, const Rect* clip, DrawMode mode, Pixel color)
        : surface_(s), visible_(visibleBox(s, clip)), kernel_(ropForDrawMode(mode), color) {}

    const Box& visible() const { return visible_; }

    // The pixels x0 to x1 - 1 of row y.
    void span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (y < visible_.y0 || y >= visible_.y1) {
            return;
        }
        x0 = std::max(x0, visible_.x0);
        x1 = std::min(x1, visible_.x1);
        if (x1 <= x0) {
            return;
        }
        kernel_.apply(surface_.row(static_cast<int>(y)) + x0, nullptr, static_cast<int>(x1 - x0));
    }

    void box(const Box& b) {
        const Box c = b.intersect(visible_);
        for (auto y = c.y0; y < c.y1; ++y) {
            span(y, c.x0, c.x1);
        }
    }

private:
    Surface& surface_;
    Box visible_;
    RopKernel kernel_;
};

// A double coordinate turned into a whole one, limited to [lo, hi] first
// so that the conversion cannot overflow.
std::int64_t clampToInt(double v, std::int64_t lo, std::int64_t hi) {
    if (!(v > static_cast<double>(lo))) {
        return lo;
    }
    if (!(v < static_cast<double>(hi))) {
        return hi;
    }
    return static_cast<std::int64_t>(v);
}

// Floor of n / d for d > 0, in 128 bits.
__extension__ using Wide = __int128;

std::int64_t floorDiv(Wide n, Wide d) {
    Wide q = n / d;
    if ((n % d != 0) && (n < 0)) {
        --q;
    }
    return static_cast<std::int64_t>(q);
}

// A one-pixel line: along its longer axis every coordinate gets one pixel,
// the other coordinate rounded from the exact line. Only the stretch of the
// longer axis that is visible is walked.
void thinLine(SpanWriter& w, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const bool steep = std::llabs(y1 - y0) > std::llabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Now walking along "a" (x, or y when steep), stepping "b".
    const std::int64_t da = x1 - x0;
    const std::int64_t db = y1 - y0;
    const std::int64_t len = std::llabs(da);
    const std::int64_t step = da < 0 ? -1 : 1;
    const Box& v = w.visible();
    const std::int64_t visLo = steep ? v.y0 : v.x0;
    const std::int64_t visHi = steep ? v.y1 : v.x1;  // exclusive
    std::int64_t iLo = 0;
    std::int64_t iHi = len;
    if (step > 0) {
        iLo = std::max(iLo, visLo - x0);
        iHi = std::min(iHi, visHi - 1 - x0);
    } else {
        iLo = std::max(iLo, x0 - (visHi - 1));
        iHi = std::min(iHi, x0 - visLo);
    }
    if (iHi < iLo) {
        return;
    }
    auto plot = [&](std::int64_t a, std::int64_t b) {
        if (steep) {
            w.span(a, b, b + 1);
        } else {
            w.span(b, a, a + 1);
        }
    };
    if (len == 0) {
        plot(x0, y0);
        return;
    }
    // b(i) = y0 + floor((2 i db + len) / (2 len)), kept as a value and a
    // remainder in [0, 2 len) and advanced by one comparison per step.
    const std::int64_t den = 2 * len;
    const Wide num = Wide{2} * iLo * db + len;
    std::int64_t b = floorDiv(num, den);
    std::int64_t rem = static_cast<std::int64_t>(num - Wide{b} * den);
    b += y0;
    for (std::int64_t i = iLo; i <= iHi; ++i) {
        plot(x0 + step * i, b);
        rem += 2 * db;
        if (rem >= den) {
            rem -= den;
            ++b;
        } else if (rem < 0) {
            rem += den;
            --b;
        }
    }
}

void fillPolygonSpans(SpanWriter& w, std::span<const PointF> pts) {
    if (pts.size() < 3) {
        return;
    }
    double ymin = pts[0].y;
    double ymax = pts[0].y;
    for (const PointF& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return;
        }
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const Box& v = w.visible();
    if (v.empty()) {
        return;
    }
    // Rows whose centre lies within [ymin, ymax].
    const std::int64_t rowLo = clampToInt(std::ceil(ymin - 0.5), v.y0, v.y1);
    const std::int64_t rowHi = clampToInt(std::floor(ymax - 0.5), v.y0 - 1, v.y1 - 1);
    std::vector<double> xs;
    for (std::int64_t y = rowLo; y <= rowHi; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const PointF& a = pts[i];
            const PointF& b = pts[(i + 1) % pts.size()];
            if ((a.y <= yc) != (b.y <= yc)) {
                xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centre lies in [xs[k], xs[k + 1]).
            const std::int64_t x0 = clampToInt(std::ceil(xs[k] - 0.5), v.x0, v.x1);
            const std::int64_t x1 = clampToInt(std::ceil(xs[k + 1] - 0.5), v.x0, v.x1);
            w.span(y, x0, x1);
        }
    }
}

// The convex hull of a few points, counter-clockwise (monotone chain).
std::vector<PointF> convexHull(std::vector<PointF> p) {
    std::sort(p.begin(), p.end(), [](const PointF& a, const PointF& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto cross = [](const PointF& o, const PointF& a, const PointF& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<PointF> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// The pixel span [lo, hi] (inclusive) of an ellipse's row y, or false:
// the pixels whose centre lies inside. With `reachBounds`, a row whose
// centre lies inside but that holds no such pixel (the tips of a narrow
// ellipse) still gets its middle pixel, or two for an even width, so that
// the shape touches all four sides of its bounds.
struct Ellipse {
    double cx, cy, a, b;

    bool row(std::int64_t y, std::int64_t& lo, std::int64_t& hi, bool reachBounds) const {
        if (a <= 0 || b <= 0) {
            return false;
        }
        const double t = (static_cast<double>(y) + 0.5 - cy) / b;
        if (t * t > 1.0) {
            return false;
        }
        const double half = a * std::sqrt(1.0 - t * t);
        double l = std::ceil(cx - half - 0.5);
        double r = std::floor(cx + half - 0.5);
        if (r < l) {
            if (!reachBounds) {
                return false;
            }
            l = std::floor(cx - 0.5);
            r = std::ceil(cx - 0.5);
        }
        lo = static_cast<std::int64_t>(l);
        hi = static_cast<std::int64_t>(r);
        return true;
    }
};

void ellipseSpans(SpanWriter& w, const Rect& bounds, int thickness) {
    const Box box = Box::of(bounds);
    if (box.empty()) {
        return;
    }
    const double a = static_cast<double>(box.x1 - box.x0) / 2;
    const double b = static_cast<double>(box.y1 - box.y0) / 2;
    const Ellipse outer{static_cast<double>(box.x0) + a, static_cast<double>(box.y0) + b, a, b};
    Ellipse inner = outer;
    const bool ring = thickness > 0;
    if (ring) {
        inner.a -= thickness;
        inner.b -= thickness;
    }
    const Box rows = box.intersect(w.visible());
    for (auto y = rows.y0; y < rows.y1; ++y) {
        std::int64_t lo = 0;
        std::int64_t hi = 0;
        if (!outer.row(y, lo, hi, true)) {
            continue;
        }
        std::int64_t ilo = 0;
        std::int64_t ihi = 0;
        if (ring && inner.row(y, ilo, ihi, false)) {
            w.span(y, lo, ilo);
            w.span(y, ihi + 1, hi + 1);
        } else {
            w.span(y, lo, hi + 1);
        }
    }
}

Rect circleBounds(int cx, int cy, int radius) {
    const std::int64_t r = std::max(radius, 0);
    // Limited to the int range; a circle that large covers any surface.
    const auto lim = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return {lim(cx - r), lim(cy - r), lim(2 * r + 1), lim(2 * r + 1)};
}

}  // namespace

std::uint32_t ropForDrawMode(DrawMode mode) {
    int m = static_cast<int>(mode);
    if (m < 1 || m > 16) {
        m = static_cast<int>(DrawMode::CopyPen);
    }
    // The draw mode's truth table over (pen, destination) is m - 1, bit
    // pen * 2 + dest; the raster code's is over (pattern, source, dest).
    const unsigned table2 = static_cast<unsigned>(m - 1);
    unsigned table3 = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
        const unsigned p = bit >> 2;
        const unsigned d = bit & 1u;
        table3 |= ((table2 >> (p * 2 + d)) & 1u) << bit;
    }
    return table3 << 16;
}

void drawLine(Surface& s, int x0, int y0, int x1, int y1, const Pen& pen, const Rect* clip) {
    SpanWriter w(s, clip, pen.mode, pen.color);
    if (w.visible().empty()) {
        return;
    }
    if (pen.width <= 1) {
        thinLine(w, x0, y0, x1, y1);
        return;
    }
    const double half = pen.width / 2.0;
    std::vector<PointF> corners;
    for (const auto& [px, py] : {std::array<int, 2>{x0, y0}, std::array<int, 2>{x1, y1}}) {
        const double cx = px + 0.5;
        const double cy = py + 0.5;
        corners.push_back({cx - half, cy - half});
        corners.push_back({cx + half, cy - half});
        corners.push_back({cx + half, cy + half});
        corners.push_back({cx - half, cy + half});
    }
    const std::vector<PointF> hull = convexHull(std::move(corners));
    fillPolygonSpans(w, hull);
}

void drawRect(Surface& s, const WideRect& r, const Pen& pen, const Rect* clip) {
    SpanWriter w(s, clip, pen.mode, pen.color);
    const Box b = Box::of(r);
    if (b.empty()) {
        return;
    }
    const std::int64_t t = std::max(pen.width, 1);
    if (2 * t >= b.x1 - b.x0 || 2 * t >= b.y1 - b.y0) {
        w.box(b);
        return;
    }
    w.box({b.x0, b.y0, b.x1, b.y0 + t});
    w.box({b.x0, b.y1 - t, b.x1, b.y1});
    w.box({b.x0, b.y0 + t, b.x0 + t, b.y1 - t});
    w.box({b.x1 - t, b.y0 + t, b.x1, b.y1 - t});
}

void fillRect(Surface& s, const WideRect& r, Pixel color, DrawMode mode, const Rect* clip) {
    SpanWriter w(s, clip, mode, color);
    w.box(Box::of(r));
}

void drawEllipse(Surface& s, const Rect& bounds, const Pen& pen, const Rect* clip) {
    SpanWriter w(s, clip, pen.mode, pen.color);
    ellipseSpans(w, bounds, std::max(pen.width, 1));
}

void fillEllipse(Surface& s, const Rect& bounds, Pixel color, DrawMode mode, const Rect* clip) {
    SpanWriter w(s, clip, mode, color);
    ellipseSpans(w, bounds, 0);
}

void drawCircle(Surface& s, int cx, int cy, int radius, const Pen& pen, const Rect* clip) {
    drawEllipse(s, circleBounds(cx, cy, radius), pen, clip);
}

void fillCircle(Surface& s, int cx, int cy, int radius, Pixel color, DrawMode mode, const Rect* clip) {
    fillEllipse(s, circleBounds(cx, cy, radius), color, mode, clip);
}

void fillPolygon(Surface& s, std::span<const PointF> points, Pixel color, DrawMode mode, const Rect* clip) {
    SpanWriter w(s, clip, mode, color);
    fillPolygonSpans(w, points);
}

}  // namespace qf

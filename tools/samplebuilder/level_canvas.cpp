/*
 * Paints anti-aliased pictures: every shape is drawn at twice the size into fine_, and picture()
 * averages each 2×2 block into one output pixel. A Figure canvas also records in painted_ which
 * fine pixels any shape touched. That record limits later shading to the figure and decides, by
 * majority of the block, which output pixels belong to the figure and its mask. A SceneWithMask
 * canvas records in frontMask_ the fine pixels painted while front_ is set, which mask() turns
 * into the walk-behind mask. Text is queued and drawn afterwards at output resolution. scaledDown
 * is a separate box filter.
 */
#include "tools/samplebuilder/level_canvas.h"

#include <algorithm>
#include <cmath>

#include "art/paint/paint_kit.h"
#include "platform/gfx/font.h"

namespace qf::sample {

namespace {

// Each output pixel is a 2×2 block of fine pixels.
constexpr int kScale = 2;

// Shift 16 gives red, 8 green and 0 blue, the order rgb() packs.
int channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

}  // namespace

Canvas::Canvas(int width, int height, Kind kind, Pixel background)
    : width_(width), height_(height), kind_(kind), fine_(width * kScale, height * kScale, background) {
    const std::size_t n = static_cast<std::size_t>(fine_.width()) * fine_.height();
    // At most one layer is allocated, and only for its kind. Every user tests !empty(), so other
    // canvases skip the bookkeeping.
    if (kind_ == Kind::Figure) painted_.assign(n, 0);
    if (kind_ == Kind::SceneWithMask) frontMask_.assign(n, 0);
}

void Canvas::plot(int fx, int fy, Pixel c) {
    // Out-of-range fine pixels are dropped, so shapes may extend past the edges.
    if (fx < 0 || fy < 0 || fx >= fine_.width() || fy >= fine_.height()) return;
    fine_.row(fy)[fx] = c;
    const std::size_t i = static_cast<std::size_t>(fy) * fine_.width() + fx;
    if (!painted_.empty()) painted_[i] = 1;
    if (front_ && !frontMask_.empty()) frontMask_[i] = 1;
}

template <class Fill>
void Canvas::spans(const Rect& b, Fill&& inside, Pixel c) {
    const Rect r = b.intersect(fine_.bounds());
    for (int fy = r.y; fy < r.y + r.h; ++fy) {
        for (int fx = r.x; fx < r.x + r.w; ++fx) {
            // Each fine pixel is tested at its centre in canvas units: fx 5 gives 5.5 / 2 = 2.75.
            if (inside((fx + 0.5) / kScale, (fy + 0.5) / kScale)) plot(fx, fy, c);
        }
    }
}

void Canvas::rect(double x, double y, double w, double h, Pixel c) {
    // Edges are rounded onto the fine grid. Example: x 1.3, w 2 gives x0 = lround(2.6) = 3 and x1
    // = lround(6.6) = 7, so 4 fine pixels, 2 canvas pixels wide.
    const int x0 = static_cast<int>(std::lround(x * kScale));
    const int y0 = static_cast<int>(std::lround(y * kScale));
    const int x1 = static_cast<int>(std::lround((x + w) * kScale));
    const int y1 = static_cast<int>(std::lround((y + h) * kScale));
    spans({x0, y0, x1 - x0, y1 - y0}, [](double, double) { return true; }, c);
}

void Canvas::polygon(const std::vector<PointF>& points, Pixel c) {
    if (points.size() < 3) return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const PointF& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The bounding box is padded by 2 fine pixels so rounding cannot cut off an edge row or
    // column.
    const Rect bounds{static_cast<int>(std::floor(minX * kScale)), static_cast<int>(std::floor(minY * kScale)),
                      static_cast<int>(std::ceil((maxX - minX) * kScale)) + 2,
                      static_cast<int>(std::ceil((maxY - minY) * kScale)) + 2};
    const Rect r = bounds.intersect(fine_.bounds());
    std::vector<double> crossings;
    for (int fy = r.y; fy < r.y + r.h; ++fy) {
        const double y = (fy + 0.5) / kScale;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PointF& a = points[i];
            const PointF& b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex on the scanline once and skips horizontal edges,
            // so b.y - a.y is never 0 in the division.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Filling between crossings 1 and 2, 3 and 4, and so on gives the even-odd rule.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // This covers exactly the fine pixels whose centres lie between the two crossings.
            // Example: crossings 3.0 and 5.0 give ceil(5.5) = 6 to floor(9.5) = 9, with centres
            // 3.25 to 4.75.
            const int from = std::max(r.x, static_cast<int>(std::ceil(crossings[i] * kScale - 0.5)));
            const int to = std::min(r.x + r.w - 1, static_cast<int>(std::floor(crossings[i + 1] * kScale - 0.5)));
            for (int fx = from; fx <= to; ++fx) plot(fx, fy, c);
        }
    }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Pixel c) {
    if (rx <= 0 || ry <= 0) return;
    const Rect b{static_cast<int>(std::floor((cx - rx) * kScale)), static_cast<int>(std::floor((cy - ry) * kScale)),
                 static_cast<int>(std::ceil(2 * rx * kScale)) + 2, static_cast<int>(std::ceil(2 * ry * kScale)) + 2};
    spans(b,
          [&](double x, double y) {
              const double dx = (x - cx) / rx;
              const double dy = (y - cy) / ry;
              // The centre is inside when its distance from the middle, normalised by the radii,
              // is at most 1.
              return dx * dx + dy * dy <= 1.0;
          },
          c);
}

void Canvas::limb(double x0, double y0, double x1, double y1, double w0, double w1, Pixel c) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    if (len > 0) {
        // (nx, ny) is the unit normal of the segment; the quad is offset by half the width at each
        // end, so the limb tapers from w0 to w1.
        const double nx = -dy / len;
        const double ny = dx / len;
        polygon({{x0 + nx * w0 / 2, y0 + ny * w0 / 2},
                 {x1 + nx * w1 / 2, y1 + ny * w1 / 2},
                 {x1 - nx * w1 / 2, y1 - ny * w1 / 2},
                 {x0 - nx * w0 / 2, y0 - ny * w0 / 2}},
                c);
    }
    // Rounded ends; for a zero-length limb these circles are all that is drawn.
    circle(x0, y0, w0 / 2, c);
    circle(x1, y1, w1 / 2, c);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Pixel c) {
    limb(x0, y0, x1, y1, width, width, c);
}

void Canvas::verticalGradient(double x, double y, double w, double h, Pixel top, Pixel bottom) {
    // The mix runs from 0 at the area's top to 1 at its bottom. max(1, h) keeps a flat area from
    // dividing by 0 or less than 1.
    shadeArea(x, y, w, h, [&](double, double py, Pixel) { return art::mix(top, bottom, (py - y) / std::max(1.0, h)); });
}

void Canvas::shadeArea(double x, double y, double w, double h, const std::function<Pixel(double, double, Pixel)>& f) {
    const int x0 = std::max(0, static_cast<int>(std::lround(x * kScale)));
    const int y0 = std::max(0, static_cast<int>(std::lround(y * kScale)));
    const int x1 = std::min(fine_.width(), static_cast<int>(std::lround((x + w) * kScale)));
    const int y1 = std::min(fine_.height(), static_cast<int>(std::lround((y + h) * kScale)));
    for (int fy = y0; fy < y1; ++fy) {
        Pixel* row = fine_.row(fy);
        for (int fx = x0; fx < x1; ++fx) {
            const std::size_t i = static_cast<std::size_t>(fy) * fine_.width() + fx;
            // On figure canvases, shading never adds pixels outside the painted shape.
            if (!painted_.empty() && !painted_[i]) continue;  // only the figure's own pixels
            row[fx] = f((fx + 0.5) / kScale, (fy + 0.5) / kScale, row[fx]);
            if (front_ && !frontMask_.empty()) frontMask_[i] = 1;
        }
    }
}

void Canvas::glow(double cx, double cy, double radius, Pixel c, double strength) {
    const bool front = front_;
    // front_ is restored afterwards, so only the glow itself stays out of the walk-behind mask.
    front_ = false;  // light never hides the player
    shadeArea(cx - radius, cy - radius, 2 * radius, 2 * radius, [&](double x, double y, Pixel old) {
        const double d = std::hypot(x - cx, y - cy) / radius;
        if (d >= 1) return old;
        return art::mix(old, c, strength * (1 - d) * (1 - d));
    });
    front_ = front;
}

void Canvas::grain(double x, double y, double w, double h, double amount, std::uint32_t seed) {
    const bool front = front_;
    front_ = false;
    shadeArea(x, y, w, h, [&](double px, double py, Pixel old) {
        // px * 2 truncates back to the fine pixel index, so every fine pixel gets its own value,
        // and the same seed always gives the same grain.
        std::uint32_t hsh = seed ^ (static_cast<std::uint32_t>(px * 2) * 73856093u) ^
                            (static_cast<std::uint32_t>(py * 2) * 19349663u);
        hsh ^= hsh >> 13;
        hsh *= 0x5bd1e995u;
        hsh ^= hsh >> 15;
        // v lies in -0.5..0.5. With amount 0.2 the brightness varies between 0.9 and 1.1 times.
        const double v = (hsh & 0xFFFF) / 65535.0 - 0.5;
        return art::shade(old, 1.0 + amount * v);
    });
    front_ = front;
}

void Canvas::text(int x, int y, const FontDesc& font, std::string_view t, Pixel c) {
    // Queued text stays out of painted_ and frontMask_. On a figure canvas, figure() blacks out
    // any text lying outside the painted shape.
    texts_.push_back({x, y, font, std::string(t), c, false, {}, art::kNoShadow});
}

void Canvas::centredText(double x, double y, double w, double h, const FontDesc& font, std::string_view t, Pixel c,
                         std::uint32_t shadow) {
    texts_.push_back({0, 0, font, std::string(t), c, true,
                      {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)}, shadow});
}

Surface Canvas::picture() const {
    Surface out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        Pixel* dst = out.row(y);
        for (int x = 0; x < width_; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = 0; sy < kScale; ++sy) {
                const Pixel* src = fine_.row(y * kScale + sy);
                for (int sx = 0; sx < kScale; ++sx) {
                    const int fx = x * kScale + sx;
                    if (!painted_.empty() && !painted_[static_cast<std::size_t>(y * kScale + sy) * fine_.width() + fx]) {
                        continue;
                    }
                    r += channel(src[fx], 16);
                    g += channel(src[fx], 8);
                    b += channel(src[fx], 0);
                    ++n;
                }
            }
            // On figure canvases only painted fine pixels are averaged, and the pixel is kept only
            // when at least 2 of its 4 are painted; otherwise it is 0.
            const bool inFigure = painted_.empty() || n * 2 >= kScale * kScale;
            dst[x] = (inFigure && n > 0) ? rgb(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                               static_cast<std::uint8_t>(b / n))
                                         : 0;
        }
    }
    // Text is drawn on the downsampled picture, so it is not blurred by the averaging.
    for (const TextJob& t : texts_) {
        if (t.centred) {
            art::drawCentredText(out, t.font, t.box, t.text, t.color, t.shadow, 1);
        } else {
            art::drawText(out, t.font, t.x, t.y, t.text, t.color);
        }
    }
    return out;
}

bool Canvas::covered(const std::vector<std::uint8_t>& layer, int x, int y) const {
    int n = 0;
    for (int sy = 0; sy < kScale; ++sy) {
        for (int sx = 0; sx < kScale; ++sx) n += layer[static_cast<std::size_t>(y * kScale + sy) * fine_.width() + x * kScale + sx];
    }
    // The same majority rule as picture(): 2 of 4 fine pixels are enough.
    return n * 2 >= kScale * kScale;
}

Surface Canvas::mask() const {
    // White means "nothing in front". A canvas without a front layer gets an all-white mask.
    Surface out(width_, height_, rgb(255, 255, 255));
    if (frontMask_.empty()) return out;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (covered(frontMask_, x, y)) out.row(y)[x] = 0;
        }
    }
    return out;
}

Figure Canvas::figure() const {
    Figure f{picture(), Surface(width_, height_, rgb(255, 255, 255))};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (covered(painted_, x, y)) {
                // Mask 0 inside the figure and picture 0 outside, as the AND-then-OR sprite
                // drawing expects.
                f.mask.row(y)[x] = 0;
            } else {
                f.picture.row(y)[x] = 0;
            }
        }
    }
    return f;
}

Surface scaledDown(const Surface& s, int width, int height) {
    Surface out(width, height);
    for (int y = 0; y < height; ++y) {
        // Each output pixel averages its source block [x0, x1) × [y0, y1), at least one pixel wide
        // and high. Example: halving 700 to 350, output x 3 averages source columns 6 and 7.
        const int y0 = y * s.height() / height;
        const int y1 = std::max(y0 + 1, (y + 1) * s.height() / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * s.width() / width;
            const int x1 = std::max(x0 + 1, (x + 1) * s.width() / width);
            long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Pixel p = s.pixel(sx, sy);
                    r += channel(p, 16);
                    g += channel(p, 8);
                    b += channel(p, 0);
                    ++n;
                }
            }
            out.row(y)[x] = rgb(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                static_cast<std::uint8_t>(b / n));
        }
    }
    return out;
}

}  // namespace qf::sample

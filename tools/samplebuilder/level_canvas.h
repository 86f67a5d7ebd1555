// A canvas for the sample parts' pictures: shapes in picture coordinates
// (fractions allowed), painted at twice the size and averaged down, so
// that edges come out smooth.
//
// A scene canvas can keep a walk-behind mask beside the picture: what is
// painted while `front` is on also turns the mask black (scenery in front
// of the player); the mask is white elsewhere.
//
// A figure canvas starts transparent: only what is painted is the figure.
// Its result is the frame (black outside the figure, as the engine's
// drawing wants it) and its mask (black on the figure, white around it);
// a pixel belongs to the figure when at least half of it was painted, and
// takes the colour of its painted part only, so no background colour
// fringes the outline.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <string>
#include <string_view>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"

namespace qf::sample {

struct Figure {
    Surface picture;
    Surface mask;
};

class Canvas {
public:
    enum class Kind { Scene, SceneWithMask, Figure };

    Canvas(int width, int height, Kind kind, Pixel background = 0);

    int width() const { return width_; }
    int height() const { return height_; }

    // While on, shapes also blacken the walk-behind mask.
    void setFront(bool front) { front_ = front; }

    void rect(double x, double y, double w, double h, Pixel c);
    void polygon(const std::vector<PointF>& points, Pixel c);
    void ellipse(double cx, double cy, double rx, double ry, Pixel c);
    void circle(double cx, double cy, double r, Pixel c) { ellipse(cx, cy, r, r, c); }
    // A line of the given width with round ends.
    void line(double x0, double y0, double x1, double y1, double width, Pixel c);
    // A limb: a quad from (x0, y0) width w0 to (x1, y1) width w1, rounded.
    void limb(double x0, double y0, double x1, double y1, double w0, double w1, Pixel c);
    void verticalGradient(double x, double y, double w, double h, Pixel top, Pixel bottom);

    // Changes every painted pixel inside the rectangle (picture
    // coordinates of the pixel's centre, its present colour).
    void shadeArea(double x, double y, double w, double h, const std::function<Pixel(double, double, Pixel)>& f);
    // Light that falls off from a centre: each pixel moves towards `c` by
    // strength * (1 - d / radius)^2.
    void glow(double cx, double cy, double radius, Pixel c, double strength);
    // Darkens or lightens each pixel by a hash of its place: grain.
    void grain(double x, double y, double w, double h, double amount, std::uint32_t seed);

    // Text is laid out at the picture's own size and painted after the
    // averaging, so it stays crisp.
    void text(int x, int y, const FontDesc& font, std::string_view text, Pixel c);
    void centredText(double x, double y, double w, double h, const FontDesc& font, std::string_view text, Pixel c,
                     std::uint32_t shadow);

    Surface picture() const;
    Surface mask() const;    // SceneWithMask: the walk-behind mask
    Figure figure() const;   // Figure: frame and mask

private:
    struct TextJob {
        int x, y;
        FontDesc font;
        std::string text;
        Pixel color;
        bool centred;
        Rect box;
        std::uint32_t shadow;
    };

    void plot(int fx, int fy, Pixel c);
    // Whether at least half of picture pixel (x, y) is set in the layer.
    bool covered(const std::vector<std::uint8_t>& layer, int x, int y) const;
    template <class Fill>
    void spans(const Rect& fineBounds, Fill&& inside, Pixel c);

    int width_;
    int height_;
    Kind kind_;
    bool front_ = false;
    Surface fine_;
    std::vector<std::uint8_t> painted_;  // Figure: which fine pixels belong to it
    std::vector<std::uint8_t> frontMask_;
    std::vector<TextJob> texts_;
};

// Picture helpers on plain surfaces.
Surface scaledDown(const Surface& s, int width, int height);  // box-averaged

}  // namespace qf::sample

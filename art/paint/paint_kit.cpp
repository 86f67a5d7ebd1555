/*
 * Implements the shared painting helpers: colour arithmetic on packed pixels, gradients built from
 * one-pixel strips, outlined polygons, centred text, bevels and panels, and a few scenery
 * painters. Colours are split into three 8-bit channels at shifts 16, 8 and 0, rebuilt with rgb,
 * and rounded and clamped by clampByte. The scenery painters that scatter detail take a seed and
 * draw from a local Scatter, so a given seed gives the same picture as long as the order of draws
 * stays the same.
 */
#include "art/paint/paint_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace qf::art {

namespace {

// Extracts one 8-bit channel from a packed pixel. Shift 16, 8 or 0 gives the channel that rgb
// takes first, second or third.
int channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// Rounds half away from zero and then clamps to 0..255, so a result above 255 saturates instead of
// wrapping.
std::uint8_t clampByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Interpolates each channel and rounds the result; t outside 0..1 is clamped first. For example,
// mix(rgb(0, 0, 0), rgb(255, 255, 255), 0.5) gives 127.5, which rounds to 128 in each channel.
Pixel mix(Pixel a, Pixel b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto one = [&](int shift) {
        const double from = channel(a, shift);
        return clampByte(from + (channel(b, shift) - from) * t);
    };
    return rgb(one(16), one(8), one(0));
}

// Scales each channel and clamps it. For example, shade(rgb(200, 100, 0), 1.5) gives rgb(255, 150,
// 0), because the scaled red of 300 is clamped.
Pixel shade(Pixel p, double f) {
    return rgb(clampByte(channel(p, 16) * f), clampByte(channel(p, 8) * f), clampByte(channel(p, 0) * f));
}

void verticalGradient(Surface& s, const Rect& r, Pixel top, Pixel bottom) {
    for (int y = 0; y < r.h; ++y) {
        // t runs from 0 on the first row to exactly 1 on the last, so both end colours appear. A
        // rect one row high gets only `top`. With h = 127, row 63 has t = 63 / 126 = 0.5.
        const double t = r.h > 1 ? static_cast<double>(y) / (r.h - 1) : 0.0;
        s.fillRect({r.x, r.y + y, r.w, 1}, mix(top, bottom, t));
    }
}

void horizontalGradient(Surface& s, const Rect& r, Pixel left, Pixel right) {
    for (int x = 0; x < r.w; ++x) {
        const double t = r.w > 1 ? static_cast<double>(x) / (r.w - 1) : 0.0;
        s.fillRect({r.x + x, r.y, 1, r.h}, mix(left, right, t));
    }
}

void outlinedPolygon(Surface& s, std::span<const PointF> points, Pixel fill, Pixel line) {
    // The fill goes first so the outline lies over its edge. Edge i joins point i to point i + 1,
    // and the last edge wraps back to the first point. Coordinates are floored, so 16.5 becomes
    // 16.
    fillPolygon(s, points, fill);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PointF& a = points[i];
        const PointF& b = points[(i + 1) % points.size()];
        drawLine(s, static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                 static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), Pen{line});
    }
}

// Takes the points by value and returns the shifted copy, so the caller's list is not changed.
std::vector<PointF> moved(std::vector<PointF> points, double dx, double dy) {
    for (PointF& p : points) {
        p.x += dx;
        p.y += dy;
    }
    return points;
}

void drawText(Surface& s, const FontDesc& font, int x, int y, std::string_view text, Pixel color) {
    Font::get(font)->draw(s, x, y, text, color);
}

int textWidth(const FontDesc& font, std::string_view text) { return Font::get(font)->textWidth(text); }

void drawCentredText(Surface& s, const FontDesc& font, const Rect& box, std::string_view text, Pixel color,
                     std::uint32_t shadow, int shadowOffset) {
    const auto f = Font::get(font);
    const std::vector<std::string> lines = displayLines(text);
    // The lines are centred as one block: its height is the line height times the number of lines,
    // and its top leaves half the spare height above it. Each line is then centred on its own
    // measured width; a line wider than the box starts left of it. The shadow is drawn before the
    // text so the text covers it.
    const int total = f->height() * static_cast<int>(lines.size());
    int y = box.y + (box.h - total) / 2;
    for (std::string_view line : lines) {
        const int x = box.x + (box.w - f->textWidth(line)) / 2;
        if (shadow != kNoShadow) f->draw(s, x + shadowOffset, y + shadowOffset, line, static_cast<Pixel>(shadow));
        f->draw(s, x, y, line, color);
        y += f->height();
    }
}

void bevel(Surface& s, const Rect& r, Pixel light, Pixel dark, int width) {
    // Ring i is inset by i on each side, and the loop stops when the inset rect is empty. The dark
    // bottom and right edges are drawn after the light ones, so the bottom-left and top-right
    // corner pixels come out dark.
    for (int i = 0; i < width; ++i) {
        const Rect e{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
        if (e.empty()) break;
        s.fillRect({e.x, e.y, e.w, 1}, light);
        s.fillRect({e.x, e.y, 1, e.h}, light);
        s.fillRect({e.x, e.y + e.h - 1, e.w, 1}, dark);
        s.fillRect({e.x + e.w - 1, e.y, 1, e.h}, dark);
    }
}

void panel(Surface& s, const Rect& r, Pixel fill, Pixel light, Pixel dark) {
    s.fillRect(r, fill);
    bevel(s, r, light, dark, 2);
    // The inner line sits 3 pixels in, just inside the 2-pixel bevel, in the fill colour at 70%
    // brightness.
    drawRect(s, {r.x + 3, r.y + 3, r.w - 6, r.h - 6}, Pen{shade(fill, 0.7)});
}

std::uint32_t Scatter::next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// For n of 1 or less it returns 0 without drawing a number, so the stream does not advance.
// Otherwise it returns the next number modulo n.
int Scatter::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

// Divides the top 24 bits by 2^24, giving values from 0 to 1 - 2^-24 in steps of 2^-24.
double Scatter::unit() { return (next() >> 8) / 16777216.0; }

void nightSky(Surface& s, const Rect& r, Pixel top, Pixel bottom, int stars, std::uint32_t seed) {
    verticalGradient(s, r, top, bottom);
    Scatter scatter(seed);
    // Each star draws four numbers in a fixed order: x, two for y, then brightness. Changing that
    // order changes every sky made from the same seed.
    for (int i = 0; i < stars; ++i) {
        const int x = r.x + scatter.below(r.w);
        const int y = r.y + static_cast<int>(r.h * scatter.unit() * scatter.unit());  // denser at the top
        // Brightness runs from 0.5 to 1, so bright > 0.93 picks about 14% of the stars ((1 - 0.93)
        // / 0.5) to get a cross of glow pixels.
        const double bright = 0.5 + 0.5 * scatter.unit();
        const Pixel star = mix(s.pixel(x, y), rgb(255, 250, 225), bright);
        s.setPixel(x, y, star);
        if (bright > 0.93) {  // a few larger stars with a cross
            const Pixel glow = mix(s.pixel(x, y), star, 0.5);
            s.setPixel(x - 1, y, glow);
            s.setPixel(x + 1, y, glow);
            s.setPixel(x, y - 1, glow);
            s.setPixel(x, y + 1, glow);
        }
    }
}

void hills(Surface& s, const Rect& r, int baseY, double amplitude, double wavelength, double phase, Pixel color) {
    // k converts x to radians so the main wave repeats every `wavelength` pixels; the second wave
    // runs 2.7 times as fast. The weights 0.65 and 0.35 add up to 1, so the crest stays within
    // `amplitude` of baseY. Each column's top is clamped into r, and the column is filled down to
    // r's bottom.
    const double k = 2 * std::numbers::pi / wavelength;
    for (int x = r.x; x < r.x + r.w; ++x) {
        const double h = amplitude * (0.65 * std::sin(k * x + phase) + 0.35 * std::sin(2.7 * k * x + 1.7 * phase));
        const int top = std::clamp(baseY - static_cast<int>(std::lround(h)), r.y, r.y + r.h);
        s.fillRect({x, top, 1, r.y + r.h - top}, color);
    }
}

void wood(Surface& s, const Rect& r, Pixel base, std::uint32_t seed) {
    s.fillRect(r, base);
    Scatter scatter(seed);
    const Pixel grain = shade(base, 0.82);
    const Pixel light = shade(base, 1.08);
    // There are r.h / 4 grain lines, none when r is under 4 pixels high. Every third line,
    // starting with the first, uses the lighter shade. Each line is a sine wave around a random
    // row, 0.5 to 2 pixels high and repeating about every 140 pixels (2 pi / 0.045). Points that
    // fall outside r are skipped.
    for (int line = 0; line < r.h / 4; ++line) {
        const int y0 = r.y + scatter.below(std::max(1, r.h));
        const double phase = scatter.unit() * 6.28;
        const double amp = 0.5 + 1.5 * scatter.unit();
        const Pixel c = (line % 3 == 0) ? light : grain;
        for (int x = r.x; x < r.x + r.w; ++x) {
            const int y = y0 + static_cast<int>(std::lround(amp * std::sin(x * 0.045 + phase)));
            if (y >= r.y && y < r.y + r.h) s.setPixel(x, y, c);
        }
    }
}

// The roof overhangs the wall by 4 pixels on each side and rises 1.1 times the width above the
// wall's top. Windows are ww wide and 2 ww tall, one every 26 pixels, starting 12 pixels below the
// top. The door is 2 ww by 3 ww, at half the wall's brightness. Example for width 30: ww is 6,
// windows are 6 x 12 and the door is 12 x 18.
void tower(Surface& s, int x, int baseY, int width, int height, Pixel wall, Pixel roof, Pixel window) {
    s.fillRect({x, baseY - height, width, height}, wall);
    // Battlement-free pointed roof.
    const std::vector<PointF> cap{{x - 4.0, baseY - height + 1.0},
                                  {x + width / 2.0, baseY - height - width * 1.1},
                                  {x + width + 4.0, baseY - height + 1.0}};
    fillPolygon(s, cap, roof);
    // Windows in a column, the top one lit brighter.
    const int ww = std::max(3, width / 5);
    for (int wy = baseY - height + 12, i = 0; wy < baseY - 16; wy += 26, ++i) {
        s.fillRect({x + (width - ww) / 2, wy, ww, ww * 2}, i == 0 ? window : shade(window, 0.75));
    }
    s.fillRect({x + width / 2 - ww, baseY - ww * 3, ww * 2, ww * 3}, shade(wall, 0.5));  // door
}

void moon(Surface& s, int cx, int cy, int radius, Pixel color, Pixel sky) {
    // Draws rings 2 pixels wide, from twice the radius inwards, and stops before the disc. Each
    // ring blends over what is already there, with a weight that grows towards the moon. With
    // radius 10, the outermost ring is at 20 with weight 0, and the innermost is at 12 with t =
    // 0.2 and weight 0.096.
    for (int halo = radius * 2; halo > radius; halo -= 2) {
        const double t = static_cast<double>(halo - radius) / radius;
        const Rect box{cx - halo, cy - halo, 2 * halo + 1, 2 * halo + 1};
        // Each ring blends a little more of the moon into the sky underneath.
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                const int dx = x - cx;
                const int dy = y - cy;
                const int d2 = dx * dx + dy * dy;
                if (d2 <= halo * halo && d2 > (halo - 2) * (halo - 2)) {
                    s.setPixel(x, y, mix(s.pixel(x, y), color, 0.12 * (1 - t)));
                }
            }
        }
    }
    // The disc covers the inside of the innermost ring. The craters use the moon colour with 15%
    // and 12% of the sky mixed in.
    fillCircle(s, cx, cy, radius, color);
    // Two soft craters.
    fillCircle(s, cx - radius / 3, cy - radius / 4, radius / 5, mix(color, sky, 0.15));
    fillCircle(s, cx + radius / 4, cy + radius / 3, radius / 7, mix(color, sky, 0.12));
}

}  // namespace qf::art

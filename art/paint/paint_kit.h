// Small painting helpers shared by the engine's artwork and the sample
// game's pictures: colour mixing, gradients, outlined shapes, text with a
// shadow, bevelled frames and a few bits of simple scenery.
//
// Everything is deterministic: no clock, no global random source. Where a
// picture wants scatter (stars, grain), it passes a seed to Scatter.
// Texts are Windows-1252 bytes, as everywhere in the engine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"
#include "platform/ui/picture.h"

namespace qf::art {

// The colour that the window layer treats as transparent in pictures
// (cursors, sprites): pure magenta.
inline constexpr Pixel kTransparentKey = ui::kTransparentKey;

// a + (b - a) * t per channel, t clamped to 0..1.
Pixel mix(Pixel a, Pixel b, double t);
// Scales each channel by f (0..).
Pixel shade(Pixel p, double f);

void verticalGradient(Surface& s, const Rect& r, Pixel top, Pixel bottom);
void horizontalGradient(Surface& s, const Rect& r, Pixel left, Pixel right);

// A filled polygon with a one-pixel outline.
void outlinedPolygon(Surface& s, std::span<const PointF> points, Pixel fill, Pixel line);
std::vector<PointF> moved(std::vector<PointF> points, double dx, double dy);

// Text on one line with its top at y.
void drawText(Surface& s, const FontDesc& font, int x, int y, std::string_view text, Pixel color);
int textWidth(const FontDesc& font, std::string_view text);
// Lines (broken as displayLines breaks them) centred in the box, each line centred
// horizontally; with a shadow colour the text is drawn twice, the shadow
// `shadowOffset` pixels right of and below it.
inline constexpr std::uint32_t kNoShadow = 0xFFFFFFFFu;
void drawCentredText(Surface& s, const FontDesc& font, const Rect& box, std::string_view text, Pixel color,
                     std::uint32_t shadow = kNoShadow, int shadowOffset = 2);

// A raised frame `width` pixels thick inside r: light top and left edges,
// dark bottom and right edges.
void bevel(Surface& s, const Rect& r, Pixel light, Pixel dark, int width = 2);
// A panel: filled, bevelled, with a thin dark line inside the bevel.
void panel(Surface& s, const Rect& r, Pixel fill, Pixel light, Pixel dark);

// A deterministic stream of numbers for scattered detail.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    std::uint32_t next();
    int below(int n);           // 0 .. n - 1 (n >= 1)
    double unit();              // 0 <= x < 1
private:
    std::uint32_t state_;
};

// A night sky: a gradient with scattered stars.
void nightSky(Surface& s, const Rect& r, Pixel top, Pixel bottom, int stars, std::uint32_t seed);
// A rolling hill line filled down to the bottom of r: the sum of two sine
// waves around baseY.
void hills(Surface& s, const Rect& r, int baseY, double amplitude, double wavelength, double phase, Pixel color);
// Wood: a base colour with wavy darker grain lines.
void wood(Surface& s, const Rect& r, Pixel base, std::uint32_t seed);
// A small tower with a pointed roof and lit windows, standing on baseY.
void tower(Surface& s, int x, int baseY, int width, int height, Pixel wall, Pixel roof, Pixel window);
// A round moon with a soft halo.
void moon(Surface& s, int cx, int cy, int radius, Pixel color, Pixel sky);

}  // namespace qf::art

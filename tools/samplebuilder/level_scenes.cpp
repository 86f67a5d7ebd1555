// The painters of backgrounds, walk-behind masks, close-ups, strip pages
// and the loading picture.
#include <cmath>
#include <map>
#include <numbers>

#include "art/paint/paint_kit.h"
#include "platform/runtime/error.h"
#include "tools/samplebuilder/level_art.h"
#include "tools/samplebuilder/level_people.h"

namespace qf::sample {

using art::mix;
using art::shade;
using art::Scatter;

namespace {

// Angles are in radians: crown and the mist use a full turn of 2 * kPi, while arch and fern sweep
// half a turn.
constexpr double kPi = std::numbers::pi;

// The one glow colour shared by lit windows, lanterns, the street lamps of the pages and the
// tower's slit windows when the tower is lit.
constexpr Pixel kWindowLight = rgb(255, 214, 120);
constexpr Pixel kNightTop = rgb(10, 14, 42);
constexpr Pixel kNightLow = rgb(70, 52, 96);

// Shared fonts: kSignFont for the lamp maker's sign and the signpost, kMapFont and kMapTitle only
// on the map, and kPlaqueFont for the two way-back plaques.
const FontDesc kSignFont{"Arial", 7.5, true};
const FontDesc kMapFont{"Times New Roman", 12, true, true};
const FontDesc kMapTitle{"Times New Roman", 18, true, true};
const FontDesc kPlaqueFont{"Times New Roman", 15, true};

// ------------------------------------------------------------- elements

void starSky(Canvas& c, double x, double y, double w, double h, Pixel top, Pixel bottom, int stars, std::uint32_t seed) {
    // The gradient is painted first so that every star lands on top of it.
    c.verticalGradient(x, y, w, h, top, bottom);
    Scatter s(seed);
    for (int i = 0; i < stars; ++i) {
        const double sx = x + s.unit() * w;
        // The product of two unit values crowds the stars toward the top of the band. Two draws of
        // 0.5 give 0.25 * h, and only draws near 1 reach the bottom.
        const double sy = y + h * s.unit() * s.unit();
        // b sets the brightness. Above 0.9 a star grows from 1 to 1.5 pixels square, and its
        // colour moves from top toward the pale star colour by 0.45 + 0.55 * b, so b = 0 still
        // gives a weight of 0.45.
        const double b = s.unit();
        c.rect(sx, sy, b > 0.9 ? 1.5 : 1, b > 0.9 ? 1.5 : 1, mix(top, rgb(255, 250, 225), 0.45 + 0.55 * b));
    }
}

void moonDisc(Canvas& c, double cx, double cy, double r) {
    // The halo reaches four radii out. The two smaller, darker discs offset up-left and down-right
    // are drawn after the disc so they sit on it as marks.
    c.glow(cx, cy, r * 4, rgb(200, 200, 230), 0.35);
    c.circle(cx, cy, r, rgb(246, 240, 214));
    c.circle(cx - r * 0.3, cy - r * 0.25, r * 0.22, rgb(226, 220, 196));
    c.circle(cx + r * 0.28, cy + r * 0.3, r * 0.16, rgb(230, 224, 200));
}

void litWindow(Canvas& c, double x, double y, double w, double h, Pixel frame) {
    // The frame rectangle is 2 px larger on every side and is painted first, so the glass leaves a
    // 2 px border. The glow radius is 1.6 times the longer side, for example 25.6 for the 14 x 16
    // windows of house.
    c.rect(x - 2, y - 2, w + 4, h + 4, frame);
    c.verticalGradient(x, y, w, h, rgb(255, 236, 160), rgb(236, 160, 70));
    c.line(x + w / 2, y, x + w / 2, y + h, 1.6, frame);
    c.line(x, y + h / 2, x + w, y + h / 2, 1.6, frame);
    c.glow(x + w / 2, y + h / 2, std::max(w, h) * 1.6, kWindowLight, 0.3);
}

void house(Canvas& c, double x, double base, double w, double h, Pixel wall, Pixel roof, std::uint32_t seed) {
    // The order of the s.unit() calls matters: first the roof height, then the chimney test, then
    // one call per window. Adding or moving a call changes every later value for the same seed.
    Scatter s(seed);
    c.rect(x, base - h, w, h, wall);
    c.grain(x, base - h, w, h, 0.12, seed);
    // The roof is 0.45 to 0.7 of the wall height. It overhangs by 6 px on each side and starts 1
    // px below the wall top so that no gap shows along the eave.
    const double roofH = h * (0.45 + 0.25 * s.unit());
    c.polygon({{x - 6, base - h + 1}, {x + w / 2, base - h - roofH}, {x + w + 6, base - h + 1}}, roof);
    c.line(x - 6, base - h + 1, x + w + 6, base - h + 1, 2, shade(roof, 0.6));
    // About 40% of draws skip the chimney. When there is one, it is drawn after the roof and
    // overlaps it.
    if (s.unit() > 0.4) c.rect(x + w * 0.68, base - h - roofH * 0.7, w * 0.12, roofH * 0.5, shade(wall, 0.7));  // chimney
    // One window is placed per 34 px of width, with at least one. For w = 80 there are 2 columns
    // centred at x + 20 and x + 60, and each 14 px window starts 7 px left of its centre.
    const int cols = std::max(1, static_cast<int>(w / 34));
    for (int i = 0; i < cols; ++i) {
        const double wx = x + (w / cols) * (i + 0.5) - 7;
        // About 70% of windows are lit. The others are plain dark panes of the same size.
        if (s.unit() < 0.7) {
            litWindow(c, wx, base - h * 0.72, 14, 16, shade(wall, 0.45));
        } else {
            c.rect(wx, base - h * 0.72, 14, 16, rgb(30, 34, 52));
        }
    }
    c.rect(x + w * 0.4, base - h * 0.32, w * 0.2, h * 0.32, shade(wall, 0.5));  // a door
}

void cobbles(Canvas& c, double x, double y, double w, double h, std::uint32_t seed) {
    c.verticalGradient(x, y, w, h, rgb(58, 56, 68), rgb(88, 82, 90));
    Scatter s(seed);
    // Each row is 10% taller than the one above, so the stones grow toward the viewer: 5, 5.5,
    // 6.05, and so on. Only a row's top is tested, so the last row can reach below y + h.
    double rowY = y;
    double rowH = 5;
    while (rowY < y + h) {
        // Each row starts up to two row heights left of x, so the joints do not line up from row
        // to row.
        double cx = x - s.unit() * rowH * 2;
        while (cx < x + w) {
            const double sw = rowH * (1.6 + s.unit());
            // The mix weight grows with depth, random fraction times (rowY - y) / h, plus 0.1. The
            // top rows stay near the darker stone colour, and the bottom ones can reach 1.1.
            const Pixel stone = mix(rgb(74, 72, 86), rgb(120, 112, 118), s.unit() * (rowY - y) / h + 0.1);
            // The radii are cut by 0.6 and 0.5 px, so a thin line of the base gradient shows
            // between neighbouring stones.
            c.ellipse(cx + sw / 2, rowY + rowH / 2, sw / 2 - 0.6, rowH / 2 - 0.5, stone);
            cx += sw;
        }
        rowY += rowH;
        rowH *= 1.1;
    }
}

void planks(Canvas& c, double x, double y, double w, double h, Pixel wood, bool vertical, double size, std::uint32_t seed) {
    // The base colour and a first grain go down before the boards, and a second, lighter grain
    // with seed + 1 is laid over everything at the end.
    c.rect(x, y, w, h, wood);
    c.grain(x, y, w, h, 0.25, seed);
    Scatter s(seed);
    if (vertical) {
        for (double px = x; px < x + w; px += size) {
            // Each vertical board gets a dark seam at its left edge, then a body inset 1 px on
            // both sides. The body is shaded between 0.9 and 1.05 so the boards differ slightly.
            c.line(px, y, px, y + h, 1.4, shade(wood, 0.55));
            c.rect(px + 1, y, size - 2, h, shade(wood, 0.9 + 0.15 * s.unit()));
        }
    } else {
        double rowY = y;
        double rowH = size;
        while (rowY < y + h) {
            // The row body starts 1 px below the seam line drawn over its top edge.
            c.rect(x, rowY + 1, w, rowH - 1, shade(wood, 0.88 + 0.18 * s.unit()));
            c.line(x, rowY, x + w, rowY, 1.2, shade(wood, 0.5));
            // Butt joints fall every 90 to 170 px, with the first within 120 px of x, so the
            // joints do not line up between rows.
            for (double jx = x + s.unit() * 120; jx < x + w; jx += 90 + s.unit() * 80) {
                c.line(jx, rowY, jx, rowY + rowH, 1, shade(wood, 0.55));
            }
            rowY += rowH;
            // Rows grow by 12%: size 10 gives 10, 11.2, 12.54, and so on. As with cobbles, the
            // last row may pass y + h.
            rowH *= 1.12;
        }
    }
    c.grain(x, y, w, h, 0.15, seed + 1);
}

void crown(Canvas& c, double cx, double cy, double r, Pixel leaf, std::uint32_t seed) {
    Scatter s(seed);
    // Fourteen overlapping circles lie within 0.6 r of the centre. Their vertical offsets are
    // squashed by 0.7, so the crown is wider than it is tall. Each circle's radius is 0.35 to 0.6
    // r.
    for (int i = 0; i < 14; ++i) {
        const double a = s.unit() * 2 * kPi;
        const double d = r * 0.6 * s.unit();
        c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, r * (0.35 + 0.25 * s.unit()),
                 shade(leaf, 0.75 + 0.4 * s.unit()));
    }
}

void trunk(Canvas& c, double x, double top, double base, double w, Pixel bark, std::uint32_t seed) {
    // The trunk is a trapezoid spanning 0.1 to 0.9 of w at the top and widening to -0.05 to 1.05
    // of w at the base.
    c.polygon({{x + w * 0.1, top}, {x + w * 0.9, top}, {x + w * 1.05, base}, {x - w * 0.05, base}}, bark);
    Scatter s(seed);
    // One bark line is drawn per 5 px of width, truncated: w = 18 gives 3 lines and w below 5
    // gives none. Lines start in the upper 30% of the trunk and run to the base.
    for (int i = 0; i < static_cast<int>(w / 5); ++i) {
        const double bx = x + w * (0.1 + 0.8 * s.unit());
        c.line(bx, top + (base - top) * s.unit() * 0.3, bx + (s.unit() - 0.5) * 4, base, 1.2, shade(bark, 0.65));
    }
    c.polygon({{x - w * 0.05, base}, {x - w * 0.4, base + 6}, {x + w * 0.2, base - 10}}, bark);  // roots
    c.polygon({{x + w * 1.05, base}, {x + w * 1.4, base + 6}, {x + w * 0.8, base - 10}}, bark);
    // The grain box spans x - 0.4w to x + 1.4w and runs 6 px below base, so it covers the roots as
    // well.
    c.grain(x - w * 0.4, top, w * 1.8, base - top + 6, 0.2, seed + 3);
}

void bush(Canvas& c, double cx, double cy, double r, Pixel leaf, std::uint32_t seed) {
    Scatter s(seed);
    for (int i = 0; i < 10; ++i) {
        // The horizontal spread is ±0.8 r. The vertical offset runs from -0.18 r to +0.42 r, so
        // the bush sits mostly below cy.
        c.circle(cx + (s.unit() - 0.5) * r * 1.6, cy + (s.unit() - 0.3) * r * 0.6, r * (0.4 + 0.3 * s.unit()),
                 shade(leaf, 0.7 + 0.5 * s.unit()));
    }
}

void grass(Canvas& c, double x, double y, double w, Pixel blade, int count, std::uint32_t seed) {
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        const double gx = x + s.unit() * w;
        // Blades rise 6 to 18 px above the baseline y, and their tips lean up to 3 px to either
        // side.
        const double gh = 6 + s.unit() * 12;
        c.line(gx, y, gx + (s.unit() - 0.5) * 6, y - gh, 1.1, shade(blade, 0.7 + 0.6 * s.unit()));
    }
}

void fern(Canvas& c, double x, double base, double size, Pixel leaf, std::uint32_t seed) {
    Scatter s(seed);
    for (int i = 0; i < 7; ++i) {
        // The seven fronds are spread evenly from 0.15π to 0.85π, with i = 3 giving π/2, straight
        // up. Because ex subtracts cos(a), the first frond leans left and the last leans right.
        const double a = kPi * (0.15 + 0.7 * i / 6.0);
        const double len = size * (0.7 + 0.4 * s.unit());
        const double ex = x - std::cos(a) * len;
        const double ey = base - std::sin(a) * len;
        c.line(x, base, ex, ey, 3, shade(leaf, 0.8 + 0.3 * s.unit()));
        // The leaflets sit at five points, 1/6 to 5/6 of the way along each frond, and each is
        // slanted by sin(a).
        for (int k = 1; k < 6; ++k) {
            const double t = k / 6.0;
            const double px = x + (ex - x) * t;
            const double py = base + (ey - base) * t;
            c.line(px, py, px - 5 * std::sin(a), py - 6, 1.6, leaf);
        }
    }
}

void water(Canvas& c, double x, double y, double w, double h, double moonX, std::uint32_t seed) {
    c.verticalGradient(x, y, w, h, rgb(30, 42, 78), rgb(12, 20, 40));
    Scatter s(seed);
    // The ripple count scales with area: 400 x 248 gives 248 ripples.
    for (int i = 0; i < static_cast<int>(w * h / 400); ++i) {
        const double wx = x + s.unit() * w;
        const double wy = y + s.unit() * h;
        // near is 1 under moonX and falls to 0 at 60 px away, so only ripples in that band turn
        // pale and form the reflection. A moonX well off the canvas, such as 900 on the 800 px
        // storm page, leaves every ripple dark.
        const double near = std::max(0.0, 1 - std::abs(wx - moonX) / 60);
        c.line(wx, wy, wx + 6 + 10 * s.unit(), wy, 1, mix(rgb(50, 64, 104), rgb(230, 230, 200), near * 0.9));
    }
}

void boat(Canvas& c, double x, double y, double s, bool lantern) {
    // Every offset and line width is multiplied by s. The hull spans y - 8s to y + 6s, and the
    // figure and pole are drawn after it so they stand on the deck.
    c.polygon({{x - 34 * s, y - 8 * s}, {x + 34 * s, y - 8 * s}, {x + 24 * s, y + 6 * s}, {x - 24 * s, y + 6 * s}},
              rgb(70, 46, 30));
    c.line(x - 34 * s, y - 8 * s, x + 34 * s, y - 8 * s, 2 * s, rgb(110, 76, 46));
    // The ferryman with his pole.
    c.ellipse(x + 4 * s, y - 26 * s, 6 * s, 14 * s, rgb(96, 70, 60));
    c.circle(x + 4 * s, y - 44 * s, 5 * s, rgb(220, 186, 150));
    c.polygon({{x - 4 * s, y - 46 * s}, {x + 12 * s, y - 46 * s}, {x + 4 * s, y - 56 * s}}, rgb(70, 60, 90));
    c.line(x - 6 * s, y - 60 * s, x + 18 * s, y + 10 * s, 1.6 * s, rgb(100, 80, 60));
    // The lantern hangs at the left end, and its glow has a radius of 30 s.
    if (lantern) {
        c.rect(x - 26 * s, y - 22 * s, 6 * s, 9 * s, rgb(255, 210, 110));
        c.glow(x - 23 * s, y - 18 * s, 30 * s, kWindowLight, 0.35);
    }
}

// A round stone tower with battlements and, on top, the iron fire basket.
void stoneTower(Canvas& c, double x, double base, double w, double top, bool lit) {
    const Pixel stone = rgb(112, 108, 118);
    c.rect(x, top, w, base - top, stone);
    // The stone courses are 12 px apart, starting 8 px below top. Vertical joints are 18 px apart.
    for (double y = top + 8; y < base; y += 12) {  // courses of stone
        c.line(x, y, x + w, y, 1, shade(stone, 0.7));
        // The joint offset depends on the absolute y through fmod(y, 24). Courses are 12 apart, so
        // neighbours always alternate between 0 and 9, but which course gets which depends on top.
        // With top = 120, y = 128 gives 0 and y = 140 gives 9.
        const double off = std::fmod(y, 24) < 12 ? 0 : 9;
        for (double bx = x + off; bx < x + w; bx += 18) c.line(bx, y, bx, y + 12, 1, shade(stone, 0.72));
    }
    // The shading is applied after the courses, so the joint lines are rounded too. The factor is
    // 0.735 at the left edge, about 1.14 near t = 0.44, and 0.55 at the right edge, so the right
    // side is the darkest.
    c.shadeArea(x, top, w, base - top, [&](double px, double, Pixel old) {
        const double t = (px - x) / w;  // round: darker at both sides
        return shade(old, 0.55 + 0.6 * std::sin(kPi * std::clamp(t * 0.9 + 0.1, 0.0, 1.0)));
    });
    // The grain seed is a fixed 77, so every tower uses the same seed wherever it is drawn.
    c.grain(x, top, w, base - top, 0.12, 77);
    // There are five merlons across w + 8. Each is (w + 8) / 5 - 6 wide, leaving 6 px gaps, and
    // rises 12 px above top.
    for (int i = 0; i < 5; ++i) c.rect(x - 4 + i * (w + 8) / 5, top - 12, (w + 8) / 5 - 6, 14, shade(stone, 0.9));
    c.rect(x - 4, top - 2, w + 8, 6, shade(stone, 0.8));
    // The fire basket.
    const double cx = x + w / 2;
    // The basket spans top - 36 to top - 14 and sits on a 12 px stand. The glow is added only when
    // lit and is centred 50 px above top.
    c.polygon({{cx - 24, top - 36}, {cx + 24, top - 36}, {cx + 14, top - 14}, {cx - 14, top - 14}}, rgb(46, 40, 40));
    c.rect(cx - 3, top - 14, 6, 12, rgb(46, 40, 40));
    for (int i = -2; i <= 2; ++i) c.line(cx + i * 9, top - 36, cx + i * 6, top - 14, 1.5, rgb(80, 70, 64));
    if (lit) c.glow(cx, top - 50, 160, rgb(255, 190, 90), 0.55);
    // Slit windows and the arched door.
    for (double wy = top + 40; wy < base - 120; wy += 70) c.rect(cx - 3, wy, 6, 18, lit ? kWindowLight : rgb(24, 24, 36));
}

void arch(Canvas& c, double x, double y, double w, double h, Pixel colour) {
    // The outline runs up the left side to y + w / 2, then through 13 points of a half circle from
    // left (a = π) over the top to the right (a = 0). The top of the half circle is at y, so h
    // should be at least w / 2 for the sides to run downward.
    std::vector<PointF> p{{x, y + h}, {x, y + w / 2}};
    for (int i = 0; i <= 12; ++i) {
        const double a = kPi - kPi * i / 12;
        p.push_back({x + w / 2 + std::cos(a) * w / 2, y + w / 2 - std::sin(a) * w / 2});
    }
    p.push_back({x + w, y + h});
    c.polygon(p, colour);
}

void woodenDoor(Canvas& c, double x, double y, double w, double h) {
    // The dark frame extends 5 px left, right and above the door but ends at its bottom edge y +
    // h.
    c.rect(x - 5, y - 5, w + 10, h + 5, rgb(70, 50, 36));
    arch(c, x, y, w, h, rgb(112, 74, 42));
    // The plank lines fall every w / 5. The test px < x + w - 1 stops them before the right edge,
    // which gives four lines.
    for (double px = x + w / 5; px < x + w - 1; px += w / 5) c.line(px, y + 6, px, y + h, 1.3, rgb(80, 52, 30));
    c.grain(x, y, w, h, 0.25, 41);
    c.rect(x + 4, y + h * 0.3, w * 0.6, 5, rgb(50, 46, 46));  // hinges
    c.rect(x + 4, y + h * 0.75, w * 0.6, 5, rgb(50, 46, 46));
    c.circle(x + w - 10, y + h * 0.55, 3.5, rgb(200, 170, 90));
}

// Darkens the bottom of a strip page, where the subtitles run.
void subtitleBand(Canvas& c, double w, double h) {
    // Only the bottom 140 px is touched. The factor falls from 1 at h - 140 to 0.15 at h - 60 and
    // stays 0.15 below that: on a 600 px page the ramp runs from 460 to 540.
    c.shadeArea(0, h - 140, w, 140, [&](double, double y, Pixel old) {
        const double t = std::clamp((y - (h - 140)) / 80, 0.0, 1.0);
        return shade(old, 1 - 0.85 * t);
    });
}

void vignette(Canvas& c, double w, double h, double strength) {
    // dx and dy run from -1 to 1 from the centre. The weight 0.6 dx² + 0.4 dy² - 0.3 is zero
    // inside a central ellipse and reaches 0.7 in the corners. With strength 0.35, the corners
    // become 0.755 and the left and right edge middles 0.895.
    c.shadeArea(0, 0, w, h, [&](double x, double y, Pixel old) {
        const double dx = (x - w / 2) / (w / 2);
        const double dy = (y - h / 2) / (h / 2);
        return shade(old, 1 - strength * std::clamp(dx * dx * 0.6 + dy * dy * 0.4 - 0.3, 0.0, 1.0));
    });
}

// ------------------------------------------------------------- screens

// A slot's rectangle in picture coordinates.
struct Box {
    // Doubles, so the painters can do slot arithmetic without casts.
    double x = 0, y = 0, w = 0, h = 0;
};

struct SceneInput {
    // These are references. The input is only built as a temporary inside paintScene, where level
    // and screen outlive the painter call.
    const LevelDescription& level;
    const LevelScreen& screen;

    // The rectangle of the first slot of the object, or the fallback when
    // the screen has none (so the painters work on any description).
    Box slot(const std::string& label, Box fallback) const {
        // This is a linear search. With duplicate labels the first matching slot wins, and
        // level.slotRect turns the slot into an integer Rect, which is widened here.
        for (const ScreenSlot& s : screen.slots) {
            if (s.object != label) continue;
            const Rect r = level.slotRect(s);
            return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w),
                    static_cast<double>(r.h)};
        }
        return fallback;
    }
};

void square(Canvas& c, const SceneInput& in) {
    // Painting runs from back to front: sky, wood, spire, houses, cobbles, path, workshop, well,
    // signpost, then the front layer, and the vignette last. The wood, houses and path all move
    // with the x of the eastern path slot.
    const double W = 700, H = 500;
    starSky(c, 0, 0, W, 330, kNightTop, kNightLow, 160, 101);
    moonDisc(c, 600, 58, 20);
    // The dark wood behind the houses, where the path east leads.
    const Box path = in.slot("pad-oost", {625, 270, 75, 210});
    // The dark wood strip runs from 20 px left of the path to the right edge, between y 230 and
    // 340.
    c.rect(path.x - 20, 230, W - path.x + 20, 110, rgb(18, 28, 34));
    for (int i = 0; i < 7; ++i) crown(c, path.x - 6 + i * 16, 246 - (i % 2) * 16, 32, rgb(20, 38, 42), 110 + i);
    // The church spire behind the houses.
    c.rect(464, 150, 20, 90, rgb(84, 80, 96));
    c.polygon({{460, 152}, {474, 90}, {488, 152}}, rgb(70, 56, 70));
    c.rect(470, 166, 8, 12, rgb(255, 214, 120));
    // The houses round the square, far ones first.
    Scatter s(102);
    const Pixel walls[] = {rgb(150, 132, 112), rgb(130, 110, 104), rgb(160, 148, 124), rgb(120, 112, 120)};
    const Pixel roofs[] = {rgb(92, 44, 40), rgb(60, 56, 70), rgb(104, 60, 42), rgb(70, 48, 54)};
    // Houses are placed from x = 236 until they reach path.x - 20. Each width is clipped so the
    // house ends 14 px before path.x, but hx advances by the unclipped width. With the fallback
    // path.x of 625, the loop runs while hx < 605.
    double hx = 236;
    for (int i = 0; hx < path.x - 20; ++i) {
        const double w = 62 + s.unit() * 40;
        const double h = 90 + s.unit() * 60;
        house(c, hx, 332, std::min(w, path.x - 14 - hx), h, walls[i % 4], roofs[(i + 1) % 4], 103 + i);
        hx += w + 4;
    }
    // The cobbles start at 330, while the houses stand on 332, so the cobbles cover the bottom 2
    // px of each house.
    cobbles(c, 0, 330, W, H - 330, 104);
    // The path east: trodden earth between grass, into the wood.
    c.polygon({{path.x - 20.0, 334}, {W, 304}, {W, 500}, {path.x - 40.0, 500}}, rgb(44, 60, 40));
    c.polygon({{path.x - 4.0, 336}, {W, 318}, {W, 440}, {path.x + 10.0, 500}, {path.x - 30.0, 500}},
              rgb(96, 84, 68));
    c.grain(path.x - 40, 304, W - path.x + 40, 196, 0.25, 112);
    grass(c, path.x - 30, 338, W - path.x + 30, rgb(58, 90, 54), 60, 105);

    // The workshop of Meester Lampe on the left: timber and plaster.
    const Box door = in.slot("huisdeur", {80, 290, 70, 150});
    // The workshop wall runs from y 96 down to the bottom of the door slot (440 with the
    // fallback), so a taller or lower door slot stretches the whole front.
    const double front = door.y + door.h;
    c.rect(0, 96, 238, front - 96, rgb(214, 196, 160));
    c.grain(0, 96, 238, front - 96, 0.1, 106);
    // Timber posts sit at fixed x positions and do not follow the door. The two diagonal braces
    // are drawn at 330 and 331.
    for (double bx : {0.0, 70.0, 160.0, 230.0}) c.rect(bx, 96, 8, front - 96, rgb(84, 56, 38));
    c.rect(0, 96, 238, 8, rgb(84, 56, 38));
    c.rect(0, 200, 238, 7, rgb(84, 56, 38));
    c.line(8, 104, 70, 200, 6, rgb(84, 56, 38));
    c.line(168, 104, 230, 200, 6, rgb(84, 56, 38));
    // The roof reaches past the left edge (to -10) and is drawn after the wall and beams, so it
    // covers their top.
    c.polygon({{-10, 100}, {250, 100}, {180, 20}, {-10, 20}}, rgb(100, 46, 40));
    c.grain(-10, 20, 260, 80, 0.2, 107);
    litWindow(c, 175, 222, 44, 50, rgb(84, 56, 38));
    litWindow(c, 20, 124, 36, 40, rgb(84, 56, 38));
    woodenDoor(c, door.x, door.y, door.w, door.h);
    // The sign of the lamp maker, hanging from a bracket.
    c.line(160, 150, 238, 150, 3, rgb(40, 36, 36));
    c.rect(170, 156, 62, 30, rgb(120, 84, 50));
    c.centredText(170, 156, 62, 30, kSignFont, "LAMPEN", rgb(250, 220, 150), art::kNoShadow);
    // The glow and small lamp follow the door slot and sit 8 and 22 px above its top.
    c.glow(door.x + door.w / 2.0, door.y - 8, 60, kWindowLight, 0.25);
    c.rect(door.x + door.w / 2.0 - 6, door.y - 22, 12, 16, rgb(255, 214, 120));  // a small lamp over the door

    // The well with its little roof.
    const Box well = in.slot("put", {250, 335, 95, 95});
    // Every part of the well is offset from well.y: the posts from +30, the roof from +2 to +34,
    // the crossbar at +42, the bucket at +56, and the opening at +62. The stone body fills from
    // +62 down to the bottom, so it is h - 66 tall, which is 29 px with the fallback height of 95.
    const double wx = well.x;
    const double ww = well.w;
    const double wb = well.y + well.h;
    c.rect(wx + 8, well.y + 30, 5, 26, rgb(92, 62, 40));
    c.rect(wx + ww - 13, well.y + 30, 5, 26, rgb(92, 62, 40));
    c.polygon({{wx - 2, well.y + 34}, {wx + ww / 2, well.y + 2}, {wx + ww + 2, well.y + 34}}, rgb(104, 52, 40));
    c.line(wx + 12, well.y + 42, wx + ww - 12, well.y + 42, 2.5, rgb(92, 62, 40));
    c.line(wx + ww / 2, well.y + 42, wx + ww / 2, well.y + 58, 1, rgb(60, 50, 40));
    c.rect(wx + ww / 2 - 6, well.y + 56, 12, 10, rgb(110, 80, 50));
    c.ellipse(wx + ww / 2, well.y + 62, ww / 2, 8, rgb(30, 30, 40));
    c.rect(wx, well.y + 62, ww, wb - well.y - 66, rgb(120, 116, 124));
    c.ellipse(wx + ww / 2, wb - 4, ww / 2, 6, rgb(100, 96, 104));
    for (double sy = well.y + 66; sy < wb - 6; sy += 9) c.line(wx, sy, wx + ww, sy, 1, rgb(90, 86, 96));
    c.grain(wx, well.y + 56, ww, wb - well.y - 56, 0.2, 108);

    // The signpost east.
    const Box sign = in.slot("wegwijzer", {560, 290, 50, 140});
    // The post is centred on the slot. The two arms and their labels sit at fixed offsets from
    // sign.y, 16 and 40 px down.
    const double sx = sign.x + sign.w / 2.0;
    c.rect(sx - 3, sign.y + 12, 6, sign.h - 12, rgb(92, 64, 40));
    c.polygon({{sx - 22, sign.y + 16}, {sx + 26, sign.y + 16}, {sx + 34, sign.y + 25}, {sx + 26, sign.y + 34},
               {sx - 22, sign.y + 34}},
              rgb(150, 110, 70));
    c.polygon({{sx - 24, sign.y + 40}, {sx + 22, sign.y + 40}, {sx + 30, sign.y + 48}, {sx + 22, sign.y + 56},
               {sx - 24, sign.y + 56}},
              rgb(140, 102, 64));
    c.text(static_cast<int>(sx) - 20, sign.y + 19, kSignFont, "BOS", rgb(40, 26, 16));
    c.text(static_cast<int>(sx) - 22, sign.y + 42, kSignFont, "TOREN", rgb(40, 26, 16));

    // The street lamp stands in front of the player: it goes into the mask.
    const Box lamp = in.slot("lantaarnpaal", {462, 176, 48, 300});
    // Everything painted between this setFront(true) and setFront(false) further down belongs to
    // the front layer: the lamp and the flower barrel.
    const double lx = lamp.x + lamp.w / 2.0;
    c.setFront(true);
    c.rect(lx - 4, lamp.y + 52, 8, lamp.h - 56, rgb(34, 34, 40));
    c.rect(lx - 9, lamp.y + lamp.h - 12, 18, 12, rgb(34, 34, 40));
    c.rect(lx - 6, lamp.y + 60, 12, 5, rgb(50, 50, 56));
    c.polygon({{lx - 9, lamp.y + 8}, {lx + 9, lamp.y + 8}, {lx + 14, lamp.y + 16}, {lx - 14, lamp.y + 16}}, rgb(30, 30, 34));
    c.rect(lx - 12, lamp.y + 16, 24, 20, rgb(60, 64, 70));  // the glass, dark until lit
    c.rect(lx - 12, lamp.y + 34, 24, 4, rgb(30, 30, 34));
    c.rect(lx - 1.5, lamp.y, 3, 9, rgb(30, 30, 34));
    // A barrel with flowers in the front corner.
    c.rect(0, 425, 78, 75, rgb(112, 76, 44));
    c.grain(0, 425, 78, 75, 0.25, 109);
    for (double by : {436.0, 470.0}) c.rect(0, by, 78, 5, rgb(60, 56, 56));
    crown(c, 36, 420, 30, rgb(60, 110, 56), 110);
    // A separate Scatter keeps the flower positions apart from the houses' random values. Every
    // third flower is red and the rest are yellow.
    Scatter f(111);
    for (int i = 0; i < 12; ++i) c.circle(6 + f.unit() * 64, 404 + f.unit() * 24, 3, i % 3 == 0 ? rgb(230, 80, 80) : rgb(240, 200, 80));
    c.setFront(false);
    // The vignette is applied after the front layer is switched off.
    vignette(c, W, H, 0.35);
}

void workshop(Canvas& c, const SceneInput& in) {
    const double W = 700, H = 500;
    // floorY separates the vertical wall boards, 26 px wide, from the horizontal floor boards,
    // which start at 10 px and grow.
    const double floorY = 380;
    planks(c, 0, 0, W, floorY, rgb(104, 72, 46), true, 26, 201);
    c.rect(0, 0, W, 14, rgb(70, 46, 30));
    c.rect(0, floorY - 8, W, 8, rgb(70, 46, 30));  // the skirting
    planks(c, 0, floorY, W, H - floorY, rgb(120, 84, 52), false, 10, 202);
    // The window with the night outside.
    c.rect(394, 74, 112, 112, rgb(70, 46, 30));
    starSky(c, 400, 80, 100, 100, rgb(14, 20, 52), rgb(40, 40, 80), 18, 203);
    c.line(450, 80, 450, 180, 3, rgb(70, 46, 30));
    c.line(400, 130, 500, 130, 3, rgb(70, 46, 30));
    c.circle(476, 102, 8, rgb(240, 234, 210));
    // Shelves with lamps and jars.
    for (double sy : {214.0, 262.0}) {
        c.rect(398, sy, 196, 6, rgb(80, 52, 34));
        // Seeding from the shelf's y (214 or 262) gives the two shelves different contents. Each
        // item draws its height, then its kind, then a colour only for jars, and the spacing step
        // is drawn last, after the body.
        Scatter s(static_cast<std::uint32_t>(sy));
        for (double jx = 404; jx < 584; jx += 22 + s.unit() * 10) {
            const double jh = 14 + s.unit() * 16;
            // About half the items are jars with lids, and the others are small lamps with a base
            // and a pointed top.
            if (s.unit() < 0.5) {
                c.rect(jx, sy - jh, 12, jh, mix(rgb(80, 120, 90), rgb(150, 100, 60), s.unit()));
                c.rect(jx + 2, sy - jh - 3, 8, 3, rgb(60, 50, 40));
            } else {
                c.rect(jx + 2, sy - jh, 10, jh - 4, rgb(90, 96, 104));
                c.rect(jx, sy - 5, 14, 5, rgb(50, 46, 46));
                c.polygon({{jx + 1, sy - jh}, {jx + 13, sy - jh}, {jx + 7, sy - jh - 6}}, rgb(50, 46, 46));
            }
        }
    }
    // The clock.
    const Box clock = in.slot("klok", {530, 85, 50, 80});
    c.rect(clock.x, clock.y, clock.w, clock.h, rgb(90, 58, 36));
    // The face, hands and pendulum are placed from the horizontal centre of the slot. The face is
    // a 17 px circle 22 px below clock.y, and the pendulum bob sits 10 px above the bottom.
    c.circle(clock.x + clock.w / 2.0, clock.y + 22, 17, rgb(236, 226, 200));
    c.line(clock.x + clock.w / 2.0, clock.y + 22, clock.x + clock.w / 2.0, clock.y + 10, 2, rgb(30, 30, 30));
    c.line(clock.x + clock.w / 2.0, clock.y + 22, clock.x + clock.w / 2.0 + 9, clock.y + 25, 2, rgb(30, 30, 30));
    c.line(clock.x + clock.w / 2.0, clock.y + 42, clock.x + clock.w / 2.0 + 4, clock.y + clock.h - 12, 1.5, rgb(200, 170, 80));
    c.circle(clock.x + clock.w / 2.0 + 4, clock.y + clock.h - 10, 5, rgb(200, 170, 80));
    // The cabinet with its doors and drawers.
    const Box cab = in.slot("kast", {25, 170, 120, 270});
    planks(c, cab.x, cab.y, cab.w, cab.h, rgb(120, 80, 50), true, 30, 204);
    c.rect(cab.x - 4, cab.y - 8, cab.w + 8, 10, rgb(80, 52, 34));
    for (int i = 0; i < 2; ++i) {
        // The two doors are each (w - 24) / 2 wide, 48 with the fallback, and cover the top half.
        // The knob of the first door is at its right edge and that of the second at its left, so
        // they meet in the middle.
        const double dx = cab.x + 8 + i * (cab.w - 16) / 2.0;
        c.rect(dx, cab.y + 10, (cab.w - 24) / 2.0, cab.h * 0.5, shade(rgb(120, 80, 50), 0.8));
        c.circle(dx + (i == 0 ? (cab.w - 24) / 2.0 - 6 : 6), cab.y + 10 + cab.h * 0.28, 3, rgb(200, 170, 90));
    }
    for (int i = 0; i < 2; ++i) {
        // The drawers start at 0.58 h and 0.78 h and are each 0.16 h tall, and each handle is
        // centred on the cabinet.
        const double dy = cab.y + cab.h * 0.58 + i * cab.h * 0.2;
        c.rect(cab.x + 8, dy, cab.w - 16, cab.h * 0.16, shade(rgb(120, 80, 50), 0.85));
        c.rect(cab.x + cab.w / 2.0 - 10, dy + cab.h * 0.07, 20, 4, rgb(200, 170, 90));
    }
    // The hook of the lantern and the nail of the tapestry.
    const Box lantern = in.slot("lantaarn", {330, 130, 40, 80});
    // These draw just a hook 16 px above the lantern slot and a cord from a point 12 px above the
    // tapestry slot to its two top corners.
    c.rect(lantern.x + lantern.w / 2.0 - 14, lantern.y - 16, 18, 5, rgb(50, 46, 46));
    c.line(lantern.x + lantern.w / 2.0, lantern.y - 14, lantern.x + lantern.w / 2.0, lantern.y + 2, 2, rgb(50, 46, 46));
    const Box tap = in.slot("wandkleed", {175, 70, 120, 140});
    c.line(tap.x + tap.w / 2.0, tap.y - 12, tap.x + 4, tap.y + 2, 1.5, rgb(60, 50, 40));
    c.line(tap.x + tap.w / 2.0, tap.y - 12, tap.x + tap.w - 4, tap.y + 2, 1.5, rgb(60, 50, 40));
    // The workbench: a thick top, legs, tools, a candle.
    const Box bench = in.slot("werkbank", {390, 320, 180, 110});
    // The legs sit 10 px in from each end, and the stretcher is 34 px above the bottom. The top is
    // drawn after the legs, 16 px tall at y + 4, and the tools stand above bench.y.
    c.rect(bench.x + 10, bench.y + 18, 12, bench.h - 18, rgb(84, 56, 36));
    c.rect(bench.x + bench.w - 22, bench.y + 18, 12, bench.h - 18, rgb(84, 56, 36));
    c.rect(bench.x + 16, bench.y + bench.h - 34, bench.w - 32, 8, rgb(84, 56, 36));
    planks(c, bench.x, bench.y + 4, bench.w, 16, rgb(140, 98, 60), false, 16, 205);
    c.rect(bench.x + 14, bench.y - 6, 30, 10, rgb(90, 90, 96));  // a vice
    c.line(bench.x + 50, bench.y + 2, bench.x + 84, bench.y - 2, 3, rgb(110, 80, 50));  // a hammer
    c.rect(bench.x + 80, bench.y - 7, 8, 12, rgb(70, 70, 76));
    c.rect(bench.x + 100, bench.y - 14, 6, 18, rgb(236, 230, 210));  // a candle
    c.ellipse(bench.x + 103, bench.y - 19, 2.5, 5, rgb(255, 210, 110));
    c.glow(bench.x + 103, bench.y - 19, 130, rgb(255, 200, 120), 0.35);
    // The mouse hole at the skirting.
    const Box hole = in.slot("muizenhol", {358, 358, 26, 22});
    // The arch is inset 3 px on each side and 4 px from the top of the slot.
    arch(c, hole.x + 3, hole.y + 4, hole.w - 6, hole.h - 4, rgb(20, 14, 10));
    // The rug by the cabinet.
    c.ellipse(238, 440, 70, 22, rgb(130, 40, 40));
    c.ellipse(238, 440, 58, 16, rgb(160, 70, 50));
    c.ellipse(238, 440, 34, 8, rgb(130, 40, 40));
    // The door to the square.
    const Box door = in.slot("werkplaatsdeur", {605, 140, 85, 300});
    // The door is inset 6 px on the left, right and top, and keeps the slot's bottom.
    woodenDoor(c, door.x + 6, door.y + 6, door.w - 12, door.h - 6);
    // A crate in front.
    c.setFront(true);
    // The crate's front, top and side are all drawn in the front layer.
    planks(c, 150, 436, 66, 64, rgb(136, 98, 58), false, 16, 206);
    c.polygon({{150, 436}, {216, 436}, {226, 424}, {160, 424}}, rgb(170, 128, 80));
    c.polygon({{216, 436}, {226, 424}, {226, 490}, {216, 500}}, rgb(100, 70, 42));
    c.line(152, 440, 214, 496, 4, rgb(100, 70, 42));
    c.setFront(false);
    // Warm light from the candle and the window's cold light.
    c.glow(450, 160, 160, rgb(120, 130, 190), 0.18);
    vignette(c, W, H, 0.55);
}

void forest(Canvas& c, const SceneInput& in) {
    const double W = 700, H = 500;
    starSky(c, 0, 0, W, 260, rgb(6, 10, 26), rgb(26, 40, 56), 60, 301);
    moonDisc(c, 160, 50, 16);
    c.verticalGradient(0, 200, W, 180, rgb(22, 34, 44), rgb(30, 40, 34));  // the wood's depth
    // Layers of trees, far to near.
    Scatter s(302);
    for (int i = 0; i < 14; ++i) {
        // The 14 trunks are about 52 px apart with up to 20 px of jitter, starting at -20. Each
        // iteration uses two s.unit() calls: the x jitter and the crown height.
        const double x = i * 52 + s.unit() * 20 - 20;
        trunk(c, x, 0, 380, 18, rgb(30, 40, 52), 303 + i);
        crown(c, x + 9, 60 + s.unit() * 40, 60, rgb(16, 30, 34), 320 + i);
    }
    c.rect(0, 360, W, H - 360, rgb(34, 40, 30));
    c.grain(0, 360, W, H - 360, 0.3, 304);
    // The path from west to east, lit by the moon.
    c.polygon({{0, 396}, {180, 384}, {420, 390}, {700, 380}, {700, 478}, {420, 488}, {160, 480}, {0, 486}},
              rgb(84, 74, 60));
    c.grain(0, 380, W, 110, 0.25, 305);
    // The old oak behind the toadstool.
    const Box toad = in.slot("paddenstoel", {352, 422, 30, 35});
    // The oak is placed from the toadstool slot: a 62 px trunk 26 px right of toad.x, from y 120
    // to 420, with its crown centred 56 px right of toad.x.
    trunk(c, toad.x + 26, 120, 420, 62, rgb(66, 52, 40), 306);
    crown(c, toad.x + 56, 110, 110, rgb(30, 52, 36), 307);
    // The hedge and the gate's posts: the only way east.
    const Box gate = in.slot("hek-dicht", {450, 210, 80, 600});
    // Only the x positions follow the gate slot. The posts are a fixed 300 px tall from gate.y -
    // 16, with the left post just outside the slot and the right post at its right edge.
    bush(c, gate.x - 30, 250, 70, rgb(26, 50, 34), 308);
    bush(c, gate.x + gate.w + 40, 240, 70, rgb(26, 50, 34), 309);
    bush(c, gate.x + gate.w / 2.0, 170, 60, rgb(22, 44, 30), 310);
    c.rect(gate.x - 10, gate.y - 16, 10, 300, rgb(84, 62, 40));
    c.rect(gate.x + gate.w, gate.y - 16, 10, 300, rgb(84, 62, 40));
    c.rect(gate.x - 12, gate.y - 20, 14, 6, rgb(70, 50, 32));
    c.rect(gate.x + gate.w - 2, gate.y - 20, 14, 6, rgb(70, 50, 32));
    // Mira's cauldron on its small fire.
    const Box mira = in.slot("mira", {125, 282, 80, 175});
    // The cauldron stands 38 px right of the right edge of the slot. Its heights and the fire are
    // at fixed y values.
    const double kx = mira.x + mira.w + 38;
    c.glow(kx, 440, 90, rgb(255, 150, 60), 0.45);
    c.line(kx - 18, 452, kx + 18, 446, 4, rgb(60, 40, 24));
    c.polygon({{kx - 12, 450}, {kx, 430}, {kx + 12, 450}}, rgb(250, 150, 40));
    c.ellipse(kx, 420, 24, 18, rgb(30, 30, 34));
    c.ellipse(kx, 404, 22, 5, rgb(90, 170, 90));
    c.glow(kx, 396, 40, rgb(140, 230, 140), 0.35);
    // The bush that rustles and the branch of the owl.
    const Box shrub = in.slot("struik", {560, 315, 80, 75});
    bush(c, shrub.x + shrub.w / 2.0, shrub.y + shrub.h / 2.0, shrub.w / 2.0, rgb(40, 70, 44), 311);
    const Box owl = in.slot("uil", {590, 70, 50, 60});
    trunk(c, 660, 0, 390, 30, rgb(50, 44, 40), 312);
    // The branch runs from 20 px left of the owl slot, along its bottom, to the trunk at 660 to
    // 690.
    c.line(owl.x - 20, owl.y + owl.h - 1, 672, owl.y + owl.h - 12, 6, rgb(60, 50, 42));
    // The puddle on the path east of the gate.
    const Box puddle = in.slot("plas", {535, 455, 14, 25});
    // The water is 1.6 slot widths wide on each side of the centre and a third of the slot height
    // tall. The pale line marks the slot's middle.
    c.ellipse(puddle.x + puddle.w / 2.0, puddle.y + puddle.h / 2.0, puddle.w * 1.6, puddle.h / 3.0, rgb(40, 54, 80));
    c.line(puddle.x, puddle.y + puddle.h / 2.0, puddle.x + puddle.w, puddle.y + puddle.h / 2.0, 1, rgb(180, 190, 210));
    // The grass is drawn after the puddle, so blades can cross it.
    grass(c, 0, 392, W, rgb(56, 84, 50), 120, 313);
    // A young trunk and ferns in front of the player.
    c.setFront(true);
    // The young trunk runs from -20 to 500, across the whole height of the picture.
    trunk(c, 286, -20, 500, 40, rgb(44, 34, 28), 314);
    fern(c, 640, 500, 60, rgb(40, 80, 46), 315);
    fern(c, 110, 504, 44, rgb(44, 86, 48), 316);
    c.setFront(false);
    c.glow(160, 60, 360, rgb(120, 140, 200), 0.12);
    vignette(c, W, H, 0.6);
}

void towerScene(Canvas& c, const SceneInput& in) {
    const double W = 700, H = 500;
    starSky(c, 0, 0, W, 250, kNightTop, rgb(50, 46, 84), 180, 401);
    moonDisc(c, 560, 84, 18);
    // The far shore and the lake.
    c.polygon({{0, 244}, {140, 236}, {300, 250}, {420, 236}, {560, 244}, {700, 232}, {700, 254}, {0, 310}},
              rgb(24, 28, 44));
    // The lake starts at x 300. Its ripples light up around x 560, under the moon.
    water(c, 300, 252, W - 300, H - 252, 560, 402);
    // The land: a grassy bank with a path to the tower.
    c.polygon({{0, 300}, {140, 290}, {330, 300}, {380, 330}, {420, 420}, {520, 440}, {560, 500}, {0, 500}},
              rgb(40, 56, 40));
    c.grain(0, 290, 560, 210, 0.3, 403);
    c.polygon({{0, 420}, {200, 410}, {330, 430}, {470, 470}, {470, 500}, {0, 500}}, rgb(88, 80, 66));
    c.grain(0, 410, 470, 90, 0.25, 404);
    grass(c, 0, 420, 460, rgb(60, 90, 52), 90, 405);
    for (int i = 0; i < 4; ++i) crown(c, 20 + i * 26, 250 + (i % 2) * 20, 34, rgb(20, 36, 30), 406 + i);
    trunk(c, 0, 240, 430, 20, rgb(34, 30, 28), 410);
    // The tower with its door.
    const Box beacon = in.slot("baken", {225, 40, 80, 80});
    const Box door = in.slot("torendeur", {238, 335, 54, 100});
    // The tower is centred on the beacon slot and is 124 px wide. Its base is the bottom of the
    // door slot, and its top is beacon.y + 66. With the fallbacks it spans x 203 to 327 and y 106
    // to 435.
    const double tx = beacon.x + beacon.w / 2.0;
    stoneTower(c, tx - 62, door.y + door.h, 124, beacon.y + 66, false);
    // The door is inset 4 px on the sides and 6 px at the top, inside the tower.
    woodenDoor(c, door.x + 4, door.y + 6, door.w - 8, door.h - 6);
    // The steep bank at the lake, and the reeds at the far edge.
    const Box bank = in.slot("oever", {560, 440, 140, 60});
    c.polygon({{bank.x - 20.0, bank.y + bank.h + 0.0}, {bank.x + 10.0, bank.y + 4.0}, {bank.x + 70.0, bank.y - 6.0},
               {W, bank.y - 12.0}, {W, H}},
              rgb(78, 74, 72));
    c.grain(bank.x - 20, bank.y - 12, W - bank.x + 20, bank.h + 12, 0.35, 411);
    const Box reeds = in.slot("riet", {686, 300, 14, 200});
    Scatter r(412);
    for (int i = 0; i < 16; ++i) {
        // Reeds are spread from reeds.x - 10 to reeds.x + reeds.w. Each one rises from y 440 to
        // somewhere between 330 and 370, using three random values.
        const double rx = reeds.x - 10 + r.unit() * (reeds.w + 10);
        c.line(rx, 440, rx + (r.unit() - 0.5) * 8, 330 + r.unit() * 40, 1.6, rgb(80, 96, 60));
    }
    // A rock in front of the player.
    c.setFront(true);
    // The rock is drawn in the front layer.
    c.polygon({{108, 500}, {118, 452}, {150, 428}, {182, 440}, {194, 500}}, rgb(86, 84, 90));
    c.grain(108, 428, 86, 72, 0.3, 413);
    c.line(130, 450, 160, 440, 2, rgb(120, 118, 124));
    c.setFront(false);
    vignette(c, W, H, 0.45);
}

void drawer(Canvas& c, const SceneInput& in) {
    const double W = 700, H = 500;
    // Looking down into the open drawer: dark sides, a light bottom.
    c.rect(0, 0, W, H, rgb(60, 38, 24));
    c.polygon({{0, 0}, {W, 0}, {W - 40, 40}, {40, 40}}, rgb(92, 60, 36));
    c.polygon({{0, H}, {W, H}, {W - 40, H - 40}, {40, H - 40}}, rgb(50, 32, 20));
    planks(c, 40, 40, W - 80, H - 80, rgb(186, 150, 110), true, 80, 501);
    c.glow(250, 160, 380, rgb(255, 230, 180), 0.2);
    // The letter with its seal and lines of writing.
    const Box letter = in.slot("brief", {70, 110, 190, 130});
    // The sheet is a slightly skewed quad inside the slot. Its eight writing lines are 12 px
    // apart, sink 0.3 px per line, and are shortened by 0, 14 or 28 px in turn.
    c.polygon({{letter.x + 6.0, letter.y + 10.0}, {letter.x + letter.w - 4.0, letter.y + 2.0},
               {letter.x + letter.w + 0.0, letter.y + letter.h - 8.0}, {letter.x + 2.0, letter.y + letter.h + 0.0}},
              rgb(236, 224, 196));
    for (int i = 0; i < 8; ++i) {
        const double ly = letter.y + 22 + i * 12;
        c.line(letter.x + 20, ly - i * 0.3, letter.x + letter.w - 24 - (i % 3) * 14, ly - 3 - i * 0.3, 1.2,
               rgb(70, 60, 80));
    }
    // The seal sits 30 px in from the right and 26 px up from the bottom of the slot.
    c.circle(letter.x + letter.w - 30, letter.y + letter.h - 26, 11, rgb(170, 30, 30));
    c.circle(letter.x + letter.w - 30, letter.y + letter.h - 26, 6, rgb(140, 20, 24));
    // Odds and ends: a spool, buttons, a candle stub, string.
    c.ellipse(520, 130, 34, 24, rgb(120, 90, 60));
    c.ellipse(520, 130, 26, 18, rgb(60, 110, 160));
    c.ellipse(520, 130, 7, 5, rgb(90, 60, 40));
    for (const auto& [bx, by] : {std::pair{470.0, 300.0}, {500.0, 320.0}, {480.0, 340.0}}) {
        c.circle(bx, by, 8, rgb(150, 120, 90));
        c.circle(bx - 2, by - 2, 1.5, rgb(60, 40, 30));
        c.circle(bx + 2, by + 2, 1.5, rgb(60, 40, 30));
    }
    c.rect(140, 320, 70, 18, rgb(236, 230, 210));
    c.ellipse(140, 329, 4, 9, rgb(220, 214, 196));
    Scatter s(502);
    // The string is 24 segments. Each one steps 12 to 18 px to the right, with y from sin(i *
    // 0.7), so the height never depends on px. It starts at (90, 380) and ends near x 450.
    double px = 90, py = 380;
    for (int i = 0; i < 24; ++i) {
        const double nx = px + 12 + s.unit() * 6;
        const double ny = 380 + std::sin(i * 0.7) * 14;
        c.line(px, py, nx, ny, 2, rgb(200, 180, 140));
        px = nx;
        py = ny;
    }
    // The way back, as a small wooden plaque.
    const Box back = in.slot("terug-lade", {560, 430, 130, 60});
    // The same plaque code is repeated in mapScene with its own slot label, so a change to the
    // plaque's look has to be made in both.
    c.rect(back.x + 6, back.y + 8, back.w - 12, back.h - 16, rgb(110, 74, 44));
    c.rect(back.x + 10, back.y + 12, back.w - 20, back.h - 24, rgb(140, 98, 58));
    c.centredText(back.x + 6, back.y + 8, back.w - 12, back.h - 16, kPlaqueFont, "Terug", rgb(250, 226, 170),
                  rgb(40, 24, 12));
    vignette(c, W, H, 0.4);
}

void mapScene(Canvas& c, const SceneInput& in) {
    const double W = 700, H = 500;
    // The dark fill is the table under the map. The parchment polygon is painted over it, inset
    // about 10 to 24 px.
    c.rect(0, 0, W, H, rgb(30, 22, 16));
    c.polygon({{18, 22}, {300, 10}, {690, 18}, {682, 420}, {560, 424}, {548, 486}, {24, 490}, {10, 250}},
              rgb(226, 204, 156));
    c.shadeArea(0, 0, W, H, [&](double x, double y, Pixel old) {
        // d is the distance to a border 10 px inside the picture. Within 40 px of it the picture
        // darkens linearly from 0.75 to 1, and negative d is clamped to 0.
        const double d = std::min({x - 10, W - 10 - x, y - 10, H - 10 - y});
        return d < 40 ? shade(old, 0.75 + 0.25 * std::max(0.0, d) / 40) : old;
    });
    c.grain(0, 0, W, H, 0.12, 601);
    const Pixel ink = rgb(96, 60, 40);
    c.centredText(150, 24, 400, 30, kMapTitle, "Klaverdal en omstreken", ink, art::kNoShadow);
    // The lake on the right.
    c.polygon({{560, 120}, {640, 90}, {684, 140}, {680, 330}, {600, 360}, {540, 300}}, rgb(150, 180, 190));
    c.centredText(570, 260, 110, 40, kMapFont, "Stille Meer", rgb(60, 90, 110), art::kNoShadow);
    // The forest between the village and the tower.
    Scatter s(602);
    // This lookup is only used to keep trees away from the gate. The gate is looked up again
    // further down with the same label and fallback, and the two have to stay identical or the
    // clearance and the drawn gate will drift apart.
    const Box gateBox = in.slot("kaart-hek", {370, 220, 80, 90});
    for (int i = 0; i < 40; ++i) {
        // There are 40 candidates in x 250 to 520 and y 110 to 330. A skipped candidate still uses
        // its two random values, so at most 40 trees are drawn and the rest keep their places.
        const double tx = 250 + s.unit() * 270;
        const double ty = 110 + s.unit() * 220;
        // Keep the gate, its name and the forest's name clear.
        if (tx > gateBox.x - 16 && tx < gateBox.x + gateBox.w + 16 && ty > gateBox.y - 16 && ty < gateBox.y + gateBox.h + 16) continue;
        // This clears the area around the forest's name, which is drawn at (300, 330).
        if (ty > 318 && tx > 290 && tx < 490) continue;
        if (tx > 446 && ty > 136 && ty < 200) continue;  // the tower's name
        c.polygon({{tx - 8, ty + 10}, {tx, ty - 10}, {tx + 8, ty + 10}}, rgb(70, 110, 70));
        c.rect(tx - 1, ty + 10, 2, 4, ink);
    }
    c.centredText(300, 330, 180, 30, kMapFont, "Donkerbos", rgb(60, 90, 60), art::kNoShadow);
    // The path: dots from the village to the tower.
    const Box village = in.slot("kaart-dorp", {50, 320, 190, 150});
    const Box gate = in.slot("kaart-hek", {370, 220, 80, 90});
    const Box tower = in.slot("kaart-toren", {520, 60, 120, 160});
    // The stops are points in the village, the gate and the tower slots.
    const PointF stops[] = {{village.x + village.w * 0.7, village.y + village.h * 0.4},
                            {gate.x + gate.w * 0.5, gate.y + gate.h * 0.6},
                            {tower.x + tower.w * 0.4, tower.y + tower.h * 0.85}};
    // Each leg gets 14 dots. The sin term bows the leg 10 px downward at its middle. t runs only
    // to 13/14, so a leg's end point gets no dot and the tower stop gets none at all.
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 14; ++i) {
            const double t = i / 14.0;
            c.circle(stops[k].x + (stops[k + 1].x - stops[k].x) * t,
                     stops[k].y + (stops[k + 1].y - stops[k].y) * t + std::sin(t * kPi) * 10, 2, rgb(160, 40, 40));
        }
    }
    // The village: little houses.
    for (int i = 0; i < 6; ++i) {
        // Six houses sit in a 3 x 2 grid, 44 px apart across and 40 px down from the slot's
        // corner.
        const double hx = village.x + 24 + (i % 3) * 44;
        const double hy = village.y + 30 + (i / 3) * 40;
        c.rect(hx, hy, 26, 18, rgb(200, 170, 130));
        c.polygon({{hx - 3, hy}, {hx + 13, hy - 12}, {hx + 29, hy}}, rgb(170, 70, 50));
    }
    c.centredText(village.x, village.y + village.h - 40, village.w, 30, kMapFont, "Klaverdal", ink, art::kNoShadow);
    // The gate: a fence across the path.
    for (int i = 0; i < 5; ++i) c.rect(gate.x + 14 + i * 11, gate.y + 30, 5, 34, rgb(120, 80, 50));
    c.rect(gate.x + 10, gate.y + 38, 60, 4, rgb(120, 80, 50));
    c.centredText(gate.x - 10, gate.y + 64, gate.w + 20, 24, kMapFont, "Hek", ink, art::kNoShadow);
    // The tower with its light.
    c.rect(tower.x + 44, tower.y + 40, 30, 90, rgb(140, 130, 130));
    c.polygon({{tower.x + 40, tower.y + 40}, {tower.x + 78, tower.y + 40}, {tower.x + 59, tower.y + 14}},
              rgb(120, 60, 50));
    c.circle(tower.x + 59, tower.y + 8, 6, rgb(240, 170, 60));
    c.centredText(tower.x - 60, tower.y + 96, 90, 26, kMapFont, "Wachttoren", ink, art::kNoShadow);
    // A compass rose.
    c.polygon({{90, 120}, {98, 150}, {90, 180}, {82, 150}}, ink);
    c.polygon({{60, 150}, {90, 142}, {120, 150}, {90, 158}}, rgb(150, 110, 80));
    c.text(86, 100, kMapFont, "N", ink);
    const Box back = in.slot("terug-kaart", {560, 430, 130, 60});
    c.rect(back.x + 6, back.y + 8, back.w - 12, back.h - 16, rgb(110, 74, 44));
    c.rect(back.x + 10, back.y + 12, back.w - 20, back.h - 24, rgb(140, 98, 58));
    c.centredText(back.x + 6, back.y + 8, back.w - 12, back.h - 16, kPlaqueFont, "Terug", rgb(250, 226, 170),
                  rgb(40, 24, 12));
}

using ScenePainter = void (*)(Canvas&, const SceneInput&);

// The map is a function-local static built on the first call. Its keys are the names
// screen.painter must match, and as a std::map it keeps them sorted.
const std::map<std::string, ScenePainter>& scenes() {
    static const std::map<std::string, ScenePainter> kScenes = {
        {"square", square}, {"workshop", workshop}, {"forest", forest},
        {"tower", towerScene}, {"drawer", drawer},  {"map", mapScene},
    };
    return kScenes;
}

// ------------------------------------------------------------- strip pages

constexpr double kPageW = 800;
// Every page painter draws for an 800 x 600 canvas, and paintStripPage makes its canvas from these
// two constants.
constexpr double kPageH = 600;

void introVillage(Canvas& c) {
    starSky(c, 0, 0, kPageW, 380, rgb(20, 22, 60), rgb(150, 90, 100), 140, 701);
    moonDisc(c, 140, 90, 24);
    // The hill with the dark tower far away.
    c.polygon({{480, 380}, {620, 300}, {800, 320}, {800, 380}}, rgb(40, 40, 66));
    stoneTower(c, 676, 318, 28, 230, false);
    c.rect(0, 380, kPageW, 80, rgb(30, 30, 44));  // the street behind the houses
    Scatter s(702);
    // The row starts at -10 so the left edge is covered. Houses alternate between bases 446 and
    // 434, and the loop ends once x passes the page width.
    double x = -10;
    for (int i = 0; x < kPageW; ++i) {
        const double w = 70 + s.unit() * 50;
        house(c, x, 446 - (i % 2) * 12, w, 100 + s.unit() * 70, mix(rgb(160, 140, 120), rgb(120, 104, 110), s.unit()),
              mix(rgb(100, 48, 40), rgb(60, 56, 70), s.unit()), 703 + i);
        x += w + 6;
    }
    cobbles(c, 0, 444, kPageW, 156, 704);
    for (int i = 0; i < 6; ++i) {  // lanterns on strings across the street
        // Six lanterns hang 130 px apart, each from two strings that dip from y 300 to 320.
        const double lx = 60 + i * 130;
        c.line(lx - 65, 300, lx, 320, 1, rgb(30, 30, 30));
        c.line(lx, 320, lx + 65, 300, 1, rgb(30, 30, 30));
        c.circle(lx, 328, 6, rgb(255, 200, 100));
        c.glow(lx, 328, 36, kWindowLight, 0.45);
    }
    subtitleBand(c, kPageW, kPageH);
}

void introSickbed(Canvas& c) {
    planks(c, 0, 0, kPageW, 440, rgb(96, 68, 46), true, 30, 711);
    planks(c, 0, 440, kPageW, 160, rgb(110, 78, 50), false, 12, 712);
    c.rect(110, 90, 130, 150, rgb(70, 46, 30));
    starSky(c, 118, 98, 114, 134, rgb(12, 18, 50), rgb(36, 40, 80), 20, 713);
    c.line(175, 98, 175, 232, 3, rgb(70, 46, 30));
    drawLampeInBed(c, 380, 300, 1.15);
    c.rect(330, 330, 40, 110, rgb(84, 56, 36));  // the bedside table and its candle
    c.rect(343, 300, 10, 30, rgb(236, 230, 210));
    c.ellipse(348, 294, 3, 7, rgb(255, 210, 110));
    // The candle's glow is drawn before the standing figure, so that figure is painted over the
    // glow.
    c.glow(348, 300, 260, rgb(255, 200, 120), 0.5);
    ProfilePose pose;
    pose.legPhase = 90;
    pose.legSwing = 6;
    pose.gesture = 0.3;
    drawVindu(c, 220, 520, 1.15, pose);
    subtitleBand(c, kPageW, kPageH);
}

// Soft patches of mist: ellipses that fade out from their middles.
void mistPatches(Canvas& c, int count, std::uint32_t seed, double top, double range, double rx, double ry, Pixel colour,
                 double strength) {
    // Each patch shades only its own bounding box. Inside the ellipse it mixes toward the colour
    // by strength * (1 - d), where d is the normalised distance: with strength 0.35, 0.35 at the
    // middle, 0.175 halfway out, 0 at the rim. The x positions span kPageW, so this is meant for
    // page-sized canvases.
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        const double fx = s.unit() * kPageW;
        const double fy = top + s.unit() * range;
        c.shadeArea(fx - rx, fy - ry, 2 * rx, 2 * ry, [&](double x, double y, Pixel old) {
            const double d = std::hypot((x - fx) / rx, (y - fy) / ry);
            return d < 1 ? mix(old, colour, strength * (1 - d)) : old;
        });
    }
}

// Shared by the tower intro, the lit legend page and the beacon ending. lit moves the reflection
// from under the moon (x 650) to under the fire (x 250), adds golden streaks on the water and
// flames. boatX moves the boat.
void lakeWithTower(Canvas& c, bool lit, bool fog, bool boatLantern, double boatX) {
    starSky(c, 0, 0, kPageW, 300, kNightTop, rgb(50, 46, 90), 200, 721);
    moonDisc(c, 650, 90, 22);
    c.polygon({{0, 300}, {200, 284}, {500, 296}, {800, 280}, {800, 304}, {0, 304}}, rgb(22, 26, 42));
    water(c, 0, 302, kPageW, 298, lit ? 250 : 650, 722);
    if (lit) {
        // Forty streaks run 6 px apart from y 320 down to 554, and their width cycles with i % 5.
        for (int i = 0; i < 40; ++i) c.line(230 + (i % 5) * 8 - 16, 320 + i * 6, 262 - (i % 5) * 6 + 16, 320 + i * 6, 1.5, rgb(250, 190, 90));
    }
    c.polygon({{0, 340}, {140, 320}, {330, 330}, {380, 440}, {0, 460}}, rgb(36, 48, 36));
    // The tower is 110 px wide from x 190, so its middle is 245 and its top is at 120. The flames
    // below stand on y 82 in the basket and rise to 40 or 26.
    stoneTower(c, 190, 390, 110, 120, lit);
    if (lit) {
        Canvas& cc = c;
        for (int i = 0; i < 5; ++i) {
            cc.polygon({{226.0 + i * 10, 82}, {232.0 + i * 10, 40.0 - (i % 2) * 14}, {238.0 + i * 10, 82}},
                       i % 2 ? rgb(255, 220, 120) : rgb(240, 120, 30));
        }
    }
    boat(c, boatX, 420, 1.2, boatLantern);
    // The mist lies in a band from y 330 to 470, over the boat and water.
    if (fog) mistPatches(c, 30, 723, 330, 140, 90, 14, rgb(180, 186, 200), 0.35);
}

void introTower(Canvas& c) {
    lakeWithTower(c, false, true, true, 600);
    subtitleBand(c, kPageW, kPageH);
}

// The tale is told as woven pictures: a border like the tapestry's.
void tapestryFrame(Canvas& c) {
    // This must be called after the scene and before subtitleBand. It tints the whole page 25%
    // toward brown, then adds grain, a 24 px red border and gold stitches every 20 px along the
    // top and bottom.
    c.shadeArea(0, 0, kPageW, kPageH, [](double, double, Pixel old) { return mix(old, rgb(120, 90, 60), 0.25); });
    c.grain(0, 0, kPageW, kPageH, 0.2, 731);
    for (double t : {0.0, kPageH - 24}) c.rect(0, t, kPageW, 24, rgb(120, 30, 36));
    for (double l : {0.0, kPageW - 24}) c.rect(l, 0, 24, kPageH, rgb(120, 30, 36));
    for (double x = 30; x < kPageW - 30; x += 20) {
        c.rect(x, 8, 10, 8, rgb(200, 160, 70));
        c.rect(x, kPageH - 16, 10, 8, rgb(200, 160, 70));
    }
}

void legendStorm(Canvas& c) {
    c.verticalGradient(0, 0, kPageW, 320, rgb(40, 44, 60), rgb(90, 96, 110));
    // moonX 900 is beyond the 800 px page, so no ripple gets the pale reflection.
    water(c, 0, 300, kPageW, 300, 900, 741);
    // Each rock is a four-point shape sized by its radius r.
    for (const auto& [x, y, r] : {std::tuple{120.0, 430.0, 50.0}, {300.0, 470.0, 40.0}, {640.0, 440.0, 60.0}}) {
        c.polygon({{x - r, y + r * 0.6}, {x - r * 0.4, y - r * 0.5}, {x + r * 0.3, y - r * 0.7}, {x + r, y + r * 0.6}},
                  rgb(60, 60, 66));
    }
    boat(c, 430, 400, 1.6, true);
    mistPatches(c, 40, 742, 200, 260, 120, 20, rgb(200, 204, 214), 0.4);
    tapestryFrame(c);
    subtitleBand(c, kPageW, kPageH);
}

void legendBuilding(Canvas& c) {
    c.verticalGradient(0, 0, kPageW, 360, rgb(120, 160, 200), rgb(230, 200, 160));
    c.rect(0, 360, kPageW, 240, rgb(90, 120, 70));
    water(c, 480, 330, 320, 120, 600, 751);
    stoneTower(c, 300, 420, 130, 200, false);
    // Scaffolding and builders carrying stones.
    for (double x : {286.0, 444.0}) c.rect(x, 180, 6, 240, rgb(130, 96, 60));
    for (double y : {220.0, 300.0, 380.0}) c.rect(280, y, 176, 6, rgb(130, 96, 60));
    Scatter s(752);
    for (int i = 0; i < 5; ++i) {
        const double bx = 100 + i * 60 + s.unit() * 20;
        c.ellipse(bx, 420, 8, 20, rgb(110, 70, 50));
        c.circle(bx, 392, 7, rgb(220, 180, 150));
        c.rect(bx - 10, 370, 20, 12, rgb(150, 146, 136));
    }
    tapestryFrame(c);
    subtitleBand(c, kPageW, kPageH);
}

void legendLight(Canvas& c) {
    lakeWithTower(c, true, false, true, 560);
    tapestryFrame(c);
    subtitleBand(c, kPageW, kPageH);
}

void endBeacon(Canvas& c) {
    // The boat is moved to 430, nearer the tower than on the legend page, and the small figure
    // stands on the bank at the left.
    lakeWithTower(c, true, false, true, 430);
    // Vindu on the bank, looking at the light.
    ProfilePose pose;
    pose.legPhase = 90;
    pose.legSwing = 6;
    pose.gesture = 0.8;
    drawVindu(c, 110, 470, 0.9, pose);
    subtitleBand(c, kPageW, kPageH);
}

void endFeast(Canvas& c) {
    starSky(c, 0, 0, kPageW, 360, rgb(24, 26, 66), rgb(120, 70, 110), 120, 761);
    c.rect(0, 340, kPageW, 70, rgb(30, 30, 44));
    Scatter s(762);
    double x = -10;
    for (int i = 0; x < kPageW; ++i) {
        const double w = 80 + s.unit() * 50;
        house(c, x, 402, w, 120 + s.unit() * 60, mix(rgb(170, 150, 120), rgb(130, 110, 110), s.unit()),
              mix(rgb(110, 50, 40), rgb(70, 60, 80), s.unit()), 763 + i);
        x += w + 6;
    }
    cobbles(c, 0, 398, kPageW, 202, 764);
    // Bunting and lanterns across the square.
    for (int i = 0; i < 16; ++i) {
        const double fx = 20 + i * 50;
        const double fy = 230 + std::sin(i * 0.8) * 8;
        c.polygon({{fx, fy}, {fx + 24, fy}, {fx + 12, fy + 20}}, i % 3 == 0 ? rgb(220, 60, 60) : (i % 3 == 1 ? rgb(240, 200, 70) : rgb(70, 130, 200)));
        c.circle(fx + 30, fy + 40, 5, rgb(255, 210, 110));
        c.glow(fx + 30, fy + 40, 30, kWindowLight, 0.4);
    }
    // The villagers dance; Berend and Vindu cheer.
    for (int i = 0; i < 6; ++i) {
        // Six dancers stand 60 px apart from x 420, alternating two colours, with one arm raised
        // higher on odd ones.
        const double px = 420 + i * 60;
        c.ellipse(px, 470, 14, 34, i % 2 ? rgb(80, 60, 110) : rgb(140, 60, 50));
        c.circle(px, 426, 11, rgb(230, 190, 160));
        c.line(px - 10, 452, px - 24, 428 - (i % 2) * 10, 5, i % 2 ? rgb(80, 60, 110) : rgb(140, 60, 50));
    }
    drawBerend(c, 150, 540, 1.3, 3);
    ProfilePose pose;
    pose.legPhase = 90;
    pose.legSwing = 8;
    pose.gesture = 1;
    pose.mouth = 2;
    drawVindu(c, 280, 540, 1.1, pose);
    subtitleBand(c, kPageW, kPageH);
}

using PagePainter = void (*)(Canvas&);

// Built once like scenes(); the keys are the names a page's painter must match.
const std::map<std::string, PagePainter>& pages() {
    static const std::map<std::string, PagePainter> kPages = {
        {"intro-village", introVillage},     {"intro-sickbed", introSickbed}, {"intro-tower", introTower},
        {"legend-storm", legendStorm},       {"legend-building", legendBuilding}, {"legend-light", legendLight},
        {"end-beacon", endBeacon},           {"end-feast", endFeast},
    };
    return kPages;
}

template <class Map>
std::vector<std::string> keysOf(const Map& m) {
    std::vector<std::string> names;
    for (const auto& [name, painter] : m) names.push_back(name);
    return names;
}

}  // namespace

// The names are computed once on the first call, and later calls return the same vector.
const std::vector<std::string>& scenePainters() {
    static const std::vector<std::string> kNames = keysOf(scenes());
    return kNames;
}

const std::vector<std::string>& stripPainters() {
    static const std::vector<std::string> kNames = keysOf(pages());
    return kNames;
}

ScenePictures paintScene(const LevelDescription& level, const LevelScreen& screen) {
    // The name comes from the screen description. An unknown name is reported through raiseError
    // with the screen's place, and its message quotes the name.
    const auto it = scenes().find(screen.painter);
    if (it == scenes().end()) {
        raiseError(kErrInvalidCall, screen.place.where() + ": unknown painter \"" + screen.painter + "\"",
                   "qfsamplebuilder");
    }
    // The canvas is fixed at 700 x 500, the W and H every scene painter assumes. A mask canvas is
    // made only for masked screens.
    Canvas c(700, 500, screen.masked ? Canvas::Kind::SceneWithMask : Canvas::Kind::Scene);
    it->second(c, SceneInput{level, screen});
    // An unmasked screen gets an empty Surface as its mask.
    return {c.picture(), screen.masked ? c.mask() : Surface()};
}

Surface paintStripPage(const StripPageDescription& page) {
    const auto it = pages().find(page.painter);
    if (it == pages().end()) {
        raiseError(kErrInvalidCall, page.place.where() + ": unknown painter \"" + page.painter + "\"", "qfsamplebuilder");
    }
    // The page size comes from kPageW and kPageH. Pages never get a mask.
    Canvas c(static_cast<int>(kPageW), static_cast<int>(kPageH), Canvas::Kind::Scene);
    it->second(c);
    return c.picture();
}

Surface paintLoadingPicture(const DescriptionSection& d) {
    int w = 0;
    int h = 0;
    // The size is read before the painter is checked. A "paint" value other than "loading" is
    // reported through fail.
    d.size("size", w, h);
    if (d.get("paint") != "loading") d.fail("unknown painter \"" + d.get("paint") + "\"");
    Canvas c(w, h, Canvas::Kind::Scene);
    starSky(c, 0, 0, w, h, kNightTop, rgb(60, 50, 90), 220, 801);
    moonDisc(c, w * 0.8, h * 0.16, 20);
    c.polygon({{0, h * 0.7}, {w * 0.3, h * 0.62}, {w * 0.7, h * 0.66}, {static_cast<double>(w), h * 0.6},
               {static_cast<double>(w), static_cast<double>(h)}, {0, static_cast<double>(h)}},
              rgb(20, 26, 34));
    // The tower scales with the picture: 12% in from the left, base at 68% and top at 30% of the
    // height, lit. The three flames above use the same x and top.
    stoneTower(c, w * 0.12, h * 0.68, 70, h * 0.3, true);
    for (int i = 0; i < 3; ++i) {
        c.polygon({{w * 0.12 + 24 + i * 8, h * 0.3 - 32}, {w * 0.12 + 28 + i * 8, h * 0.3 - 52 + (i % 2) * 8},
                   {w * 0.12 + 32 + i * 8, h * 0.3 - 32}},
                  i % 2 ? rgb(255, 220, 120) : rgb(240, 130, 40));
    }
    // Title and subtitle are centred across the full width, the title 60 px and the subtitle 40 px
    // tall, and both are passed through ansi first.
    c.centredText(0, h * 0.28, w, 60, FontDesc{"Times New Roman", 36, true, true}, ansi(d.get("title")),
                  rgb(240, 200, 112), rgb(20, 10, 4));
    c.centredText(0, h * 0.28 + 60, w, 40, FontDesc{"Times New Roman", 20, true, true}, ansi(d.get("subtitle")),
                  rgb(230, 220, 200), rgb(20, 10, 4));
    // The well of the progress bar, in the place the backdrop puts it.
    c.rect(kLoadingBar.x - 3, kLoadingBar.y - 3, kLoadingBar.w + 6, kLoadingBar.h + 6, rgb(150, 110, 60));
    c.rect(kLoadingBar.x - 1, kLoadingBar.y - 1, kLoadingBar.w + 2, kLoadingBar.h + 2, rgb(40, 28, 16));
    c.rect(kLoadingBar.x, kLoadingBar.y, kLoadingBar.w, kLoadingBar.h, rgb(18, 27, 39));
    return c.picture();
}

}  // namespace qf::sample

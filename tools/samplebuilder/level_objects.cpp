// The painters of the objects' frames.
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

namespace {

// Painters draw from a centre and sizes given in pixels, with the frame number choosing which pose
// or random pattern is drawn.
constexpr double kPi = std::numbers::pi;

using Painter = void (*)(Canvas& c, double w, double h, int frame);

// A warm light: bright in the middle, fading to orange, with rays of
// scattered pixels that let the scene show through.
void glow(Canvas& c, double w, double h, int frame) {
    const double cx = w / 2;
    const double cy = h / 2 + 2;
    const double flicker = 1.0 + 0.06 * std::sin(frame * 2.1);
    // Seeding with the frame number gives each frame its own pattern of halo pixels, so the halo
    // shimmers from frame to frame.
    art::Scatter scatter(static_cast<std::uint32_t>(40 + frame));
    for (int y = 0; y < static_cast<int>(h); ++y) {
        for (int x = 0; x < static_cast<int>(w); ++x) {
            // d is the distance from the centre as a share of a radius of half the width, scaled
            // by the flicker; the flicker is 1.0 on frame 0 and swings by at most 6 percent.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / (w / 2 * flicker);
            if (d > 1) continue;
            // Inside d = 0.45 every pixel is painted; beyond it a pixel is dropped when the draw
            // exceeds (1 - d) * 1.6, which is 0.88 at d = 0.45 but 0.32 at d = 0.8, so the halo
            // thins toward its rim.
            if (d > 0.45 && scatter.unit() > (1 - d) * 1.6) continue;  // the halo thins out
            // The blend factor d * 1.25 reaches full orange at d = 0.8 and stays there out to the
            // edge.
            const Pixel colour = mix(rgb(255, 250, 200), rgb(235, 150, 40), std::min(1.0, d * 1.25));
            c.rect(x, y, 1, 1, colour);
        }
    }
    // The iron frame of the lamp over the light.
    c.polygon({{cx - 9, cy - 15}, {cx + 9, cy - 15}, {cx + 14, cy - 8}, {cx - 14, cy - 8}}, rgb(30, 30, 34));
    c.rect(cx - 1.5, cy - 24, 3, 10, rgb(30, 30, 34));
    c.rect(cx - 12, cy + 10, 24, 4, rgb(30, 30, 34));
    c.line(cx - 12, cy - 8, cx - 11, cy + 10, 2, rgb(40, 40, 44));
    c.line(cx + 12, cy - 8, cx + 11, cy + 10, 2, rgb(40, 40, 44));
    c.line(cx, cy - 8, cx, cy + 10, 1.5, rgb(60, 50, 40));
}

// The figure is placed by the middle of its width and a foot line two pixels above the bottom, at
// full scale; mira below stands one pixel up at 0.95 scale.
void berend(Canvas& c, double w, double h, int frame) { drawBerend(c, w / 2, h - 2, 1.0, frame); }

void mira(Canvas& c, double w, double h, int frame) { drawMira(c, w / 2, h - 1, 0.95, frame); }

void mapRoll(Canvas& c, double w, double h, int) {
    const Pixel paper = rgb(232, 214, 170);
    c.limb(w * 0.18, h * 0.78, w * 0.82, h * 0.22, 15, 15, paper);
    c.ellipse(w * 0.82, h * 0.22, 6.5, 6.5, rgb(200, 178, 130));
    c.ellipse(w * 0.82, h * 0.22, 3, 3, rgb(150, 120, 80));
    c.line(w * 0.38, h * 0.50, w * 0.52, h * 0.66, 3, rgb(180, 40, 40));  // the ribbon
    c.line(w * 0.52, h * 0.66, w * 0.50, h * 0.80, 2, rgb(180, 40, 40));
    c.line(w * 0.25, h * 0.70, w * 0.72, h * 0.26, 1, rgb(210, 190, 140));
}

void tapestry(Canvas& c, double w, double h, int) {
    const Pixel border = rgb(120, 30, 36);
    c.rect(0, 0, w, h, border);
    c.rect(0, 0, w, 6, rgb(92, 60, 32));  // the rod it hangs from
    c.circle(3, 3, 3, rgb(180, 140, 60));
    c.circle(w - 3, 3, 3, rgb(180, 140, 60));
    // The inner picture keeps an 8-pixel border on each side, 12 at the top under the rod and 10
    // at the bottom; its upper 60 percent is sky and the rest water.
    const double x0 = 8, y0 = 12, iw = w - 16, ih = h - 22;
    c.verticalGradient(x0, y0, iw, ih * 0.6, rgb(24, 30, 70), rgb(60, 50, 100));
    c.rect(x0, y0 + ih * 0.6, iw, ih * 0.4, rgb(40, 70, 110));
    for (int i = 0; i < 5; ++i) {  // woven waves
        const double y = y0 + ih * 0.66 + i * 8;
        for (double x = x0; x < x0 + iw - 6; x += 12) c.line(x, y, x + 6, y - 2, 1.5, rgb(90, 130, 170));
    }
    c.rect(x0 + 20, y0 + 24, 18, ih * 0.6 - 20, rgb(150, 146, 136));  // the tower
    c.polygon({{x0 + 17, y0 + 26}, {x0 + 41, y0 + 26}, {x0 + 29, y0 + 14}}, rgb(100, 60, 60));
    c.circle(x0 + 29, y0 + 10, 5, rgb(250, 200, 60));
    c.glow(x0 + 29, y0 + 10, 22, rgb(250, 210, 90), 0.5);
    c.polygon({{x0 + 62, y0 + ih * 0.62}, {x0 + 96, y0 + ih * 0.62}, {x0 + 90, y0 + ih * 0.7}, {x0 + 68, y0 + ih * 0.7}},
              rgb(110, 70, 40));  // the boat
    c.line(x0 + 79, y0 + ih * 0.62, x0 + 79, y0 + ih * 0.36, 1.5, rgb(110, 70, 40));
    c.polygon({{x0 + 80, y0 + ih * 0.37}, {x0 + 80, y0 + ih * 0.58}, {x0 + 94, y0 + ih * 0.58}}, rgb(220, 210, 180));
    // A golden edge and the weave.
    for (double x = 2; x < w - 2; x += 6) {
        c.rect(x, h - 8, 3, 3, rgb(200, 160, 70));
        c.rect(x + 3, 8, 3, 2, rgb(200, 160, 70));
    }
    c.grain(0, 6, w, h - 6, 0.18, 5);
}

// The glass runs from y = 26 for h - 40 rows, leaving the top for the hood and the bottom 14 rows
// for the base.
void lanternBody(Canvas& c, double w, double h, Pixel glass, double oil) {
    const double cx = w / 2;
    const Pixel iron = rgb(40, 38, 40);
    c.ellipse(cx, 5, 5, 5, iron);  // the ring
    c.polygon({{cx - 6, 9}, {cx + 6, 9}, {cx + 15, 22}, {cx - 15, 22}}, iron);
    c.rect(cx - 15, 22, 30, 4, rgb(70, 64, 60));
    c.rect(cx - 13, 26, 26, h - 40, glass);
    if (oil > 0) {
        // Oil fills the glass from the bottom by the fraction `oil`: with h = 100 and oil = 0.42
        // the glass is 60 high, the oil surface sits at 26 + 60 * 0.58 = 60.8 and the band is 25.2
        // high. With no oil, neither oil nor wick is painted.
        const double top = 26 + (h - 40) * (1 - oil);
        c.verticalGradient(cx - 13, top, 26, (h - 40) * oil, rgb(236, 170, 50), rgb(170, 100, 20));
        c.rect(cx - 1.5, top - 10, 3, 10, rgb(230, 226, 210));  // the wick
    }
    c.line(cx - 14, 26, cx - 14, h - 14, 3, iron);
    c.line(cx + 14, 26, cx + 14, h - 14, 3, iron);
    c.line(cx, 26, cx, h - 14, 2, iron);
    c.line(cx - 10, 30, cx - 10, h - 22, 1.5, mix(glass, rgb(255, 255, 255), 0.5));  // a reflection
    c.rect(cx - 16, h - 14, 32, 6, iron);
    c.rect(cx - 10, h - 8, 20, 6, rgb(70, 64, 60));
}

void lantern(Canvas& c, double w, double h, int) { lanternBody(c, w, h, rgb(70, 84, 96), 0); }

void lanternFilled(Canvas& c, double w, double h, int) { lanternBody(c, w, h, rgb(96, 104, 112), 0.42); }

void oilCan(Canvas& c, double w, double h, int) {
    const Pixel tin = rgb(70, 100, 84);
    c.line(w * 0.72, h * 0.52, w * 0.98, h * 0.12, 4, shade(tin, 0.8));  // the spout
    c.ellipse(w * 0.42, h - 6, w * 0.32, 5, shade(tin, 0.7));
    c.rect(w * 0.1, h * 0.36, w * 0.64, h * 0.6, tin);
    c.ellipse(w * 0.42, h * 0.36, w * 0.32, 5, shade(tin, 1.25));
    c.ellipse(w * 0.42, h * 0.36, 4, 2.5, rgb(40, 40, 40));
    c.rect(w * 0.16, h * 0.5, w * 0.5, h * 0.2, rgb(200, 170, 80));  // the label
    c.line(w * 0.1, h * 0.42, w * 0.02, h * 0.7, 3, shade(tin, 0.6));  // the handle
    c.line(w * 0.12, h * 0.42, w * 0.1, h * 0.46, 3, shade(tin, 0.6));
    c.line(w * 0.24, h * 0.4, w * 0.24, h * 0.9, 1.5, shade(tin, 1.35));
}

void cat(Canvas& c, double w, double h, int frame) {
    const Pixel fur = rgb(214, 130, 56);
    const Pixel stripe = rgb(160, 86, 34);
    // Odd frames swell the body by 1.2 pixels, so the cat breathes over any pair of frames.
    const double breathe = frame % 2 == 0 ? 0 : 1.2;
    // The tail curls around the front; its tip twitches.
    const double tip = frame == 2 ? -4 : (frame == 3 ? 3 : 0);
    c.ellipse(w * 0.5, h - 15 - breathe / 2, w * 0.36, 14 + breathe, fur);
    for (int i = 0; i < 5; ++i) {
        const double x = w * 0.28 + i * 10;
        c.line(x, h - 28 - breathe, x + 3, h - 14, 2.5, stripe);
    }
    c.limb(w * 0.84, h - 10, w * 0.55, h - 4, 8, 7, fur);
    c.limb(w * 0.55, h - 4, w * 0.3 + tip, h - 6, 7, 6, fur);
    c.circle(w * 0.3 + tip, h - 6, 3.5, stripe);
    // The head resting on the paws, eyes closed, ears.
    c.circle(w * 0.16, h - 16, 12, fur);
    c.polygon({{w * 0.07, h - 24}, {w * 0.1, h - 36 + (frame == 1 ? 2 : 0)}, {w * 0.16, h - 26}}, fur);
    c.polygon({{w * 0.18, h - 27}, {w * 0.25, h - 36}, {w * 0.27, h - 22}}, fur);
    c.line(w * 0.09, h - 17, w * 0.14, h - 16, 1.4, rgb(70, 40, 20));
    c.line(w * 0.19, h - 16, w * 0.24, h - 17, 1.4, rgb(70, 40, 20));
    c.circle(w * 0.165, h - 11, 1.6, rgb(200, 110, 110));
    c.ellipse(w * 0.2, h - 5, 8, 4, rgb(240, 220, 200));  // a white paw
}

void tinderbox(Canvas& c, double w, double h, int) {
    // An open tin with char cloth, a flint and the steel beside it.
    c.rect(w * 0.04, h * 0.3, w * 0.56, h * 0.62, rgb(120, 110, 96));
    c.rect(w * 0.08, h * 0.36, w * 0.48, h * 0.5, rgb(50, 40, 34));
    c.rect(w * 0.12, h * 0.42, w * 0.2, h * 0.34, rgb(30, 26, 24));  // char cloth
    c.grain(w * 0.12, h * 0.42, w * 0.2, h * 0.34, 0.5, 3);
    c.ellipse(w * 0.42, h * 0.58, w * 0.1, h * 0.13, rgb(170, 170, 180));  // the flint
    c.ellipse(w * 0.4, h * 0.55, w * 0.04, h * 0.05, rgb(210, 210, 220));
    c.polygon({{w * 0.64, h * 0.3}, {w * 0.96, h * 0.3}, {w * 0.96, h * 0.12}, {w * 0.64, h * 0.2}},
              rgb(150, 140, 124));  // the lid, raised
    // The steel: a C-shaped striker.
    c.limb(w * 0.66, h * 0.72, w * 0.94, h * 0.72, 7, 7, rgb(70, 70, 76));
    c.limb(w * 0.66, h * 0.72, w * 0.7, h * 0.56, 6, 5, rgb(70, 70, 76));
    c.limb(w * 0.94, h * 0.72, w * 0.9, h * 0.56, 6, 5, rgb(70, 70, 76));
    c.line(w * 0.68, h * 0.76, w * 0.92, h * 0.76, 1.5, rgb(150, 150, 160));
}

void toadstool(Canvas& c, double w, double h, int) {
    c.limb(w * 0.5, h - 2, w * 0.5, h * 0.45, 9, 7, rgb(240, 236, 220));
    c.ellipse(w * 0.5, h - 3, 7, 2.5, rgb(70, 90, 40));
    // Seventeen points run the angle from 0 to pi; because y subtracts the sine, they trace the
    // upper half of an ellipse, closed by the polygon along its flat base.
    std::vector<PointF> cap;
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi * i / 16;
        cap.push_back({w * 0.5 + std::cos(a) * (w * 0.48), h * 0.5 - std::sin(a) * (h * 0.42)});
    }
    c.polygon(cap, rgb(200, 34, 30));
    c.rect(w * 0.04, h * 0.46, w * 0.92, 3, rgb(170, 28, 26));
    for (const auto& [dx, dy, r] : {std::tuple{0.3, 0.3, 2.5}, {0.55, 0.2, 2.0}, {0.72, 0.38, 2.2}, {0.45, 0.4, 1.6},
                                    {0.18, 0.45, 1.5}}) {
        c.circle(w * dx, h * dy, r, rgb(250, 248, 240));
    }
}

// Paints a box whose top edge is `top` and height `h`, inset two pixels on each side, so the
// closed and open chest share one body.
void chestBox(Canvas& c, double w, double top, double h) {
    const Pixel oak = rgb(120, 76, 40);
    c.rect(2, top, w - 4, h, oak);
    c.grain(2, top, w - 4, h, 0.25, 9);
    c.rect(2, top, w - 4, 3, shade(oak, 0.7));
    for (double x : {8.0, w - 12}) c.rect(x, top, 4, h, rgb(60, 60, 66));  // iron bands
    c.rect(2, top + h - 3, w - 4, 3, shade(oak, 0.6));
}

void chest(Canvas& c, double w, double h, int) {
    // The lid, rounded, over the box; the lock plate.
    std::vector<PointF> lid;
    // The lid's half-ellipse rises from y = 16 to y = 4, which is where the box below it begins.
    for (int i = 0; i <= 12; ++i) {
        const double a = kPi * i / 12;
        lid.push_back({w / 2 + std::cos(a) * (w / 2 - 2), 16 - std::sin(a) * 12});
    }
    c.polygon(lid, rgb(132, 84, 44));
    c.grain(2, 4, w - 4, 12, 0.25, 10);
    chestBox(c, w, 16, h - 16);
    c.rect(w / 2 - 5, 12, 10, 12, rgb(200, 170, 80));
    c.rect(w / 2 - 1.5, 16, 3, 5, rgb(40, 30, 20));
}

void chestOpen(Canvas& c, double w, double h, int) {
    // The lid stands open behind the box; the box shows its red lining.
    c.polygon({{4, 2}, {w - 4, 2}, {w - 2, 24}, {2, 24}}, rgb(132, 84, 44));
    c.rect(6, 5, w - 12, 16, rgb(100, 60, 32));
    c.grain(4, 2, w - 8, 22, 0.25, 12);
    // The box is 45 rows including its 16-row lid band, so its bottom edge lands exactly at h: top
    // + 16 + 29 = h.
    const double top = h - 45;
    chestBox(c, w, top + 16, 29);
    c.polygon({{2, top + 16}, {w - 2, top + 16}, {w - 6, top + 8}, {6, top + 8}}, rgb(130, 24, 34));  // the lining
    c.rect(w / 2 - 5, top + 18, 10, 9, rgb(200, 170, 80));
}

void key(Canvas& c, double w, double h, int) {
    const Pixel iron = rgb(150, 132, 104);
    const Pixel dark = rgb(90, 78, 62);
    c.circle(8, h / 2, 7.5, iron);
    c.circle(8, h / 2, 3.5, dark);  // the bow's hole, dark
    c.line(14, h / 2, w - 3, h / 2, 4.5, iron);
    c.rect(w - 12, h / 2, 5, 8, iron);
    c.rect(w - 6, h / 2, 4, 6, iron);
    c.line(15, h / 2 - 1.5, w - 4, h / 2 - 1.5, 1.2, rgb(220, 204, 170));
}

void gate(Canvas& c, double w, double, int) {
    // Only the top 290 rows hold the gate: the slot is 600 high so that it
    // bars the player's way; the rows below are not part of the figure.
    const double h = 286;
    const Pixel plank = rgb(104, 78, 50);
    for (int i = 0; i < 5; ++i) {
        // Five planks of width (w - 2) / 5 side by side; every second one starts six rows lower,
        // which staggers their pointed tops.
        const double x = 1 + i * (w - 2) / 5;
        const double top = 6 + (i % 2) * 6;
        c.polygon({{x + 1, top + 6}, {x + (w - 2) / 5 / 2, top}, {x + (w - 2) / 5 - 1, top + 6},
                   {x + (w - 2) / 5 - 1, h}, {x + 1, h}},
                  shade(plank, 0.9 + 0.05 * (i % 3)));
        c.line(x + 1, top + 8, x + 1, h, 1, shade(plank, 0.6));
    }
    c.grain(0, 0, w, h, 0.3, 17);
    c.rect(0, 40, w, 12, shade(plank, 0.75));
    c.rect(0, 230, w, 12, shade(plank, 0.75));
    c.line(4, 232, w - 4, 52, 9, shade(plank, 0.8));  // the brace
    c.rect(w - 22, 120, 16, 24, rgb(60, 60, 64));     // the lock
    c.circle(w - 14, 128, 2.5, rgb(20, 20, 20));
    c.rect(w - 15, 130, 2, 7, rgb(20, 20, 20));
}

void gateOpen(Canvas& c, double w, double h, int) {
    // The gate swung back against its post: seen almost edge-on.
    const Pixel plank = rgb(104, 78, 50);
    c.polygon({{2, 10}, {w - 2, 0}, {w - 2, h - 12}, {2, h - 2}}, plank);
    c.grain(2, 0, w - 4, h, 0.3, 18);
    // The two cross bars fall by eight pixels from left to right, matching the frame's slant from
    // 10 down to 0 at the top.
    for (double y : {44.0, 232.0}) c.line(2, y, w - 2, y - 8, 6, shade(plank, 0.7));
    for (double x = 6; x < w - 2; x += 7) c.line(x, 10, x, h - 6, 1, shade(plank, 0.6));
}

void owl(Canvas& c, double w, double h, int frame) {
    const Pixel feather = rgb(120, 92, 62);
    c.ellipse(w / 2, h * 0.62, w * 0.34, h * 0.34, feather);
    c.ellipse(w / 2, h * 0.68, w * 0.22, h * 0.24, rgb(196, 170, 130));
    for (int i = 0; i < 4; ++i) c.line(w * 0.4 + i * 3, h * 0.6 + i * 4, w * 0.46 + i * 3, h * 0.62 + i * 4, 1.2, feather);
    c.circle(w / 2, h * 0.3, w * 0.3, feather);
    c.polygon({{w * 0.22, h * 0.18}, {w * 0.28, h * 0.02}, {w * 0.36, h * 0.14}}, feather);
    c.polygon({{w * 0.78, h * 0.18}, {w * 0.72, h * 0.02}, {w * 0.64, h * 0.14}}, feather);
    c.ellipse(w / 2, h * 0.3, w * 0.24, h * 0.15, rgb(220, 200, 160));
    for (double ex : {0.38, 0.62}) {
        // Frame 2 shuts both eyes to lines; frame 1 narrows and lowers the pupils and covers their
        // top with a lid.
        if (frame == 2) {
            c.line(w * ex - 4, h * 0.3, w * ex + 4, h * 0.3, 1.6, rgb(60, 40, 30));
        } else {
            c.circle(w * ex, h * 0.3, 5, rgb(250, 190, 40));
            c.circle(w * ex, h * 0.3 + (frame == 1 ? 1.5 : 0), frame == 1 ? 2.4 : 2.8, rgb(20, 16, 12));
            if (frame == 1) c.rect(w * ex - 5, h * 0.3 - 5, 10, 3.5, feather);  // half shut
        }
    }
    c.polygon({{w * 0.46, h * 0.36}, {w * 0.54, h * 0.36}, {w * 0.5, h * 0.44}}, rgb(90, 80, 60));
    c.line(w * 0.38, h - 2, w * 0.44, h - 6, 2, rgb(200, 170, 60));  // claws on the branch
    c.line(w * 0.62, h - 2, w * 0.56, h - 6, 2, rgb(200, 170, 60));
}

void fire(Canvas& c, double w, double h, int frame) {
    // The flames draw from the scatter in a fixed order, the height in the argument before the
    // sway inside the call, so each frame's seed always gives the same fire.
    art::Scatter scatter(static_cast<std::uint32_t>(70 + frame * 13));
    const double base = h - 4;
    auto flame = [&](double cx, double width, double height, Pixel colour) {
        const double sway = (scatter.unit() - 0.5) * width * 0.8;
        c.polygon({{cx - width / 2, base}, {cx - width * 0.35 + sway * 0.3, base - height * 0.5},
                   {cx + sway, base - height}, {cx + width * 0.35 + sway * 0.3, base - height * 0.55},
                   {cx + width / 2, base}},
                  colour);
    };
    // Three layers, painted back to front: wide red flames, then narrower orange, then small
    // yellow cores.
    for (int i = 0; i < 5; ++i) flame(w * (0.2 + 0.15 * i), w * 0.34, h * (0.55 + 0.35 * scatter.unit()), rgb(220, 80, 20));
    for (int i = 0; i < 4; ++i) flame(w * (0.28 + 0.15 * i), w * 0.26, h * (0.4 + 0.3 * scatter.unit()), rgb(250, 160, 30));
    for (int i = 0; i < 3; ++i) flame(w * (0.36 + 0.14 * i), w * 0.18, h * (0.25 + 0.2 * scatter.unit()), rgb(255, 236, 140));
    for (int i = 0; i < 6; ++i) {  // sparks
        c.rect(w * scatter.unit(), h * 0.4 * scatter.unit(), 1.5, 1.5, rgb(255, 220, 120));
    }
}

void fog(Canvas& c, double w, double h, int frame) {
    // Banks of mist: a density per pixel, shown through an ordered dither so
    // that the lake shows through the thin parts.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The shift runs the two wave terms in opposite directions, so the banks drift and mix from
    // frame to frame.
    const double shift = frame * 9.0;
    for (int y = 0; y < static_cast<int>(h); ++y) {
        for (int x = 0; x < static_cast<int>(w); ++x) {
            const double band = std::sin((x + shift) * 0.021 + y * 0.05) * 0.5 + std::sin((x - shift) * 0.047 - y * 0.09) * 0.35;
            // The edge factor falls to zero at the top and bottom rows through the sine, and over
            // 40 pixels at each side, so the mist never ends in a hard border.
            const double edge = std::sin(kPi * y / h) * std::min(1.0, std::min(x, static_cast<int>(w) - x) / 40.0);
            const double density = std::clamp((0.55 + 0.45 * band) * edge, 0.0, 1.0);
            // Scaling by 17 spreads density over the 16 dither levels: density 0.5 gives 8.5 and
            // paints where the threshold is at most 7, half the cells; density 0 paints nothing;
            // density 1 gives 17 and paints every cell.
            if (density * 17 <= kBayer[y % 4][x % 4] + 1) continue;
            c.rect(x, y, 1, 1, mix(rgb(150, 160, 180), rgb(214, 220, 230), density));
        }
    }
}

// The table is built on first use and shared afterwards; its keys are the painter names the object
// sources give.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> kPainters = {
        {"berend", berend},       {"cat", cat},           {"chest", chest},       {"chest-open", chestOpen},
        {"fire", fire},           {"fog", fog},           {"gate", gate},         {"gate-open", gateOpen},
        {"glow", glow},           {"key", key},           {"lantern", lantern},   {"lantern-filled", lanternFilled},
        {"map-roll", mapRoll},    {"mira", mira},         {"oil-can", oilCan},
        {"owl", owl},             {"tapestry", tapestry}, {"tinderbox", tinderbox}, {"toadstool", toadstool},
    };
    return kPainters;
}

}  // namespace

const std::vector<std::string>& objectPainters() {
    // A std::map lists its keys in sorted order, so the names come out alphabetically.
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const auto& [name, painter] : painters()) names.push_back(name);
        return names;
    }();
    return kNames;
}

// Looks up the object's painter by name and draws one frame at the object's picture size.
Figure paintObjectFrame(const LevelObject& object, int frame) {
    const ObjectPictures& p = object.pictures;
    const auto it = painters().find(p.painter);
    if (it == painters().end()) {
        // The message names the source place, so an unknown painter points to the exact file, line
        // and section.
        raiseError(kErrInvalidCall, object.place.where() + ": unknown painter \"" + p.painter + "\"", "qfsamplebuilder");
    }
    // An unmasked object is painted on a black Scene canvas, and its picture is paired with
    // Surface(width, height, 0) as the second part of the Figure.
    if (!p.masked) {
        // An object without masks is drawn as a plain rectangle: its whole
        // picture counts.
        Canvas c(p.width, p.height, Canvas::Kind::Scene, rgb(0, 0, 0));
        it->second(c, p.width, p.height, frame);
        return {c.picture(), Surface(p.width, p.height, 0)};
    }
    // A masked object is painted on a Figure canvas, which yields the picture together with its
    // mask.
    Canvas c(p.width, p.height, Canvas::Kind::Figure);
    it->second(c, p.width, p.height, frame);
    return c.figure();
}

}  // namespace qf::sample

/*
 * Paints the setup program's pictures: a walking figure in eight phases of a stride, a strip that
 * arranges those phases in a 4 x 2 grid, and a loudspeaker icon. The figure is built from joints:
 * along moves from one joint to the next by an angle and a length, and limb draws an outlined
 * stroke between two joints. leg and arm each chain two limbs. paintWalkingCell sets the swing and
 * bob for its phase, then paints the far limbs, body, near limbs and head in that order, so later
 * parts overlap earlier ones.
 */
#include "art/paint/setup_pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "art/paint/paint_kit.h"
#include "platform/gfx/raster.h"
#include "platform/runtime/error.h"

namespace qf::art {

namespace {

constexpr Pixel kSkin = rgb(236, 188, 150);
constexpr Pixel kHair = rgb(90, 50, 25);
constexpr Pixel kTunic = rgb(46, 120, 70);
constexpr Pixel kBelt = rgb(110, 70, 30);
constexpr Pixel kTrousers = rgb(120, 85, 55);
constexpr Pixel kBoot = rgb(55, 35, 20);
constexpr Pixel kOutline = rgb(30, 20, 10);

struct Joint {
    double x;
    double y;
};

// The angle is measured from straight down and grows towards +x, the figure's front. For example,
// along({0, 0}, 0, 10) is (0, 10) and along({0, 0}, 90, 10) is (10, 0).
Joint along(Joint from, double degreesFromDown, double length) {
    const double a = degreesFromDown * std::numbers::pi / 180.0;
    return {from.x + length * std::sin(a), from.y + length * std::cos(a)};
}

// The outline stroke is 2 pixels wider and is drawn first, so the coloured stroke on top leaves a
// one-pixel edge on each side.
void limb(Surface& s, Joint a, Joint b, int width, Pixel color) {
    const auto xi = [](double v) { return static_cast<int>(std::lround(v)); };
    drawLine(s, xi(a.x), xi(a.y), xi(b.x), xi(b.y), Pen{kOutline, width + 2});
    drawLine(s, xi(a.x), xi(a.y), xi(b.x), xi(b.y), Pen{color, width});
}

// A leg from the hip: thigh swing and knee bend in degrees.
void leg(Surface& s, Joint hip, double swing, double bend, double shade_) {
    const Joint knee = along(hip, swing, 52);
    // The thigh is 52 pixels and the shin 50. The shin's angle is swing minus bend, so the knee
    // folds with the foot behind it.
    const Joint ankle = along(knee, swing - bend, 50);
    limb(s, hip, knee, 13, shade(kTrousers, shade_));
    limb(s, knee, ankle, 11, shade(kTrousers, shade_));
    // The boot points forward (to the right).
    const std::vector<PointF> boot{{ankle.x - 7, ankle.y - 6}, {ankle.x + 6, ankle.y - 6},
                                   {ankle.x + 17, ankle.y + 4}, {ankle.x + 17, ankle.y + 8},
                                   {ankle.x - 7, ankle.y + 8}};
    outlinedPolygon(s, boot, shade(kBoot, shade_), kOutline);
}

void arm(Surface& s, Joint shoulder, double swing, double shade_) {
    const Joint elbow = along(shoulder, swing, 40);
    // The forearm points 18 degrees further forward than the upper arm, giving a slight bend at
    // the elbow. The hand's centre is truncated, not rounded.
    const Joint hand = along(elbow, swing + 18, 36);
    limb(s, shoulder, elbow, 10, shade(kTunic, shade_));
    limb(s, elbow, hand, 8, shade(kSkin, shade_));
    fillCircle(s, static_cast<int>(hand.x), static_cast<int>(hand.y), 5, shade(kSkin, shade_));
}

}  // namespace

Surface paintWalkingCell(int phase, Pixel background) {
    // The phase is checked before painting: a value outside 0 to 7 raises kErrSubscript.
    if (phase < 0 || phase > 7) raiseError(kErrSubscript);
    Surface s(kWalkCellWidth, kWalkCellHeight, background);
    // Phase p is p * 45 degrees of the stride. Phase 2 gives swing 28 and bob 0. Phases 0 and 4
    // give swing 0 and bob 3. The arms swing against the legs at 0.9 of the angle.
    const double t = 2 * std::numbers::pi * phase / 8.0;
    const double swing = 28 * std::sin(t);
    const double bob = 3 * std::abs(std::cos(t));  // highest when the legs pass
    const Joint hip{58, 150 - bob};
    const Joint shoulder{60, 78 - bob};
    // Far limbs first, a little darker; the knee bends most while a leg swings forward.
    leg(s, hip, -swing, 10 + 25 * std::max(0.0, -std::cos(t)), 0.8);
    arm(s, shoulder, swing * 0.9, 0.8);
    // Torso: a tunic from the shoulders to below the belt.
    const std::vector<PointF> torso{{hip.x - 17, hip.y + 6}, {hip.x + 16, hip.y + 6}, {shoulder.x + 14, shoulder.y - 4},
                                    {shoulder.x - 14, shoulder.y - 4}};
    outlinedPolygon(s, torso, kTunic, kOutline);
    s.fillRect({static_cast<int>(hip.x) - 16, static_cast<int>(hip.y) - 8, 32, 6}, kBelt);
    // The near leg and arm are drawn over the torso and belt at full brightness. At phase 0, cos t
    // is 1, so this leg bends 35 degrees and the far leg bends 10.
    leg(s, hip, swing, 10 + 25 * std::max(0.0, std::cos(t)), 1.0);
    arm(s, shoulder, -swing * 0.9, 1.0);
    // Neck and head, facing right.
    s.fillRect({static_cast<int>(shoulder.x) - 4, static_cast<int>(shoulder.y) - 14, 9, 12}, kSkin);
    // The head's centre is 3 pixels forward of the shoulder and 32 above it. A circle of radius 19
    // in the outline colour under a skin circle of radius 18 gives its edge, and the skin triangle
    // on the right is the nose.
    const int hx = static_cast<int>(shoulder.x) + 3;
    const int hy = static_cast<int>(shoulder.y) - 32;
    fillCircle(s, hx, hy, 19, kOutline);
    fillCircle(s, hx, hy, 18, kSkin);
    fillEllipse(s, {hx - 20, hy - 21, 34, 20}, kHair);  // hair over the back of the head
    fillCircle(s, hx + 9, hy - 2, 2, kOutline);         // eye
    drawLine(s, hx + 12, hy + 9, hx + 17, hy + 8, Pen{rgb(150, 70, 60)});  // mouth
    fillPolygon(s, std::vector<PointF>{{hx + 17.0, hy - 1.0}, {hx + 23.0, hy + 5.0}, {hx + 17.0, hy + 6.0}}, kSkin);
    return s;
}

Surface paintWalkingStrip() {
    Surface s(4 * kWalkCellWidth, 2 * kWalkCellHeight, rgb(255, 255, 255));
    for (int phase = 0; phase < 8; ++phase) {
        const Surface cell = paintWalkingCell(phase, rgb(255, 255, 255));
        // Cell positions follow from the phase: phase 5 goes to column 1, row 1, which is pixel
        // (110, 265).
        blit(s, (phase % 4) * kWalkCellWidth, (phase / 4) * kWalkCellHeight, cell, cell.bounds());
    }
    return s;
}

Surface paintSoundIcon() {
    Surface s(32, 32, rgb(192, 192, 192));
    outlinedPolygon(s, std::vector<PointF>{{4, 11}, {10, 11}, {18, 4}, {18, 28}, {10, 21}, {4, 21}},
                    rgb(90, 90, 110), rgb(0, 0, 0));
    // Draws three arcs of radius 5, 9 and 13 around (18, 16), the speaker's front. Each runs from
    // -50 to 50 degrees in 2-degree steps, plotted as single rounded points, and opens to the
    // right.
    for (int r = 0; r < 3; ++r) {
        const int radius = 5 + 4 * r;
        for (int deg = -50; deg <= 50; deg += 2) {
            const double a = deg * std::numbers::pi / 180.0;
            s.setPixel(18 + static_cast<int>(std::lround(radius * std::cos(a))),
                       16 + static_cast<int>(std::lround(radius * std::sin(a))), rgb(0, 0, 160));
        }
    }
    return s;
}

}  // namespace qf::art

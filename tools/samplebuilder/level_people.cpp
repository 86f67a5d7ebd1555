#include "tools/samplebuilder/level_people.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/paint/paint_kit.h"

namespace qf::sample {

using art::mix;
using art::shade;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Vindu's colours: the lamplighter's apprentice in a mustard tunic.
constexpr Pixel kSkin = rgb(236, 196, 160);
constexpr Pixel kSkinShadow = rgb(205, 160, 128);
constexpr Pixel kHair = rgb(122, 78, 40);
constexpr Pixel kCap = rgb(44, 58, 112);
constexpr Pixel kTunic = rgb(206, 156, 54);
constexpr Pixel kTunicDark = rgb(160, 112, 36);
constexpr Pixel kBelt = rgb(92, 56, 30);
constexpr Pixel kTrousers = rgb(70, 82, 112);
constexpr Pixel kBoots = rgb(82, 50, 30);
constexpr Pixel kSleeve = rgb(186, 138, 46);
constexpr Pixel kEye = rgb(40, 28, 24);
constexpr Pixel kMouth = rgb(120, 40, 40);

struct V {
    double x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator*(V a, double f) { return {a.x * f, a.y * f}; }
V dir(double degrees) { return {std::sin(degrees * kDeg), std::cos(degrees * kDeg)}; }  // 0 = straight down

struct Leg {
    V hip, knee, ankle;
};

Leg legAt(V hip, double thigh, double bend, double s) {
    Leg l;
    l.hip = hip;
    l.knee = hip + dir(thigh) * (58 * s);
    l.ankle = l.knee + dir(thigh - bend) * (56 * s);
    return l;
}

void drawLeg(Canvas& c, const Leg& l, double s, double darken) {
    const Pixel trousers = shade(kTrousers, darken);
    c.limb(l.hip.x, l.hip.y, l.knee.x, l.knee.y, 17 * s, 14 * s, trousers);
    c.limb(l.knee.x, l.knee.y, l.ankle.x, l.ankle.y, 14 * s, 12 * s, trousers);
    // The boot: a heel at the ankle and the toe forward, sole level.
    const Pixel boots = shade(kBoots, darken);
    c.limb(l.ankle.x - 3 * s, l.ankle.y + 3 * s, l.ankle.x + 15 * s, l.ankle.y + 5 * s, 13 * s, 10 * s, boots);
    c.rect(l.ankle.x - 9 * s, l.ankle.y - 4 * s, 15 * s, 10 * s, boots);
}

void drawArm(Canvas& c, V shoulder, double upper, double elbow, double s, double darken) {
    const V e = shoulder + dir(upper) * (44 * s);
    const V h = e + dir(upper + elbow) * (40 * s);
    c.limb(shoulder.x, shoulder.y, e.x, e.y, 13 * s, 11 * s, shade(kSleeve, darken));
    c.limb(e.x, e.y, h.x, h.y, 11 * s, 9 * s, shade(kSleeve, darken));
    c.circle(h.x, h.y, 6 * s, shade(kSkin, darken));
}

}  // namespace

void drawVindu(Canvas& c, double cx, double gy, double s, const ProfilePose& p) {
    const double phi = p.legPhase * kDeg;
    // The legs first in a hip-centred frame; then the whole figure is
    // lowered until the lower foot stands on the ground.
    auto thighOf = [&](double ph) { return p.legSwing * std::sin(ph) + p.crouch; };
    auto bendOf = [&](double ph) { return 6 + p.kneeBend * std::max(0.0, std::cos(ph)) + p.crouch * 1.7; };
    const V origin{cx, 0};
    Leg front = legAt(origin, thighOf(phi), bendOf(phi), s);
    Leg back = legAt(origin, thighOf(phi + std::numbers::pi), bendOf(phi + std::numbers::pi), s);
    const double lowest = std::max(front.ankle.y, back.ankle.y);
    const V hip{cx - 2 * s, gy - 10 * s - lowest};
    front = legAt(hip, thighOf(phi), bendOf(phi), s);
    back = legAt(hip, thighOf(phi + std::numbers::pi), bendOf(phi + std::numbers::pi), s);

    const V up{std::sin(p.lean * kDeg), -std::cos(p.lean * kDeg)};
    const V across{std::cos(p.lean * kDeg), std::sin(p.lean * kDeg)};
    const V shoulder = hip + up * (76 * s);
    const V neck = shoulder + up * (7 * s);
    const V head = shoulder + up * (24 * s);

    // Back arm and leg, darker.
    drawArm(c, shoulder + across * (-2 * s), p.lean - p.armSwing * std::sin(phi + std::numbers::pi), p.elbow, s, 0.78);
    drawLeg(c, back, s, 0.78);
    drawLeg(c, front, s, 1.0);

    // Tunic from the shoulders to below the hip, a belt, the satchel strap.
    const V hem = hip + up * (-16 * s);
    c.polygon({{shoulder.x + across.x * -15 * s, shoulder.y + across.y * -15 * s},
               {shoulder.x + across.x * 14 * s, shoulder.y + across.y * 14 * s},
               {hem.x + across.x * 19 * s, hem.y + across.y * 19 * s},
               {hem.x + across.x * -20 * s, hem.y + across.y * -20 * s}},
              kTunic);
    const V beltTop = hip + up * (10 * s);
    const V beltBottom = hip + up * (3 * s);
    c.polygon({{beltTop.x - across.x * 17 * s, beltTop.y - across.y * 17 * s},
               {beltTop.x + across.x * 17 * s, beltTop.y + across.y * 17 * s},
               {beltBottom.x + across.x * 18 * s, beltBottom.y + across.y * 18 * s},
               {beltBottom.x - across.x * 18 * s, beltBottom.y - across.y * 18 * s}},
              kBelt);
    c.circle(beltTop.x + across.x * 6 * s + up.x * -3 * s, beltTop.y + up.y * -3 * s, 3 * s, rgb(214, 190, 96));
    c.line(shoulder.x + across.x * 8 * s, shoulder.y, hip.x - across.x * 12 * s, hip.y - up.y * 4 * s, 3.5 * s,
           kBelt);
    c.rect(hip.x - 22 * s, hip.y - 4 * s, 12 * s, 14 * s, shade(kBelt, 1.2));  // the satchel at the back
    c.line(hem.x - across.x * 18 * s, hem.y, hem.x + across.x * 17 * s, hem.y, 2 * s, kTunicDark);

    // Front arm: swinging, reaching, holding or gesturing.
    double upper = p.lean + p.armSwing * std::sin(phi + std::numbers::pi) * -1;
    double elbow = p.elbow;
    if (p.reach > 0) {
        upper = upper + (p.lean + 50 - upper) * p.reach;
        elbow = elbow + (5 - elbow) * p.reach;
    }
    if (p.lift > 0) {
        upper = upper + (25 - upper) * p.lift;
        elbow = elbow + (115 - elbow) * p.lift;
    }
    if (p.gesture > 0) {
        upper = upper + (40 - upper) * p.gesture;
        elbow = elbow + (85 - elbow) * p.gesture;
    }
    // Neck and head before the front arm, so a raised hand lies over the body.
    c.line(shoulder.x, shoulder.y, neck.x, neck.y, 9 * s, kSkinShadow);
    // Hair at the back, the face, the ear, the nose.
    c.ellipse(head.x - 6 * s, head.y - 2 * s, 13 * s, 14 * s, kHair);
    c.circle(head.x + 1 * s, head.y + 1 * s, 15.5 * s, kSkin);
    c.ellipse(head.x - 3 * s, head.y + 2 * s, 3.5 * s, 4.5 * s, kSkinShadow);
    c.circle(head.x + 15 * s, head.y + 2 * s, 3.6 * s, kSkin);
    // The cap: a dome and a short brim to the front.
    std::vector<PointF> dome;
    for (int i = 0; i <= 16; ++i) {
        const double a = std::numbers::pi * i / 16;
        dome.push_back({head.x - 1 * s + std::cos(a) * 17.5 * s, head.y - 6 * s - std::sin(a) * 13 * s});
    }
    c.polygon(dome, kCap);
    c.line(head.x + 4 * s, head.y - 6 * s, head.x + 21 * s, head.y - 4 * s, 4 * s, shade(kCap, 0.7));
    c.circle(head.x - 1 * s, head.y - 19 * s, 3 * s, rgb(214, 190, 96));  // the button on top
    // Eye, brow and mouth.
    if (p.blink) {
        c.line(head.x + 6 * s, head.y, head.x + 10 * s, head.y, 1.4 * s, kEye);
    } else {
        c.circle(head.x + 8.5 * s, head.y - 0.5 * s, 2.2 * s, kEye);
    }
    c.line(head.x + 5 * s, head.y - 4.5 * s, head.x + 11 * s, head.y - 4 * s, 1.4 * s, kHair);
    const double mx = head.x + 10.5 * s;
    const double my = head.y + 9 * s;
    if (p.mouth == 0) {
        c.line(mx - 2.5 * s, my, mx + 2.5 * s, my - 0.5 * s, 1.4 * s, kMouth);
    } else {
        c.ellipse(mx, my, 3 * s, (p.mouth == 1 ? 2.2 : 3.6) * s, kMouth);
    }
    drawArm(c, shoulder + across * (3 * s), upper, elbow, s, 1.0);
}

namespace {

// Where a figure facing front stands: x from its centre, y up from its
// feet, both scaled.
struct Placement {
    double cx, gy, s;
    double X(double x) const { return cx + x * s; }
    double Y(double y) const { return gy - y * s; }
};

void frontEyes(Canvas& c, double x, double y, double s, int frame, Pixel eye) {
    const double look = frame == 1 ? 1.5 : 0.0;  // listening: the eyes turn to the player
    c.ellipse(x - 5.5 * s, y, 2.6 * s, 2.2 * s, rgb(245, 240, 230));
    c.ellipse(x + 5.5 * s, y, 2.6 * s, 2.2 * s, rgb(245, 240, 230));
    c.circle(x - 5.5 * s + look * s, y, 1.4 * s, eye);
    c.circle(x + 5.5 * s + look * s, y, 1.4 * s, eye);
}

void frontMouth(Canvas& c, double x, double y, double s, int frame, Pixel lips) {
    if (frame < 2) {
        c.line(x - 3.5 * s, y, x + 3.5 * s, y, 1.4 * s, lips);
    } else {
        c.ellipse(x, y + 0.5 * s, 3.6 * s, (frame == 2 ? 2.4 : 3.4) * s, rgb(90, 30, 30));
    }
}

}  // namespace

void drawBerend(Canvas& c, double cx, double gy, double s, int frame) {
    const Pixel coat = rgb(112, 78, 52);
    const Pixel coatDark = rgb(82, 56, 38);
    const Pixel skin = rgb(228, 186, 156);
    const Pixel beard = rgb(236, 234, 226);
    const Placement at{cx, gy, s};
    auto X = [&](double x) { return at.X(x); };
    auto Y = [&](double y) { return at.Y(y); };
    // Boots and trousers under the long coat.
    c.ellipse(X(-10), Y(4), 9 * s, 5 * s, rgb(60, 40, 28));
    c.ellipse(X(10), Y(4), 9 * s, 5 * s, rgb(60, 40, 28));
    c.rect(X(-15), Y(48), 11 * s, 44 * s, rgb(70, 70, 78));
    c.rect(X(4), Y(48), 11 * s, 44 * s, rgb(64, 64, 72));
    // The cane in his right hand (the viewer's left).
    c.line(X(-30), Y(70), X(-33), Y(2), 3.5 * s, rgb(92, 62, 34));
    c.ellipse(X(-29), Y(72), 5 * s, 3 * s, rgb(120, 84, 46));
    // The coat, wide at the hem, with a row of buttons and pockets.
    c.polygon({{X(-21), Y(125)}, {X(21), Y(125)}, {X(29), Y(40)}, {X(-29), Y(40)}}, coat);
    c.polygon({{X(-2), Y(122)}, {X(2), Y(122)}, {X(2), Y(40)}, {X(-2), Y(40)}}, coatDark);
    for (int i = 0; i < 4; ++i) c.circle(X(5), Y(110 - i * 16), 1.8 * s, rgb(200, 170, 90));
    c.rect(X(-22), Y(72), 13 * s, 3 * s, coatDark);
    c.rect(X(10), Y(72), 13 * s, 3 * s, coatDark);
    c.grain(X(-29), Y(125), 58 * s, 85 * s, 0.15, 11);
    // Arms: the right one down to the cane, the left one hanging or raised.
    c.limb(X(-18), Y(120), X(-27), Y(72), 11 * s, 10 * s, coat);
    c.circle(X(-29), Y(70), 5.5 * s, skin);
    if (frame == 3) {
        c.limb(X(18), Y(120), X(30), Y(100), 11 * s, 10 * s, coat);
        c.limb(X(30), Y(100), X(31), Y(128), 10 * s, 9 * s, coat);
        c.circle(X(31), Y(131), 5.5 * s, skin);
    } else {
        c.limb(X(18), Y(120), X(26), Y(75), 11 * s, 10 * s, coat);
        c.circle(X(27), Y(72), 5.5 * s, skin);
    }
    // Neck, head, white hair at the sides, the flat cap.
    c.rect(X(-5), Y(130), 10 * s, 8 * s, rgb(200, 160, 130));
    c.ellipse(X(0), Y(142), 14 * s, 16 * s, skin);
    c.ellipse(X(-13), Y(143), 4 * s, 7 * s, beard);
    c.ellipse(X(13), Y(143), 4 * s, 7 * s, beard);
    c.ellipse(X(0), Y(155), 16 * s, 6 * s, rgb(60, 70, 58));
    c.rect(X(-16), Y(157), 32 * s, 4 * s, rgb(52, 62, 50));
    c.line(X(-2), Y(158), X(13), Y(155), 3 * s, rgb(44, 52, 42));  // the peak
    frontEyes(c, X(0), Y(145), s, frame, rgb(60, 80, 110));
    c.line(X(-9), Y(149), X(-3), Y(150), 2 * s, beard);  // bushy brows
    c.line(X(3), Y(150), X(9), Y(149), 2 * s, beard);
    c.ellipse(X(0), Y(140), 3 * s, 4 * s, rgb(214, 160, 134));  // nose
    // The beard with the mouth in it.
    c.polygon({{X(-12), Y(138)}, {X(12), Y(138)}, {X(10), Y(122)}, {X(0), Y(112)}, {X(-10), Y(122)}}, beard);
    c.ellipse(X(-5), Y(135), 6 * s, 2.5 * s, beard);
    c.ellipse(X(5), Y(135), 6 * s, 2.5 * s, beard);
    frontMouth(c, X(0), Y(131), s, frame, rgb(170, 120, 110));
}

void drawMira(Canvas& c, double cx, double gy, double s, int frame) {
    const Pixel cloak = rgb(52, 96, 62);
    const Pixel cloakDark = rgb(34, 66, 42);
    const Pixel skin = rgb(240, 214, 196);
    const Pixel hair = rgb(140, 60, 36);
    const Placement at{cx, gy, s};
    auto X = [&](double x) { return at.X(x); };
    auto Y = [&](double y) { return at.Y(y); };
    // The cloak falls to the ground, with a dress showing in front.
    c.polygon({{X(-16), Y(150)}, {X(16), Y(150)}, {X(32), Y(2)}, {X(-32), Y(2)}}, cloak);
    c.polygon({{X(-8), Y(120)}, {X(8), Y(120)}, {X(13), Y(2)}, {X(-13), Y(2)}}, rgb(120, 80, 110));
    c.line(X(-16), Y(140), X(-27), Y(4), 2.5 * s, cloakDark);
    c.line(X(16), Y(140), X(27), Y(4), 2.5 * s, cloakDark);
    c.grain(X(-32), Y(150), 64 * s, 148 * s, 0.12, 21);
    // The basket on her left arm (the viewer's right), with herbs.
    c.limb(X(16), Y(138), X(24), Y(95), 10 * s, 9 * s, cloak);
    c.ellipse(X(27), Y(82), 13 * s, 9 * s, rgb(150, 110, 60));
    c.rect(X(14), Y(90), 26 * s, 6 * s, rgb(130, 94, 50));
    c.circle(X(22), Y(96), 4 * s, rgb(90, 150, 70));
    c.circle(X(30), Y(97), 3.5 * s, rgb(120, 170, 80));
    c.circle(X(25), Y(97), 2.5 * s, rgb(200, 60, 50));
    c.circle(X(24), Y(95), 5 * s, skin);
    // The other arm: holding a sprig, or raised while she speaks.
    if (frame == 3) {
        c.limb(X(-16), Y(138), X(-28), Y(118), 10 * s, 9 * s, cloak);
        c.limb(X(-28), Y(118), X(-26), Y(142), 9 * s, 8 * s, cloak);
        c.circle(X(-26), Y(145), 4.5 * s, skin);
    } else {
        c.limb(X(-16), Y(138), X(-22), Y(96), 10 * s, 9 * s, cloak);
        c.circle(X(-22), Y(93), 4.5 * s, skin);
        c.line(X(-22), Y(93), X(-30), Y(110), 1.6 * s, rgb(80, 140, 60));
        c.circle(X(-31), Y(112), 2.5 * s, rgb(110, 170, 70));
    }
    // Hood, long hair, face.
    c.ellipse(X(0), Y(158), 21 * s, 24 * s, cloak);
    c.polygon({{X(-15), Y(160)}, {X(15), Y(160)}, {X(17), Y(118)}, {X(-17), Y(118)}}, hair);
    c.ellipse(X(0), Y(157), 12.5 * s, 15 * s, skin);
    c.ellipse(X(0), Y(171), 14 * s, 5 * s, hair);
    c.polygon({{X(-21), Y(170)}, {X(-14), Y(176)}, {X(-13), Y(140)}, {X(-20), Y(140)}}, cloakDark);
    c.polygon({{X(21), Y(170)}, {X(14), Y(176)}, {X(13), Y(140)}, {X(20), Y(140)}}, cloakDark);
    frontEyes(c, X(0), Y(160), s * 0.92, frame, rgb(60, 110, 70));
    c.ellipse(X(0), Y(155), 2 * s, 3 * s, rgb(226, 190, 172));
    c.ellipse(X(-7), Y(152), 2.5 * s, 1.6 * s, rgb(236, 170, 160));  // cheeks
    c.ellipse(X(7), Y(152), 2.5 * s, 1.6 * s, rgb(236, 170, 160));
    frontMouth(c, X(0), Y(148), s * 0.9, frame, rgb(180, 80, 80));
}

void drawLampeInBed(Canvas& c, double x, double y, double s) {
    auto X = [&](double v) { return x + v * s; };
    auto Y = [&](double v) { return y + v * s; };
    // The bed: a wooden frame, the pillow, the old man, the blanket.
    c.rect(X(0), Y(60), 330 * s, 70 * s, rgb(96, 62, 38));
    c.rect(X(0), Y(-40), 24 * s, 170 * s, rgb(84, 54, 32));
    c.rect(X(306), Y(20), 24 * s, 110 * s, rgb(84, 54, 32));
    c.ellipse(X(55), Y(40), 42 * s, 22 * s, rgb(232, 228, 214));
    c.circle(X(62), Y(26), 20 * s, rgb(226, 186, 160));
    c.polygon({{X(44), Y(16)}, {X(80), Y(10)}, {X(36), Y(-30)}}, rgb(150, 40, 40));  // the night cap
    c.circle(X(33), Y(-32), 5 * s, rgb(236, 232, 220));
    c.circle(X(68), Y(22), 2.2 * s, rgb(50, 40, 40));  // a closed, tired eye
    c.line(X(64), Y(21), X(72), Y(21), 1.5 * s, rgb(50, 40, 40));
    c.ellipse(X(72), Y(44), 14 * s, 8 * s, rgb(236, 234, 226));  // the grey beard
    c.polygon({{X(70), Y(38)}, {X(306), Y(30)}, {X(312), Y(96)}, {X(64), Y(100)}}, rgb(70, 96, 150));
    for (int i = 0; i < 6; ++i) c.line(X(100 + i * 36), Y(36), X(96 + i * 38), Y(98), 2 * s, rgb(54, 78, 128));
    c.grain(X(64), Y(30), 250 * s, 70 * s, 0.12, 31);
}

}  // namespace qf::sample

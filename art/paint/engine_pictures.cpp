/*
 * Paints the engine's pictures in code: the logo, the loading panel, the empty and full progress
 * bars, 14 cursors of 32 x 32 and the dimming chessboard. Each public painter makes a new Surface
 * of a fixed size, fills it with a background and draws on it with the paint_kit helpers, so the
 * result depends only on the code. Cursors start on the transparent key colour. paintCursor checks
 * the number and calls one private cursor painter; three of its cases take the curved-left arrow
 * and mirror or turn it through transformed.
 */
#include "art/paint/engine_pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "art/paint/paint_kit.h"
#include "platform/runtime/error.h"

namespace qf::art {

namespace {

constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr Pixel kWhite = rgb(255, 255, 255);
constexpr Pixel kGold = rgb(0xE8, 0xC0, 0x70);
constexpr Pixel kBronze = rgb(0xA4, 0x7D, 0x64);
constexpr Pixel kKey = kTransparentKey;

// The cursors' drawing: white shapes with a black outline on the key colour.
void shape(Surface& s, const std::vector<PointF>& points, Pixel fill = kWhite) {
    outlinedPolygon(s, points, fill, kBlack);
}

// Draws a line `width` pixels wide. Cursors draw the same line twice, first wide in black and then
// narrower in colour, which leaves a black outline around it.
void thick(Surface& s, int x0, int y0, int x1, int y1, int width, Pixel color) {
    drawLine(s, x0, y0, x1, y1, Pen{color, width});
}

void cursorArrow(Surface& s) {
    // Tip on the centre pixel.
    shape(s, moved({{0, 0}, {0, 13}, {3, 10}, {6, 15}, {8, 14}, {5, 9}, {9.5, 9}}, 16, 16));
}

// Brown caps three rows high sit at the top (y 3) and the bottom (y 27), each with a black frame.
// The glass between them narrows to a waist at y 16.5. The sand is drawn over the glass in one
// colour, and a thin stream joins the two heaps.
void cursorHourglass(Surface& s) {
    s.fillRect({8, 3, 17, 3}, rgb(120, 80, 40));
    s.fillRect({8, 27, 17, 3}, rgb(120, 80, 40));
    drawRect(s, {8, 3, 17, 3}, Pen{kBlack});
    drawRect(s, {8, 27, 17, 3}, Pen{kBlack});
    shape(s, {{10, 6}, {23, 6}, {17.5, 16.5}, {23, 27}, {10, 27}, {15.5, 16.5}});
    // Sand: what is left above, the pile below.
    fillPolygon(s, std::vector<PointF>{{12.5, 9}, {20.5, 9}, {16.5, 15}}, rgb(230, 190, 90));
    fillPolygon(s, std::vector<PointF>{{12, 26}, {21, 26}, {16.5, 21}}, rgb(230, 190, 90));
    drawLine(s, 16, 15, 16, 21, Pen{rgb(230, 190, 90)});
}

void cursorMove(Surface& s) {
    // The up arm in absolute coordinates: the tip is at (16.5, 2), the head is 10 wide down to y
    // 8, and the shaft is 4 wide down to y 14, stopping short of the centre (16.5, 16.5).
    const std::vector<PointF> up{{16.5, 2}, {21.5, 8}, {18.5, 8}, {18.5, 14}, {14.5, 14}, {14.5, 8}, {11.5, 8}};
    std::vector<PointF> cross;
    // Four arms: the up arm turned by quarter turns around the centre.
    for (int turn = 0; turn < 4; ++turn) {
        std::vector<PointF> arm;
        for (const PointF& p : up) {
            const double dx = p.x - 16.5;
            const double dy = p.y - 16.5;
            // Turn 0 keeps the point; turns 1, 2 and 3 rotate it about the centre. The tip (16.5,
            // 2) has dx 0 and dy -14.5, so it becomes (31, 16.5), (16.5, 31) and (2, 16.5): the
            // right, down and left arms.
            PointF q{16.5 + dx, 16.5 + dy};
            if (turn == 1) q = {16.5 - dy, 16.5 + dx};
            if (turn == 2) q = {16.5 - dx, 16.5 - dy};
            if (turn == 3) q = {16.5 + dy, 16.5 - dx};
            arm.push_back(q);
        }
        shape(s, arm);
    }
    // The white square over the middle covers the arms' black outlines where the shafts meet,
    // which joins the four arms into one cross.
    s.fillRect({14, 14, 5, 5}, kWhite);
}

// A curved arrow over the top of the centre, its head at the left pointing
// down: the other three curved cursors are this one mirrored or turned
// (right: mirrored; down: turned so that the head points down at the
// bottom; up: the down arrow upside down).
void cursorCurvedLeft(Surface& s) {
    // The centre sits 3 pixels below the middle of the cell, so the band of radius 7.5 to 11.5
    // above it fits inside the 32 x 32 cell.
    const double cx = 16.5;
    const double cy = 19.5;
    std::vector<PointF> band;
    // Angles are in degrees, counter-clockwise from the right. The sine is subtracted because
    // screen y grows downwards, so 90 degrees points straight up.
    auto at = [&](double deg, double r) {
        const double a = deg * std::numbers::pi / 180.0;
        return PointF{cx + r * std::cos(a), cy - r * std::sin(a)};
    };
    // The outer edge from 0 to 150 degrees and the inner edge back again form one closed polygon:
    // an arc of 150 degrees, 4 pixels thick.
    for (int d = 0; d <= 150; d += 10) band.push_back(at(d, 11.5));
    for (int d = 150; d >= 0; d -= 10) band.push_back(at(d, 7.5));
    shape(s, band);
    // The head is a triangle. Its base crosses the band at 150 degrees, from radius 16 in to
    // radius 3, and its point is at 185 degrees, just below the centre's level on the left.
    shape(s, {at(150, 16), at(150, 3), at(185, 9.5)});
}

// Builds a surface of the same size, filled with the key colour. For each target pixel it picks
// one source pixel: transpose swaps x and y first, then mirrorX and mirrorY reflect with n minus
// the coordinate. Source positions outside the picture leave the key colour in place. The width is
// used for both axes, so the picture must be square, as cursors are.
Surface transformed(const Surface& src, bool mirrorX, bool mirrorY, bool transpose) {
    Surface out(src.width(), src.height(), kKey);
    const int n = src.width();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int sx = transpose ? y : x;
            int sy = transpose ? x : y;
            if (mirrorX) sx = n - sx;
            if (mirrorY) sy = n - sy;
            if (sx >= 0 && sx < n && sy >= 0 && sy < n) out.setPixel(x, y, src.pixel(sx, sy));
        }
    }
    return out;
}

// The lid outline is one polygon of 24 points. The upper curve runs left to right over 13 points,
// and the lower curve runs back over 11 points, because the two end points are shared. The blue
// iris, black pupil and a single white highlight pixel are drawn over it.
void cursorEye(Surface& s) {
    std::vector<PointF> lid;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        lid.push_back({3 + 27 * t, 16.5 - 9 * std::sin(std::numbers::pi * t)});
    }
    for (int i = 11; i >= 1; --i) {
        const double t = i / 12.0;
        lid.push_back({3 + 27 * t, 16.5 + 9 * std::sin(std::numbers::pi * t)});
    }
    shape(s, lid);
    fillCircle(s, 16, 16, 6, rgb(60, 110, 190));
    fillCircle(s, 16, 16, 3, kBlack);
    s.setPixel(14, 14, kWhite);
}

void cursorHand(Surface& s) {
    // The finger's tip on the centre pixel, pointing up.
    shape(s, {{14.5, 16}, {18.5, 16}, {18.5, 23}, {21, 23}, {21, 22}, {24, 22}, {24, 23}, {26.5, 23.5},
              {26.5, 31}, {12.5, 31}, {10, 26}, {11, 24}, {14.5, 27}},
          rgb(250, 220, 190));
    // Two brown lines on the fist below the finger mark the knuckles.
    drawLine(s, 17, 23, 17, 26, Pen{rgb(150, 110, 80)});
    drawLine(s, 21, 23, 21, 26, Pen{rgb(150, 110, 80)});
}

// Each part is drawn in black and then one size smaller in steel grey, which leaves a one-pixel
// outline. The jaw polygon is filled with the key colour, which cuts the opening out of the head
// as transparent.
void cursorWrench(Surface& s) {
    thick(s, 9, 25, 20, 13, 6, kBlack);
    thick(s, 9, 25, 20, 13, 4, rgb(190, 195, 205));
    fillCircle(s, 22, 10, 7, kBlack);
    fillCircle(s, 22, 10, 6, rgb(190, 195, 205));
    // The open jaw.
    fillPolygon(s, std::vector<PointF>{{22, 10}, {31, 1}, {31, 8}, {27, 12}}, kKey);
    fillCircle(s, 8, 26, 3, kBlack);
    fillCircle(s, 8, 26, 2, rgb(190, 195, 205));
}

// Two pages share the spine at x 16.5, each with four slanting lines of text. The brown spine line
// is drawn last, over both pages.
void cursorBook(Surface& s) {
    shape(s, {{16.5, 10}, {3, 7}, {3, 24}, {16.5, 27}}, rgb(250, 245, 225));
    shape(s, {{16.5, 10}, {30, 7}, {30, 24}, {16.5, 27}}, rgb(250, 245, 225));
    for (int i = 0; i < 4; ++i) {
        drawLine(s, 6, 11 + 3 * i, 14, 13 + 3 * i, Pen{rgb(120, 120, 120)});
        drawLine(s, 19, 13 + 3 * i, 27, 11 + 3 * i, Pen{rgb(120, 120, 120)});
    }
    drawLine(s, 16, 10, 16, 27, Pen{rgb(120, 60, 30)});
}

// Both strokes are drawn in black at width 7 before either is drawn in red at width 5. This way
// the second stroke's outline does not cut across the red of the first at the crossing.
void cursorCross(Surface& s) {
    thick(s, 7, 7, 25, 25, 7, kBlack);
    thick(s, 25, 7, 7, 25, 7, kBlack);
    thick(s, 7, 7, 25, 25, 5, rgb(220, 20, 20));
    thick(s, 25, 7, 7, 25, 5, rgb(220, 20, 20));
}

// A white stroke 3 wide lies under a black stem one pixel wide. The serifs at each end are split
// at x 16, leaving a one-pixel gap above and below the stem.
void cursorIBeam(Surface& s) {
    thick(s, 16, 8, 16, 24, 3, kWhite);
    drawLine(s, 16, 8, 16, 24, Pen{kBlack});
    drawLine(s, 12, 7, 15, 7, Pen{kBlack});
    drawLine(s, 17, 7, 20, 7, Pen{kBlack});
    drawLine(s, 12, 25, 15, 25, Pen{kBlack});
    drawLine(s, 17, 25, 20, 25, Pen{kBlack});
}

}  // namespace

// The name is drawn twice: first 2 pixels right and down in dark brown as a shadow, then in gold.
// ENGINE starts 10 pixels past the name's measured width; since the name starts at x 5, that
// leaves a 5-pixel gap. Two underlines fade from gold and bronze into the black background.
Surface paintLogo() {
    Surface s(270, 46, kBlack);
    const FontDesc big{"Times New Roman", 21.75, true, true};
    const FontDesc small{"Arial", 7.5, true};
    drawText(s, big, 7, 3, "Quillory Fable", rgb(0x50, 0x38, 0x20));
    drawText(s, big, 5, 1, "Quillory Fable", kGold);
    const int nameWidth = textWidth(big, "Quillory Fable");
    drawText(s, small, 10 + nameWidth, 20, "ENGINE", kBronze);
    horizontalGradient(s, {5, 38, 260, 1}, kGold, kBlack);
    horizontalGradient(s, {5, 40, 180, 1}, kBronze, kBlack);
    return s;
}

// Drawing order: a dark gradient inside, a 3-pixel bevel over the outer edge, a thin frame around
// the gradient, then the two centred lines. LOADING gets a shadow 3 pixels right and down.
Surface paintLoading() {
    Surface s(371, 139, kBlack);
    verticalGradient(s, {6, 6, 359, 127}, rgb(0x2A, 0x1E, 0x14), rgb(0x0C, 0x08, 0x05));
    bevel(s, {0, 0, 371, 139}, kBronze, rgb(0x3A, 0x2A, 0x1C), 3);
    drawRect(s, {6, 6, 359, 127}, Pen{rgb(0x50, 0x3C, 0x2A)});
    drawCentredText(s, FontDesc{"Arial", 27.75, true}, {0, 18, 371, 50}, "LOADING", kGold, rgb(0x40, 0x28, 0x10), 3);
    drawCentredText(s, FontDesc{"Arial", 9.75, true}, {0, 74, 371, 24}, "Een ogenblik geduld alstublieft...",
                    rgb(0xD8, 0xC8, 0xB0));
    // A row of beads under the text, brighter towards the right.
    for (int i = 0; i < 9; ++i) {
        // Nine beads sit 15 pixels apart, from x 125 to 245, around the middle of the 371-pixel
        // width. t = i / 8 runs from 0 to 1, so the first bead is pure dark brown and the last is
        // pure gold.
        fillCircle(s, 125 + i * 15, 112, 4, mix(rgb(0x50, 0x38, 0x20), kGold, i / 8.0));
    }
    return s;
}

Surface paintEmptyBar() {
    Surface s(721, 19, 0);
    verticalGradient(s, s.bounds(), rgb(0x0C, 0x10, 0x16), rgb(0x27, 0x1B, 0x12));
    drawRect(s, s.bounds(), Pen{rgb(0x40, 0x30, 0x22)});
    // A tick every 40 pixels from x 40 to 720 gives 18 ticks. Each runs from row 3 to row 15,
    // leaving 3 rows free at the top and the bottom.
    for (int x = 40; x < 721; x += 40) drawLine(s, x, 3, x, 15, Pen{rgb(0x30, 0x24, 0x1A)});
    return s;
}

Surface paintFullBar() {
    Surface s(721, 19, 0);
    // The two gradients meet at row 9 in the same middle colour, so the bar shades smoothly from
    // light at the top to dark at the bottom. Row 2 then gets a bright highlight line.
    verticalGradient(s, {0, 0, 721, 9}, rgb(0xF4, 0xC8, 0x88), rgb(0xBB, 0x79, 0x48));
    verticalGradient(s, {0, 9, 721, 10}, rgb(0xBB, 0x79, 0x48), rgb(0x6E, 0x40, 0x20));
    s.fillRect({0, 2, 721, 1}, rgb(0xFF, 0xEA, 0xC0));
    drawRect(s, s.bounds(), Pen{rgb(0x50, 0x30, 0x18)});
    return s;
}

Surface paintCursor(int n) {
    // The range is checked first, so a bad number raises kErrSubscript before anything is painted.
    if (n < 0 || n >= kCursorCount) raiseError(kErrSubscript);
    Surface s(kCursorSize, kCursorSize, kKey);
    switch (n) {
        case 0: break;  // blank: the pointer disappears
        case 1: cursorArrow(s); break;
        case 2: cursorHourglass(s); break;
        case 3: cursorMove(s); break;
        case 4: cursorCurvedLeft(s); break;
        // The right arrow is the left arrow mirrored across the vertical axis.
        case 5: cursorCurvedLeft(s); return transformed(s, true, false, false);
        // Transposing and then mirroring in y gives out(x, y) = src(y, n - x), which is a quarter
        // turn of the picture.
        case 6: cursorCurvedLeft(s); return transformed(s, false, true, true);
        // Adding the x mirror gives out(x, y) = src(n - y, n - x), which is the picture of case 6
        // turned upside down.
        case 7: cursorCurvedLeft(s); return transformed(s, true, true, true);
        case 8: cursorEye(s); break;
        case 9: cursorHand(s); break;
        case 10: cursorWrench(s); break;
        case 11: cursorBook(s); break;
        case 12: cursorCross(s); break;
        case 13: cursorIBeam(s); break;
        default: break;
    }
    return s;
}

Surface paintDimmingMask() {
    Surface s(700, 500, kBlack);
    for (int y = 0; y < s.height(); ++y) {
        Pixel* row = s.row(y);
        // Each row starts at its own parity (row 0 at x 0, row 1 at x 1) and steps by 2, writing
        // straight into the row's pixels. Every other pixel keeps the black fill.
        for (int x = (y & 1); x < s.width(); x += 2) row[x] = kWhite;
    }
    return s;
}

}  // namespace qf::art

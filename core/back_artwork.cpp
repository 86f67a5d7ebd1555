/*
 * Paints the engine's built-in pictures in code: the logo, the loading panel, the empty and filled
 * progress bars, and fourteen cursor shapes numbered 0 to 13. Each Paint function makes a fresh
 * Surface of fixed size, draws on it with the gfx primitives and with fonts looked up through
 * Font::get, and returns it by value. Cursors start filled with the UI's transparent key colour,
 * so only the pixels drawn on them show. The local helpers build the cursor shapes from point
 * lists: outlined for filled shapes with a border, offset to move them, and curvedArrow for the
 * four bent arrows.
 */
#include "core/back_artwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/runtime/error.h"
#include "platform/ui/picture.h"

namespace qf {

namespace {

// Pixels left in this colour count as transparent in the UI, which is why cursors are filled with
// it first.
constexpr Pixel kKey = ui::kTransparentKey;
constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr Pixel kWhite = rgb(255, 255, 255);
constexpr Pixel kGold = rgb(0xA4, 0x7D, 0x64);
constexpr Pixel kBright = rgb(0xE8, 0xC0, 0x70);

// Each call looks up the font again through Font::get.
void drawText(Surface& s, const FontSpec& spec, int x, int y, std::string_view text, Pixel color) {
    Font::get(spec)->draw(s, x, y, text, color);
}

int textWidth(const FontSpec& spec, std::string_view text) { return Font::get(spec)->textWidth(text); }

// A filled shape with a one-pixel outline.
void outlined(Surface& s, const std::vector<PointF>& points, Pixel fill, Pixel line) {
    // The fill comes first so that the outline drawn over its edges stays visible. Line ends are
    // truncated to whole pixels.
    fillPolygon(s, points, fill);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PointF& a = points[i];
        // The modulo joins the last point back to the first, which closes the outline.
        const PointF& b = points[(i + 1) % points.size()];
        drawLine(s, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
                 Pen{line});
    }
}

// Takes the list by value and returns the shifted copy. It is used to put the arrow cursor's tip,
// its point (0, 0), at (16, 16).
std::vector<PointF> offset(std::vector<PointF> points, double dx, double dy) {
    for (PointF& p : points) {
        p.x += dx;
        p.y += dy;
    }
    return points;
}

// A thick arc from angle a0 to a1 (degrees, counter-clockwise, y up) around
// (cx, cy), ending in an arrow head whose tip lies at the arc's end.
void curvedArrow(Surface& s, double cx, double cy, double radius, double a0, double a1) {
    // The step is a sixteenth of the span, but the band uses only 14 steps, leaving the last two
    // to the head. For cursor 4 (20° to 95°) the step is 4.6875°, the band covers 20° to 85.625°,
    // and the tip sits at 95°.
    const double step = (a1 - a0) / 16.0;
    auto at = [&](double deg, double r) {
        const double rad = deg * std::numbers::pi / 180.0;
        // y is subtracted because surface rows grow downward while the angles are measured with y
        // up.
        return PointF{cx + r * std::cos(rad), cy - r * std::sin(rad)};
    };
    std::vector<PointF> band;
    // The outer edge (radius + 2) runs forward and the inner edge (radius − 2) runs back, so the
    // points go once around a band 4 pixels thick as a single polygon.
    for (int i = 0; i <= 14; ++i) band.push_back(at(a0 + step * i, radius + 2));
    for (int i = 14; i >= 0; --i) band.push_back(at(a0 + step * i, radius - 2));
    outlined(s, band, kWhite, kBlack);
    // The head: a triangle across the band, pointing along the arc.
    const double headBase = a0 + step * 14;
    const PointF tip = at(a1, radius);
    // The head's base spans radius ± 6, wider than the band, so it sticks out on both sides.
    outlined(s, {at(headBase, radius + 6), tip, at(headBase, radius - 6)}, kWhite, kBlack);
}

}  // namespace

Surface PaintLogoPicture() {
    Surface s(270, 46, kBlack);
    const FontSpec big{"Arial", 20.25, true};
    const FontSpec small{"Arial", 8.25, true};
    drawText(s, big, 8, 2, "QFEngine", kBright);
    // The name starts at x = 8, so starting the subtitle at 16 plus the name's width leaves an
    // 8-pixel gap after it.
    drawText(s, small, 10 + textWidth(big, "QFEngine") + 6, 14, "Quillory Fable", kGold);
    drawLine(s, 8, 36, 261, 36, Pen{kGold});
    drawLine(s, 8, 38, 180, 38, Pen{rgb(0x60, 0x48, 0x38)});
    return s;
}

Surface PaintLoadingPicture() {
    Surface s(371, 139, kBlack);
    const FontSpec big{"Arial", 36, true};
    const FontSpec line{"Arial", 9.75, true};
    const std::string_view word = "LOADING";
    const std::string_view patience = "Een ogenblik geduld alstublieft...";
    // Centred horizontally by integer division: (371 − width) / 2.
    drawText(s, big, (371 - textWidth(big, word)) / 2, 22, word, kBright);
    drawLine(s, 40, 88, 330, 88, Pen{kGold});
    drawText(s, line, (371 - textWidth(line, patience)) / 2, 98, patience, kGold);
    return s;
}

Surface PaintEmptyBarPicture() {
    Surface s(721, 19, rgb(0x27, 0x1B, 0x12));
    drawRect(s, s.bounds(), Pen{rgb(0x50, 0x3C, 0x2C)});
    return s;
}

Surface PaintFullBarPicture() {
    Surface s(721, 19);
    for (int y = 0; y < 19; ++y) {
        // Brightest in the middle row, darker towards the edges.
        const int d = std::abs(9 - y) * 9;
        const Pixel c = rgb(static_cast<std::uint8_t>(std::max(0, 0xE8 - d)),
                            static_cast<std::uint8_t>(std::max(0, 0xA8 - d)),
                            static_cast<std::uint8_t>(std::max(0, 0x60 - d)));
        // One fill per row, each row a single pixel high.
        s.fillRect({0, y, 721, 1}, c);
    }
    drawRect(s, s.bounds(), Pen{rgb(0x60, 0x48, 0x38)});
    return s;
}

// Any n from 0 to 13 selects a shape; any other n raises kErrSubscript.
Surface PaintCursorPicture(int n) {
    Surface s(32, 32, kKey);
    switch (n) {
        // Nothing is drawn, so the whole cursor stays transparent.
        case 0:  // blank
            break;
        case 1:  // arrow, tip in the centre
            outlined(s, offset({{0, 0}, {0, 13}, {3, 10}, {6, 15}, {8, 14}, {5, 9}, {9, 9}}, 16, 16), kWhite, kBlack);
            break;
        case 2:  // hourglass
            fillRect(s, {9, 4, 14, 2}, kBlack);
            fillRect(s, {9, 26, 14, 2}, kBlack);
            // Two triangles meet at (16, 16). The small black triangle below them is drawn inside
            // the lower bulb.
            outlined(s, {{10, 6}, {22, 6}, {16, 16}}, kWhite, kBlack);
            outlined(s, {{16, 16}, {22, 26}, {10, 26}}, kWhite, kBlack);
            fillPolygon(s, std::vector<PointF>{{13, 25}, {19, 25}, {16, 20}}, kBlack);
            break;
        case 3:  // four-way arrow
            outlined(s,
                     {{16, 3},  {20, 8},  {18, 8},  {18, 14}, {24, 14}, {24, 12}, {29, 16}, {24, 20}, {24, 18},
                      {18, 18}, {18, 24}, {20, 24}, {16, 29}, {12, 24}, {14, 24}, {14, 18}, {8, 18},  {8, 20},
                      {3, 16},  {8, 12},  {8, 14},  {14, 14}, {14, 8},  {12, 8}},
                     kWhite, kBlack);
            break;
        case 4:  // curved arrow to the left
            curvedArrow(s, 24, 24, 9, 20, 95);
            break;
        case 5:  // curved arrow to the right
            // Here a1 is smaller than a0, so the step is negative and the arrow runs clockwise.
            // Cursors 6 and 7 are set up the same way.
            curvedArrow(s, 8, 24, 9, 160, 85);
            break;
        case 6:  // curved arrow up
            curvedArrow(s, 24, 8, 9, 250, 175);
            break;
        case 7:  // curved arrow down
            curvedArrow(s, 24, 24, 9, 110, 185);
            break;
        case 8:  // eye
            fillEllipse(s, {3, 9, 27, 15}, kBlack);
            fillEllipse(s, {4, 10, 25, 13}, kWhite);
            fillCircle(s, 16, 16, 5, rgb(0x30, 0x60, 0xB0));
            fillCircle(s, 16, 16, 2, kBlack);
            break;
        case 9:  // pointing hand, the finger's tip in the centre
            outlined(s,
                     {{15, 16}, {18, 16}, {19, 17}, {19, 22}, {22, 22}, {25, 23}, {26, 25}, {26, 30}, {12, 30},
                      {9, 26},  {9, 23},  {11, 23}, {14, 25}, {14, 17}},
                     kWhite, kBlack);
            break;
        case 10:  // wrench, its jaw at the centre
            outlined(s, {{17, 17}, {20, 15}, {29, 26}, {26, 29}, {15, 20}}, rgb(0xC0, 0xC0, 0xC0), kBlack);
            fillCircle(s, 14, 14, 6, rgb(0xC0, 0xC0, 0xC0));
            drawCircle(s, 14, 14, 6, Pen{kBlack});
            // Painting in the key colour cuts the jaw's opening out of the circle, making those
            // pixels transparent.
            fillPolygon(s, std::vector<PointF>{{9, 9}, {13, 9}, {16, 16}, {12, 13}}, kKey);
            break;
        case 11:  // open book
            outlined(s, {{3, 10}, {15, 12}, {15, 26}, {3, 24}}, kWhite, kBlack);
            outlined(s, {{17, 12}, {29, 10}, {29, 24}, {17, 26}}, kWhite, kBlack);
            // Draws lines at y = 15, 18 and 21 on each page, sloping opposite ways on the two
            // pages.
            for (int y = 15; y <= 21; y += 3) {
                drawLine(s, 6, y, 12, y + 1, Pen{rgb(0x60, 0x60, 0x60)});
                drawLine(s, 20, y + 1, 26, y, Pen{rgb(0x60, 0x60, 0x60)});
            }
            break;
        case 12:  // red cross
            // Pen width 4 makes the thick strokes of the cross.
            drawLine(s, 7, 7, 25, 25, Pen{rgb(0xE0, 0, 0), 4});
            drawLine(s, 25, 7, 7, 25, Pen{rgb(0xE0, 0, 0), 4});
            break;
        case 13:  // I-beam
            drawLine(s, 16, 7, 16, 25, Pen{kBlack});
            drawLine(s, 13, 6, 15, 6, Pen{kBlack});
            drawLine(s, 17, 6, 19, 6, Pen{kBlack});
            drawLine(s, 13, 26, 15, 26, Pen{kBlack});
            drawLine(s, 17, 26, 19, 26, Pen{kBlack});
            break;
        default:
            raiseError(kErrSubscript);
    }
    return s;
}

}  // namespace qf

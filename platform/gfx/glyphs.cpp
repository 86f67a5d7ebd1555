/*
 * Draws the symbol-font glyphs with fill and line primitives instead of a font. glyphForSymbol
 * turns a Marlett caption character into a Glyph, glyphBox sizes an em square for a point size,
 * and drawGlyph renders the shape in that box. drawGlyph lays each shape out in fractions of the
 * largest square centred in the box, so the same fractions give the same picture at any size. It
 * clips every primitive to the box intersected with the caller's clip. Arrows go through triangle,
 * which builds a pixel-exact triangle from one-pixel rows or columns rather than slanted lines.
 */
#include "platform/gfx/glyphs.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/clip_box.h"
#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/runtime/ansi_case.h"

namespace qf {

namespace {

// A solid triangle pointing one way, drawn row by row (or column by
// column) so that it stays crisp and symmetric at small sizes: its base is
// an odd number of pixels, its height half the base rounded up.
void triangle(Surface& s, const Rect& box, Glyph dir, Pixel color, const Rect* clip) {
    // The shape is sized by the box's shorter side. Example: em 11 gives base lround(6.38) = 6,
    // made odd as 5, and height 3, so the rows from the tip are 1, 3 and 5 pixels wide.
    const int em = std::min(box.w, box.h);
    int base = std::max(1, static_cast<int>(std::lround(em * 0.58)));
    // An odd base lets the one-pixel tip sit on the base's centre column.
    if (base % 2 == 0) --base;
    const int height = (base + 1) / 2;
    const bool vertical = dir == Glyph::ArrowUp || dir == Glyph::ArrowDown;
    // Centres the triangle's bounding box, whose extents swap for left and right arrows. For
    // ArrowUp in an 11 x 11 box, the base starts 3 pixels in from the left and the tip row 4
    // pixels down.
    const int baseX = box.x + (box.w - (vertical ? base : height)) / 2;
    const int baseY = box.y + (box.h - (vertical ? height : base)) / 2;
    for (int i = 0; i < height; ++i) {
        // Row i from the tip holds 2 i + 1 pixels.
        const int from = height - 1 - i;
        const int len = 2 * i + 1;
        // Up and left put the tip, i = 0, at the start of the box; down and right mirror the row
        // or column index so the tip lands at the far end.
        switch (dir) {
            case Glyph::ArrowUp: fillRect(s, {baseX + from, baseY + i, len, 1}, color, DrawMode::CopyPen, clip); break;
            case Glyph::ArrowDown:
                fillRect(s, {baseX + from, baseY + height - 1 - i, len, 1}, color, DrawMode::CopyPen, clip);
                break;
            case Glyph::ArrowLeft: fillRect(s, {baseX + i, baseY + from, 1, len}, color, DrawMode::CopyPen, clip); break;
            default: fillRect(s, {baseX + height - 1 - i, baseY + from, 1, len}, color, DrawMode::CopyPen, clip); break;
        }
    }
}

}  // namespace

std::optional<Glyph> glyphForSymbol(std::string_view fontName, char ch) {
    // The font name is compared without regard to ASCII case, but the character must match
    // exactly, so 'A' gives nothing.
    if (!asciiEqualsNoCase(fontName, "Marlett")) {
        return std::nullopt;
    }
    switch (ch) {
        case '0': return Glyph::Minimize;
        case '1': return Glyph::Maximize;
        case '2': return Glyph::Restore;
        case '3': return Glyph::ArrowLeft;
        case '4': return Glyph::ArrowRight;
        case '5': return Glyph::ArrowUp;
        case '6': return Glyph::ArrowDown;
        case 'a': return Glyph::Tick;
        case 'g': return Glyph::Square;
        case 'h': return Glyph::Bullet;
        case 'n': return Glyph::Dot;
        case 'r': return Glyph::Cross;
        case 'v': return Glyph::ChevronDown;
        default: return std::nullopt;
    }
}

Rect glyphBox(const Rect& area, double points) {
    // Example: 8.25 points give an 11-pixel em, which in a 20 x 20 area starts 4 pixels in. An
    // area smaller than the em gives a box that reaches past it.
    const int em = pointsToPixels(points);
    return {area.x + (area.w - em) / 2, area.y + (area.h - em) / 2, em, em};
}

void drawGlyph(Surface& s, const Rect& box, Glyph glyph, Pixel color, const Rect* clip) {
    if (box.empty()) {
        return;
    }
    // Nothing outside the box, whatever the shapes' pens do at its edges.
    const Rect inside = clip != nullptr ? Box::of(box).intersect(Box::of(*clip)).toRect() : box;
    if (inside.empty()) {
        return;
    }
    // The fractions below are of this square, so a box that is not square keeps the shapes square
    // and centred along its longer side.
    const int em = std::min(box.w, box.h);
    // Unit coordinates of a square of side em centred in the box.
    const double ox = box.x + (box.w - em) / 2.0;
    const double oy = box.y + (box.h - em) / 2.0;
    // Coordinates are floored to pixels, and widths are differences of floored ends. Example: at
    // em 11 with ox 0, px(0.7) - px(0.3) is 7 - 3 = 4.
    auto px = [&](double u) { return static_cast<int>(std::floor(ox + u * em)); };
    auto py = [&](double v) { return static_cast<int>(std::floor(oy + v * em)); };
    // Lines are about an eighth of the em thick and at least 1 pixel: em 11 gives 1, em 16 gives
    // 2.
    const int stroke = std::max(1, static_cast<int>(std::lround(em / 8.0)));
    const Pen pen{color, stroke};
    // A window outline at half the stroke, at least 1 pixel, with a solid title bar at least 2
    // pixels tall along its top edge.
    auto frame = [&](double u0, double v0, double u1, double v1) {
        const Rect r{px(u0), py(v0), px(u1) - px(u0), py(v1) - py(v0)};
        drawRect(s, r, {color, std::max(1, stroke / 2)}, &inside);
        fillRect(s, {r.x, r.y, r.w, std::max(2, stroke)}, color, DrawMode::CopyPen, &inside);  // title bar
    };
    switch (glyph) {
        case Glyph::ArrowLeft:
        case Glyph::ArrowRight:
        case Glyph::ArrowUp:
        case Glyph::ArrowDown: triangle(s, box, glyph, color, &inside); break;
        case Glyph::Tick:
            drawLine(s, px(0.22), py(0.5), px(0.42), py(0.7), pen, &inside);
            drawLine(s, px(0.42), py(0.7), px(0.8), py(0.3), pen, &inside);
            break;
        case Glyph::Cross:
            drawLine(s, px(0.25), py(0.25), px(0.73), py(0.73), pen, &inside);
            drawLine(s, px(0.73), py(0.25), px(0.25), py(0.73), pen, &inside);
            break;
        case Glyph::ChevronDown:
            drawLine(s, px(0.25), py(0.38), px(0.5), py(0.63), pen, &inside);
            drawLine(s, px(0.5), py(0.63), px(0.75), py(0.38), pen, &inside);
            break;
        case Glyph::Minimize:
            fillRect(s, {px(0.2), py(0.68), px(0.62) - px(0.2), std::max(2, stroke)}, color, DrawMode::CopyPen, &inside);
            break;
        case Glyph::Maximize: frame(0.15, 0.15, 0.85, 0.82); break;
        case Glyph::Restore:
            // Two overlapping outlines, one above and to the right of the other.
            frame(0.35, 0.12, 0.85, 0.55);
            frame(0.15, 0.38, 0.65, 0.82);
            break;
        // Bullet spans 0.38 to 0.62 of the em and Dot 0.3 to 0.7, so Dot is the larger; Square
        // fills the same rectangle as Dot.
        case Glyph::Bullet: fillEllipse(s, {px(0.38), py(0.38), px(0.62) - px(0.38), py(0.62) - py(0.38)}, color,
                                        DrawMode::CopyPen, &inside);
            break;
        case Glyph::Dot: fillEllipse(s, {px(0.3), py(0.3), px(0.7) - px(0.3), py(0.7) - py(0.3)}, color,
                                     DrawMode::CopyPen, &inside);
            break;
        case Glyph::Square:
            fillRect(s, {px(0.3), py(0.3), px(0.7) - px(0.3), py(0.7) - py(0.3)}, color, DrawMode::CopyPen, &inside);
            break;
    }
}

}  // namespace qf

// Symbol glyphs: the small pictures that windows show instead of text on
// picture buttons and scroll arrows, where a caption is one character of
// the system's symbol font. We draw them ourselves, scaled to a box.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/surface.h"

namespace qf {

enum class Glyph {
    ArrowLeft,    // solid triangles
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Tick,         // check mark
    Cross,        // the close cross
    Minimize,     // a bar at the bottom
    Maximize,     // a window frame
    Restore,      // two window frames
    Bullet,       // a small dot
    Dot,          // a larger dot
    Square,       // a filled square
    ChevronDown,  // an open arrowhead
};

// The glyph that character `ch` of the symbol font `fontName` shows
// ("Marlett", any case): "3" to "6" the four triangles, "a" the tick, "r"
// the cross, "0" to "2" the window buttons, "h" and "n" dots, "g" a square,
// "v" a chevron. Nothing for other fonts or characters.
std::optional<Glyph> glyphForSymbol(std::string_view fontName, char ch);

// Draws the glyph in `color`, scaled to `box` (normally a square of the
// font's em size), touching no pixel outside the box or the clip.
void drawGlyph(Surface& s, const Rect& box, Glyph glyph, Pixel color, const Rect* clip = nullptr);

// The em square of a font of `points` size, centred in `area`: the box a
// symbol caption of that font is drawn in.
Rect glyphBox(const Rect& area, double points);

}  // namespace qf

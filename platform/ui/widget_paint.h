// Drawing helpers shared by the controls: classic bevelled edges, focus
// marks, and text laid out in a box (word wrap, alignment, symbol fonts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"

namespace qf::ui {

// Fixed colours of the classic look (pixels).
inline constexpr Pixel kFace = 0xC0C0C0;
inline constexpr Pixel kShadow = 0x808080;
inline constexpr Pixel kDarkShadow = 0x000000;
inline constexpr Pixel kHighlight = 0xFFFFFF;
inline constexpr Pixel kLight = 0xDFDFDF;

// A one-pixel edge: top and left in `topLeft`, bottom and right in
// `bottomRight`.
void drawEdge(Surface& s, const Rect& r, Pixel topLeft, Pixel bottomRight, const Rect& clip);
// Two-pixel raised edge (buttons, window frames) and sunken edge (fields).
void drawRaised(Surface& s, const Rect& r, const Rect& clip);
void drawSunken(Surface& s, const Rect& r, const Rect& clip);
// A dotted focus rectangle.
void drawFocusRect(Surface& s, const Rect& r, const Rect& clip);

enum class Align { Left = 0, Right = 1, Center = 2 };

// A text set in a box: split at line feeds and, with wrap, at blanks so
// that lines fit the width; symbol fonts (Marlett and the like) draw
// their glyphs instead of letters.
class TextBlock {
public:
    TextBlock(const FontDesc& desc, std::string_view text, int wrapWidth, bool wrap);

    int lineHeight() const { return lineHeight_; }
    int width() const;   // the widest line
    int height() const { return static_cast<int>(lines_.size()) * lineHeight_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // Draws the lines from the top of `box`, each aligned within its width.
    void draw(Surface& s, const Rect& box, Align align, Pixel color, const Rect& clip) const;
    // The look of disabled text: the lines in the shadow colour over a
    // highlight copy one pixel down and to the right.
    void drawEngraved(Surface& s, const Rect& box, Align align, const Rect& clip) const;

private:
    std::shared_ptr<const Font> font_;
    std::string fontName_;
    bool symbol_ = false;
    int lineHeight_ = 0;
    std::vector<std::string> lines_;
    int lineWidth(const std::string& line) const;
};

// True for symbol fonts (Marlett), whose characters are glyphs.
bool isSymbolFont(std::string_view name);

// Strips the access-key marks of a caption: "&x" gives "x", "&&" gives "&".
std::string stripMnemonics(std::string_view caption);

}  // namespace qf::ui

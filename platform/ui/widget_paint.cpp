/*
 * Paints the classic bevelled look and lays out text for controls. The edge helpers draw one-pixel
 * frames, stacked two deep for raised and sunken borders. TextBlock splits its text into lines
 * once at construction, then measures and draws them; symbol fonts draw square glyph cells instead
 * of font text.
 */
#include "platform/ui/widget_paint.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/gfx/glyphs.h"

namespace qf::ui {

void drawEdge(Surface& s, const Rect& r, Pixel topLeft, Pixel bottomRight, const Rect& clip) {
    // The bottom and right strips are painted last, so the top-right and bottom-left corners end
    // up in bottomRight.
    if (r.w <= 0 || r.h <= 0) return;
    fillRect(s, {r.x, r.y, r.w, 1}, topLeft, DrawMode::CopyPen, &clip);
    fillRect(s, {r.x, r.y, 1, r.h}, topLeft, DrawMode::CopyPen, &clip);
    fillRect(s, {r.x, r.y + r.h - 1, r.w, 1}, bottomRight, DrawMode::CopyPen, &clip);
    fillRect(s, {r.x + r.w - 1, r.y, 1, r.h}, bottomRight, DrawMode::CopyPen, &clip);
}

void drawRaised(Surface& s, const Rect& r, const Rect& clip) {
    drawEdge(s, r, kHighlight, kDarkShadow, clip);
    // The inner ring is inset one pixel on every side; for a 2 x 2 rectangle it is 0 x 0 and
    // drawEdge skips it.
    drawEdge(s, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kLight, kShadow, clip);
}

void drawSunken(Surface& s, const Rect& r, const Rect& clip) {
    drawEdge(s, r, kShadow, kHighlight, clip);
    drawEdge(s, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kDarkShadow, kLight, clip);
}

void drawFocusRect(Surface& s, const Rect& r, const Rect& clip) {
    const Rect c = clip.intersect(r);
    if (c.empty()) return;
    auto dot = [&](int x, int y) {
        // Each dot inverts the pixel's colour bits, so drawing the same rectangle twice restores
        // it.
        if (c.contains(x, y)) s.setPixel(x, y, s.pixel(x, y) ^ 0xFFFFFFu);
    };
    for (int x = r.x; x < r.x + r.w; x += 2) {
        dot(x, r.y);
        dot(x, r.y + r.h - 1);
    }
    for (int y = r.y + 2; y < r.y + r.h - 1; y += 2) {
        dot(r.x, y);
        dot(r.x + r.w - 1, y);
    }
}

std::string stripMnemonics(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone '&' is dropped and a doubled one leaves a single '&', e.g. "Save && E&xit" gives
        // "Save & Exit"; a trailing '&' vanishes.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

bool isSymbolFont(std::string_view name) { return glyphForSymbol(name, 'a').has_value(); }

TextBlock::TextBlock(const FontDesc& desc, std::string_view text, int wrapWidth, bool wrap)
    : font_(Font::get(desc)), fontName_(desc.name) {
    symbol_ = isSymbolFont(desc.name);
    // Symbol fonts use square cells whose side is the point size in pixels and are never
    // word-wrapped.
    lineHeight_ = symbol_ ? pointsToPixels(desc.size) : font_->height();
    if (wrap && !symbol_ && wrapWidth > 0)
        lines_ = wrapText(*font_, text, wrapWidth);
    else
        lines_ = displayLines(text);
}

int TextBlock::lineWidth(const std::string& line) const {
    // Each symbol character is one square cell: three characters at lineHeight 13 measure 39
    // pixels.
    if (symbol_) return static_cast<int>(line.size()) * lineHeight_;
    return font_->textWidth(line);
}

int TextBlock::width() const {
    int w = 0;
    for (const std::string& l : lines_) w = std::max(w, lineWidth(l));
    return w;
}

void TextBlock::draw(Surface& s, const Rect& box, Align align, Pixel color, const Rect& clip) const {
    int y = box.y;
    for (const std::string& l : lines_) {
        const int w = lineWidth(l);
        int x = box.x;
        // Centring rounds toward zero: a 7-pixel line in a 20-pixel box starts 6 pixels in; a line
        // wider than the box gets a negative offset and is clipped.
        if (align == Align::Center) x = box.x + (box.w - w) / 2;
        if (align == Align::Right) x = box.x + box.w - w;
        if (symbol_) {
            for (std::size_t i = 0; i < l.size(); ++i) {
                const auto glyph = glyphForSymbol(fontName_, l[i]);
                const Rect g{x + static_cast<int>(i) * lineHeight_, y, lineHeight_, lineHeight_};
                if (glyph) drawGlyph(s, g, *glyph, color, &clip);
            }
        } else if (!l.empty()) {
            font_->draw(s, x, y, l, color, &clip);
        }
        y += lineHeight_;
    }
}

void TextBlock::drawEngraved(Surface& s, const Rect& box, Align align, const Rect& clip) const {
    draw(s, {box.x + 1, box.y + 1, box.w, box.h}, align, kHighlight, clip);
    draw(s, box, align, kShadow, clip);
}

}  // namespace qf::ui

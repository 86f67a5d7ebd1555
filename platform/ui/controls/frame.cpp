/*
 * Paints a frame: a background fill, an etched border whose top sits half a caption line down, and
 * the caption over a patch of background that breaks the border. Each setter stores its value and
 * repaints, and resetToDefaults keeps the frame out of the tab order.
 */
#include "platform/ui/controls/frame.h"

#include "platform/gfx/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

Frame::Frame(Control* parent, std::string name) : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {
    setTabStop(false);
}

void Frame::setCaption(std::string c) {
    caption_ = std::move(c);
    invalidateSelf();
}
void Frame::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}
void Frame::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void Frame::setFont(const FontDesc& f) {
    font_ = f;
    invalidateSelf();
}

void Frame::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    fillRect(target, {x, y, r.w, r.h}, toPixel(backColor_), DrawMode::CopyPen, &clip);
    const TextBlock text(font_, stripMnemonics(caption_), 0, false);
    // The border starts at the middle of the caption's line so the caption sits across its top
    // edge; a 13-pixel line puts the edge 6 pixels down.
    const int top = y + text.lineHeight() / 2;
    const Rect border{x, top, r.w, r.h - (top - y)};
    // The etched line: shadow, then highlight one pixel in.
    drawEdge(target, {border.x, border.y, border.w - 1, border.h - 1}, kShadow, kShadow, clip);
    drawEdge(target, {border.x + 1, border.y + 1, border.w - 1, border.h - 1}, kHighlight, kHighlight, clip);
    if (!caption_.empty()) {
        // The patch starts 8 pixels in and is 4 pixels wider than the text, which leaves 2 pixels
        // of background on each side of the caption.
        const Rect tb{x + 8, y, text.width() + 4, text.height()};
        fillRect(target, tb, toPixel(backColor_), DrawMode::CopyPen, &clip);
        const Pixel ink = enabled() ? toPixel(foreColor_) : kShadow;
        text.draw(target, {tb.x + 2, tb.y, tb.w, tb.h}, Align::Left, ink, clip);
    }
}

void Frame::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    caption_.clear();
    backColor_ = 0x8000000F;
    foreColor_ = 0x80000012;
    font_ = Canvas::defaultFont();
}

}  // namespace qf::ui

/*
 * Draws a caption, optionally on an opaque background and inside a 2-pixel sunken border, wrapped
 * to the inner width and engraved when disabled. Most setters go through changed, which fits the
 * size when AutoSize is on and then repaints. setCaption and setForeColor do nothing for an
 * unchanged value, and setForeColor only repaints because colour does not affect size.
 */
#include "platform/ui/controls/label.h"

#include "platform/gfx/draw.h"
#include "platform/ui/canvas.h"

namespace qf::ui {

Label::Label(Control* parent, std::string name) : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {}

// With UseMnemonic the ampersand markers are removed before measuring or drawing, so sizes follow
// the text as shown.
std::string Label::shownText() const { return useMnemonic_ ? stripMnemonics(caption_) : caption_; }

void Label::changed() {
    fit();
    invalidateSelf();
}

void Label::fit() {
    if (!autoSize_) return;
    // With WordWrap only the height follows the text, wrapped to the current width; otherwise
    // width and height both follow the unwrapped text. A border adds 4, 2 on each side, so
    // 80-pixel text with a border gives a width of 84.
    if (wordWrap_) {
        const TextBlock t(font_, shownText(), rect().w, true);
        setHeight(static_cast<float>(t.height() + (border_ ? 4 : 0)));
    } else {
        const TextBlock t(font_, shownText(), 0, false);
        move(left(), top(), static_cast<float>(t.width() + (border_ ? 4 : 0)),
             static_cast<float>(t.height() + (border_ ? 4 : 0)));
    }
}

void Label::setCaption(std::string c) {
    if (c == caption_) return;
    caption_ = std::move(c);
    changed();
}
void Label::setAlignment(Align a) {
    alignment_ = a;
    changed();
}
void Label::setAutoSize(bool on) {
    autoSize_ = on;
    changed();
}
void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    changed();
}
void Label::setBackStyle(BackStyle b) {
    backStyle_ = b;
    changed();
}
void Label::setBackColor(Color c) {
    backColor_ = c;
    changed();
}
void Label::setForeColor(Color c) {
    if (c == foreColor_) return;
    foreColor_ = c;
    invalidateSelf();
}
void Label::setFont(const FontDesc& f) {
    font_ = f;
    changed();
}
void Label::setUseMnemonic(bool on) {
    useMnemonic_ = on;
    changed();
}
void Label::setBorder(bool on) {
    border_ = on;
    changed();
}

void Label::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    if (backStyle_ == BackStyle::Opaque) fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    Rect inner = box;
    if (border_) {
        drawSunken(target, box, clip);
        inner = {x + 2, y + 2, r.w - 4, r.h - 4};
    }
    const Rect c = clip.intersect(inner);
    if (c.empty()) return;
    const TextBlock text(font_, shownText(), inner.w, true);
    if (enabled())
        text.draw(target, inner, alignment_, toPixel(foreColor_), c);
    else
        text.drawEngraved(target, inner, alignment_, c);
}

void Label::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    caption_.clear();
    alignment_ = Align::Left;
    autoSize_ = false;
    wordWrap_ = false;
    backStyle_ = BackStyle::Opaque;
    backColor_ = 0x8000000F;
    foreColor_ = 0x80000012;
    font_ = Canvas::defaultFont();
    useMnemonic_ = true;
    border_ = false;
}

}  // namespace qf::ui

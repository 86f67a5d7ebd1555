/*
 * A caption-only button that draws its edge from three pieces of state: whether it is enabled,
 * whether the left button went down on it (pressed_), and whether the pointer is still over it
 * (inside_). The mouse handlers keep pressed_ and inside_ up to date and repaint whenever either
 * changes. paint turns that state into a sunken edge, a raised edge or no edge. Click fires only
 * on a left release that is inside and while the button is enabled. Hover fires on every move that
 * stays within the bounds.
 */
#include "platform/ui/controls/picture_button.h"

#include "platform/gfx/draw.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

PictureButton::PictureButton(Control* parent, std::string name)
    : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {
    setTabStop(false);
}

// An unchanged caption returns early and skips the repaint.
void PictureButton::setCaption(std::string c) {
    if (c == caption_) return;
    caption_ = std::move(c);
    invalidateSelf();
}
void PictureButton::setFont(const FontDesc& f) {
    font_ = f;
    invalidateSelf();
}
void PictureButton::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void PictureButton::setDisabledColor(Color c) {
    disabledColor_ = c;
    invalidateSelf();
}
void PictureButton::setBackStyle(BackStyle b) {
    backStyle_ = b;
    invalidateSelf();
}
void PictureButton::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}

void PictureButton::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    if (backStyle_ == BackStyle::Opaque) fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    const bool enabledNow = enabled();
    // The button looks pushed in only while the left button is held and the pointer is still over
    // it; dragging out of the button pops it back up.
    const bool down = enabledNow && pressed_ && inside_;
    Application* a = Application::currentOrNull();
    // The application can be absent, and then nothing counts as hovered.
    const bool hovered = enabledNow && a && a->hover() == this;
    if (down)
        drawEdge(target, box, kShadow, kHighlight, clip);
    else if (hovered)
        drawEdge(target, box, kHighlight, kShadow, clip);
    const TextBlock text(font_, caption_, r.w, false);
    const int shift = down ? 1 : 0;
    // The caption is centred vertically and shifted one pixel right and down while pushed. For
    // example, a 24-pixel-high button with 14-pixel text gives a top of y + 5, or y + 6 when
    // pressed.
    const Rect tb{x + shift, y + (r.h - text.height()) / 2 + shift, r.w, text.height()};
    text.draw(target, tb, Align::Center, toPixel(enabledNow ? foreColor_ : disabledColor_), clip);
}

void PictureButton::handleMouseDown(int button, int, int, int) {
    if (button != kLeftButton) return;
    pressed_ = true;
    // The press starts inside by definition, so the sunken edge shows at once, before any move
    // arrives.
    inside_ = true;
    invalidateSelf();
}

void PictureButton::handleMouseMove(int buttons, int shift, int x, int y) {
    const Rect r = rect();
    // Bounds are in the button's own pixels, so inside means 0 <= x < width and 0 <= y < height.
    const bool inside = x >= 0 && y >= 0 && x < r.w && y < r.h;
    if (inside != inside_) {
        inside_ = inside;
        invalidateSelf();
    }
    if (inside) Hover(buttons, shift, static_cast<float>(x), static_cast<float>(y));
}

void PictureButton::handleMouseUp(int button, int, int, int, bool inside) {
    // A release that was not preceded by a press on this button is ignored, so no Click can come
    // without a matching press.
    if (button != kLeftButton || !pressed_) return;
    pressed_ = false;
    // pressed_ is cleared even when the release lands outside, so the next paint shows the button
    // up.
    invalidateSelf();
    if (inside && isEffectivelyEnabled()) Click();
}

void PictureButton::handleMouseLeave() {
    inside_ = false;
    invalidateSelf();
}

void PictureButton::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    caption_.clear();
    font_ = Canvas::defaultFont();
    foreColor_ = 0;
    disabledColor_ = 0x808080;
    backStyle_ = BackStyle::Transparent;
    backColor_ = 0x8000000F;
    pressed_ = inside_ = false;
}

}  // namespace qf::ui

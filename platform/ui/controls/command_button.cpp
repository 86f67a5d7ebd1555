/*
 * Implements a push button that paints a raised or pushed frame with a centred caption and raises
 * Click on a left release inside it, on Space, or through performClick. pressed_ records a left
 * press begun on the button and tracking_ whether the pointer is still over it. The button draws
 * pushed only while both hold, so dragging off and back flips the look. default_ and cancel_ are
 * reported to the window manager through isDefaultButton and isCancelButton.
 */
#include "platform/ui/controls/command_button.h"

#include "platform/gfx/draw.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

CommandButton::CommandButton(Control* parent, std::string name)
    : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {}

void CommandButton::setCaption(std::string c) {
    caption_ = std::move(c);
    invalidateSelf();
}
void CommandButton::setDefault(bool on) {
    default_ = on;
    invalidateSelf();
}
void CommandButton::setFont(const FontDesc& f) {
    font_ = f;
    invalidateSelf();
}
void CommandButton::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}

void CommandButton::performClick() {
    // Click is raised here only while the button is effectively enabled.
    if (isEffectivelyEnabled()) Click();
}

void CommandButton::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    Rect box{x, y, r.w, r.h};
    fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    const bool focused = hasFocus();
    // A default or focused button gets a dark outer outline, and the rest is drawn one pixel
    // further in on each side.
    if (default_ || focused) {
        drawEdge(target, box, kDarkShadow, kDarkShadow, clip);
        box = {box.x + 1, box.y + 1, box.w - 2, box.h - 2};
    }
    const bool down = pressed_ && tracking_;
    if (down)
        drawEdge(target, box, kShadow, kShadow, clip);
    else
        drawRaised(target, box, clip);
    const TextBlock text(font_, stripMnemonics(caption_), box.w - 8, false);
    // The caption moves one pixel right and down while the button is pushed.
    const int shift = down ? 1 : 0;
    const Rect tb{box.x + shift, box.y + (box.h - text.height()) / 2 + shift, box.w, text.height()};
    // The caption is clipped 2 pixels inside the frame.
    const Rect tc = clip.intersect({box.x + 2, box.y + 2, box.w - 4, box.h - 4});
    if (enabled())
        text.draw(target, tb, Align::Center, 0x000000, tc);
    else
        text.drawEngraved(target, tb, Align::Center, tc);
    if (focused) drawFocusRect(target, {box.x + 3, box.y + 3, box.w - 6, box.h - 6}, clip);
}

void CommandButton::handleMouseDown(int button, int, int, int) {
    if (button != kLeftButton) return;
    pressed_ = true;
    tracking_ = true;
    invalidateSelf();
}

void CommandButton::handleMouseMove(int buttons, int, int x, int y) {
    // Moves count only while a press begun here still holds the left button.
    if (!pressed_ || !(buttons & kLeftButton)) return;
    const Rect r = rect();
    // x and y are relative to the control, so inside means within 0..w-1 and 0..h-1.
    const bool inside = x >= 0 && y >= 0 && x < r.w && y < r.h;
    if (inside != tracking_) {
        tracking_ = inside;
        invalidateSelf();
    }
}

void CommandButton::handleMouseUp(int button, int, int, int, bool inside) {
    if (button != kLeftButton || !pressed_) return;
    pressed_ = false;
    tracking_ = false;
    invalidateSelf();
    // Both flags are cleared before Click, so the button repaints raised whether or not the
    // release was inside.
    if (inside) Click();
}

void CommandButton::handleKeyDown(int keyCode, int) {
    if (keyCode == key::kSpace) performClick();
}

void CommandButton::resetToDefaults() {
    Control::resetToDefaults();
    caption_.clear();
    default_ = cancel_ = false;
    font_ = Canvas::defaultFont();
    backColor_ = 0x8000000F;
    pressed_ = tracking_ = false;
}

}  // namespace qf::ui

/*
 * Draws and drives the two toggle controls. ToggleControl paints the square box or round button
 * and the caption beside it. It turns a left press released inside the control, or a Space press,
 * into userToggle, and leaves the value and the mark shown to the subclasses. CheckBox keeps a
 * value from 0 to 2, and OptionButton keeps a boolean; setting an OptionButton to true clears any
 * set OptionButton among its parent's children. Both raise Click from setValue, so assignments
 * from code and user actions report the same way.
 */
#include "platform/ui/controls/check_box.h"

#include "platform/gfx/draw.h"
#include "platform/runtime/error.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

namespace {

// Side of the square box or round button, in pixels; the caption starts kBox + 4 pixels right of
// the control's left edge.
constexpr int kBox = 13;

}  // namespace

ToggleControl::ToggleControl(Control* parent, std::string name, bool round)
    : Control(parent, std::move(name)), font_(Canvas::defaultFont()), round_(round) {}

void ToggleControl::setCaption(std::string c) {
    caption_ = std::move(c);
    invalidateSelf();
}
void ToggleControl::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}
void ToggleControl::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void ToggleControl::setFont(const FontDesc& f) {
    font_ = f;
    invalidateSelf();
}

void ToggleControl::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    // The whole control is filled first so a mark from the previous state never shows through.
    fillRect(target, {x, y, r.w, r.h}, toPixel(backColor_), DrawMode::CopyPen, &clip);
    const bool on = enabled();
    // The box is centred vertically: with a control 21 pixels high it starts (21 - 13) / 2 = 4
    // pixels down.
    const Rect box{x, y + (r.h - kBox) / 2, kBox, kBox};
    const int m = mark();
    if (round_) {
        fillEllipse(target, box, on ? kHighlight : kFace, DrawMode::CopyPen, &clip);
        drawEllipse(target, box, Pen{kShadow}, &clip);
        drawEllipse(target, {box.x + 1, box.y + 1, box.w - 2, box.h - 2}, Pen{kDarkShadow}, &clip);
        // A 5x5 dot inset by 4 sits centred in the 13-pixel circle (4 + 5 + 4 = 13); when disabled
        // it is drawn grey.
        if (m) fillEllipse(target, {box.x + 4, box.y + 4, 5, 5}, on ? Pixel{0} : kShadow, DrawMode::CopyPen, &clip);
    } else {
        // A greyed check box (mark 2) keeps the face colour even when enabled, so it looks like a
        // disabled one.
        fillRect(target, box, (on && m != 2) ? kHighlight : kFace, DrawMode::CopyPen, &clip);
        drawSunken(target, box, clip);
        if (m) {
            // Black ink only for an enabled, ticked box; greyed or disabled marks are drawn in the
            // shadow colour.
            const Pixel ink = (on && m == 1) ? Pixel{0} : kShadow;
            // Each pass draws the tick one pixel lower, making it three pixels thick: a short
            // stroke from (3,5) down to (5,7), then a long one up to (9,3).
            for (int k = 0; k < 3; ++k) {
                drawLine(target, box.x + 3, box.y + 5 + k, box.x + 5, box.y + 7 + k, Pen{ink}, &clip);
                drawLine(target, box.x + 5, box.y + 7 + k, box.x + 9, box.y + 3 + k, Pen{ink}, &clip);
            }
        }
    }
    // Mnemonic markers are stripped before drawing.
    const TextBlock text(font_, stripMnemonics(caption_), 0, false);
    const Rect tb{x + kBox + 4, y + (r.h - text.height()) / 2, r.w - kBox - 4, text.height()};
    // The caption is clipped to the control's own rectangle as well as to the incoming clip.
    const Rect tc = clip.intersect({x, y, r.w, r.h});
    if (on)
        text.draw(target, tb, Align::Left, toPixel(foreColor_), tc);
    else
        text.drawEngraved(target, tb, Align::Left, tc);
    // The focus rectangle hugs the drawn text with a one-pixel margin and is skipped when there is
    // no caption.
    if (hasFocus() && !caption_.empty())
        drawFocusRect(target, {tb.x - 1, tb.y - 1, text.width() + 2, text.height() + 2}, tc);
}

void ToggleControl::handleMouseDown(int button, int, int, int) {
    // Only a left press arms the control; the toggle waits for the release.
    if (button == kLeftButton) pressed_ = true;
}

void ToggleControl::handleMouseUp(int button, int, int, int, bool inside) {
    // A release without a matching press here (pressed elsewhere, released here) does nothing.
    if (button != kLeftButton || !pressed_) return;
    pressed_ = false;
    if (inside) userToggle();
}

void ToggleControl::handleKeyDown(int keyCode, int) {
    if (keyCode == key::kSpace) userToggle();
}

// round_ is left alone, so a reset control keeps its kind.
void ToggleControl::resetToDefaults() {
    Control::resetToDefaults();
    caption_.clear();
    backColor_ = 0x8000000F;
    foreColor_ = 0x80000012;
    font_ = Canvas::defaultFont();
    pressed_ = false;
}

CheckBox::CheckBox(Control* parent, std::string name) : ToggleControl(parent, std::move(name), false) {}

void CheckBox::setValue(int v) {
    // Values outside 0..2 raise kErrInvalidPropertyValue.
    if (v < 0 || v > 2) raiseError(kErrInvalidPropertyValue);
    // Assigning the current value neither repaints nor raises Click.
    if (v == value_) return;
    value_ = v;
    invalidateSelf();
    Click();
}

void CheckBox::resetToDefaults() {
    ToggleControl::resetToDefaults();
    value_ = 0;
}

OptionButton::OptionButton(Control* parent, std::string name) : ToggleControl(parent, std::move(name), true) {}

void OptionButton::setValue(bool v) {
    // Assigning true to a chosen button raises Click again without repainting; assigning false to
    // a cleared one does nothing.
    if (v == value_) {
        if (v) Click();
        return;
    }
    value_ = v;
    invalidateSelf();
    // Clearing a button raises no Click.
    if (!v) return;
    for (Control* sibling : parent()->children()) {
        auto* o = dynamic_cast<OptionButton*>(sibling);
        // Siblings are cleared through value_ directly, so they repaint but raise no Click of
        // their own.
        if (o && o != this && o->value_) {
            o->value_ = false;
            o->invalidateSelf();
        }
    }
    Click();
}

void OptionButton::resetToDefaults() {
    ToggleControl::resetToDefaults();
    value_ = false;
}

}  // namespace qf::ui

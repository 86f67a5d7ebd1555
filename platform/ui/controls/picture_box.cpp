/*
 * A canvas control with an optional one- or two-pixel border, drawn flat or sunken by paintFrame,
 * which shrinks the client area on each side. When AutoSize is on, the control's size is kept at
 * the picture's size plus twice the border width. setPicture, setAutoSize and both border setters
 * all resize it this way. The border setters first call resizeSurfaces so the surfaces match the
 * new frame before the size is fitted.
 */
#include "platform/ui/controls/picture_box.h"

#include <algorithm>

#include "platform/ui/widget_paint.h"

namespace qf::ui {

PictureBox::PictureBox(Control* parent, std::string name) : Canvas(parent, std::move(name)) {}

// No border gives 0; a border is 2 pixels for the 3D look and 1 pixel flat.
int PictureBox::borderWidth() const {
    if (border_ == ControlBorder::None) return 0;
    return appearance_ == Appearance::ThreeD ? 2 : 1;
}

// The client area starts inside the border. For example, a 100 x 50 box with a 3D border gives {2,
// 2, 96, 46}; a box narrower than twice the border gives width 0 rather than a negative width.
Rect PictureBox::clientArea() const {
    const Rect r = rect();
    const int b = borderWidth();
    return {b, b, std::max(0, r.w - 2 * b), std::max(0, r.h - 2 * b)};
}

// Does nothing unless AutoSize is on and a picture is set; otherwise it sizes the control to the
// picture plus the border on both sides.
void PictureBox::fitToPicture() {
    if (!autoSize_ || !picture()) return;
    const int b = borderWidth();
    setWidth(static_cast<float>(picture()->width() + 2 * b));
    setHeight(static_cast<float>(picture()->height() + 2 * b));
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    fitToPicture();
}

// The border changes the client area, so the surfaces are resized before the control is refitted
// and repainted.
void PictureBox::setBorderStyle(ControlBorder b) {
    border_ = b;
    resizeSurfaces();
    fitToPicture();
    invalidateSelf();
}

void PictureBox::setAppearance(Appearance a) {
    appearance_ = a;
    resizeSurfaces();
    fitToPicture();
    invalidateSelf();
}

// The new size is applied before the base class takes the picture, so the picture is stored at a
// size that already fits it; an empty picture leaves the size alone.
void PictureBox::setPicture(Picture p) {
    if (autoSize_ && p) {
        const int b = borderWidth();
        move(left(), top(), static_cast<float>(p->width() + 2 * b), static_cast<float>(p->height() + 2 * b));
    }
    Canvas::setPicture(std::move(p));
}

void PictureBox::paintFrame(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    // With no border there is no frame to draw, so the frame area is left as painted underneath.
    if (border_ == ControlBorder::None) return;
    if (appearance_ == Appearance::ThreeD)
        drawSunken(target, {x, y, r.w, r.h}, clip);
    else
        drawEdge(target, {x, y, r.w, r.h}, 0x000000, 0x000000, clip);
}

void PictureBox::resetToDefaults() {
    Canvas::resetToDefaults();
    autoSize_ = false;
    border_ = ControlBorder::FixedSingle;
    appearance_ = Appearance::ThreeD;
}

}  // namespace qf::ui

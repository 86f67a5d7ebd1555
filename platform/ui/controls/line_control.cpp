/*
 * Keeps a line between two points of the container and moves the control's box to enclose it,
 * padded for the pen width. paint turns the points back into screen coordinates through the box's
 * offset.
 */
#include "platform/ui/controls/line_control.h"

#include <algorithm>

#include "platform/gfx/draw.h"

namespace qf::ui {

LineControl::LineControl(Control* parent, std::string name) : Control(parent, std::move(name)) { setTabStop(false); }

void LineControl::fitBounds() {
    // The control's box holds the line and its width.
    const int pad = width_ / 2;
    const int l = std::min(x1_, x2_) - pad, t = std::min(y1_, y2_) - pad;
    // Half the width goes before the smaller coordinate and the rest after the larger: width 3
    // from x 10 to 20 gives pad 1, left 9, right 22 and a box width of 13.
    const int r = std::max(x1_, x2_) + width_ - pad, b = std::max(y1_, y2_) + width_ - pad;
    move(static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l), static_cast<float>(b - t));
    invalidateSelf();
}

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    fitBounds();
}

void LineControl::setBorderColor(Color c) {
    color_ = c;
    invalidateSelf();
}

void LineControl::setBorderWidth(int w) {
    // Widths below 1 become 1, so the box is never narrower than one pixel.
    width_ = std::max(1, w);
    fitBounds();
}

void LineControl::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const int dx = x - r.x, dy = y - r.y;  // container client origin on screen
    drawLine(target, x1_ + dx, y1_ + dy, x2_ + dx, y2_ + dy, Pen{toPixel(color_), width_, DrawMode::CopyPen}, &clip);
}

void LineControl::resetToDefaults() {
    Control::resetToDefaults();
    setTabStop(false);
    x1_ = y1_ = x2_ = y2_ = 0;
    color_ = 0x80000008;
    width_ = 1;
}

}  // namespace qf::ui

// The vertical scroll bar that list boxes, text boxes and drop-down lists
// draw inside themselves: two arrow buttons, a track and a thumb. It is a
// helper of those controls, not a control of its own.
#pragma once

#include "platform/gfx/surface.h"

namespace qf::ui {

class VScrollBar {
public:
    // Range 0..maxValue, `page` lines visible at once.
    void setRange(int maxValue, int page);
    int value() const { return value_; }
    // Clamped to the range; returns whether it changed.
    bool setValue(int v);
    int maxValue() const { return max_; }

    // Geometry: the bar's rectangle in the owner's client coordinates.
    void setRect(const Rect& r) { rect_ = r; }
    const Rect& rect() const { return rect_; }

    void paint(Surface& s, int originX, int originY, const Rect& clip, bool enabled) const;

    // Pointer handling in the owner's client coordinates; each returns
    // whether the value changed. press() returns false when the point is
    // not on the bar (the owner handles it).
    bool contains(int x, int y) const { return rect_.contains(x, y); }
    bool press(int x, int y, bool* changed);
    bool drag(int x, int y);
    void release() { dragging_ = false; }
    bool dragging() const { return dragging_; }

private:
    Rect thumbRect() const;
    int trackTop() const { return rect_.y + rect_.w; }
    int trackHeight() const;

    Rect rect_{};
    int max_ = 0;
    int page_ = 1;
    int value_ = 0;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

}  // namespace qf::ui

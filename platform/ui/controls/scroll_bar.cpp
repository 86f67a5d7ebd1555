/*
 * A scroll-bar helper. Its owner sets the rectangle with setRect and the value range with
 * setRange, then passes pointer events through press, drag and release and reads value() back.
 * Thumb size and position are derived from max_, page_ and value_ each time they are needed; none
 * of that geometry is stored. The two arrow buttons are squares the width of the bar, at its top
 * and bottom, and the track is the space between them.
 */
#include "platform/ui/controls/scroll_bar.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/gfx/glyphs.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

void VScrollBar::setRange(int maxValue, int page) {
    max_ = std::max(0, maxValue);
    page_ = std::max(1, page);
    // When the range shrinks, the current value is pulled back inside it.
    value_ = std::clamp(value_, 0, max_);
}

bool VScrollBar::setValue(int v) {
    v = std::clamp(v, 0, max_);
    if (v == value_) return false;
    value_ = v;
    return true;
}

// The arrow buttons are squares as tall as the bar is wide, so the track is the height minus two
// widths.
int VScrollBar::trackHeight() const { return std::max(0, rect_.h - 2 * rect_.w); }

Rect VScrollBar::thumbRect() const {
    const int track = trackHeight();
    // With nothing to scroll, or a track of 8 pixels or less, there is no thumb.
    if (max_ <= 0 || track <= 8) return {};
    const int total = max_ + page_;
    // The thumb's share of the track is the share of the visible page in the whole. For example,
    // track 100, max 90 and page 10 give height 10; at value 45 the top is trackTop + 90 * 45 /
    // 90, which is trackTop + 45.
    const int h = std::clamp(track * page_ / total, 8, track);
    const int y = trackTop() + (track - h) * value_ / max_;
    return {rect_.x, y, rect_.w, h};
}

void VScrollBar::paint(Surface& s, int ox, int oy, const Rect& clip, bool enabled) const {
    const Rect r{rect_.x + ox, rect_.y + oy, rect_.w, rect_.h};
    if (r.empty()) return;
    // Track: a checker of face and highlight.
    const Rect c = clip.intersect(r);
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) s.setPixel(x, y, ((x + y) & 1) ? kFace : kHighlight);
    // A disabled bar, or one with nothing to scroll, gets grey arrows and no thumb.
    const bool active = enabled && max_ > 0;
    const Pixel arrow = active ? Pixel{0x000000} : kShadow;
    const Rect up{r.x, r.y, r.w, r.w};
    const Rect down{r.x, r.y + r.h - r.w, r.w, r.w};
    for (const Rect& b : {up, down}) {
        fillRect(s, b, kFace, DrawMode::CopyPen, &clip);
        drawRaised(s, b, clip);
    }
    const Rect gu{up.x + 3, up.y + 3, up.w - 6, up.h - 6};
    const Rect gd{down.x + 3, down.y + 3, down.w - 6, down.h - 6};
    drawGlyph(s, gu, Glyph::ArrowUp, arrow, &clip);
    drawGlyph(s, gd, Glyph::ArrowDown, arrow, &clip);
    if (active) {
        // thumbRect is in the owner's coordinates, so it is moved by the same origin as the bar.
        Rect t = thumbRect();
        t.x += ox;
        t.y += oy;
        if (!t.empty()) {
            fillRect(s, t, kFace, DrawMode::CopyPen, &clip);
            drawRaised(s, t, clip);
        }
    }
}

bool VScrollBar::press(int x, int y, bool* changed) {
    *changed = false;
    if (!rect_.contains(x, y)) return false;
    if (max_ <= 0) return true;
    // Presses on the arrows step by one line, presses on the track beside the thumb step by a
    // page, and a press on the thumb starts a drag.
    if (y < rect_.y + rect_.w) {
        *changed = setValue(value_ - 1);
    } else if (y >= rect_.y + rect_.h - rect_.w) {
        *changed = setValue(value_ + 1);
    } else {
        const Rect t = thumbRect();
        if (y < t.y) {
            *changed = setValue(value_ - page_);
        } else if (y >= t.y + t.h) {
            *changed = setValue(value_ + page_);
        } else {
            dragging_ = true;
            // Storing where the thumb was grabbed keeps it from jumping to the pointer when
            // dragging starts.
            dragOffset_ = y - t.y;
        }
    }
    return true;
}

bool VScrollBar::drag(int, int y) {
    if (!dragging_ || max_ <= 0) return false;
    const Rect t = thumbRect();
    const int span = trackHeight() - t.h;
    if (span <= 0) return false;
    const int top = y - dragOffset_ - trackTop();
    // This maps the thumb's top back to a value, rounded to the nearest. For example, span 90, max
    // 90 and top 45 give (4050 + 45) / 90, which is 45.
    const int v = (top * max_ + span / 2) / span;
    return setValue(v);
}

}  // namespace qf::ui

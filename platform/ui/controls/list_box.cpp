/*
 * Draws and drives a selectable list of texts held in an ItemList, with a vertical scroll bar
 * shown when more entries exist than fit. layout recomputes the bar's visibility and range and the
 * clamped TopIndex, and it runs after every change to the entries, size, font or border. Mouse,
 * key and wheel input goes through chooseByUser and setTopIndex, which keep the selection in view
 * and raise Click or Scroll. selecting_ tracks a left-button drag that keeps choosing entries.
 */
#include "platform/ui/controls/list_box.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/display.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

ListBox::ListBox(Control* parent, std::string name) : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {}

// Rows get one extra pixel, so a 13-pixel font gives 14-pixel rows.
int ListBox::itemHeight() const { return Font::get(font_)->height() + 1; }

Rect ListBox::itemsArea() const {
    const Rect r = rect();
    const int b = border_ ? 2 : 0;
    return {b, b, std::max(0, r.w - 2 * b - (showBar_ ? kScrollBarSize : 0)), std::max(0, r.h - 2 * b)};
}

int ListBox::visibleCount() const {
    const Rect r = rect();
    const int b = border_ ? 2 : 0;
    // The result is at least 1 even when the list is shorter than one row; a height of 100 with a
    // border and 14-pixel rows gives (100-4)/14 = 6.
    return std::max(1, (r.h - 2 * b) / itemHeight());
}

void ListBox::layout() {
    const Rect r = rect();
    const int b = border_ ? 2 : 0;
    const int visible = visibleCount();
    // The bar shows only when entries outnumber the whole visible rows; its range runs to the last
    // TopIndex that still fills the view, so 10 entries with 6 visible give 4.
    showBar_ = listCount() > visible;
    bar_.setRect({r.w - b - kScrollBarSize, b, kScrollBarSize, std::max(0, r.h - 2 * b)});
    const int maxTop = std::max(0, listCount() - visible);
    bar_.setRange(maxTop, visible);
    topIndex_ = std::clamp(topIndex_, 0, maxTop);
    bar_.setValue(topIndex_);
    invalidateSelf();
}

void ListBox::addItem(std::string text, int index) {
    newIndex_ = items_.add(std::move(text), index);
    // An insertion at or before the selection pushes the selected entry down one place, so the
    // index follows it.
    if (listIndex_ >= newIndex_) ++listIndex_;
    layout();
}

void ListBox::removeItem(int index) {
    items_.remove(index);
    // Removing the selected entry clears the selection; removing one above it moves the index up.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    layout();
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    layout();
}

void ListBox::setList(int index, std::string text) {
    items_.setText(index, std::move(text));
    invalidateSelf();
}

void ListBox::setListIndex(int index) {
    // Unlike a user choice, the same index still raises Click, and -1 clears the selection without
    // scrolling.
    if (index < -1 || index >= listCount()) raiseError(kErrInvalidPropertyValue);
    listIndex_ = index;
    if (index >= 0) ensureVisible(index);
    invalidateSelf();
    Click();
}

void ListBox::setTopIndex(int index) {
    // Index 0 is allowed on an empty list. A valid index past the last full page is clamped so the
    // view never ends short: with 10 entries and 6 visible, 8 becomes 4.
    if (index < 0 || (listCount() > 0 && index >= listCount())) raiseError(kErrInvalidPropertyValue);
    const int maxTop = std::max(0, listCount() - visibleCount());
    const int t = std::clamp(index, 0, maxTop);
    if (t == topIndex_) return;
    topIndex_ = t;
    bar_.setValue(t);
    invalidateSelf();
}

void ListBox::ensureVisible(int index) {
    const int visible = visibleCount();
    if (index < topIndex_)
        setTopIndex(index);
    else if (index >= topIndex_ + visible)
        setTopIndex(index - visible + 1);
}

void ListBox::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}
void ListBox::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void ListBox::setFont(const FontDesc& f) {
    font_ = f;
    layout();
}
void ListBox::setBorder(bool on) {
    border_ = on;
    layout();
}

int ListBox::itemAt(int y) const {
    const Rect a = itemsArea();
    if (y < a.y) return -1;
    // Rows are counted from TopIndex; a point below the last entry gives -1, which chooseByUser
    // ignores.
    const int i = topIndex_ + (y - a.y) / itemHeight();
    return i < listCount() ? i : -1;
}

void ListBox::chooseByUser(int index) {
    if (index < 0 || index == listIndex_) return;
    listIndex_ = index;
    ensureVisible(index);
    invalidateSelf();
    Click();
}

void ListBox::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    if (border_) drawSunken(target, box, clip);
    const Rect a = offset(itemsArea(), x, y);
    const Rect c = clip.intersect(a);
    const auto font = Font::get(font_);
    const int h = itemHeight();
    const bool focused = hasFocus();
    // The loop stops at the last entry or once a row would start below the area, so a partly
    // visible last row is still drawn, clipped.
    for (int i = topIndex_, row = 0; i < listCount() && row * h < a.h; ++i, ++row) {
        const Rect line{a.x, a.y + row * h, a.w, h};
        Pixel ink = toPixel(foreColor_);
        if (i == listIndex_) {
            fillRect(target, line, toPixel(sysColorValue(kColorHighlight)), DrawMode::CopyPen, &c);
            ink = toPixel(sysColorValue(kColorHighlightText));
        }
        if (!enabled()) ink = kShadow;
        font->draw(target, line.x + 2, line.y, items_.text(i), ink, &c);
        if (focused && i == listIndex_) drawFocusRect(target, line, c);
    }
    if (showBar_) bar_.paint(target, x, y, clip, enabled());
}

bool ListBox::pressBar(int x, int y) {
    bool changed = false;
    // changed reports whether the bar's value moved, and only then does the list scroll and raise
    // Scroll.
    if (!showBar_ || !bar_.press(x, y, &changed)) return false;
    if (changed) followBar();
    return true;
}

void ListBox::followBar() {
    topIndex_ = bar_.value();
    invalidateSelf();
    Scroll();
}

void ListBox::handleMouseDown(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    if (pressBar(x, y)) return;
    selecting_ = true;
    chooseByUser(itemAt(y));
}

void ListBox::handleMouseMove(int buttons, int, int x, int y) {
    if (bar_.dragging()) {
        if (bar_.drag(x, y)) followBar();
        return;
    }
    // Dragging above or below the list chooses the entry just outside the visible rows, which
    // scrolls the list through ensureVisible.
    if (!selecting_ || !(buttons & kLeftButton)) return;
    const Rect a = itemsArea();
    if (y < a.y) {
        chooseByUser(std::max(0, topIndex_ - 1));
    } else if (y >= a.y + a.h) {
        chooseByUser(std::min(listCount() - 1, topIndex_ + visibleCount()));
    } else {
        chooseByUser(itemAt(y));
    }
}

void ListBox::handleMouseUp(int button, int, int, int, bool) {
    if (button != kLeftButton) return;
    selecting_ = false;
    bar_.release();
}

void ListBox::handleDblClick(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    // The release of a double click is no click and does not come back
    // here: on the bar the second press scrolls as a press does but takes
    // no hold of the thumb.
    if (pressBar(x, y)) {
        bar_.release();
        return;
    }
    chooseByUser(itemAt(y));
    DblClick();
}

void ListBox::handleMouseWheel(int delta) {
    const int before = topIndex_;
    // Each wheel step moves three rows, and a positive delta scrolls up; setTopIndex then clamps
    // to the last full page.
    setTopIndex(std::clamp(topIndex_ - 3 * delta, 0, std::max(0, listCount() - 1)));
    if (topIndex_ != before) Scroll();
}

void ListBox::handleKeyDown(int keyCode, int) {
    if (listCount() == 0) return;
    int i = listIndex_;
    switch (keyCode) {
        case key::kUp: i = std::max(0, i - 1); break;
        case key::kDown: i = std::min(listCount() - 1, i + 1); break;
        case key::kPageUp: i = std::max(0, i - visibleCount() + 1); break;
        // Page keys move by one fewer than the visible rows so one entry stays in view; with no
        // selection, PageDown starts from 0.
        case key::kPageDown: i = std::min(listCount() - 1, std::max(0, i) + visibleCount() - 1); break;
        case key::kHome: i = 0; break;
        case key::kEnd: i = listCount() - 1; break;
        default: return;
    }
    chooseByUser(i);
}

void ListBox::resetToDefaults() {
    Control::resetToDefaults();
    items_.clear();
    items_.setSorted(false);
    listIndex_ = -1;
    topIndex_ = 0;
    newIndex_ = -1;
    backColor_ = 0x80000005;
    foreColor_ = 0x80000008;
    font_ = Canvas::defaultFont();
    border_ = true;
    showBar_ = false;
    selecting_ = false;
}

}  // namespace qf::ui

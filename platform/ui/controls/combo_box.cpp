/*
 * Implements the drop-down combo box: ItemList holds the entries and listIndex_ the chosen one,
 * which the closed field paints beside a drop button. openList sets top_ and bar_ and hands the
 * control to Application::openPopup. The application then forwards mouse, wheel and key input to
 * the popup methods and calls paintPopup, and popupClosed clears the open state. Picks go through
 * choose, which ignores out-of-range or unchanged indices and raises Click. Scrolling goes through
 * scrollTo or followBar, which keep top_ and bar_ in step and raise Scroll.
 */
#include "platform/ui/controls/combo_box.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/gfx/glyphs.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/display.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

namespace {

// Most rows the open list shows; longer lists get a scroll bar.
constexpr int kMaxRows = 8;

}  // namespace

ComboBox::ComboBox(Control* parent, std::string name) : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {}

void ComboBox::addItem(std::string text, int index) {
    // The chosen index shifts when an entry lands at or before it: chosen 3, inserted at 2, it
    // becomes 4.
    newIndex_ = items_.add(std::move(text), index);
    if (listIndex_ >= newIndex_) ++listIndex_;
    invalidateSelf();
}

void ComboBox::removeItem(int index) {
    items_.remove(index);
    // Removing the chosen entry leaves none chosen; removing one before it shifts the choice down
    // by one.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    invalidateSelf();
}

void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    top_ = 0;
    invalidateSelf();
}

// Unlike choose, this accepts -1 to clear the choice and raises Click even when the index is
// unchanged.
void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) raiseError(kErrInvalidPropertyValue);
    listIndex_ = index;
    invalidateSelf();
    Click();
}

void ComboBox::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}
void ComboBox::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void ComboBox::setFont(const FontDesc& f) {
    font_ = f;
    invalidateSelf();
}

void ComboBox::choose(int index) {
    if (index < 0 || index >= listCount() || index == listIndex_) return;
    listIndex_ = index;
    invalidateSelf();
    Click();
}

// Each row is the font height plus one pixel.
int ComboBox::rowHeight() const { return Font::get(font_)->height() + 1; }
// 3 entries give 3 rows, 20 give 8, and an empty list still gives 1.
int ComboBox::popupRows() const { return std::clamp(listCount(), 1, kMaxRows); }

Rect ComboBox::popupRect() const {
    const ScreenPoint o = screenOrigin();
    const Rect r = rect();
    // The extra 2 pixels are the one-pixel border above and below.
    const int h = popupRows() * rowHeight() + 2;
    int y = o.y + r.h;
    // The list flips above the field only when it fits there. Field at y 400, height 20, list 114
    // high: it starts at 420, and if that runs past the screen bottom it moves to 286.
    if (y + h > kScreenHeight && o.y - h >= 0) y = o.y - h;
    return {o.x, y, r.w, h};
}

Rect ComboBox::entryRect(int index) const {
    // Hidden entries give an empty Rect, which contains no point, so entryAt skips them.
    if (!open_ || index < top_ || index >= top_ + popupRows() || index >= listCount()) return {};
    const Rect p = popupRect();
    const int bar = listCount() > kMaxRows ? kScrollBarSize : 0;
    const int h = rowHeight();
    // With top_ 5, row height 14 and index 7, the entry starts 1 + 2 * 14 = 29 pixels below the
    // popup top.
    return {p.x + 1, p.y + 1 + (index - top_) * h, p.w - 2 - bar, h};
}

void ComboBox::scrollTo(int top) {
    // 20 entries with 8 rows allow tops 0 to 12.
    const int maxTop = std::max(0, listCount() - popupRows());
    top = std::clamp(top, 0, maxTop);
    // An unchanged top raises no Scroll.
    if (top == top_) return;
    top_ = top;
    bar_.setValue(top_);
    damagePopup();
    Scroll();
}

void ComboBox::followBar() {
    // bar_ has already moved and clamped itself, so only top_ follows it.
    top_ = bar_.value();
    damagePopup();
    Scroll();
}

void ComboBox::openList() {
    if (open_ || listCount() == 0) return;
    // DropDown handlers run while droppedDown() is still false.
    DropDown();
    open_ = true;
    hot_ = listIndex_;
    const int rows = popupRows();
    // The chosen entry ends up on the last visible row: 20 entries, chosen 10, 8 rows gives top 3;
    // chosen 2 clamps to 0.
    top_ = std::clamp(listIndex_ < 0 ? 0 : listIndex_ - rows + 1, 0, std::max(0, listCount() - rows));
    const Rect p = popupRect();
    // The bar's rectangle is relative to the popup origin, inside its right border; presses and
    // drags subtract p.x and p.y to match.
    bar_.setRect({p.w - 1 - kScrollBarSize, 1, kScrollBarSize, p.h - 2});
    bar_.setRange(std::max(0, listCount() - rows), rows);
    bar_.setValue(top_);
    // A press that opened the list cannot pick an entry on its release.
    pressedInList_ = false;
    Application::current().openPopup(this);
    invalidateSelf();
}

void ComboBox::popupClosed() {
    open_ = false;
    // Releasing the bar ends any thumb drag in progress when the list closes.
    bar_.release();
    invalidateSelf();
}

bool ComboBox::popupContains(int sx, int sy) const { return popupRect().contains(sx, sy); }

// Only visible rows are tested; the border, the scroll bar and the space outside give -1.
int ComboBox::entryAt(int sx, int sy) const {
    for (int i = top_; i < top_ + popupRows() && i < listCount(); ++i)
        if (entryRect(i).contains(sx, sy)) return i;
    return -1;
}

void ComboBox::popupMouseDown(int sx, int sy) {
    const Rect p = popupRect();
    if (listCount() > kMaxRows) {
        bool changed = false;
        // press reports whether the bar was hit and, through changed, whether its value moved.
        if (bar_.press(sx - p.x, sy - p.y, &changed)) {
            if (changed) followBar();
            return;
        }
    }
    pressedInList_ = true;
    // hot_ follows the press and may become -1 when the press misses every entry.
    hot_ = entryAt(sx, sy);
    damagePopup();
}

void ComboBox::popupMouseMove(int sx, int sy, int) {
    const Rect p = popupRect();
    // While the thumb is dragged, every move goes to the bar wherever the pointer is.
    if (bar_.dragging()) {
        if (bar_.drag(sx - p.x, sy - p.y)) followBar();
        return;
    }
    // Hover highlighting ignores the bar, and outside the popup hot_ keeps its last row.
    if (p.contains(sx, sy) && !(listCount() > kMaxRows && bar_.contains(sx - p.x, sy - p.y))) {
        const int hot = entryAt(sx, sy);
        if (hot != hot_) {
            hot_ = hot;
            damagePopup();
        }
    }
}

void ComboBox::popupMouseUp(int sx, int sy) {
    if (bar_.dragging()) {
        bar_.release();
        return;
    }
    if (!pressedInList_) return;
    pressedInList_ = false;
    // Released beside the entries (on the border, the scroll bar or
    // outside the list), the press picks nothing.
    const int i = entryAt(sx, sy);
    if (i < 0) return;
    // The close is requested before choose, so Click handlers run after it.
    Application::current().closePopup();
    choose(i);
}

// A positive delta scrolls toward the first entry.
void ComboBox::popupWheel(int delta) { scrollTo(top_ - delta); }

void ComboBox::damagePopup() const {
    // Damage is skipped when no application is running.
    if (Application* a = Application::currentOrNull()) a->damage(popupRect());
}

void ComboBox::popupKey(int keyCode) {
    switch (keyCode) {
        // With nothing highlighted (-1), Up and Down both land on row 0.
        case key::kUp: hot_ = std::max(0, hot_ - 1); break;
        case key::kDown: hot_ = std::min(listCount() - 1, hot_ + 1); break;
        case key::kReturn: {
            // hot_ is saved before closing; Return with hot_ -1 only closes, since choose ignores
            // -1.
            const int i = hot_;
            Application::current().closePopup();
            choose(i);
            return;
        }
        case key::kEscape:
        case key::kF1 + 3:  // F4
            // Escape and F4 close the list without changing the choice.
            Application::current().closePopup();
            return;
        default: return;
    }
    // The highlighted row is kept in view: hot 9, top 0, 8 rows scrolls to 2.
    if (hot_ < top_) scrollTo(hot_);
    if (hot_ >= top_ + popupRows()) scrollTo(hot_ - popupRows() + 1);
    damagePopup();
}

void ComboBox::handleMouseDown(int button, int, int, int) {
    if (button != kLeftButton) return;
    openList();
}

void ComboBox::handleKeyDown(int keyCode, int shift) {
    if (listCount() == 0) return;
    // F4 or Alt+Down opens the list instead of moving the choice.
    if (keyCode == key::kF1 + 3 || ((shift & kAltMask) && keyCode == key::kDown)) {
        openList();
        return;
    }
    // With nothing chosen, Up and Down both give 0.
    int i = listIndex_;
    switch (keyCode) {
        case key::kUp: i = std::max(0, i - 1); break;
        case key::kDown: i = std::min(listCount() - 1, i + 1); break;
        case key::kHome: i = 0; break;
        case key::kEnd: i = listCount() - 1; break;
        default: return;
    }
    choose(i);
}

void ComboBox::handleMouseWheel(int delta) {
    if (listCount() == 0) return;
    // While closed, the wheel changes the choice itself, clamped to the first and last entry.
    choose(std::clamp(listIndex_ - delta, 0, listCount() - 1));
}

void ComboBox::paint(Surface& target, int x, int y, const Rect& clip) {
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    drawSunken(target, box, clip);
    // The drop button sits inside the 2-pixel sunken border at the right, kScrollBarSize wide.
    const Rect button{x + r.w - 2 - kScrollBarSize, y + 2, kScrollBarSize, r.h - 4};
    fillRect(target, button, kFace, DrawMode::CopyPen, &clip);
    drawRaised(target, button, clip);
    drawGlyph(target, {button.x + 3, button.y + (button.h - 10) / 2, 10, 10}, Glyph::ArrowDown,
              enabled() ? Pixel{0} : kShadow, &clip);
    // The text field lies between the border and the drop button.
    const Rect field{x + 3, y + 3, r.w - 6 - kScrollBarSize, r.h - 6};
    const Rect fc = clip.intersect(field);
    const auto font = Font::get(font_);
    const int ty = field.y + (field.h - font->height()) / 2;
    Pixel ink = enabled() ? toPixel(foreColor_) : kShadow;
    // Focused and closed, the field is drawn in the system highlight colours; while the list is
    // open it is drawn plainly.
    if (hasFocus() && !open_) {
        fillRect(target, field, toPixel(sysColorValue(kColorHighlight)), DrawMode::CopyPen, &fc);
        ink = toPixel(sysColorValue(kColorHighlightText));
    }
    if (listIndex_ >= 0) font->draw(target, field.x + 1, ty, items_.text(listIndex_), ink, &fc);
    if (hasFocus() && !open_) drawFocusRect(target, field, fc);
}

void ComboBox::paintPopup(Surface& screen) {
    const Rect p = popupRect();
    const Rect all = screen.bounds();
    fillRect(screen, p, toPixel(backColor_), DrawMode::CopyPen, &all);
    drawEdge(screen, p, 0x000000, 0x000000, all);
    const bool bar = listCount() > kMaxRows;
    const Rect rows{p.x + 1, p.y + 1, p.w - 2 - (bar ? kScrollBarSize : 0), p.h - 2};
    // Rows are clipped to exclude the border and the scroll bar.
    const Rect c = all.intersect(rows);
    const auto font = Font::get(font_);
    for (int i = top_; i < top_ + popupRows() && i < listCount(); ++i) {
        const Rect line = entryRect(i);
        Pixel ink = toPixel(foreColor_);
        if (i == hot_) {
            fillRect(screen, line, toPixel(sysColorValue(kColorHighlight)), DrawMode::CopyPen, &c);
            ink = toPixel(sysColorValue(kColorHighlightText));
        }
        font->draw(screen, line.x + 2, line.y, items_.text(i), ink, &c);
    }
    // The bar is painted at the popup origin because its rectangle is relative to it.
    if (bar) bar_.paint(screen, p.x, p.y, all, true);
}

void ComboBox::resetToDefaults() {
    Control::resetToDefaults();
    items_.clear();
    items_.setSorted(false);
    listIndex_ = -1;
    newIndex_ = -1;
    backColor_ = 0x80000005;
    foreColor_ = 0x80000008;
    font_ = Canvas::defaultFont();
    open_ = false;
    hot_ = -1;
    top_ = 0;
}

}  // namespace qf::ui

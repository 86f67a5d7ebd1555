/*
 * An editable text box. The text lives in text_, and the selection is the range selStart_ ..
 * selStart_ + selLength_. anchor_ is the end that stays fixed while the selection is extended, and
 * the caret is the other end. Most edits only mark the wrapped line list as stale (layoutValid_)
 * and ask for a caret scroll. layout() rebuilds lines_ the next time the lines are needed, and
 * settleScroll() then brings the caret into view. All editing goes through replaceSelection, which
 * checks the capacity and MaxLength, moves the caret past the inserted text and raises Change. In
 * multi-line mode with a scroll bar, syncBar copies the line state into the VScrollBar helper
 * before each press and paint.
 */
#include "platform/ui/controls/text_box.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/display.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

TextBox::TextBox(Control* parent, std::string name) : Control(parent, std::move(name)), font_(Canvas::defaultFont()) {}

// ---- properties ----

void TextBox::setText(std::string t) {
    // Text set by code that is longer than the capacity raises an out-of-memory error instead of
    // being cut.
    if (static_cast<int>(t.size()) > capacity_) raiseError(kErrOutOfMemory);
    const bool changed = t != text_;
    text_ = std::move(t);
    // New text resets the selection and both scroll positions to the start. Change is raised only
    // when the text really differs from the old text.
    selStart_ = selLength_ = anchor_ = 0;
    topLine_ = 0;
    scrollX_ = 0;
    caretScrollPending_ = false;
    layoutValid_ = false;
    invalidateSelf();
    if (changed) Change();
}

void TextBox::setMultiLine(bool on) {
    multiLine_ = on;
    layoutValid_ = false;
    invalidateSelf();
}
void TextBox::setVerticalScrollBar(bool on) {
    vbar_ = on;
    layoutValid_ = false;
    invalidateSelf();
}
void TextBox::setBackColor(Color c) {
    backColor_ = c;
    invalidateSelf();
}
void TextBox::setForeColor(Color c) {
    foreColor_ = c;
    invalidateSelf();
}
void TextBox::setFont(const FontDesc& f) {
    font_ = f;
    layoutValid_ = false;
    invalidateSelf();
}
void TextBox::setBorder(bool on) {
    border_ = on;
    layoutValid_ = false;
    invalidateSelf();
}

void TextBox::setSelStart(int pos) {
    // Setting the start collapses the selection, so the anchor and caret both sit at the clamped
    // position.
    selStart_ = anchor_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    scrollToCaret();
    invalidateSelf();
}

void TextBox::setSelLength(int n) {
    // The length is clamped so the selection never runs past the end of the text.
    selLength_ = std::clamp(n, 0, static_cast<int>(text_.size()) - selStart_);
    invalidateSelf();
}

void TextBox::setSelText(std::string_view s) { replaceSelection(s, false); }

// ---- layout ----

Rect TextBox::textArea() const {
    const Rect r = rect();
    const int b = border_ ? 2 : 0;
    const int bar = (multiLine_ && vbar_) ? kScrollBarSize : 0;
    // The text area is inset by the 2-pixel border when there is one, plus a 1-pixel margin, and
    // loses the bar's width when the scroll bar is shown. For example, 100 x 30 with a border
    // gives {3, 3, 94, 24}.
    return {b + 1, b + 1, std::max(0, r.w - 2 * b - 2 - bar), std::max(0, r.h - 2 * b - 2)};
}

int TextBox::visibleLines() const {
    // At least one line always counts as visible, even in a box shorter than a line.
    return std::max(1, textArea().h / Font::get(font_)->height());
}

void TextBox::layout() const {
    if (layoutValid_) return;
    layoutValid_ = true;
    lines_.clear();
    if (!multiLine_) {
        // A single-line box has one line covering the whole text, with no wrapping.
        lines_.push_back({0, static_cast<int>(text_.size())});
        return;
    }
    const auto font = Font::get(font_);
    const int width = std::max(1, textArea().w);
    std::size_t start = 0;
    while (true) {
        std::size_t end = text_.find('\n', start);
        std::size_t paraEnd = end == std::string::npos ? text_.size() : end;
        // A "\r\n" ending is treated as one break, and the '\r' is kept out of the line's length.
        if (paraEnd > start && text_[paraEnd - 1] == '\r') --paraEnd;
        const std::string_view para(text_.data() + start, paraEnd - start);
        // The wrapped lines are parts of the paragraph, in order; find them
        // again to know where each begins.
        std::size_t pos = 0;
        bool any = false;
        for (const std::string& part : wrapText(*font, para, width)) {
            // Each wrapped part is searched for from the end of the previous one, so repeated
            // words map to the right place. If a part is not found, it is placed at the current
            // position.
            const std::size_t at = part.empty() ? pos : para.find(part, pos);
            const std::size_t found = at == std::string_view::npos ? pos : at;
            lines_.push_back({static_cast<int>(start + found), static_cast<int>(part.size())});
            pos = found + part.size();
            any = true;
        }
        // An empty paragraph still gives one zero-length line, so the caret has a line to sit on
        // after a blank line.
        if (!any) lines_.push_back({static_cast<int>(start), 0});
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

int TextBox::lineOf(int pos) const {
    layout();
    int best = 0;
    // A position belongs to the last line starting at or before it. A caret at a wrap point
    // therefore goes to the next line.
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
        if (lines_[static_cast<std::size_t>(i)].start <= pos) best = i;
    return best;
}

int TextBox::posAt(int x, int y) const {
    settleScroll();
    const Rect a = textArea();
    const auto font = Font::get(font_);
    // The row under the pointer counts from topLine_, and the result is clamped to a real line.
    // Points above or below the text map to the first or last line.
    int li = multiLine_ ? topLine_ + (y - a.y) / font->height() : 0;
    li = std::clamp(li, 0, static_cast<int>(lines_.size()) - 1);
    const Line& l = lines_[static_cast<std::size_t>(li)];
    const int target = x - a.x + (multiLine_ ? 0 : scrollX_);
    int best = l.start;
    for (int k = 0; k <= l.length; ++k) {
        const int w = font->textWidth(std::string_view(text_).substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(k)));
        if (w <= target) best = l.start + k;
        if (k < l.length) {
            const int next = font->textWidth(std::string_view(text_).substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(k + 1)));
            // The pointer falls before character k when it is left of the midpoint of that
            // character's width. This puts the caret at the nearest character boundary.
            if (target < (w + next) / 2) return l.start + k;
        }
    }
    return best;
}

void TextBox::settleScroll() const {
    layout();
    if (!caretScrollPending_) return;
    caretScrollPending_ = false;
    // The scroll follows the end of the selection given by selStart_ + selLength_.
    const int caret = selStart_ + selLength_;
    if (multiLine_) {
        const int li = lineOf(caret);
        const int visible = visibleLines();
        if (li < topLine_) topLine_ = li;
        if (li >= topLine_ + visible) topLine_ = li - visible + 1;
        // The top line is clamped so a full page is shown where possible and no scrolling happens
        // past the last page.
        topLine_ = std::clamp(topLine_, 0, std::max(0, static_cast<int>(lines_.size()) - visible));
    } else {
        const auto font = Font::get(font_);
        const int cx = font->textWidth(std::string_view(text_).substr(0, static_cast<std::size_t>(caret)));
        const int w = textArea().w;
        if (cx < scrollX_) scrollX_ = cx;
        // In single-line mode the view scrolls only far enough to keep the caret's pixel inside
        // the width.
        if (cx > scrollX_ + w - 1) scrollX_ = cx - w + 1;
    }
}

// ---- editing ----

void TextBox::replaceSelection(std::string_view s, bool user) {
    std::string next = text_;
    next.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), s);
    // An edit is built in a copy first, so a rejected edit leaves the text unchanged. A user edit
    // that goes over the capacity is dropped silently, while an edit from code raises an error.
    if (static_cast<int>(next.size()) > capacity_) {
        if (!user) raiseError(kErrOutOfMemory);
        return;
    }
    // MaxLength 0 means no limit. Deletions are allowed even when the text is already over the
    // limit.
    if (user && maxLength_ > 0 && static_cast<int>(next.size()) > maxLength_ && !s.empty()) return;
    text_ = std::move(next);
    selStart_ = anchor_ = selStart_ + static_cast<int>(s.size());
    selLength_ = 0;
    layoutValid_ = false;
    scrollToCaret();
    invalidateSelf();
    Change();
}

// The caret is the end away from the anchor. For example, anchor 5 extended to 2 gives selStart_
// 2, length 3 and caret 2; extended to 8 it gives selStart_ 5, length 3 and caret 8.
int TextBox::caretPos() const { return selStart_ == anchor_ ? selStart_ + selLength_ : selStart_; }

void TextBox::moveCaret(int pos, bool extend) {
    pos = std::clamp(pos, 0, static_cast<int>(text_.size()));
    if (extend) {
        selStart_ = std::min(anchor_, pos);
        selLength_ = std::abs(pos - anchor_);
    } else {
        selStart_ = anchor_ = pos;
        selLength_ = 0;
    }
    scrollToCaret();
    invalidateSelf();
}

void TextBox::handleChar(int ch) {
    if (locked_) return;
    if (ch == key::kBack) {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            int from = selStart_ - 1;
            // Backspace just after a "\r\n" deletes both characters, so no lone '\r' is left
            // behind.
            if (from > 0 && text_[static_cast<std::size_t>(from)] == '\n' && text_[static_cast<std::size_t>(from - 1)] == '\r') --from;
            selLength_ = selStart_ - from;
            selStart_ = from;
        }
        replaceSelection({}, true);
        return;
    }
    if (ch == key::kReturn) {
        // Return inserts "\r\n" only in multi-line boxes; in a single-line box it is ignored.
        if (multiLine_) replaceSelection("\r\n", true);
        return;
    }
    // Other control characters and codes outside one byte are not inserted.
    if (ch < 32 || ch > 255) return;
    const char c = static_cast<char>(ch);
    replaceSelection(std::string_view(&c, 1), true);
}

void TextBox::handleKeyDown(int keyCode, int shift) {
    const bool extend = (shift & kShiftMask) != 0;
    const int caret = caretPos();
    layout();
    switch (keyCode) {
        case key::kLeft: moveCaret(caret - 1, extend); break;
        case key::kRight: moveCaret(caret + 1, extend); break;
        case key::kHome: {
            const Line& l = lines_[static_cast<std::size_t>(lineOf(caret))];
            moveCaret(l.start, extend);
            break;
        }
        case key::kEnd: {
            const Line& l = lines_[static_cast<std::size_t>(lineOf(caret))];
            moveCaret(l.start + l.length, extend);
            break;
        }
        case key::kUp:
        case key::kDown:
        case key::kPageUp:
        case key::kPageDown: {
            if (!multiLine_) return;
            const int step = (keyCode == key::kUp || keyCode == key::kDown) ? 1 : visibleLines();
            const int li = lineOf(caret) + ((keyCode == key::kUp || keyCode == key::kPageUp) ? -step : step);
            const int target = std::clamp(li, 0, static_cast<int>(lines_.size()) - 1);
            const Line& from = lines_[static_cast<std::size_t>(lineOf(caret))];
            const Line& to = lines_[static_cast<std::size_t>(target)];
            // Moving up or down keeps the caret's offset into its line and clamps it to the target
            // line's length. For example, offset 12 moved onto a 5-character line lands at its
            // end.
            moveCaret(to.start + std::min(caret - from.start, to.length), extend);
            break;
        }
        case key::kDelete:
            // Delete is the only key here that edits, so it is the only one a locked box refuses;
            // arrow keys still move the caret.
            if (locked_) return;
            if (selLength_ == 0) {
                if (selStart_ >= static_cast<int>(text_.size())) return;
                // Delete in front of "\r\n" removes both characters.
                selLength_ = (text_.compare(static_cast<std::size_t>(selStart_), 2, "\r\n") == 0) ? 2 : 1;
            }
            replaceSelection({}, true);
            break;
        default:
            break;
    }
}

void TextBox::syncBar() {
    // The pending scroll is applied first, so the bar shows the current top line. The range is the
    // number of lines beyond one page.
    settleScroll();
    const Rect r = rect();
    const int b = border_ ? 2 : 0;
    bar_.setRect({r.w - b - kScrollBarSize, b, kScrollBarSize, r.h - 2 * b});
    const int visible = visibleLines();
    bar_.setRange(std::max(0, static_cast<int>(lines_.size()) - visible), visible);
    bar_.setValue(topLine_);
}

void TextBox::handleMouseDown(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    if (multiLine_ && vbar_) {
        syncBar();
        bool changed = false;
        // A press on the bar scrolls the box and never moves the caret.
        if (bar_.press(x, y, &changed)) {
            if (changed) {
                topLine_ = bar_.value();
                invalidateSelf();
            }
            return;
        }
    }
    selecting_ = true;
    moveCaret(posAt(x, y), false);
}

void TextBox::handleMouseMove(int buttons, int, int x, int y) {
    // While the thumb is dragged, moves only scroll and do not change the selection.
    if (bar_.dragging()) {
        if (bar_.drag(x, y)) {
            topLine_ = bar_.value();
            invalidateSelf();
        }
        return;
    }
    if (selecting_ && (buttons & kLeftButton)) moveCaret(posAt(x, y), true);
}

void TextBox::handleMouseUp(int button, int, int, int, bool) {
    if (button != kLeftButton) return;
    selecting_ = false;
    bar_.release();
}

void TextBox::handleMouseWheel(int delta) {
    if (!multiLine_) return;
    settleScroll();
    // Each wheel step moves three lines, clamped the same way as in settleScroll.
    topLine_ = std::clamp(topLine_ - 3 * delta, 0, std::max(0, static_cast<int>(lines_.size()) - visibleLines()));
    invalidateSelf();
}

// ---- painting ----

void TextBox::paint(Surface& target, int x, int y, const Rect& clip) {
    settleScroll();
    const Rect r = rect();
    const Rect box{x, y, r.w, r.h};
    fillRect(target, box, toPixel(backColor_), DrawMode::CopyPen, &clip);
    if (border_) drawSunken(target, box, clip);
    const Rect a = offset(textArea(), x, y);
    const Rect c = clip.intersect(a);
    const auto font = Font::get(font_);
    const int lh = font->height();
    const bool enabledNow = enabled();
    const Pixel ink = enabledNow ? toPixel(foreColor_) : kShadow;
    const int first = multiLine_ ? topLine_ : 0;
    const int caret = caretPos();
    const int caretLine = lineOf(caret);
    const bool focused = hasFocus();
    const std::string_view all(text_);
    // Only the lines that fit in the text area, counted from the top line, are drawn.
    for (int li = first, row = 0; li < static_cast<int>(lines_.size()) && row * lh < a.h; ++li, ++row) {
        const Line& l = lines_[static_cast<std::size_t>(li)];
        const int ly = a.y + row * lh;
        const int lx = a.x - (multiLine_ ? 0 : scrollX_);
        const std::string_view s = all.substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.length));
        // Selection, drawn behind the text.
        const int s0 = std::max(selStart_, l.start), s1 = std::min(selStart_ + selLength_, l.start + l.length);
        if (focused && selLength_ > 0 && s0 < s1) {
            const int px0 = font->textWidth(s.substr(0, static_cast<std::size_t>(s0 - l.start)));
            const int px1 = font->textWidth(s.substr(0, static_cast<std::size_t>(s1 - l.start)));
            fillRect(target, {lx + px0, ly, px1 - px0, lh}, toPixel(sysColorValue(kColorHighlight)), DrawMode::CopyPen, &c);
            font->draw(target, lx, ly, s.substr(0, static_cast<std::size_t>(s0 - l.start)), ink, &c);
            font->draw(target, lx + px0, ly, s.substr(static_cast<std::size_t>(s0 - l.start), static_cast<std::size_t>(s1 - s0)),
                       toPixel(sysColorValue(kColorHighlightText)), &c);
            font->draw(target, lx + px1, ly, s.substr(static_cast<std::size_t>(s1 - l.start)), ink, &c);
        } else {
            font->draw(target, lx, ly, s, ink, &c);
        }
        // The caret is a one-pixel bar drawn only when focused with nothing selected.
        if (focused && selLength_ == 0 && caretLine == li) {
            const int cx = lx + font->textWidth(s.substr(0, static_cast<std::size_t>(caret - l.start)));
            fillRect(target, {cx, ly, 1, lh}, toPixel(foreColor_), DrawMode::CopyPen, &c);
        }
    }
    if (multiLine_ && vbar_) {
        syncBar();
        bar_.paint(target, x, y, clip, enabledNow);
    }
}

void TextBox::resetToDefaults() {
    Control::resetToDefaults();
    text_.clear();
    maxLength_ = 0;
    multiLine_ = vbar_ = locked_ = false;
    backColor_ = 0x80000005;
    foreColor_ = 0x80000008;
    font_ = Canvas::defaultFont();
    border_ = true;
    selStart_ = selLength_ = anchor_ = 0;
    // Reset also restores the default capacity and clears every piece of scroll, selection and
    // layout state.
    capacity_ = kTextCapacity;
    topLine_ = scrollX_ = 0;
    caretScrollPending_ = false;
    selecting_ = false;
    layoutValid_ = false;
}

}  // namespace qf::ui

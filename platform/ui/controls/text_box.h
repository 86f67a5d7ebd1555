// The text box: one line, or several (MultiLine) wrapped at blanks to the
// box's width, with an optional vertical scroll bar. Typing inserts at the
// caret (replacing the selection); Backspace and Delete remove; the arrow
// keys, Home and End move the caret. A locked box takes no typing but
// keeps its caret. MaxLength (0: no limit) refuses typed characters beyond
// it. The box holds at most capacity() characters: assigning a longer
// text raises 7 ("Out of memory"), as a full box does.
// SelStart puts the caret (and scrolls it into view); Change comes with
// every change of the text.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/controls/scroll_bar.h"

namespace qf::ui {

inline constexpr int kTextCapacity = 65535;

class TextBox : public Control {
public:
    explicit TextBox(Control* parent, std::string name = {});

    const std::string& text() const { return text_; }
    void setText(std::string t);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on);
    bool verticalScrollBar() const { return vbar_; }
    void setVerticalScrollBar(bool on);
    bool locked() const { return locked_; }
    void setLocked(bool on) { locked_ = on; }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    bool border() const { return border_; }
    void setBorder(bool on);

    int selStart() const { return selStart_; }
    void setSelStart(int pos);
    int selLength() const { return selLength_; }
    void setSelLength(int n);
    std::string selText() const { return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_)); }
    void setSelText(std::string_view s);

    int capacity() const { return capacity_; }
    void setCapacity(int n) { capacity_ = n; }

    Event<> Change;

    // ---- window manager ----
    bool canTakeFocus() const override { return true; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleMouseMove(int buttons, int shift, int x, int y) override;
    void handleMouseUp(int button, int shift, int x, int y, bool inside) override;
    void handleMouseWheel(int delta) override;
    void handleKeyDown(int keyCode, int shift) override;
    void handleChar(int ch) override;
    void resetToDefaults() override;

protected:
    void onResized() override { layoutValid_ = false; }

private:
    struct Line {
        int start;
        int length;
    };
    Rect textArea() const;
    void layout() const;
    int lineOf(int pos) const;
    int posAt(int x, int y) const;
    // Brings the caret into view when the box next needs its scroll
    // position: moving the caret is cheap, the wrapping of the text is done
    // once, by the next paint or pointer action.
    void scrollToCaret() { caretScrollPending_ = true; }
    void settleScroll() const;
    void replaceSelection(std::string_view s, bool user);
    // The caret: the end of the selection away from its anchor.
    int caretPos() const;
    void moveCaret(int pos, bool extend);
    int visibleLines() const;
    // Fits the scroll bar to the box and the text.
    void syncBar();

    std::string text_;
    int maxLength_ = 0;
    bool multiLine_ = false;
    bool vbar_ = false;
    bool locked_ = false;
    Color backColor_ = 0x80000005;
    Color foreColor_ = 0x80000008;
    FontDesc font_;
    bool border_ = true;
    int selStart_ = 0;
    int selLength_ = 0;
    int anchor_ = 0;
    int capacity_ = kTextCapacity;
    mutable int topLine_ = 0;
    mutable int scrollX_ = 0;
    mutable bool caretScrollPending_ = false;
    bool selecting_ = false;
    mutable bool layoutValid_ = false;
    mutable std::vector<Line> lines_;
    VScrollBar bar_;
};

}  // namespace qf::ui

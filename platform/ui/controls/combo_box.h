// The combo box in its drop-down list style: a field showing the chosen
// entry and a button that opens the list below it (above it when there is
// no room). The entries are chosen with the mouse in the open list or
// with the arrow keys; assigning ListIndex, or the user choosing another
// entry, raises Click. Opening the list raises DropDown; scrolling it
// raises Scroll.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/controls/item_list.h"
#include "platform/ui/controls/scroll_bar.h"

namespace qf::ui {

class ComboBox : public Control {
public:
    explicit ComboBox(Control* parent, std::string name = {});

    void addItem(std::string text, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return items_.count(); }
    std::string list(int index) const { return items_.text(index); }
    std::int32_t itemData(int index) const { return items_.data(index); }
    void setItemData(int index, std::int32_t v) { items_.setData(index, v); }
    int newIndex() const { return newIndex_; }
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    // The chosen entry's text ("" when none).
    std::string text() const { return items_.text(listIndex_); }
    bool sorted() const { return items_.sorted(); }
    void setSorted(bool on) { items_.setSorted(on); }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    bool droppedDown() const { return open_; }
    // Where entry `index` shows in the open list (screen coordinates);
    // empty while the list is closed or the entry is scrolled out of it.
    Rect entryRect(int index) const;

    Event<> DropDown;
    Event<> Scroll;
    Event<> Change;

    // ---- window manager ----
    bool canTakeFocus() const override { return true; }
    bool wantsDblClick() const override { return false; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleKeyDown(int keyCode, int shift) override;
    void handleMouseWheel(int delta) override;
    void resetToDefaults() override;
    // The open list, driven by the application while it is open.
    bool popupContains(int sx, int sy) const;
    void popupMouseDown(int sx, int sy);
    void popupMouseMove(int sx, int sy, int buttons);
    void popupMouseUp(int sx, int sy);
    void popupWheel(int delta);
    void popupKey(int keyCode);
    void popupClosed();
    void damagePopup() const;
    void paintPopup(Surface& screen);

private:
    void openList();
    void choose(int index);
    Rect popupRect() const;  // screen coordinates
    int rowHeight() const;
    int popupRows() const;
    // The entry shown at a screen point of the open list, or -1.
    int entryAt(int sx, int sy) const;
    void scrollTo(int top);
    // The open list scrolls to where its scroll bar was moved.
    void followBar();

    ItemList items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    Color backColor_ = 0x80000005;
    Color foreColor_ = 0x80000008;
    FontDesc font_;
    bool open_ = false;
    int hot_ = -1;
    int top_ = 0;
    VScrollBar bar_;
    bool pressedInList_ = false;
};

}  // namespace qf::ui

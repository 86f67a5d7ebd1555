// The list box: a list of texts with ItemData, one selected entry
// (ListIndex), a first visible entry (TopIndex) and its own vertical scroll
// bar, shown when not all entries fit. Assigning ListIndex (also -1, also
// the same value) raises Click; so does the user choosing another entry
// with the mouse or the arrow keys. Entries are as high as the font's line
// plus one pixel; the list shows as many whole entries as fit and, unless
// it is exactly a multiple, part of the next.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/font.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/controls/item_list.h"
#include "platform/ui/controls/scroll_bar.h"

namespace qf::ui {

class ListBox : public Control {
public:
    explicit ListBox(Control* parent, std::string name = {});

    void addItem(std::string text, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return items_.count(); }
    std::string list(int index) const { return items_.text(index); }
    void setList(int index, std::string text);
    std::int32_t itemData(int index) const { return items_.data(index); }
    void setItemData(int index, std::int32_t v) { items_.setData(index, v); }
    // Where the last addItem put its entry.
    int newIndex() const { return newIndex_; }

    int listIndex() const { return listIndex_; }
    // -1 to listCount() - 1, else 380. Raises Click.
    void setListIndex(int index);
    int topIndex() const { return topIndex_; }
    // Clamped so that the list does not scroll past its end.
    void setTopIndex(int index);

    bool sorted() const { return items_.sorted(); }
    void setSorted(bool on) { items_.setSorted(on); }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);
    bool border() const { return border_; }
    void setBorder(bool on);

    // Entry height, whole entries visible.
    int itemHeight() const;
    int visibleCount() const;

    Event<> Scroll;

    // ---- window manager ----
    bool canTakeFocus() const override { return true; }
    void paint(Surface& target, int x, int y, const Rect& clip) override;
    void handleMouseDown(int button, int shift, int x, int y) override;
    void handleMouseMove(int buttons, int shift, int x, int y) override;
    void handleMouseUp(int button, int shift, int x, int y, bool inside) override;
    void handleDblClick(int button, int shift, int x, int y) override;
    void handleMouseWheel(int delta) override;
    void handleKeyDown(int keyCode, int shift) override;
    void resetToDefaults() override;

protected:
    ItemList& items() { return items_; }
    const ItemList& items() const { return items_; }
    void onResized() override { layout(); }
    // Fits the scroll bar and TopIndex to the entries.
    void layout();

private:
    Rect itemsArea() const;
    int itemAt(int y) const;
    void chooseByUser(int index);
    void ensureVisible(int index);
    // A press on the scroll bar; false when the point is not on it.
    bool pressBar(int x, int y);
    // The list scrolls to where the scroll bar was moved.
    void followBar();

    ItemList items_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int newIndex_ = -1;
    Color backColor_ = 0x80000005;
    Color foreColor_ = 0x80000008;
    FontDesc font_;
    bool border_ = true;
    VScrollBar bar_;
    bool showBar_ = false;
    bool selecting_ = false;
};

}  // namespace qf::ui

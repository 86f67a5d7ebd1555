// Behaviour of the list, file list, text box, picture clip, option and
// check boxes, and control arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf::ui {
namespace {

using test::errorOf;

// Its constructor calls design() after every member control is built. Inside this constructor the
// override here is the one that runs, so all positions and flags are set before the form loads.
class ControlsForm : public fixtures::PlainForm {
public:
    ControlsForm() : PlainForm(0, 0, 600, 400, 0xC0C0C0) { design(); }
    ListBox lstSort{this, "lstSort"};
    FileListBox fleFiles{this, "fleFiles"};
    TextBox txtLog{this, "txtLog"};
    PictureClip clpStrip{this, "clpStrip"};
    Frame fraA{this, "fraA"};
    OptionButton optA1{&fraA, "optA1"};
    OptionButton optA2{&fraA, "optA2"};
    OptionButton optB{this, "optB"};
    CheckBox chkA{this, "chkA"};
    // Elements are made for indices 0 through 13, which is 14 in all.
    ControlArray<ImageControl> imgMouse{this, "imgMouse", 0, 13};

protected:
    void design() override {
        PlainForm::design();
        lstSort.move(10, 10, 150, 100);
        lstSort.setSorted(true);
        fleFiles.move(170, 10, 150, 100);
        txtLog.move(330, 10, 200, 100);
        txtLog.setMultiLine(true);
        txtLog.setVerticalScrollBar(true);
        txtLog.setLocked(true);
        fraA.move(10, 150, 200, 100);
        optA1.move(10, 20, 100, 18);
        optA2.move(10, 40, 100, 18);
        optB.move(220, 150, 100, 18);
        chkA.move(220, 180, 100, 18);
    }
};

TEST(ListBoxTest, SortedInsertionItemDataAndTopIndex) {
    UiHarness h;
    ControlsForm f;
    f.load();
    for (const char* s : {"beta", "Alpha", "gamma", "alpha"}) {
        f.lstSort.addItem(s);
        // newIndex is where the sorted insert placed the item, so each length sticks to its own
        // item even after later inserts move it.
        f.lstSort.setItemData(f.lstSort.newIndex(), static_cast<int>(std::string(s).size()));
    }
    std::vector<std::string> order;
    for (int i = 0; i < f.lstSort.listCount(); ++i) order.push_back(f.lstSort.list(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma"}));
    // Item 3 is "gamma", length 5.
    EXPECT_EQ(f.lstSort.itemData(3), 5);
    // An out-of-range list index reads as empty, while itemData and setListIndex with index 4
    // throw.
    EXPECT_EQ(f.lstSort.list(99), "");
    EXPECT_THROW(f.lstSort.itemData(4), RuntimeError);
    EXPECT_THROW(f.lstSort.setListIndex(4), RuntimeError);
    // TopIndex never scrolls past the end.
    for (int i = 0; i < 20; ++i) f.lstSort.addItem("item" + std::to_string(i));
    const int visible = f.lstSort.visibleCount();
    // There are 24 items. Asking for the last one as the top is clamped so that a full page stays
    // in view.
    f.lstSort.setTopIndex(f.lstSort.listCount() - 1);
    EXPECT_EQ(f.lstSort.topIndex(), f.lstSort.listCount() - visible);
    f.lstSort.clear();
    EXPECT_EQ(f.lstSort.topIndex(), 0);
    EXPECT_EQ(f.lstSort.listIndex(), -1);
}

TEST(ListBoxTest, WholeLinesTheGameListsShow) {
    // The saved-game lists and the choice list use Arial 9.75 bold: 206,
    // 138 and 155 pixels high they show 12, 8 and 9 whole lines.
    UiHarness h;
    ControlsForm f;
    f.load();
    FontDesc font;
    font.name = "Arial";
    font.size = 9.75;
    font.bold = true;
    f.lstSort.setFont(font);
    f.lstSort.setBorder(false);
    const std::pair<int, int> cases[] = {{206, 12}, {138, 8}, {155, 9}};
    for (auto [height, lines] : cases) {
        f.lstSort.setHeight(static_cast<float>(height));
        EXPECT_EQ(f.lstSort.visibleCount(), lines) << height;
    }
}

TEST(FileListBoxTest, ListsMatchingFilesSortedWithoutRegardToCase) {
    UiHarness h;
    qf::test::TempDir dir;
    // The folder and the .txt file are left out. The result is sorted without regard to case: A,
    // b, D.
    for (const char* name : {"b.qfs", "A.QFS", "c.txt", "D.qfs"}) dir.write(name, "x");
    dir.makeFolder("sub.qfs");
    ControlsForm f;
    f.load();
    f.fleFiles.setPattern("*.qfs");
    f.fleFiles.setPath(dir.path());
    std::vector<std::string> names;
    for (int i = 0; i < f.fleFiles.listCount(); ++i) names.push_back(f.fleFiles.list(i));
    EXPECT_EQ(names, (std::vector<std::string>{"A.QFS", "b.qfs", "D.qfs"}));
    dir.write("a2.qfs", "x");
    f.fleFiles.refresh();
    EXPECT_EQ(f.fleFiles.listCount(), 4);
    // The missing folder fails with error number 76.
    EXPECT_EQ(errorOf([&] { f.fleFiles.setPath(dir.path("missing")); }), 76);
}

TEST(TextBoxTest, FullBoxRaisesOutOfMemoryAndCaretScrollsToTheEnd) {
    UiHarness h;
    ControlsForm f;
    f.load();
    // Nine lines of "line N\r\n", 8 bytes each, make 72 bytes, which fit in 100. Adding 60 more
    // makes 132, which does not fit.
    f.txtLog.setCapacity(100);
    std::string text;
    for (int i = 0; i < 9; ++i) text += "line " + std::to_string(i) + "\r\n";
    f.txtLog.setText(text);
    f.txtLog.setSelStart(static_cast<int>(text.size()) - 1);
    EXPECT_EQ(f.txtLog.selStart(), static_cast<int>(text.size()) - 1);
    EXPECT_EQ(errorOf([&] { f.txtLog.setText(text + std::string(60, 'x')); }), 7);
    EXPECT_EQ(f.txtLog.text(), text);  // unchanged
    // A locked box takes no typing.
    f.show();
    f.txtLog.setFocus();
    h.type("abc");
    EXPECT_EQ(f.txtLog.text(), text);
}

TEST(TextBoxTest, EditingKeys) {
    UiHarness h;
    ControlsForm f;
    int changes = 0;
    f.show();
    f.txtLog.setLocked(false);
    f.txtLog.setMultiLine(false);
    f.txtLog.Change = [&] { ++changes; };
    f.txtLog.setFocus();
    h.type("hello");
    h.pressKey(key::kBack);  // "hell"
    h.pressKey(key::kHome);
    h.pressKey(key::kDelete);  // "ell"
    h.pressKey(key::kRight);
    h.type("X");               // "eXll"
    EXPECT_EQ(f.txtLog.text(), "eXll");
    EXPECT_EQ(f.txtLog.selStart(), 2);
    // Five typed letters, Back, Delete and X each raise Change once, making 8. Home and Right move
    // only the caret.
    EXPECT_EQ(changes, 8);
    f.txtLog.setSelStart(1);
    f.txtLog.setSelLength(2);
    // The selection "Xl" (start 1, length 2) is replaced by Y.
    h.type("Y");  // replaces the selection
    EXPECT_EQ(f.txtLog.text(), "eYl");
}

TEST(LabelTest, AutoSizeGrowsToTheText) {
    UiHarness h;
    fixtures::PlainForm form(0, 0, 400, 300, 0);
    Label lbl{&form, "lbl"};
    form.load();
    lbl.move(0, 0, 50, 10);
    lbl.setAutoSize(true);
    lbl.setCaption("Initializing...");
    const float oneLine = lbl.height();
    EXPECT_GT(lbl.width(), 50);
    EXPECT_GT(oneLine, 10);
    lbl.setWordWrap(true);
    // With word wrap on, the width stays at 40 and the height grows instead.
    lbl.setWidth(40);
    lbl.setCaption("a few words that wrap");
    EXPECT_EQ(lbl.width(), 40);
    EXPECT_GT(lbl.height(), 2 * oneLine);
}

TEST(PictureClipTest, CellsRowByRow) {
    UiHarness h;
    ControlsForm f;
    f.load();
    // Eight cells of one colour each: a picture the clip keeps in one byte a
    // pixel; the same with a gradient of more than 256 colours over it: a
    // picture it keeps as given. Either way the cells have the given pixels.
    for (const bool manyColours : {false, true}) {
        // Cell i is column i % 4 and row i / 4 of a 4 × 2 grid of 110 × 265 cells, filled with
        // colour i + 1. Cell 5 is therefore colour 6.
        Surface strip(440, 530);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) strip.fillRect({c * 110, r * 265, 110, 265}, static_cast<Pixel>(r * 4 + c + 1));
        if (manyColours) {
            // Row 3 gets 440 distinct values above 0xFFFF, enough to go past 256 colours.
            for (int x = 0; x < 440; ++x) strip.setPixel(x, 3, static_cast<Pixel>(0x10000 + x));
        }
        f.clpStrip.setPicture(makePicture(strip));
        f.clpStrip.setRows(2);
        f.clpStrip.setCols(4);
        EXPECT_EQ(f.clpStrip.cellWidth(), 110);
        EXPECT_EQ(f.clpStrip.cellHeight(), 265);
        EXPECT_EQ(*f.clpStrip.picture(), strip);
        EXPECT_EQ(f.clpStrip.pictureSurface(), strip);
        const Picture cell5 = f.clpStrip.graphicCell(5);  // second row, second column
        EXPECT_EQ(cell5->width(), 110);
        EXPECT_EQ(cell5->pixel(50, 100), 6u);
        // The same Picture handle comes back, not a new cut.
        EXPECT_EQ(f.clpStrip.graphicCell(5), cell5);  // cut once, then shared
        for (int i = 0; i < 8; ++i) {
            Surface expected(110, 265);
            blit(expected, 0, 0, strip, {(i % 4) * 110, (i / 4) * 265, 110, 265});
            EXPECT_EQ(*f.clpStrip.graphicCell(i), expected) << i << (manyColours ? " many colours" : "");
        }
        // After the cache is dropped, the cell is cut again: a new handle with equal pixels.
        f.clpStrip.releaseCells();
        const Picture again = f.clpStrip.graphicCell(5);
        EXPECT_NE(again, cell5);
        EXPECT_EQ(*again, *cell5);
        EXPECT_THROW(f.clpStrip.graphicCell(8), RuntimeError);
        EXPECT_THROW(f.clpStrip.graphicCell(-1), RuntimeError);
    }
    f.clpStrip.setPicture(nullptr);
    EXPECT_FALSE(f.clpStrip.hasPicture());
    EXPECT_EQ(f.clpStrip.picture(), nullptr);
    EXPECT_TRUE(f.clpStrip.pictureSurface().empty());
    EXPECT_THROW(f.clpStrip.graphicCell(0), RuntimeError);
}

// A picture set row by row from the clip's own: the rows read the picture
// being replaced, of few colours (kept in one byte a pixel) or many.
TEST(PictureClipTest, PictureSetRowByRowFromItsOwn) {
    UiHarness h;
    ControlsForm f;
    f.load();
    for (const int colours : {3, 300}) {
        Surface strip(300, 4);
        // Column x holds colour x % colours, giving 3 colours in one pass and 300 in the other.
        for (int x = 0; x < 300; ++x) strip.fillRect({x, 0, 1, 4}, static_cast<Pixel>(x % colours));
        f.clpStrip.setPicture(makePicture(strip));
        Surface expected(300, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 300; ++x) expected.setPixel(x, y, strip.pixel(299 - x, y) + static_cast<Pixel>(y));
        Surface row;
        std::vector<Pixel> turned(300);
        // The callback is called once per row y. It reads that row from the clip's current picture
        // through copyPart, mirrors it and adds y, so the old picture must still be readable while
        // the new rows are made.
        f.clpStrip.setPictureRows(300, 4, [&](int y) {
            f.clpStrip.copyPart({0, y, 300, 1}, row);
            for (int x = 0; x < 300; ++x) turned[static_cast<std::size_t>(x)] = row.pixel(299 - x, 0) + static_cast<Pixel>(y);
            return turned.data();
        });
        EXPECT_EQ(*f.clpStrip.picture(), expected) << colours;
        f.clpStrip.setCols(3);
        // With 3 columns the cells are 100 wide, so the first column of cell 2 is picture column
        // 200.
        EXPECT_EQ(f.clpStrip.graphicCell(2)->pixel(0, 3), expected.pixel(200, 3)) << colours;
    }
}

TEST(ToggleTest, OptionsGroupPerContainerAndValuesRaiseClick) {
    UiHarness h;
    ControlsForm f;
    int clicks = 0;
    f.chkA.Click = [&] { ++clicks; };
    f.show();
    f.optA1.setValue(true);
    f.optB.setValue(true);
    // optA1 and optA2 share fraA, so choosing optA2 clears optA1, while optB stays set.
    f.optA2.setValue(true);
    EXPECT_FALSE(f.optA1.value());
    EXPECT_TRUE(f.optA2.value());
    EXPECT_TRUE(f.optB.value());  // another container: another group
    f.chkA.setValue(1);           // from the program: Click too
    EXPECT_EQ(clicks, 1);
    // (225, 189) lies inside chkA at (220, 180, 100 × 18). The click turns 1 into 0 and raises a
    // second Click.
    h.click(225, 189);            // the user
    EXPECT_EQ(f.chkA.value(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(ControlArrayTest, ElementsByIndexAndRuntimeElements) {
    UiHarness h;
    ControlsForm f;
    f.load();
    EXPECT_EQ(f.imgMouse.count(), 14);
    EXPECT_EQ(f.imgMouse(13).index(), 13);
    EXPECT_EQ(f.imgMouse(13).name(), "imgMouse");
    EXPECT_THROW(f.imgMouse(14), RuntimeError);
    // Index 20 lies outside the design range and starts hidden. Loading it twice fails, and so
    // does unloading the design-time element 3. Unloading the form removes element 20 but keeps
    // element 0.
    ImageControl& extra = f.imgMouse.load(20);
    EXPECT_FALSE(extra.visible());
    EXPECT_THROW(f.imgMouse.load(20), RuntimeError);
    EXPECT_THROW(f.imgMouse.unload(3), RuntimeError);
    f.unload();
    EXPECT_FALSE(f.imgMouse.exists(20));
    EXPECT_TRUE(f.imgMouse.exists(0));
}

}  // namespace
}  // namespace qf::ui

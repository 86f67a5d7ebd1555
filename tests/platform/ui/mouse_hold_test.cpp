// The mouse hold: a press holds the mouse for the pressed control until the
// release, and then lets go, whatever took the press (a drop-down list, a
// list box's scroll bar, a text box's selection, a button). After every
// kind of hold the next click reaches the control under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/test_harness.h"
#include "platform/ui/ui.h"

namespace qf::ui {
namespace {

// A dialog with a close box and one control of each kind that holds the
// mouse; the text box logs its presses.
class HoldForm : public Form {
public:
    HoldForm() {
        txtData.MouseDown = [this](int, int, float, float) { events.push_back("text down"); };
        cmdGo.Click = [this] { events.push_back("go"); };
        cmbKind.Click = [this] { events.push_back("kind " + std::to_string(cmbKind.listIndex())); };
        Unload = [this](int&) { events.push_back("unload"); };
    }
    ComboBox cmbKind{this, "cmbKind"};
    TextBox txtData{this, "txtData"};
    CommandButton cmdGo{this, "cmdGo"};
    ListBox lstItems{this, "lstItems"};
    TextBox txtNotes{this, "txtNotes"};
    PictureButton btnPic{this, "btnPic"};
    CheckBox chkOn{this, "chkOn"};
    std::vector<std::string> events;

protected:
    void design() override {
        setBorderStyle(BorderStyle::FixedDialog);
        setStartUpPosition(StartUpPosition::Manual);
        setCaption("Hold");
        move(100, 100);
        setClientSize(400, 300);
        cmbKind.move(10, 10, 150, 22);
        for (const char* s : {"one", "two", "three"}) cmbKind.addItem(s);
        txtData.move(10, 50, 150, 22);
        cmdGo.move(200, 10, 80, 24);
        lstItems.move(10, 90, 150, 100);
        for (int i = 0; i < 30; ++i) lstItems.addItem("item " + std::to_string(i));
        txtNotes.move(200, 90, 150, 100);
        txtNotes.setMultiLine(true);
        txtNotes.setVerticalScrollBar(true);
        std::string notes = "a few words to select";
        for (int i = 0; i < 30; ++i) notes += "\r\nline " + std::to_string(i);
        txtNotes.setText(notes);
        btnPic.move(200, 200, 60, 30);
        btnPic.setCaption("Pic");
        chkOn.move(10, 200, 100, 18);
        chkOn.setCaption("On");
    }
};

ScreenPoint middleOf(const Control& c) {
    const Rect r = c.screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The screen point of the form's close box.
ScreenPoint closeBoxOf(const Form& f) {
    const Rect r = f.rect();
    const Rect box = f.closeBoxRect();
    return {r.x + box.x + box.w / 2, r.y + box.y + box.h / 2};
}

TEST(MouseHoldTest, AfterAPickInADropDownListTheNextClickReachesTheControlUnderThePointer) {
    // Ways to choose the third entry, and controls clicked next.
    const struct {
        const char* how;
        std::function<void(UiHarness&, HoldForm&)> pick;
    } picks[] = {
        {"opened and picked with the mouse",
         [](UiHarness& h, HoldForm& f) { ASSERT_TRUE(h.pickFromList(f.cmbKind, 2)); }},
        {"opened with the mouse, picked with the arrows and Return",
         [](UiHarness& h, HoldForm& f) {
             const ScreenPoint p = middleOf(f.cmbKind);
             h.click(p.x, p.y);
             ASSERT_TRUE(f.cmbKind.droppedDown());
             h.pressKey(key::kDown);
             h.pressKey(key::kDown);
             h.pressKey(key::kReturn);
         }},
        {"opened with F4, picked with the arrows and Return",
         [](UiHarness& h, HoldForm& f) {
             f.cmbKind.setFocus();
             h.pressKey(key::kF1 + 3);
             ASSERT_TRUE(f.cmbKind.droppedDown());
             h.pressKey(key::kDown);
             h.pressKey(key::kDown);
             h.pressKey(key::kReturn);
         }},
    };
    const struct {
        const char* what;
        std::function<ScreenPoint(HoldForm&)> at;
        std::vector<std::string> events;  // after the pick's own
    } targets[] = {
        {"the text box", [](HoldForm& f) { return middleOf(f.txtData); }, {"text down"}},
        {"the button", [](HoldForm& f) { return middleOf(f.cmdGo); }, {"go"}},
        {"the close box", [](HoldForm& f) { return closeBoxOf(f); }, {"unload"}},
    };
    for (const auto& pick : picks) {
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(pick.how) + ", then a click on " + target.what);
            UiHarness h;
            HoldForm f;
            f.show();
            f.cmbKind.setListIndex(0);
            pick.pick(h, f);
            ASSERT_FALSE(f.cmbKind.droppedDown());
            EXPECT_EQ(f.cmbKind.listIndex(), 2);
            f.events.clear();
            const ScreenPoint p = target.at(f);
            h.moveMouse(p.x, p.y);
            h.click(p.x, p.y);
            EXPECT_FALSE(f.cmbKind.droppedDown());
            EXPECT_EQ(f.events, target.events);
            if (target.events.front() == "text down") {
                EXPECT_TRUE(f.txtData.hasFocus());
            }
        }
    }
}

TEST(MouseHoldTest, AListClosedByAClickBesideItLeavesNothingHeld) {
    UiHarness h;
    HoldForm f;
    f.show();
    int comboUps = 0;
    f.cmbKind.MouseUp = [&](int, int, float, float) { ++comboUps; };
    const ScreenPoint p = middleOf(f.cmbKind);
    h.click(p.x, p.y);
    ASSERT_TRUE(f.cmbKind.droppedDown());
    // The click beside the list only closes it; the next one counts.
    const ScreenPoint go = middleOf(f.cmdGo);
    h.click(go.x, go.y);
    EXPECT_FALSE(f.cmbKind.droppedDown());
    EXPECT_TRUE(f.events.empty());
    h.click(go.x, go.y);
    EXPECT_EQ(f.events, (std::vector<std::string>{"go"}));
    EXPECT_EQ(comboUps, 0);
}

TEST(MouseHoldTest, APressInAnOpenListReleasedBesideItPicksNothing) {
    // Pressed on the first entry, dragged out to the right and down to the
    // third entry's height: released there, beside the list, it picks
    // nothing and the list stays open; released on an entry, it picks that.
    UiHarness h;
    HoldForm f;
    f.show();
    const ScreenPoint field = middleOf(f.cmbKind);
    h.click(field.x, field.y);
    ASSERT_TRUE(f.cmbKind.droppedDown());
    const Rect first = f.cmbKind.entryRect(0), third = f.cmbKind.entryRect(2);
    h.moveMouse(first.x + 10, first.y + 5);
    h.mouseDown(first.x + 10, first.y + 5);
    h.moveMouse(first.x + first.w + 20, first.y + 5);
    h.moveMouse(first.x + first.w + 20, third.y + 5);
    h.mouseUp(first.x + first.w + 20, third.y + 5);
    EXPECT_TRUE(f.cmbKind.droppedDown());
    EXPECT_EQ(f.cmbKind.listIndex(), -1);
    EXPECT_TRUE(f.events.empty());
    h.moveMouse(third.x + 10, third.y + 5);
    h.click(third.x + 10, third.y + 5);
    EXPECT_FALSE(f.cmbKind.droppedDown());
    EXPECT_EQ(f.cmbKind.listIndex(), 2);
}

TEST(MouseHoldTest, TheHoldEndsWithTheLastButtonAlsoWhenAFormDragTakesTheRelease) {
    // The left button drags the form by its title bar while the right one
    // presses the text box; the left one comes up last.
    UiHarness h;
    HoldForm f;
    f.show();
    const Rect r = f.rect();
    const ScreenPoint title{r.x + 40, r.y + 10};
    const ScreenPoint text = middleOf(f.txtData);
    h.mouseDown(title.x, title.y);
    h.mouseDown(text.x, text.y, kRightButton);
    h.mouseUp(text.x, text.y, kRightButton);
    h.mouseUp(title.x, title.y);
    f.events.clear();
    const ScreenPoint go = middleOf(f.cmdGo);
    h.click(go.x, go.y);
    EXPECT_EQ(f.events, (std::vector<std::string>{"go"}));
}

TEST(MouseHoldTest, EveryOtherHoldEndsWithItsRelease) {
    // A press on a control, a drag to another point, the release there;
    // then a click on the text box must reach it, and moves over the held
    // control must change nothing of it.
    const struct {
        const char* what;
        std::function<ScreenPoint(HoldForm&)> from;
        std::function<ScreenPoint(HoldForm&)> to;
    } holds[] = {
        {"list box entries, released below the list",
         [](HoldForm& f) { return ScreenPoint{middleOf(f.lstItems).x - 20, f.lstItems.screenRect().y + 5}; },
         [](HoldForm& f) { return ScreenPoint{middleOf(f.lstItems).x, f.lstItems.screenRect().y + 150}; }},
        {"the list box's scroll arrow",
         [](HoldForm& f) {
             const Rect r = f.lstItems.screenRect();
             return ScreenPoint{r.x + r.w - 10, r.y + r.h - 10};
         },
         [](HoldForm& f) { return middleOf(f.cmdGo); }},
        {"the list box's scroll thumb, dragged and released beside the list",
         [](HoldForm& f) {
             const Rect r = f.lstItems.screenRect();
             return ScreenPoint{r.x + r.w - 10, r.y + 2 + 16 + 3};
         },
         [](HoldForm& f) {
             const Rect r = f.lstItems.screenRect();
             return ScreenPoint{r.x + r.w + 40, r.y + 40};
         }},
        {"the text box's scroll thumb, dragged and released below the box",
         [](HoldForm& f) {
             const Rect r = f.txtNotes.screenRect();
             return ScreenPoint{r.x + r.w - 10, r.y + 2 + 16 + 3};
         },
         [](HoldForm& f) {
             const Rect r = f.txtNotes.screenRect();
             return ScreenPoint{r.x + r.w - 10, r.y + r.h + 30};
         }},
        {"a selection in the text box, released outside it",
         [](HoldForm& f) { return ScreenPoint{f.txtNotes.screenRect().x + 5, middleOf(f.txtNotes).y}; },
         [](HoldForm& f) { return middleOf(f.btnPic); }},
        {"the button, released outside it", [](HoldForm& f) { return middleOf(f.cmdGo); },
         [](HoldForm& f) { return middleOf(f.chkOn); }},
        {"the picture button, released outside it", [](HoldForm& f) { return middleOf(f.btnPic); },
         [](HoldForm& f) { return middleOf(f.cmdGo); }},
        {"the check box, released outside it", [](HoldForm& f) { return middleOf(f.chkOn); },
         [](HoldForm& f) { return middleOf(f.btnPic); }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.what);
        UiHarness h;
        HoldForm f;
        f.show();
        const ScreenPoint from = hold.from(f), to = hold.to(f);
        h.moveMouse(from.x, from.y);
        h.mouseDown(from.x, from.y);
        h.moveMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
        h.moveMouse(to.x, to.y);
        h.mouseUp(to.x, to.y);
        // Released outside: no click anywhere.
        EXPECT_TRUE(f.events.empty()) << f.events.front();
        EXPECT_EQ(f.chkOn.value(), 0);
        const int top = f.lstItems.topIndex(), index = f.lstItems.listIndex();
        const int selStart = f.txtNotes.selStart(), selLength = f.txtNotes.selLength();
        const auto notesShown = [&] {
            const Surface screen = h.screen();
            const Rect r = f.txtNotes.screenRect();
            std::vector<Pixel> pixels;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) pixels.push_back(screen.pixel(x, y));
            return pixels;
        };
        const std::vector<Pixel> notes = notesShown();
        // Moves without a button over the held control hold nothing.
        h.moveMouse(from.x, from.y);
        h.moveMouse(from.x, from.y + 30);
        EXPECT_EQ(f.lstItems.topIndex(), top);
        EXPECT_EQ(f.lstItems.listIndex(), index);
        EXPECT_EQ(f.txtNotes.selStart(), selStart);
        EXPECT_EQ(f.txtNotes.selLength(), selLength);
        EXPECT_TRUE(notesShown() == notes) << "the text box scrolled";
        const ScreenPoint text = middleOf(f.txtData);
        h.click(text.x, text.y);
        EXPECT_EQ(f.events, (std::vector<std::string>{"text down"}));
        EXPECT_TRUE(f.txtData.hasFocus());
    }
}

TEST(MouseHoldTest, ADoubleClickOnAListBoxsScrollThumbHoldsNothing) {
    // The second press of a double click gets no release of its own: the
    // thumb must not follow the pointer afterwards.
    UiHarness h;
    HoldForm f;
    f.show();
    const Rect r = f.lstItems.screenRect();
    const ScreenPoint thumb{r.x + r.w - 10, r.y + 2 + 16 + 3};
    h.moveMouse(thumb.x, thumb.y);
    h.doubleClick(thumb.x, thumb.y);
    ASSERT_EQ(f.lstItems.topIndex(), 0);
    h.moveMouse(thumb.x, thumb.y + 40);
    h.moveMouse(r.x + 20, thumb.y + 60);
    EXPECT_EQ(f.lstItems.topIndex(), 0);
}

}  // namespace
}  // namespace qf::ui

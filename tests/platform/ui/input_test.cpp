// Input routing: capture, disabled containers, focus, key preview, typed
// characters, picture-button hover, double clicks and the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"

namespace qf::ui {
namespace {

// Each handler appends one string to events, so every test compares the exact order of what fired.
// The tests take the client origin at screen (100, 100): a press at (150, 150) reaches picPanel at
// (50, 50).
class InputForm : public fixtures::PlainForm {
public:
    InputForm() : PlainForm(100, 100, 400, 300, 0x808080) {
        picPanel.MouseDown = [this](int b, int s, float x, float y) { log("panel down", b, s, x, y); };
        picPanel.MouseMove = [this](int b, int s, float x, float y) { log("panel move", b, s, x, y); };
        picPanel.MouseUp = [this](int b, int s, float x, float y) { log("panel up", b, s, x, y); };
        picPanel.Click = [this] { events.push_back("panel click"); };
        picInner.MouseDown = [this](int b, int s, float x, float y) { log("inner down", b, s, x, y); };
        MouseDown = [this](int b, int s, float x, float y) { log("form down", b, s, x, y); };
        // k is taken by reference: setting it to 0 refuses the character, and the log then shows
        // "txt press 0".
        txtName.KeyPress = [this](int& k) {
            if (k == '?') k = 0;  // refused
            events.push_back("txt press " + std::to_string(k));
        };
        txtName.GotFocus = [this] { events.push_back("txt focus"); };
        lstItems.GotFocus = [this] { events.push_back("lst focus"); };
        // With key preview on, the form sees each key first; setting k to 0 stops the key there,
        // so F1 never reaches the text box.
        KeyDown = [this](int& k, int s) {
            events.push_back("form key " + std::to_string(k) + " " + std::to_string(s));
            if (k == key::kF1) k = 0;  // eaten by the preview
        };
        txtName.KeyDown = [this](int& k, int) { events.push_back("txt key " + std::to_string(k)); };
        btnHover.Hover = [this](int, int, float, float) { ++hovers; };
        btnHover.Click = [this] { events.push_back("button click"); };
        lstItems.DblClick = [this] { events.push_back("list dblclick"); };
        lstItems.Click = [this] { events.push_back("list click " + std::to_string(lstItems.listIndex())); };
        // design() is called after all handlers are assigned.
        design();
    }
    PictureBox picPanel{this, "picPanel"};
    PictureBox picInner{&picPanel, "picInner"};
    TextBox txtName{this, "txtName"};
    ListBox lstItems{this, "lstItems"};
    PictureButton btnHover{this, "btnHover"};
    std::vector<std::string> events;
    int hovers = 0;

protected:
    void design() override {
        PlainForm::design();
        setKeyPreview(true);
        picPanel.setBorderStyle(ControlBorder::None);
        picPanel.move(0, 0, 100, 100);
        picInner.setBorderStyle(ControlBorder::None);
        picInner.move(10, 10, 30, 30);
        txtName.move(150, 10, 150, 22);
        // Max length 5 is why typing "ab?cdef" leaves "abcde".
        txtName.setMaxLength(5);
        lstItems.move(150, 50, 150, 100);
        for (const char* s : {"alpha", "beta", "gamma"}) lstItems.addItem(s);
        btnHover.move(150, 200, 60, 30);
        btnHover.setCaption("Go");
    }

private:
    // Each line reads "<what> <button> <shift> x,y", with coordinates cut to whole numbers.
    void log(const char* what, int b, int s, float x, float y) {
        events.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                         std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
};

// The first move has no button down (0); after the press, moves carry button 1. Client (250, 20)
// is outside the 100x100 panel, yet the move, release and click still go to the panel.
TEST(InputTest, CaptureSendsMovesAndReleaseToThePressedControl) {
    UiHarness h;
    InputForm f;
    f.show();
    h.moveMouse(150, 150);
    h.mouseDown(150, 150);
    h.moveMouse(350, 120);  // over the form, outside the panel
    h.mouseUp(350, 120);
    EXPECT_EQ(f.events, (std::vector<std::string>{"panel move 0 0 50,50", "panel down 1 0 50,50", "panel move 1 0 250,20",
                                                  "panel up 1 0 250,20", "panel click"}));
}

// Client (15, 15) falls in picInner at (10, 10), giving inner coordinates (5, 5).
TEST(InputTest, DisabledContainerPassesNothingToItsChildren) {
    UiHarness h;
    InputForm f;
    f.show();
    h.click(115, 115);  // on picInner
    ASSERT_FALSE(f.events.empty());
    EXPECT_EQ(f.events.front(), "inner down 1 0 5,5");
    f.events.clear();
    f.picPanel.setEnabled(false);
    h.click(115, 115);
    // The press goes to the form under the disabled panel.
    EXPECT_EQ(f.events, (std::vector<std::string>{"form down 1 0 15,15"}));
    f.events.clear();
    // Once the form itself is disabled, the press reaches nothing at all.
    f.setEnabled(false);
    h.click(115, 115);
    EXPECT_TRUE(f.events.empty());
}

// Shift comes as state 1 both in the key event (key code 16) and in the mouse events that follow
// it.
TEST(InputTest, ShiftStateComesWithKeysAndMouse) {
    UiHarness h;
    InputForm f;
    f.show();
    h.keyDown(key::kShift);
    h.click(150, 150);
    h.keyUp(key::kShift);
    EXPECT_EQ(f.events[0], "form key 16 1");
    EXPECT_EQ(f.events[1], "panel move 0 1 50,50");
    EXPECT_EQ(f.events[2], "panel down 1 1 50,50");
}

// The key down event carries the key code (65 for A), the key press event the character (97 for
// 'a').
TEST(InputTest, KeyPreviewFocusAndKeyPressSwallowing) {
    UiHarness h;
    InputForm f;
    f.show();
    h.click(260, 115);  // into the text box: it takes the focus
    EXPECT_TRUE(f.txtName.hasFocus());
    f.events.clear();
    h.type("ab?cdef");
    // Form first (preview), then the box; "?" refused; at most 5 characters.
    EXPECT_EQ(f.txtName.text(), "abcde");
    EXPECT_EQ(f.events[0], "form key 65 0");
    EXPECT_EQ(f.events[1], "txt key 65");
    EXPECT_EQ(f.events[2], "txt press 97");
    f.events.clear();
    h.pressKey(key::kF1);  // the preview eats it
    EXPECT_EQ(f.events, (std::vector<std::string>{"form key 112 0"}));

    // Tab moves the focus in building order; clicking the list gives it
    // the focus before its own handling.
    f.events.clear();
    h.pressKey(key::kTab);
    EXPECT_TRUE(f.lstItems.hasFocus());
    EXPECT_EQ(f.events, (std::vector<std::string>{"lst focus"}));
    h.pressKey(key::kTab);  // the picture button takes no focus: back round
    // Tab from the list wraps round to picPanel, the first control built.
    EXPECT_TRUE(f.picPanel.hasFocus());
}

TEST(InputTest, ListBoxClickDoubleClickAndIndexAssignment) {
    UiHarness h;
    InputForm f;
    f.show();
    // Client top 100, plus the list's top 50, plus 2, plus one item height, plus 2 more lands
    // inside the second row; x 260 is client 160, inside the list.
    const int rowY = 100 + 50 + 2 + f.lstItems.itemHeight() + 2;  // second entry
    h.click(260, rowY);
    // The second quick click raises only the double click, so "list click 1" appears once.
    h.click(260, rowY);
    EXPECT_EQ(f.events, (std::vector<std::string>{"lst focus", "list click 1", "list dblclick"}));
    f.events.clear();
    // Assigning the same index twice still fires Click each time.
    f.lstItems.setListIndex(-1);
    f.lstItems.setListIndex(-1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"list click -1", "list click -1"}));
    // Moving the clock 1000 ahead lets the double-click interval pass, so the next click counts as
    // a first click.
    h.advance(1000);
    h.click(260, rowY);  // long after: a plain click again
    EXPECT_EQ(f.events.back(), "list click 1");
}

TEST(InputTest, PictureButtonHoverOnEveryMoveAndClickOnlyWhenEnabled) {
    UiHarness h;
    InputForm f;
    f.show();
    // Client (160, 210) to (162, 211) all lie inside btnHover (150 to 210, 200 to 230), and each
    // of the three moves counts as a hover.
    h.moveMouse(260, 310);
    h.moveMouse(261, 311);
    h.moveMouse(262, 311);
    EXPECT_EQ(f.hovers, 3);
    h.click(262, 311);
    EXPECT_EQ(f.events.back(), "button click");
    f.events.clear();
    f.btnHover.setEnabled(false);
    h.click(262, 311);
    // After disabling, either nothing fires or the last event is something other than a button
    // click.
    EXPECT_TRUE(f.events.empty() || f.events.back() != "button click");
}

TEST(InputTest, SettingThePointerWhereItIsDeliversAMove) {
    UiHarness h;
    InputForm f;
    f.show();
    h.moveMouse(150, 150);
    f.events.clear();
    // Setting the pointer where it already is still delivers one move once the harness pumps.
    setCursorPos(150, 150);
    h.pump();
    EXPECT_EQ(f.events, (std::vector<std::string>{"panel move 0 0 50,50"}));
    EXPECT_EQ(getCursorPos().x, 150);
    // Out-of-range positions are clamped into the screen: x 5000 becomes 799 and y -3 becomes 0.
    setCursorPos(5000, -3);  // clamped to the screen
    EXPECT_EQ(getCursorPos().x, 799);
    EXPECT_EQ(getCursorPos().y, 0);
}

class DialogForm : public fixtures::PlainForm {
public:
    DialogForm() : PlainForm(200, 200, 300, 100, 0xC0C0C0) {
        cmdOK.Click = [this] { events.push_back("ok"); };
        cmdCancel.Click = [this] { events.push_back("cancel"); };
        design();
    }
    TextBox txtData{this, "txtData"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    std::vector<std::string> events;

protected:
    void design() override {
        PlainForm::design();
        txtData.move(10, 10, 100, 22);
        cmdOK.move(150, 10, 80, 24);
        cmdOK.setDefault(true);
        cmdCancel.move(150, 40, 80, 24);
        cmdCancel.setCancel(true);
    }
};

TEST(InputTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    UiHarness h;
    DialogForm f;
    f.show();
    // On show, the focus goes to txtData, the first control built.
    EXPECT_TRUE(f.txtData.hasFocus());
    h.pressKey(key::kReturn);
    h.pressKey(key::kEscape);
    f.cmdCancel.setFocus();
    h.pressKey(key::kReturn);  // a focused button takes Enter itself
    h.pressKey(key::kSpace);
    // Return clicks the default button and Escape the cancel one. Once cmdCancel has the focus,
    // both Return and Space click it.
    EXPECT_EQ(f.events, (std::vector<std::string>{"ok", "cancel", "cancel", "cancel"}));
    f.cmdOK.setVisible(false);
    // Giving the focus to a hidden control throws RuntimeError.
    EXPECT_THROW(f.cmdOK.setFocus(), RuntimeError);
}

}  // namespace
}  // namespace qf::ui

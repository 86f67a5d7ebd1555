// Form life cycle, ownership, close box and maximised windows.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/error_helpers.h"

namespace qf::ui {
namespace {

using test::errorOf;

// Records every event name in log in the order it arrives, and refuse sets the cancel flag that
// QueryUnload hands back, so a test can read the life cycle and block an unload.
class LifeForm : public Form {
public:
    LifeForm() {
        Load = [this] { log.push_back("load"); };
        Resize = [this] { log.push_back("resize"); };
        QueryUnload = [this](int& cancel, int why) {
            log.push_back("query " + std::to_string(why));
            cancel = refuse ? 1 : 0;
        };
        Unload = [this](int&) { log.push_back("unload"); };
        design();
    }
    Label lblTitle{this, "lblTitle"};
    std::vector<std::string> log;
    bool refuse = false;
    int counter = 0;  // a variable of the form: survives unloading

protected:
    // These are the values that each load restores, so a later load undoes any change made at run
    // time.
    void design() override {
        setCaption("Life");
        setBorderStyle(BorderStyle::FixedDialog);
        setStartUpPosition(StartUpPosition::CenterScreen);
        setClientSize(200, 100);
        lblTitle.move(10, 10, 100, 20);
        lblTitle.setCaption("design");
    }
};

TEST(FormTest, LoadResetsDesignValuesAndFormVariablesSurvive) {
    UiHarness h;
    LifeForm f;
    f.show();
    f.lblTitle.setCaption("changed");
    f.counter = 7;
    f.unload();
    EXPECT_FALSE(f.isLoaded());
    f.show();
    EXPECT_EQ(f.lblTitle.caption(), "design");
    EXPECT_EQ(f.counter, 7);
    // The first show logs load and resize with no query; unload() logs query with reason 1 before
    // unload; the second show starts again with load and resize.
    EXPECT_EQ(f.log, (std::vector<std::string>{"load", "resize", "query 1", "unload", "load", "resize"}));
    // Centred on the screen by its outer size.
    EXPECT_EQ(f.rect().x, (800 - f.rect().w) / 2);
}

TEST(FormTest, QueryUnloadCanCancelAndTheCloseBoxAsksWithItsOwnReason) {
    UiHarness h;
    LifeForm f;
    f.show();
    f.refuse = true;
    // closeBoxRect is relative to the form's outer rectangle, so the form's origin is added; the 5
    // pixel offset lands inside the box.
    const Rect box = f.closeBoxRect();
    h.click(f.rect().x + box.x + 5, f.rect().y + box.y + 5);
    EXPECT_TRUE(f.isLoaded());
    // The close box asks with reason 0, unlike the 1 that unload() gives, and a refusal leaves the
    // form loaded.
    EXPECT_EQ(f.log.back(), "query 0");
    f.refuse = false;
    h.click(f.rect().x + box.x + 5, f.rect().y + box.y + 5);
    EXPECT_FALSE(f.isLoaded());
}

TEST(FormTest, OwnedFormsStayAboveTheirOwner) {
    UiHarness h;
    // All three overlap at (120, 120): owner covers 0 to 300, owned 100 to 200, and other 50 to
    // 150.
    fixtures::PlainForm owner(0, 0, 300, 300, 0x0000FF);
    fixtures::PlainForm owned(100, 100, 100, 100, 0x00FF00);
    fixtures::PlainForm other(50, 50, 100, 100, 0xFF0000);
    owner.show();
    owned.show(ShowMode::Modeless, &owner);
    other.show();
    EXPECT_EQ(h.pixel(120, 120), 0x0000FFu);  // "other" (blue in RGB) on top
    owner.setFocus();                          // activating the owner brings both forward
    EXPECT_EQ(h.pixel(120, 120), 0x00FF00u);
    // The last entry of forms() is the topmost form, which here is the owned one.
    EXPECT_EQ(h.app().forms().back(), &owned);
}

TEST(FormTest, MaximisedFormCoversTheScreenAndShows) {
    UiHarness h;
    LifeForm f;
    f.load();
    f.setWindowState(WindowState::Maximized);
    EXPECT_TRUE(f.visible());
    // The harness screen is 800 by 600, so a maximised client spans the full width.
    EXPECT_EQ(f.clientWidth(), 800);
    const ScreenPoint o = f.clientScreenOrigin();
    EXPECT_EQ(o.x, 0);
    EXPECT_GT(o.y, 0);  // below the title bar
    f.setCaption("");
    // With no caption and no control box there is no title bar, so the client starts at y 0 and
    // takes all 600 rows.
    f.setControlBox(false);  // no title bar any more: the client covers all
    EXPECT_EQ(f.clientScreenOrigin().y, 0);
    EXPECT_EQ(f.clientHeight(), 600);
}

TEST(FormTest, ModalShowOfAShownFormIsAnError) {
    UiHarness h;
    LifeForm f;
    f.show();
    // Showing an already visible form as modal raises error 400 and does not open a modal loop.
    EXPECT_EQ(errorOf([&] { f.show(ShowMode::Modal); }), 400);
}

TEST(FormTest, PlacesBeyondAnyScreenOverflow) {
    UiHarness h;
    LifeForm f;
    f.load();
    // Positions beyond the float range or NaN raise error 6.
    for (float bad : {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(errorOf([&] { f.lblTitle.setLeft(bad); }), 6) << bad;
    // A negative width is clamped to 0 and raises no error.
    f.lblTitle.setWidth(-5);
    EXPECT_EQ(f.lblTitle.width(), 0);
}

TEST(FormTest, DisabledActiveFormHandsTheKeyboardOn) {
    UiHarness h;
    fixtures::PlainForm a(0, 0, 100, 100, 0);
    fixtures::PlainForm b(200, 0, 100, 100, 0);
    a.show();
    b.show();
    EXPECT_EQ(h.app().activeForm(), &b);
    // Disabling the active form hands activeness to the remaining enabled form, and giving focus
    // to a disabled form raises RuntimeError.
    b.setEnabled(false);
    EXPECT_EQ(h.app().activeForm(), &a);
    EXPECT_THROW(b.setFocus(), RuntimeError);
}

}  // namespace
}  // namespace qf::ui

/*
 * Tests the debug log window frmLog through a UI harness. It checks where the window opens and how
 * big it is, and that its size button toggles the height and stores the choice in the DebugLogSize
 * setting. It also checks that the button scrolls to the log's end, and that after the close box
 * unloads the window, the next WriteLog reloads it hidden and empty.
 */
#include "debug/frm_log.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/settings.h"
#include "platform/ui/test_harness.h"
#include "tests/core/core_fixture.h"

namespace qf {
namespace {

class FrmLogTest : public test::CoreTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;

    void SetUp() override {
        app.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        prepare();
    }
    // The forms are unloaded while the harness still exists; the harness is dropped last.
    void TearDown() override {
        frmLog.unload();
        frmBack.unload();
        ui.reset();
    }

    // Short window: 765 twips tall, a text box 20 high and button caption "6". Tall window: 1665,
    // 80 and "5".
    void expectSize(bool shortWindow) {
        EXPECT_EQ(frmLog.heightTwips(), shortWindow ? 765 : 1665);
        EXPECT_EQ(frmLog.txtLog.height(), shortWindow ? 20 : 80);
        EXPECT_EQ(frmLog.cmdLines.caption(), shortWindow ? "6" : "5");
    }
    void clickSizeButton() {
        const ui::ScreenPoint p = frmLog.cmdLines.screenOrigin();
        // Offset (10, 9) from the button's screen origin puts the click inside the button.
        ui->click(p.x + 10, p.y + 9);
    }
};

TEST_F(FrmLogTest, OpensAlongTheTopOfTheScreen) {
    frmLog.show();
    expectSize(false);
    EXPECT_EQ(frmLog.caption(), "Debug - Auto Log");
    EXPECT_NEAR(frmLog.left(), 5.0 / 15, 1e-4);
    EXPECT_NEAR(frmLog.top(), 5.0 / 15, 1e-4);
    EXPECT_GT(frmLog.width(), 799.9);
    EXPECT_LT(frmLog.width(), 800.0);
    const float client = static_cast<float>(frmLog.clientWidth());
    // The button sits 24 in from the client area's right edge, and the text box is 30 narrower
    // than the client area.
    EXPECT_EQ(frmLog.cmdLines.left(), client - 24);
    EXPECT_EQ(frmLog.txtLog.width(), client - 30);
    EXPECT_EQ(frmLog.txtLog.text(), "");
}

TEST_F(FrmLogTest, SizeButtonTogglesAndRemembersTheHeight) {
    struct Step {
        const char* setting;  // before loading; nullptr: missing
        bool shortAtLoad;
    };
    // Only "1" loads the short window. Each click flips the size and saves "1" for short or "0"
    // for tall, so two clicks restore the size at load.
    const Step steps[] = {{nullptr, false}, {"0", false}, {"1", true}, {"7", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.setting ? s.setting : "missing");
        if (s.setting) SaveSetting("DebugLogSize", s.setting);
        frmLog.show();
        expectSize(s.shortAtLoad);
        clickSizeButton();
        expectSize(!s.shortAtLoad);
        EXPECT_EQ(GetSetting("DebugLogSize", ""), s.shortAtLoad ? "0" : "1");
        clickSizeButton();
        expectSize(s.shortAtLoad);
        frmLog.unload();
    }
    // The choice holds for the next run's window.
    frmLog.show();
    // The last step leaves "0" (tall), so this click saves "1" and the reload opens short.
    clickSizeButton();
    frmLog.unload();
    frmLog.load();
    expectSize(true);
}

TEST_F(FrmLogTest, TheSizeButtonScrollsToTheLastLine) {
    frmLog.show();
    clickSizeButton();  // an empty log: nothing to scroll to
    EXPECT_EQ(frmLog.txtLog.selStart(), 0);
    WriteLog("Menu:", "User clicked Exit");
    WriteLog("", "second line");
    EXPECT_NE(frmLog.txtLog.text().find("Menu:                    User clicked Exit\r\nsecond line\r\n"),
              std::string::npos);
    frmLog.txtLog.setSelStart(0);
    clickSizeButton();
    // Here selStart is the text length minus one.
    EXPECT_EQ(frmLog.txtLog.selStart(), static_cast<int>(frmLog.txtLog.text().size()) - 1);
}

TEST_F(FrmLogTest, TheCloseBoxUnloadsAndTheNextLineLoadsItHiddenAndEmpty) {
    frmLog.show();
    WriteLog("", "before");
    const Rect box = frmLog.closeBoxRect();
    const Rect at = frmLog.rect();
    // closeBoxRect is relative to the form, so its centre is offset by the form's own position.
    ui->click(at.x + box.x + box.w / 2, at.y + box.y + box.h / 2);
    EXPECT_FALSE(frmLog.isLoaded());

    WriteLog("Menu:", "after");
    EXPECT_TRUE(frmLog.isLoaded());
    EXPECT_FALSE(frmLog.visible());
    EXPECT_EQ(frmLog.txtLog.text(), "Menu:                    after\r\n");
}

}  // namespace
}  // namespace qf

/*
 * Tests InitDirectDraw and TerminateDirectDraw on the headless backend's list of displays. The
 * display is picked by exact match of the "Display" setting against each description, and the
 * colour depth comes from "BitsPerPixel". A driver that matches only without regard to case is
 * fatal, and bad depth text raises its error to the caller. "-NODIRECTDRAW" leaves the mode
 * untouched. Terminating restores windowed mode and unloads frmDDraw each time it is called.
 */
#include "core/display_mode.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/system/settings_store.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using Lines = std::vector<std::string>;

class DisplayModeTest : public test::CoreTest {
protected:
    // Replaces the displays the headless backend offers, so the next InitDirectDraw chooses from
    // this list.
    void displays(std::vector<ui::DisplayInfo> list) { backend->setDisplays(std::move(list)); }
};

TEST_F(DisplayModeTest, ChoosesTheDriverByItsExactDescription) {
    const std::vector<ui::DisplayInfo> list{
        {"Primary Display", "d0", 1920, 1080}, {"Second Display", "d1", 1024, 768}, {"Second Display", "d2", 800, 600}};
    // Expected outcomes: no setting gives display 0 at depth 16; an empty name gives display 0;
    // "Second Display" picks index 1, the first of the two with that description; and "16.9"
    // yields depth 16.
    const struct {
        const char* display;  // nullptr: no setting
        const char* bits;
        int chosen, depth;
    } cases[] = {
        {nullptr, nullptr, 0, 16}, {"", "32", 0, 32}, {"Second Display", "8", 1, 8}, {"Primary Display", "16.9", 0, 16},
    };
    for (const auto& c : cases) {
        prepare();
        // Clears earlier status lines so the check below sees only this run's two lines.
        frmBack.cls();
        displays(list);
        SettingsStore store(kSettingsApplication);
        // Settings live in the temporary config folder and survive prepare(), so both keys are
        // removed before each case sets only what it names.
        store.remove(kSettingsSection, "Display");
        store.remove(kSettingsSection, "BitsPerPixel");
        if (c.display) SaveSetting("Display", c.display);
        if (c.bits) SaveSetting("BitsPerPixel", c.bits);
        InitDirectDraw();
        const ui::DisplayMode mode = app->displayMode();
        EXPECT_TRUE(mode.fullScreen);
        EXPECT_EQ(mode.display, c.chosen) << (c.display ? c.display : "(none)");
        EXPECT_EQ(mode.depth, c.depth);
        EXPECT_FALSE(frmDDraw.visible());
        EXPECT_EQ(statusTexts(), (Lines{"Initializing DirectDraw...", "DirectDraw initialized successfully"}));
        TerminateDirectDraw();
        EXPECT_FALSE(app->displayMode().fullScreen);
        EXPECT_FALSE(frmDDraw.isLoaded());
    }
}

TEST_F(DisplayModeTest, ADriverThatMatchesOnlyWithoutCaseIsError356) {
    prepare();
    displays({{"Primary Display", "d0", 1920, 1080}});
    SaveSetting("Display", "primary display");
    // The near match ends the program with exit code 1 through the fatal report, whose box carries
    // error 356 and source DirectDraw.
    EXPECT_EQ(exitCodeOf([] { InitDirectDraw(); }), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text,
              "Cannot render on primary display\nRun Setup.exe to select a Display Driver whitch supports 800x600 "
              "resolution.\n\nError:    \t\t356\nSource:   \t\tDirectDraw\nLastDLL:  \t0");
    EXPECT_FALSE(app->displayMode().fullScreen);
}

TEST_F(DisplayModeTest, BadDepthTextReachesTheCaller) {
    const struct {
        const char* bits;
        int error;
    } cases[] = {{"many", kErrTypeMismatch}, {"1e300", kErrOverflow}, {"-99999999999", kErrOverflow}};
    for (const auto& c : cases) {
        prepare();
        SaveSetting("BitsPerPixel", c.bits);
        EXPECT_EQ(test::errorOf([] { InitDirectDraw(); }), c.error) << c.bits;
        TerminateDirectDraw();
    }
}

TEST_F(DisplayModeTest, NoDirectDrawLeavesTheModeAlone) {
    prepare("-QFLOADER -NODIRECTDRAW");
    InitDirectDraw();
    EXPECT_FALSE(app->displayMode().fullScreen);
    EXPECT_FALSE(frmDDraw.isLoaded());
    // The only log line is the notice; TerminateDirectDraw adds none (checked below).
    EXPECT_EQ(logLines(), (Lines{"Engine is prevented to use DirectDraw"}));
    TerminateDirectDraw();
    EXPECT_EQ(logLines().size(), 1U);
}

TEST_F(DisplayModeTest, TerminatingTwiceWritesItsLinesTwice) {
    prepare();
    InitDirectDraw();
    TerminateDirectDraw();
    TerminateDirectDraw();
    // Nothing guards a second termination: both calls write their pair of lines.
    EXPECT_EQ(logLines(), (Lines{"Initializing DirectDraw...", "DirectDraw initialized successfully",
                                 "Terminating DirectDraw...", "DirectDraw is successfully terminated",
                                 "Terminating DirectDraw...", "DirectDraw is successfully terminated"}));
}

}  // namespace
}  // namespace qf

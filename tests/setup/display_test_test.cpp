// The display test: "Test DirectDraw" switches the display to the chosen
// driver and depth, walks the figure across the white screen and switches
// back; a test that cannot switch ends with its message box and leaves the
// display as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"
#include "setup/frm_dd_setup.h"
#include "setup/frm_ddraw.h"
#include "setup/frm_setup.h"
#include "setup/frm_vtest.h"
#include "tests/setup/setup_fixture.h"

namespace qf {
namespace {

using setup::frmDDraw;
using setup::frmDDSetup;
using setup::frmSetup;
using setup::frmVTest;

// The texts are compared whole, line break included, so each must match the setup's message boxes
// exactly.
const std::string kTitle = "DirectDraw Test";
const std::string kFirstText = std::string("Nu zal DirectDraw getest worden waarbij Vindu over het scherm zal lopen.") +
                               '\n' + "De test zal ongeveer 8 seconden duren, afhankelijk van de snelheide van uw PC.";
const std::string kLastText =
    std::string("Als u Vindu niet of niet juist door het midden van het scherm zag lopen, dan werkt DirectDraw niet "
                "goed.") +
    '\n' + "Zorg in dat geval ervoor dat u de laatste versie van DirectX heeft en de juiste video drivers.";

// The message boxes as (text, style).
std::vector<std::pair<std::string, int>> boxes(const std::vector<ui::MessageBoxRecord>& records) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& r : records) {
        // A wrong title fails here, but the box is still returned for the caller's comparison.
        EXPECT_EQ(r.title, kTitle);
        out.emplace_back(r.text, r.style);
    }
    return out;
}

// kBothBoxes is what a run shows once it gets past the first box; kLastBoxOnly is what a test
// shows when it stops before that box.
const std::vector<std::pair<std::string, int>> kBothBoxes{{kFirstText, 64}, {kLastText, 48}};
const std::vector<std::pair<std::string, int>> kLastBoxOnly{{kLastText, 48}};

bool windowed(const ui::DisplayMode& mode) { return !mode.fullScreen; }

class DisplayTest : public test::SetupTest {};

TEST_F(DisplayTest, TheFigureWalksAcrossTheWhiteScreenInTheChosenModeAndTheModeComesBack) {
    start();
    // The second display with resolution entry 0 is what the 3050 ms check expects: display 1 at 8
    // bits.
    frmDDSetup.cmbDisplay.setListIndex(1);
    frmDDSetup.cmbResolution.setListIndex(0);
    const std::int64_t begin = h().now();
    // Where the figure stands, 50 ms after each step.
    std::vector<std::pair<int, int>> steps;
    // Samples fall at 550, 650, … up to 6950 ms (550 + 100 × 64), one for each of the 65 steps.
    for (int k = 0; k < 65; ++k) {
        h().after(550 + 100 * k, [&] { steps.emplace_back(frmVTest.FigureX, frmVTest.FigureCell); });
    }
    // Midway through the walk the display must be full screen, frmVTest modal and frmDDraw hidden.
    h().after(3050, [&] {
        const ui::DisplayMode mode = h().app().displayMode();
        EXPECT_TRUE(mode.fullScreen);
        EXPECT_EQ(mode.display, 1);
        EXPECT_EQ(mode.depth, 8);
        EXPECT_TRUE(frmVTest.isModal());
        EXPECT_FALSE(frmDDraw.visible());
        const Surface screen = h().screen();
        const int x = frmVTest.FigureX;
        int figure = 0, trail = 0;
        // Scans 265 rows from row 160. More than 1000 non-white pixels in the 110 columns from the
        // figure's x mean it is drawn. Any non-white pixel in the 14 columns to its left, one step
        // back, means the last step was not erased.
        for (int y = 160; y < 160 + 265; ++y) {
            for (int dx = 0; dx < 110; ++dx) figure += screen.pixel(x + dx, y) != 0xFFFFFF;
            for (int dx = 1; dx <= 14; ++dx) trail += screen.pixel(x - dx, y) != 0xFFFFFF;
        }
        EXPECT_GT(figure, 1000) << "no figure at " << x;
        EXPECT_EQ(trail, 0) << "the last step was not erased";
        // The corners of the 800 by 600 screen stay white.
        EXPECT_EQ(screen.pixel(5, 5), 0xFFFFFFU);
        EXPECT_EQ(screen.pixel(795, 595), 0xFFFFFFU);
    });
    // The whole test runs inside this click; the scheduled callbacks fire in it as the virtual
    // clock advances.
    clickOn(frmSetup.cmdDDraw);

    ASSERT_EQ(steps.size(), 65U);
    for (int k = 0; k < 65; ++k) {
        // Step k puts the figure at -96 + 14k with cell (k + 1) mod 8. Step 0 is at -96 with cell
        // 1, step 7 at 2 with cell 0, and step 64 at 800 with cell 1.
        EXPECT_EQ(steps[k], std::make_pair(-96 + 14 * k, (k + 1) % 8)) << "step " << k;
    }
    // From click to return, exactly 7000 ms of virtual time pass.
    EXPECT_EQ(h().now() - begin, 7000);
    EXPECT_EQ(boxes(h().messageBoxes()), kBothBoxes);
    EXPECT_TRUE(windowed(h().app().displayMode()));
    EXPECT_FALSE(frmVTest.isLoaded());
    EXPECT_FALSE(frmDDraw.isLoaded());
    EXPECT_TRUE(frmSetup.visible());
    // The test can run again.
    clickOn(frmSetup.cmdDDraw);
    // The second run adds its two boxes to the two already recorded.
    EXPECT_EQ(h().messageBoxes().size(), 4U);
    EXPECT_TRUE(windowed(h().app().displayMode()));
}

TEST_F(DisplayTest, ATestThatCannotSwitchEndsWithItsMessageAndTheDisplayAsItWas) {
    const struct {
        const char* what;
        std::vector<ui::DisplayInfo> displays;
        std::vector<ui::DisplayInfo> displaysAtTest;
        std::vector<std::pair<std::string, int>> expected;
    } cases[] = {
        {"no driver to choose", {}, {}, kLastBoxOnly},
        {"the chosen driver is gone", test::twoDisplays(), {test::twoDisplays()[0]}, kLastBoxOnly},
        {"a display too small", {{"Small", "display-0", 640, 480}}, {{"Small", "display-0", 640, 480}}, kBothBoxes},
    };
    // Each case starts a fresh window system with its displays, then swaps the backend's displays
    // just before the click.
    for (const auto& c : cases) {
        freshRun(c.displays);
        start();
        // With two displays the second is chosen, so the gone-driver case, which keeps only the
        // first, loses the choice.
        if (frmDDSetup.cmbDisplay.listCount() > 1) frmDDSetup.cmbDisplay.setListIndex(1);
        h().backend().setDisplays(c.displaysAtTest);
        clickOn(frmSetup.cmdDDraw);
        EXPECT_EQ(boxes(h().messageBoxes()), c.expected) << c.what;
        EXPECT_TRUE(windowed(h().app().displayMode())) << c.what;
        EXPECT_FALSE(frmDDraw.isLoaded()) << c.what;
        EXPECT_FALSE(frmVTest.isLoaded()) << c.what;
    }
}

TEST_F(DisplayTest, ClosingTheProgramDuringTheWalkLeavesTheTestMode) {
    start();
    // At 3000 ms, mid-walk, a Quit event is posted; the click must then end the program with code
    // 0 and windowed mode restored.
    h().after(3000, [this] {
        ASSERT_TRUE(h().app().displayMode().fullScreen);
        ui::InputEvent quit;
        quit.type = ui::InputEvent::Type::Quit;
        h().post(quit);
    });
    EXPECT_EQ(exitCodeOf([this] { clickOn(frmSetup.cmdDDraw); }), 0);
    EXPECT_TRUE(windowed(h().app().displayMode()));
    EXPECT_FALSE(frmVTest.isLoaded());
}

// A backend whose displays cannot give 8 bits a pixel, and that is left
// half switched by the attempt (the window already covers the display).
class NoEightBitsBackend final : public ui::Backend {
public:
    std::vector<ui::DisplayInfo> displays() override { return inner_.displays(); }
    // Applies the mode before raising, so the display is already full screen when the error comes
    // and the setup must switch back itself.
    void setMode(const ui::DisplayMode& mode) override {
        inner_.setMode(mode);
        if (mode.fullScreen && mode.depth == 8) raiseError(kErrInvalidCall, "No 8-bit colours", "Display");
    }
    ui::DisplayMode mode() const override { return inner_.mode(); }
    void present(const Surface& frame, const std::vector<Rect>& changed) override { inner_.present(frame, changed); }
    // Input, cursor and title calls do nothing, so this backend never delivers events.
    void pollInput(std::deque<ui::InputEvent>&) override {}
    void waitInput(std::int64_t, std::deque<ui::InputEvent>&) override {}
    void setCursor(const ui::CursorShape&) override {}
    void warpPointer(int, int) override {}
    void setTitle(const std::string&) override {}

private:
    ui::HeadlessBackend inner_;
};

TEST_F(DisplayTest, ADepthTheDisplayCannotGiveLeavesTheDisplayAsItWas) {
    // The fixture's harness is dropped before an Application is built on the failing backend.
    harness.reset();
    ui::Application app(std::make_unique<ui::VirtualClock>(), std::make_unique<NoEightBitsBackend>());
    // Boxes answer themselves, since nothing here clicks them.
    app.setAutoAnswerMessageBoxes(true);
    start();
    frmDDSetup.cmbResolution.setListIndex(0);
    // performClick is used because clickOn goes through the dropped harness.
    frmSetup.cmdDDraw.performClick();
    EXPECT_EQ(boxes(app.messageBoxes()), kBothBoxes);
    EXPECT_TRUE(windowed(app.displayMode()));
    EXPECT_FALSE(frmDDraw.isLoaded());
    // 16 bits work on the same display.
    frmDDSetup.cmbResolution.setListIndex(1);
    frmSetup.cmdDDraw.performClick();
    // The 16-bit run adds its two boxes and runs the full walk on this Application's clock.
    EXPECT_EQ(app.messageBoxes().size(), 4U);
    EXPECT_GE(app.clock().nowMs(), 7000);
    EXPECT_TRUE(windowed(app.displayMode()));
}

}  // namespace
}  // namespace qf

// What QFSetup stores is what the engine's display start uses: the driver
// chosen in the setup's list and its colour depth.
#include <gtest/gtest.h>

#include "core/display_mode.h"
#include "setup/frm_dd_setup.h"
#include "setup/frm_setup.h"
#include "setup/setup_run.h"
#include "tests/core/core_fixture.h"
#include "tests/setup/setup_fixture.h"

namespace qf {
namespace {

class EngineReadsSetupTest : public test::CoreTest {};

TEST_F(EngineReadsSetupTest, TheEngineTakesTheDriverAndDepthThatOkStored) {
    // Each pair of the two drivers and the first three resolution entries is stored through OK and
    // then read back.
    for (int driver = 0; driver < 2; ++driver) {
        for (int entry = 0; entry < 3; ++entry) {
            // Separate fresh applications for the setup and the engine mean the mode found later
            // can come only from what was stored.
            freshApplication();
            backend->setDisplays(test::twoDisplays());
            setup::SetupMain("", dir.path("game"));
            setup::frmDDSetup.cmbDisplay.setListIndex(driver);
            setup::frmDDSetup.cmbResolution.setListIndex(entry);
            // OK must end the program with exit code 0.
            EXPECT_EQ(exitCodeOf([] { setup::frmSetup.cmdOK.performClick(); }), 0);

            freshApplication();
            backend->setDisplays(test::twoDisplays());
            prepare();
            InitDirectDraw();
            const ui::DisplayMode mode = app->displayMode();
            EXPECT_TRUE(mode.fullScreen);
            EXPECT_EQ(mode.display, driver);
            // The expected depth comes from the setup's own mapping of the entry, so it follows
            // any change to that table.
            EXPECT_EQ(mode.depth, setup::DepthOfResolution(setup::kResolutionEntries[entry]));
            TerminateDirectDraw();
        }
    }
}

}  // namespace
}  // namespace qf

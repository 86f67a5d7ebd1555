// The SDL backend on SDL's dummy video driver (the tests' environment):
// the window opens, frames present in every depth, the display list and
// the key map. (Tests include no SDL header.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/backend/sdl_backend.h"
#include "platform/ui/desktop.h"
#include "tests/platform/ui/ui_test_forms.h"

namespace qf::ui {
namespace {

TEST(SdlBackendTest, PresentsInEveryDepthOnTheDummyDriver) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy video driver";
    auto app = makeDesktopApplication("Backend test");
    const auto displays = app->displays();
    ASSERT_FALSE(displays.empty());
    EXPECT_FALSE(displays[0].description.empty());
    fixtures::PlainForm f(10, 10, 200, 100, 0x00FF00);
    f.show();
    for (int depth : {8, 16, 32}) {
        if (displays[0].width >= 800 && displays[0].height >= 600) {
            app->setDisplayMode(0, depth);
            EXPECT_EQ(app->displayMode().depth, depth);
        }
        app->invalidateScreen();
        app->presentNow();
    }
    app->restoreDisplayMode();
    app->runFor(20);
    EXPECT_GT(app->framesPresented(), 2);
}

TEST(SdlBackendTest, KeysMapToTheClassicCodes) {
    // SDL's key codes of letters, digits and the control keys are their
    // characters (lower-case letters).
    const std::pair<int, int> keys[] = {{'a', 'A'}, {'z', 'Z'}, {'5', '5'}, {27, key::kEscape}, {13, key::kReturn},
                                        {8, key::kBack}, {9, key::kTab}, {' ', key::kSpace}, {0, 0}};
    for (auto [sdl, vk] : keys) EXPECT_EQ(virtualKeyForSdl(sdl), vk) << sdl;
}

}  // namespace
}  // namespace qf::ui

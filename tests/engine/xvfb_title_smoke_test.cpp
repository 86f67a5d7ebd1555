// The real QFEngine on a real X server: started under Xvfb through SDL's X11
// driver on the sample game, it reaches the title screen; a script takes a
// screenshot of the X screen with xwd once the log says the title is shown
// and the screen shows it, and ends the program. The picture is kept as engine_title_smoke.png in
// the build folder. Skipped where Xvfb, xwd or the sample game is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "platform/package/package_library.h"
#include "platform/ui/display.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// The title picture's points that the screenshot shows at (112, 84) of the
// display, where the 800 x 600 screen stands.
constexpr std::pair<int, int> kTitlePoints[] = {{5, 5}, {400, 30}};

TEST(XvfbTitleSmokeTest, TheRealProgramReachesTheTitleScreen) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    if (!test::SampleInstall::available({"DATA"})) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
    const std::string binary = std::getenv("QF_BINARY_DIR");
    test::SampleInstall sample({"DATA"});
    const test::TempDir& dir = sample.dir;

    // Full screen at 16 bits on 1024 x 768: the 800 x 600 screen at
    // (112, 84), black around it; its top left corner shows the title
    // picture as 16-bit colour shows it. The screenshot is taken once the
    // log says the title is shown and the screen shows it.
    PackageLibrary packages;
    packages.extractEntry(dir.path("game/DATA/GRAPHICS.GRP"), dir.path("game/DATA/GRAPHICS.DAT"), "TITLE.BMP",
                          dir.path("title.bmp"), 1);
    const Surface title = loadBmp(dir.path("title.bmp"));
    std::string shown = "true";
    for (const auto& [x, y] : kTitlePoints) {
        shown += " && " + test::pixelTest(x, y, ui::quantizeForDepth(title.pixel(x, y), 16));
    }
    const auto result = test::runEngineScript(dir, "smoke", std::string(test::kEngineScriptHead) + R"sh(
./QFEngine -QFLOADER &
pid=$!
wait_for "Showing Title" 400
wait_shot title 50 ')sh" + shown + R"sh('
kill $pid
wait $pid
exit 0
)sh");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto screen = test::readXwd(dir.path("shots/title.xwd"));
    ASSERT_TRUE(screen) << "no readable screenshot";
    savePng(*screen, binary + "/engine_title_smoke.png");
    ASSERT_EQ(screen->width(), 1024);
    ASSERT_EQ(screen->height(), 768);

    EXPECT_EQ(screen->pixel(50, 50), 0x000000U);
    EXPECT_EQ(screen->pixel(1000, 700), 0x000000U);
    for (const auto& [x, y] : kTitlePoints) {
        EXPECT_EQ(screen->pixel(112 + x, 84 + y), ui::quantizeForDepth(title.pixel(x, y), 16)) << x << "," << y;
    }
}

}  // namespace
}  // namespace qf

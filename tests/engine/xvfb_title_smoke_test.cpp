// The real QFEngine on a real X server: started under Xvfb through SDL's X11
// driver on the sample game, it reaches the title screen; a script takes a
// screenshot of the X screen with xwd once the log says the title is shown,
// and ends the program. The picture is kept as engine_title_smoke.png in
// the build folder. Skipped where Xvfb, xwd or the sample game is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "platform/package/package_library.h"
#include "platform/ui/display.h"
#include "tests/support/game_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Starts the engine in the game folder ($1), waits until its log in the
// install folder ($2) shows the title, takes the screenshot ($3) and ends
// the engine.
constexpr const char* kSmokeScript = R"(#!/bin/sh
cd "$1"
./QFEngine -QFLOADER &
pid=$!
n=0
until grep -q "Showing Title" "$2/Quillory.log" 2>/dev/null; do
    n=$((n + 1))
    if [ $n -gt 400 ] || ! kill -0 $pid 2>/dev/null; then
        kill $pid 2>/dev/null
        echo "the title screen did not come up"
        exit 3
    fi
    sleep 0.1
done
sleep 1.5
xwd -root -silent -out "$3"
status=$?
kill $pid
wait $pid
exit $status
)";

TEST(XvfbTitleSmokeTest, TheRealProgramReachesTheTitleScreen) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    if (!test::SampleInstall::available({"DATA"})) GTEST_SKIP() << "no sample game in $QF_BINARY_DIR/game";
    const std::string binary = std::getenv("QF_BINARY_DIR");
    test::SampleInstall sample({"DATA"});
    const test::TempDir& dir = sample.dir;
    dir.write("smoke.sh", kSmokeScript);

    const std::string shot = dir.path("screen.xwd");
    const auto result =
        test::runShellUnderXvfb(dir.path("smoke.sh"), {dir.path("game"), dir.path("install"), shot});
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto screen = test::readXwd(shot);
    ASSERT_TRUE(screen) << "no readable screenshot";
    savePng(*screen, binary + "/engine_title_smoke.png");
    ASSERT_EQ(screen->width(), 1024);
    ASSERT_EQ(screen->height(), 768);

    // Full screen at 16 bits on 1024 x 768: the 800 x 600 screen at
    // (112, 84), black around it; its top left corner shows the title
    // picture as 16-bit colour shows it.
    PackageLibrary packages;
    packages.extractEntry(dir.path("game/DATA/GRAPHICS.GRP"), dir.path("game/DATA/GRAPHICS.DAT"), "TITLE.BMP",
                          dir.path("title.bmp"), 1);
    const Surface title = loadBmp(dir.path("title.bmp"));
    EXPECT_EQ(screen->pixel(50, 50), 0x000000U);
    EXPECT_EQ(screen->pixel(1000, 700), 0x000000U);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{400, 30}}) {
        EXPECT_EQ(screen->pixel(112 + x, 84 + y), ui::quantizeForDepth(title.pixel(x, y), 16)) << x << "," << y;
    }
}

}  // namespace
}  // namespace qf

// The real QFEngine on a real X server, once for every screen of the sample
// part DEEL1: the part's start screen is the screen whose file name begins
// with "#", so each run gives that mark to another screen's file. A script
// starts the program with "-NEWGAME" under Xvfb (SDL's X11 driver), skips
// the intro strip with Esc, waits until the log says the level started,
// takes a screenshot with xwd as soon as the scene shows the screen's
// background at its bottom corners (clear of the player coming in) and
// ends the program.
// The pictures are kept as build/screenshots/deel1-<screen>.png. Skipped
// where Xvfb, xwd, xdotool or the sample part is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "platform/package/package_library.h"
#include "platform/runtime/ansi_case.h"
#include "tests/support/game_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> screenFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && asciiEqualsNoCase(name.substr(name.size() - 4), ".SCN")) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string withoutMark(const std::string& name) { return name[0] == '#' ? name.substr(1) : name; }

// The scene's bottom corners, which the player coming in leaves free.
constexpr std::pair<int, int> kCorners[] = {{2, 497}, {697, 497}};

TEST(XvfbScreensTest, EveryScreenOfThePartWithThePlayerInIt) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game";
    const std::string binary = std::getenv("QF_BINARY_DIR");
    test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const std::string level = dir.path("game/DEEL1");
    const std::vector<std::string> screens = screenFiles(level);
    ASSERT_GE(screens.size(), 2u);
    const std::string shots = binary + "/screenshots";
    fs::create_directories(shots);

    PackageLibrary packages;
    for (const std::string& target : screens) {
        // Only `target` carries the start screen's mark.
        for (const std::string& file : screenFiles(level)) {
            const std::string wanted = (withoutMark(file) == withoutMark(target) ? "#" : "") + withoutMark(file);
            if (file != wanted) fs::rename(level + "/" + file, level + "/" + wanted);
        }
        std::string name = withoutMark(target);
        name = ansiLowerCase(name.substr(0, name.size() - 4));

        // The 800 x 600 screen at (112, 84) of the 1024 x 768 display; its
        // scene at (50, 50) shows the screen's background (named like the
        // screen in the sample) at its bottom corners, in 16-bit colour.
        const std::string picture = name + ".bmp";
        std::optional<Surface> background;
        std::string shown = "shows 50 50 700 500";
        if (packages.entryIndex(level + "/GRAPHICS.DAT", picture) >= 0) {
            packages.extractEntry(level + "/GRAPHICS.GRP", level + "/GRAPHICS.DAT", picture, dir.path("background.bmp"),
                                  1);
            background = loadBmp(dir.path("background.bmp"));
            shown = "true";
            for (const auto& [x, y] : kCorners) {
                shown += " && " + test::pixelTest(50 + x, 50 + y, background->pixel(x, y), 8);
            }
        }
        const auto result =
            test::runEngineScript(dir, "screens", test::newGameScript("wait_shot screen 100 '" + shown + "'"));
        ASSERT_EQ(result.exitCode, 0) << target << ": " << result.out;
        const auto screen = test::readXwd(dir.path("shots/screen.xwd"));
        ASSERT_TRUE(screen) << target << ": no readable screenshot";
        savePng(*screen, shots + "/deel1-" + name + ".png");

        if (!background) continue;
        EXPECT_EQ(screen->pixel(50, 50), 0x000000U) << target;
        for (const auto& [x, y] : kCorners) {
            EXPECT_TRUE(test::sameAt16Bits(screen->pixel(112 + 50 + x, 84 + 50 + y), background->pixel(x, y)))
                << target << " at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace qf

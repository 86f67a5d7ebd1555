// The SDL backend on a real X server: a program shows a form full screen on
// Xvfb through SDL's X11 driver, takes a screenshot of the X screen with
// xwd, and the test reads the picture. Skipped where Xvfb or xwd is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx/png.h"
#include "platform/ui/desktop.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf::ui {
namespace {

class SmokeForm : public fixtures::PlainForm {
public:
    SmokeForm() : PlainForm(100, 100, 200, 100, 0x0000FF) { design(); }
    PictureBox picBlue{this, "picBlue"};

protected:
    void design() override {
        PlainForm::design();
        picBlue.setBorderStyle(ControlBorder::None);
        picBlue.move(20, 20, 50, 50);
        picBlue.setBackColor(0xFF0000);
    }
};

// Runs inside Xvfb (started by the test below).
TEST(XvfbSmokeTest, ChildShowsFormAndTakesScreenshot) {
    const char* out = std::getenv("QF_XVFB_OUT");
    if (!std::getenv("QF_XVFB_CHILD") || !out) GTEST_SKIP() << "runs only under the Xvfb smoke test";
    auto app = makeDesktopApplication("Smoke");
    SmokeForm f;
    f.show();
    app->setDisplayMode(0, 32);
    app->runFor(500);
    f.refresh();
    app->runFor(300);
    const auto xwd = qf::test::findOnPath("xwd");
    ASSERT_TRUE(xwd);
    const auto r = qf::test::runProgram({*xwd, "-root", "-silent", "-out", out});
    EXPECT_EQ(r.exitCode, 0);
}

TEST(XvfbSmokeTest, FormAppearsOnTheXScreen) {
    if (std::getenv("QF_XVFB_CHILD")) GTEST_SKIP();
    if (!qf::test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    qf::test::TempDir dir;
    const std::string shot = dir.path("screen.xwd");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto r = qf::test::runUnderXvfb({self, "--gtest_filter=XvfbSmokeTest.ChildShowsFormAndTakesScreenshot"},
                                          {"SDL_VIDEODRIVER=x11", "QF_XVFB_CHILD=1", "QF_XVFB_OUT=" + shot});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto img = qf::test::readXwd(shot);
    ASSERT_TRUE(img) << "no readable screenshot";
    // Kept as a PNG in the build folder for a look when something fails.
    if (const char* bin = std::getenv("QF_BINARY_DIR")) savePng(*img, std::string(bin) + "/xvfb_smoke.png");
    ASSERT_EQ(img->width(), 1024);
    ASSERT_EQ(img->height(), 768);
    // 800 x 600 centred on 1024 x 768 at scale 1: the virtual screen's
    // origin lies at (112, 84), the rest is black.
    const int ox = 112, oy = 84;
    EXPECT_EQ(img->pixel(ox + 100 + 150, oy + 100 + 50), 0xFF0000u);  // the form (red)
    EXPECT_EQ(img->pixel(ox + 100 + 40, oy + 100 + 40), 0x0000FFu);   // the picture box (blue)
    EXPECT_EQ(img->pixel(ox + 500, oy + 400), 0x000000u);             // the desktop
    EXPECT_EQ(img->pixel(50, 50), 0x000000u);                         // the letterbox
}

}  // namespace
}  // namespace qf::ui

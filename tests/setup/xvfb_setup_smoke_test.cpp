// The real QFSetup on a real X server (Xvfb, SDL's X11 driver), driven by
// xdotool as a user would: the main window, the display dialog, and the
// display test in the middle of its walk are taken with xwd and kept as
// build/screenshots/setup-main.png, setup-display-dialog.png and
// setup-display-test.png. A second run goes through the display dialog by
// mouse alone and stores what it picked. Skipped where Xvfb, xwd or xdotool
// is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/png.h"
#include "platform/runtime/files.h"
#include "setup/frm_dd_setup.h"
#include "setup/frm_setup.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// The head of the scripts, after the common one: starts the program $1,
// keeps its screen dumps in $2, waits until its window shows (with the
// main window's first picture) and keeps it as $wid.
constexpr const char* kSetupHead = R"(
"$1" &
pid=$!
shots="$2"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "Quillory Fable Setup" | head -n 1)
[ -n "$wid" ] || fail "the window did not open"
)";

// $3 $4 "Setup DirectDraw", $5 $6 "Test DirectDraw" (the window's own
// coordinates), $7 $8 a point of the main window's title bar (on the
// screen). The window is 800 x 600; while the test mode holds it covers
// the whole 1024 x 768 screen. Each picture is waited for before the next
// key or click: the title bar of the main window is blue while the window
// is active, another colour while a dialog or a message box is up.
constexpr const char* kWalkSteps = R"(
# Waits until the window has the size $1 (at most 10 s).
wait_size() {
    n=0
    until xdotool getwindowgeometry "$wid" 2>/dev/null | grep -q "Geometry: $1"; do
        n=$((n + 1))
        [ $n -gt 100 ] && fail "the window never became $1"
        sleep 0.1
    done
}
title="$7 $8 1 1 000080"
xdotool windowfocus "$wid"
wait_shot main 50 "! shows $title && steady"
xdotool mousemove --window "$wid" "$3" "$4" click 1
wait_shot dialog 50 "shows $title && steady"
xdotool key Return
wait_shot main-again 50 "! shows $title"
xdotool mousemove --window "$wid" "$5" "$6" click 1
wait_shot test-box 50 "shows $title"
xdotool key Return
wait_size 1024x768
# The walk: black around the screen, white on it, the figure on its row
# and whole on the screen (its left edge white again).
wait_shot walk 100 '! shows -62 -34 1 1 && ! shows 400 50 1 1 FFFFFF 15 && shows 0 290 800 1 FFFFFF 15 10 &&
    ! shows 0 160 4 140 FFFFFF 15'
wait_size 800x600
# The message box after the test, over the main window.
wait_shot end-box 50 "shows $title && paints 0 0 800 600 000080 0 100 && steady"
xdotool key Return
wait_shot main-again 50 "! shows $title"
xdotool key Escape
wait_end "Esc did not end the program"
)";

// After $1 the program and $2 the folder for the dumps, points to click in
// turn (pairs of the window's own coordinates). The program takes the
// clicks in the order given, each after the one before was handled; the
// last must end it.
constexpr const char* kClickSteps = R"(
shift 2
while [ $# -ge 2 ]; do
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    shift 2
done
wait_end "the last click did not end the program"
)";

// A point in the middle of a control, in the window's coordinates.
std::pair<int, int> middleOf(const ui::Control& control) {
    const Rect r = control.screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

std::pair<int, int> middleOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

class XvfbSetupSmokeTest : public test::SetupTest {};

TEST_F(XvfbSetupSmokeTest, TheMainWindowTheDisplayDialogAndTheWalk) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    const char* binary = std::getenv("QF_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    // Where the buttons lie: the same windows, laid out headless.
    start();
    const auto [setupX, setupY] = middleOf(setup::frmSetup.cmdSetupDD);
    const auto [testX, testY] = middleOf(setup::frmSetup.cmdDDraw);

    const Rect form = setup::frmSetup.rect();
    dir.write("smoke.sh", std::string(test::kScriptHead) + kSetupHead + kWalkSteps);
    const auto result = test::runShellUnderXvfb(
        dir.path("smoke.sh"),
        {test::builtProgram("setup/QFSetup"), dir.path(), std::to_string(setupX), std::to_string(setupY),
         std::to_string(testX), std::to_string(testY), std::to_string(form.x + 10), std::to_string(form.y + 10)},
        {.folder = "", .collectErrors = true});
    if (result.exitCode != 0) test::keepScreenshot(dir.path("failure.xwd"), "setup-failure.png");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    // Esc left without storing anything.
    EXPECT_FALSE(stored("Command"));

    const fs::path shots = fs::path(binary) / "screenshots";
    fs::create_directories(shots);
    const struct {
        const char* dump;
        const char* png;
    } pictures[] = {{"main.xwd", "setup-main.png"},
                    {"dialog.xwd", "setup-display-dialog.png"},
                    {"walk.xwd", "setup-display-test.png"}};
    for (const auto& p : pictures) {
        const auto screen = test::readXwd(dir.path(p.dump));
        ASSERT_TRUE(screen) << p.dump;
        savePng(*screen, shots / p.png);
    }

    // The window at (112, 84): the main window's title bar is blue; in the
    // dialog's picture the dialog's title bar lies over the main window.
    const auto main = test::readXwd(dir.path("main.xwd"));
    EXPECT_EQ(main->pixel(112 + form.x + 10, 84 + form.y + 10), 0x000080U);
    EXPECT_EQ(main->pixel(20, 20), 0x000000U);
    const auto dialog = test::readXwd(dir.path("dialog.xwd"));
    EXPECT_NE(*dialog, *main);
    // The walk: black around the 800 x 600 screen, white on it, and the
    // figure somewhere on its row.
    const auto walk = test::readXwd(dir.path("walk.xwd"));
    EXPECT_EQ(walk->pixel(50, 50), 0x000000U);
    EXPECT_EQ(walk->pixel(112 + 400, 84 + 50) & 0xF0F0F0U, 0xF0F0F0U);
    int figure = 0;
    for (int x = 112; x < 912; ++x) figure += (walk->pixel(x, 84 + 160 + 130) & 0xF0F0F0U) != 0xF0F0F0U;
    EXPECT_GT(figure, 10);
}

TEST_F(XvfbSetupSmokeTest, TheDisplayDialogByMouseAlone) {
    // "Setup DirectDraw", the colour depth picked from its list, "Sluiten",
    // and "OK", which stores the pick and ends the program.
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    // Where the clicks go: the same windows, laid out headless, the list
    // opened there to see where its entry shows.
    start();
    std::vector<std::pair<int, int>> points{middleOf(setup::frmSetup.cmdSetupDD)};
    h().after(10, [&] {
        points.push_back(middleOf(setup::frmDDSetup.cmbResolution));
        clickOn(setup::frmDDSetup.cmbResolution);
        points.push_back(middleOf(setup::frmDDSetup.cmbResolution.entryRect(2)));  // "800 x 600 x 32"
        h().pressKey(ui::key::kEscape);
        points.push_back(middleOf(setup::frmDDSetup.cmdClose));
        clickOn(setup::frmDDSetup.cmdClose);
    });
    clickOn(setup::frmSetup.cmdSetupDD);
    ASSERT_FALSE(setup::frmDDSetup.visible());
    points.push_back(middleOf(setup::frmSetup.cmdOK));

    dir.write("clicks.sh", std::string(test::kScriptHead) + kSetupHead + kClickSteps);
    std::vector<std::string> arguments{test::builtProgram("setup/QFSetup"), dir.path()};
    for (const auto& [x, y] : points) {
        arguments.push_back(std::to_string(x));
        arguments.push_back(std::to_string(y));
    }
    const auto result = test::runShellUnderXvfb(dir.path("clicks.sh"), arguments);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(stored("BitsPerPixel"), "32");
    EXPECT_EQ(stored("Command"), "");
}

// A quit from the desktop (SIGTERM, SIGHUP, the window closed as a window
// manager asks) just ends the setup program, with 0: it stores nothing, and
// it writes no file beside itself or in its working folder (it extracts
// nothing). A SIGHUP once killed it.
TEST_F(XvfbSetupSmokeTest, ADesktopQuitEndsItWritingNothing) {
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
#ifdef QF_CLOSE_WINDOW
    const std::string closeWindow = QF_CLOSE_WINDOW;
#else
    const std::string closeWindow;
#endif
    // $3 how it is asked to end: a signal's name, or "close" with $4 the
    // program that sends the close.
    constexpr const char* kQuit = R"(
wait_shot main 50 steady
if [ "$3" = close ]; then
    "$4" "$wid" || fail "the window could not be asked to close"
else
    kill -"$3" $pid
fi
wait_end "the program did not end"
echo "exit status $?"
)";
    dir.write("quit.sh", std::string(test::kScriptHead) + kSetupHead + kQuit);
    dir.makeFolder("program");
    dir.makeFolder("work");
    const std::string program = dir.path("program/QFSetup");
    fs::copy_file(test::builtProgram("setup/QFSetup"), program);
    for (const std::string& how : std::vector<std::string>{"TERM", "HUP", "close"}) {
        SCOPED_TRACE(how);
        if (how == "close" && closeWindow.empty()) continue;
        const auto result = test::runShellUnderXvfb(dir.path("quit.sh"), {program, dir.path(), how, closeWindow},
                                                    {.folder = dir.path("work"), .collectErrors = true});
        ASSERT_EQ(result.exitCode, 0) << result.out;
        EXPECT_NE(result.out.find("exit status 0\n"), std::string::npos) << result.out;
        EXPECT_FALSE(stored("Command"));
        EXPECT_EQ(listFiles(dir.path("program"), "*"), std::vector<std::string>{"QFSetup"});
        EXPECT_TRUE(fs::is_empty(dir.path("work")));
    }
}

}  // namespace
}  // namespace qf

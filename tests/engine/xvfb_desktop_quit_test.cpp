// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) on the
// sample game, ended from the desktop at the title and in the part DEEL1
// (a new game, its intro skipped with Esc): by SIGTERM (a logout, `kill`),
// by SIGHUP (the session gone) and by closing its window (the
// WM_DELETE_WINDOW message a window manager sends for the close button,
// sent by the tests' qf_close_window, since Xvfb runs none). Each ends the
// program with status 0 through the engine's own exit, as "Einde" does:
// the temporary files it had extracted into the install folder (counted
// just before the quit) are gone, and so is the log, unless Shift on the
// title kept it, when it ends with the exit's lines. A SIGTERM or a closed
// window once ended the program at once and left them all; a SIGHUP killed
// it. Skipped where Xvfb, xwd or xdotool is missing or the build made no
// sample part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/text_file.h"
#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

struct DesktopQuit {
    const char* name;
    // Shell lines that take the running program ($pid) to its place.
    const char* place;
    const char* switches;
    // Shell lines that ask it to end.
    const char* quit;
    // Shift pressed on the title keeps the log.
    bool keepLog;
};

void PrintTo(const DesktopQuit& q, std::ostream* out) { *out << q.name; }

constexpr const char* kAtTheTitle = R"sh(
wait_for "Showing Title" 600
wait_for "'MENU.WAV'" 100
)sh";

// Shift, then a click that opens the title's menu: the game takes input in
// order, so the Shift was taken once the menu's sound is in the log.
constexpr const char* kAtTheTitleKeepingTheLog = R"sh(
wait_for "Showing Title" 600
wait_for "'MENU.WAV'" 100
send key shift
title_menu
)sh";

constexpr const char* kInThePart = R"sh(
skip_intro
wait_for "Level started at" 1200
)sh";

constexpr const char* kTerm = "kill -TERM $pid\n";
constexpr const char* kHangUp = "kill -HUP $pid\n";
// The program's window: the one it shows (SDL names it after the game).
constexpr const char* kCloseTheWindow = R"sh(
window=$(xdotool search --onlyvisible --pid $pid --name "Quillory Fable" | head -n 1)
[ -n "$window" ] || fail "the program's window was not found"
"$close_window" "$window" || fail "the window could not be asked to close"
)sh";

const DesktopQuit kDesktopQuits[] = {
    {"TermAtTheTitle", kAtTheTitleKeepingTheLog, "-NOKALYLOGO", kTerm, true},
    {"WindowClosedAtTheTitle", kAtTheTitleKeepingTheLog, "-NOKALYLOGO", kCloseTheWindow, true},
    {"HangUpAtTheTitle", kAtTheTitle, "-NOKALYLOGO", kHangUp, false},
    {"TermInThePart", kInThePart, "-NEWGAME", kTerm, false},
    {"WindowClosedInThePart", kInThePart, "-NEWGAME", kCloseTheWindow, false},
};

class XvfbDesktopQuitTest : public ::testing::TestWithParam<DesktopQuit> {};

TEST_P(XvfbDesktopQuitTest, EndsThroughTheEnginesExitAndLeavesNothing) {
    const DesktopQuit& q = GetParam();
    if (!test::xvfbAvailable() || !test::findOnPath("xdotool")) GTEST_SKIP() << "Xvfb, xwd or xdotool is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) {
        GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game/DEEL1";
    }
#ifdef QF_CLOSE_WINDOW
    const std::string closeWindow = QF_CLOSE_WINDOW;
#else
    const std::string closeWindow;
    if (q.quit == kCloseTheWindow) GTEST_SKIP() << "built without the X headers: no qf_close_window";
#endif
    const test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    // $1 the game folder, $2 the install folder (the log), $3 the folder
    // for the dumps.
    const std::string script = std::string(test::kEngineScriptHead) + "close_window='" + closeWindow + "'\n" +
                               "./QFEngine -QFLOADER " + q.switches + " &\npid=$!\n" + q.place + R"sh(
echo "temporary files before the quit: $(ls "$2" | grep -c -i -e '\.TMP$' -e '\.MCI$')"
)sh" + q.quit + R"sh(
wait_end "the program did not end"
echo "exit status $?"
exit 0
)sh";
    const auto result = test::runEngineScript(dir, std::string("quit-") + q.name, script);
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");

    EXPECT_NE(result.out.find("exit status 0\n"), std::string::npos) << result.out;
    // At the title the shared sounds and the title's and the credits' music;
    // in the part its sounds and music as well.
    const std::size_t counted = result.out.find("temporary files before the quit: ");
    ASSERT_NE(counted, std::string::npos) << result.out;
    EXPECT_GE(std::stoi(result.out.substr(counted + 33)), 30) << result.out;

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("install"))) {
        left.push_back(entry.path().filename().string());
    }
    if (!q.keepLog) {
        EXPECT_EQ(left, std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(left, std::vector<std::string>{"Quillory.log"});
    const std::vector<std::string> log = readLines(dir.path("install/Quillory.log"));
    const auto quit = std::find(log.begin(), log.end(), "RunEngine:               The desktop asked the program to end");
    ASSERT_NE(quit, log.end()) << dir.read("install/Quillory.log");
    EXPECT_NE(std::find_if(quit, log.end(), [](const std::string& l) { return l.rfind("Engine unloaded at ", 0) == 0; }),
              log.end())
        << dir.read("install/Quillory.log");
}

INSTANTIATE_TEST_SUITE_P(Ways, XvfbDesktopQuitTest, ::testing::ValuesIn(kDesktopQuits),
                         [](const ::testing::TestParamInfo<DesktopQuit>& q) { return std::string(q.param.name); });

}  // namespace
}  // namespace qf

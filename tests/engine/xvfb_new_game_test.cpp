// The real QFEngine on a real X server (Xvfb, SDL's X11 driver) started
// with "-NEWGAME" on the sample game: it plays the intro strip of part 1,
// loads the part behind its loading screen and starts it. A script follows
// the log and takes the X screen with xwd: an intro page with its subtitle,
// the loading screen (the engine held for the shot at the loader's first
// line, as the part begins to load) and the first moment of the start
// screen, each as soon as it shows. They are kept as
// build/screenshots/intro-page.png, loading.png and start-screen.png.
// Skipped where Xvfb or xwd is missing or the build made no sample part.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sample_install.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

// $1 the game folder, $2 the install folder (the log), $3 the folder for
// the dumps. Each picture is taken as soon as it shows.
const std::string kNewGameScript = std::string(test::kEngineScriptHead) + R"sh(
./QFEngine -QFLOADER -NEWGAME &
pid=$!
# Lets the engine run 20 ms at a time, stopped in between, until the log
# holds a line that matches the regular expression $1, and leaves it
# stopped there; at most $2 tenths of a second. False when the time ran out
# (the engine runs on) or the engine ended first.
step_until() {
    perl -MTime::HiRes=sleep,time -e '
        my ($pid, $log, $pattern, $tenths) = @ARGV;
        my $end = time + $tenths / 10;
        my ($at, $rest) = (0, "");
        while (1) {
            kill("STOP", $pid) or exit 1;
            if (open(my $in, "<", $log)) {
                seek($in, $at, 0);
                local $/;
                my $more = <$in> // "";
                $at += length $more;
                $rest .= $more;
                my @lines = split /\n/, $rest, -1;
                $rest = pop @lines;
                exit 0 if grep { /$pattern/ } @lines;
            }
            kill("CONT", $pid) or exit 1;
            exit 1 if time > $end;
            sleep 0.02;
        }
    ' "$pid" "$log" "$1" "$2"
}
# The intro's first voice starts with its first page and its subtitle.
wait_for "$strip_line" 600
wait_shot intro 50 'shows 0 0 800 500 && shows 17 540 763 38'
# The part loads behind its loading screen, which shows for a tenth of a
# second on a quiet machine: from the intro's first page on, the engine runs
# 20 ms at a time, and is held at the loader's first line, written right
# after the loading screen has been shown. The steps are taken by one perl
# process, which starts no program per step: a shell's "sleep" is one, and
# on a loaded machine its start can let the engine run on far past the
# loading screen before it is stopped. The screen is taken while it is held.
step_until "RunLevel: *Preparing to start level" 1200 ||
    fail "the part never started loading"
xwd -root -silent -out "$shots/loading.xwd"
kill -CONT $pid
# The start screen's first moment, once the loading screen has gone.
wait_for "Level started at" 100
wait_shot start 50 'shows 50 50 600 400'
kill $pid
wait $pid
exit 0
)sh";

TEST(XvfbNewGameTest, PlaysTheIntroLoadsThePartAndStartsIt) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is missing";
    if (!test::SampleInstall::available({"DATA", "DEEL1"})) {
        GTEST_SKIP() << "no sample part in $QF_BINARY_DIR/game/DEEL1";
    }
    const test::SampleInstall sample({"DATA", "DEEL1"});
    const test::TempDir& dir = sample.dir;
    const auto result = test::runEngineScript(dir, "new-game", kNewGameScript);
    ASSERT_EQ(result.exitCode, 0) << result.out << "\nThe log:\n" << dir.read("install/Quillory.log");

    const auto intro = test::keepScreenshot(dir.path("shots/intro.xwd"), "intro-page.png");
    const auto half = test::keepScreenshot(dir.path("shots/loading.xwd"), "loading.png");
    const auto start = test::keepScreenshot(dir.path("shots/start.xwd"), "start-screen.png");
    ASSERT_TRUE(intro && half && start) << "a screenshot could not be read";

    // The 800 x 600 screen stands at (112, 84) of the 1024 x 768 display.
    constexpr int kLeft = 112;
    constexpr int kTop = 84;
    // The intro page fills the screen; its subtitle ends at y 578.
    EXPECT_TRUE(test::showsOtherThan(*intro, kLeft, kTop, 800, 500));
    EXPECT_TRUE(test::showsOtherThan(*intro, kLeft + 17, kTop + 540, 763, 38));
    // The loading picture stands in the middle of the black backdrop (whose
    // caption bar runs along the top).
    EXPECT_TRUE(test::showsOtherThan(*half, kLeft + 300, kTop + 200, 200, 200));
    EXPECT_FALSE(test::showsOtherThan(*half, kLeft, kTop + 560, 20, 20));
    // The start screen's scene fills the game window's top.
    EXPECT_TRUE(test::showsOtherThan(*start, kLeft + 50, kTop + 50, 600, 400));
}

}  // namespace
}  // namespace qf

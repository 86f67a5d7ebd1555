/*
 * Checks the window helpers on the core fixture: setting cursors, pausing and resuming the game
 * window's timers, the frame rate chosen at load, WaitSeconds on a virtual and a counting clock,
 * and IsFormLoaded.
 */
#include <gtest/gtest.h>

#include "core/game_timers.h"
#include "core/mouse_cursor.h"
#include "core/window_helpers.h"
#include "platform/ui/cursors.h"
#include "platform/ui/controls/timer_control.h"
#include "tests/core/core_fixture.h"
#include "tests/support/counting_loop.h"
#include "tests/support/error_helpers.h"
#include "tests/support/game_folder.h"
#include "world/frm_game.h"

namespace qf {
namespace {

using HelpersTest = test::CoreTest;

// Cursor pictures come from frmBack.imgMouse. A number out of range raises error 340 and leaves
// the current cursor as it was, here 0.
TEST_F(HelpersTest, CursorsComeFromTheBackdropAndZeroHidesThePointer) {
    prepare();
    app->setMousePointer(ui::kPointerCustom);
    SetMouseCursor(2);
    EXPECT_EQ(app->mouseIcon(), frmBack.imgMouse[2].picture());
    EXPECT_FALSE(app->pointerHidden());
    SetObjectCursor(8);
    EXPECT_EQ(GetMouseCursor(), 8);
    SetMouseCursor(0);
    EXPECT_TRUE(app->pointerHidden());
    EXPECT_EQ(test::errorOf([] { SetMouseCursor(14); }), 340);
    EXPECT_EQ(test::errorOf([] { SetObjectCursor(255); }), 340);
    EXPECT_EQ(GetMouseCursor(), 0);
    for (int i = 1; i < kCursorCount; ++i) {
        const ui::Picture& picture = frmBack.imgMouse[i].picture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 32);
        EXPECT_FALSE(ui::isBlankCursor(picture)) << i;
    }
}

TEST_F(HelpersTest, PauseAndResumeRestoreEachTimer) {
    prepare("-QFLOADER -LOWRATE");
    test::GameFolder{}.write(dir.path("game"));  // the game window's pictures
    frmGame.load();
    EXPECT_EQ(frmGame.tmrMSecs.interval(), 60);
    EXPECT_EQ(frmGame.tmrRandomizer.interval(), 1000);
    EXPECT_EQ(frmGame.tmrWait.interval(), 30000);
    frmGame.tmrMSecs.setEnabled(true);
    // Pausing saves each timer's enabled state, with true stored as -1, and stops the timer.
    // Resuming restores the saved states, so the randomizer and wait timers stay off.
    PauseGameTimers();
    EXPECT_EQ(SavedMSecsEnabled, -1);
    EXPECT_EQ(SavedRandomizerEnabled, 0);
    EXPECT_FALSE(frmGame.tmrMSecs.enabled());
    ResumeGameTimers();
    EXPECT_TRUE(frmGame.tmrMSecs.enabled());
    EXPECT_FALSE(frmGame.tmrRandomizer.enabled());
    EXPECT_FALSE(frmGame.tmrWait.enabled());
    // No nesting: a second pause saves the stopped states.
    PauseGameTimers();
    PauseGameTimers();
    ResumeGameTimers();
    EXPECT_FALSE(frmGame.tmrMSecs.enabled());
}

// The interval is read at load, so each case unloads and reloads the window. -HIGHRATE beats
// -LOWRATE here, and the timer starts disabled.
TEST_F(HelpersTest, GameWindowRateFollowsTheSwitches) {
    const struct {
        const char* line;
        int interval;
    } cases[] = {{"-QFLOADER", 18}, {"-QFLOADER -LOWRATE", 60}, {"-QFLOADER -HIGHRATE", 2},
                 {"-QFLOADER -HIGHRATE -LOWRATE", 2}};
    for (const auto& c : cases) {
        prepare(c.line);
        test::GameFolder{}.write(dir.path("game"));
        frmGame.unload();
        frmGame.load();
        EXPECT_EQ(frmGame.tmrMSecs.interval(), c.interval) << c.line;
        EXPECT_FALSE(frmGame.tmrMSecs.enabled());
    }
}

TEST_F(HelpersTest, WaitSecondsYieldsOnTheClockAndZeroReturnsAtOnce) {
    prepare();
    int ticks = 0;
    app->schedule(100, [&] { ++ticks; });
    const std::int64_t start = app->clock().nowMs();
    // A zero wait neither moves the clock nor runs the event due at 100 ms. Half a second runs
    // that event once and ends within 10 ms of the target.
    WaitSeconds(0);
    EXPECT_EQ(app->clock().nowMs(), start);
    EXPECT_EQ(ticks, 0);
    WaitSeconds(0.5);
    EXPECT_GE(app->clock().nowMs() - start, 500);
    EXPECT_LT(app->clock().nowMs() - start, 510);
    EXPECT_EQ(ticks, 1);
}

// Off the virtual clock the wait sleeps in the event loop until the next
// wake-up or its end: a few event waits, not one per yield.
TEST_F(HelpersTest, WaitSecondsSleepsBetweenEvents) {
    app.reset();
    auto loop = test::makeCountingApplication(0, "QFEngine");
    app = std::move(loop.app);
    prepare();
    int ticks = 0;
    app->schedule(250, [&] { ++ticks; });
    WaitSeconds(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(loop.clock->nowMs(), 1000);
    // Two event waits: one up to the event at 250 ms and one up to the end at 1000 ms.
    EXPECT_EQ(loop.backend->waits(), 2);
    // A fraction of a millisecond still waits (a whole one).
    WaitSeconds(0.0004);
    EXPECT_EQ(loop.clock->nowMs(), 1001);
}

// Loaded means this very object. Another form named "frmBack" does not count, and unloading
// frmBack makes the answer false.
TEST_F(HelpersTest, IsFormLoadedAsksForThatVeryWindow) {
    prepare();
    ui::Form other("frmBack");
    EXPECT_TRUE(IsFormLoaded(frmBack));
    EXPECT_FALSE(IsFormLoaded(other));
    frmBack.unload();
    EXPECT_FALSE(IsFormLoaded(frmBack));
}

}  // namespace
}  // namespace qf

// Timers, yielding, modal windows and the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/reading_context.h"
#include "platform/ui/test_harness.h"
#include "tests/platform/ui/ui_test_forms.h"
#include "tests/support/counting_loop.h"

namespace qf::ui {
namespace {

class TimerForm : public fixtures::PlainForm {
public:
    TimerForm() : PlainForm(0, 0, 100, 100, 0) {}
    TimerControl tmrA{this, "tmrA"};
    TimerControl tmrB{this, "tmrB"};
};

TEST(TimerTest, FiresEveryIntervalWithoutBacklog) {
    UiHarness h;
    TimerForm f;
    std::vector<std::int64_t> at;
    f.tmrA.Timer = [&] { at.push_back(h.now()); };
    f.load();
    f.tmrA.setInterval(100);
    h.advance(350);
    EXPECT_EQ(at, (std::vector<std::int64_t>{100, 200, 300}));

    // Blocking for 1 s (Sleep) gives one firing, not ten, and the count
    // goes on from that firing.
    at.clear();
    h.app().sleepMs(1000);
    h.advance(150);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1350, 1450}));
}

TEST(TimerTest, EnablingOrNewIntervalRestartsTheCount) {
    UiHarness h;
    TimerForm f;
    std::vector<std::int64_t> at;
    f.tmrA.Timer = [&] { at.push_back(h.now()); };
    f.load();
    f.tmrA.setInterval(100);
    h.advance(70);
    f.tmrA.setInterval(100);  // restarts at 70
    h.advance(100);
    f.tmrA.setEnabled(false);
    h.advance(30);
    f.tmrA.setEnabled(true);  // restarts at 200
    h.advance(150);
    EXPECT_EQ(at, (std::vector<std::int64_t>{170, 300}));
}

TEST(TimerTest, HandlerThatYieldsIsNotReentered) {
    UiHarness h;
    TimerForm f;
    int depth = 0, maxDepth = 0, aCalls = 0, bCalls = 0;
    f.tmrA.Timer = [&] {
        ++aCalls;
        maxDepth = std::max(maxDepth, ++depth);
        // Yield for 200 ms of virtual time inside the handler.
        const std::int64_t end = h.now() + 200;
        while (h.now() < end) doEvents();
        --depth;
    };
    f.tmrB.Timer = [&] { ++bCalls; };
    f.load();
    f.tmrA.setInterval(10);
    f.tmrB.setInterval(50);
    h.advance(300);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(aCalls, 1);
    EXPECT_LE(aCalls, 2);
    EXPECT_GE(bCalls, 4);  // other timers run while A yields
}

TEST(TimerTest, DiesWithItsForm) {
    UiHarness h;
    TimerForm f;
    int calls = 0;
    f.tmrA.Timer = [&] {
        ++calls;
        f.unload();  // unloading its own form from its handler is safe
    };
    f.load();
    f.tmrA.setInterval(10);
    h.advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.isLoaded());
    // Loading again restores the design values: interval 0, no firing.
    f.load();
    h.advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.tmrA.interval(), 0);
}

class ClickForm : public fixtures::PlainForm {
public:
    ClickForm(int x, int y) : PlainForm(x, y, 200, 100, 0xC0C0C0) {
        cmdOK.Click = [this] { ++clicks; };
        design();
    }
    CommandButton cmdOK{this, "cmdOK"};
    int clicks = 0;

protected:
    void design() override {
        PlainForm::design();
        cmdOK.move(10, 10, 80, 24);
        cmdOK.setCaption("OK");
    }
};

TEST(ModalTest, ModalFormBlocksOthersButNotTimers) {
    UiHarness h;
    ClickForm back(0, 0);
    ClickForm dialog(300, 300);
    TimerForm timers;
    int ticks = 0;
    timers.tmrA.Timer = [&] { ++ticks; };
    back.show();
    timers.load();
    timers.tmrA.setInterval(100);

    h.after(50, [&] { h.postClick(20, 20); });     // on the blocked form
    h.after(1000, [&] { h.postClick(320, 320); });  // OK of the dialog
    dialog.cmdOK.Click = [&] {
        ++dialog.clicks;
        dialog.hide();
    };
    dialog.show(ShowMode::Modal);
    EXPECT_EQ(back.clicks, 0);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_GE(ticks, 9);
    EXPECT_EQ(h.now(), 1000);

    // After the modal showing the other form takes input again, and the
    // keyboard is back with it.
    EXPECT_EQ(h.app().activeForm(), &back);
    h.pressKey(key::kSpace);  // its button has the focus
    EXPECT_EQ(back.clicks, 1);
    h.click(20, 20);
    EXPECT_EQ(back.clicks, 2);
}

TEST(ModalTest, StalledModalLoopThrows) {
    UiHarness h;
    ClickForm dialog(0, 0);
    EXPECT_THROW(dialog.show(ShowMode::Modal), UiStalled);
}

TEST(EventLoopTest, WaitLoopsProgressOnTheVirtualClock) {
    UiHarness h;
    const double start = h.clock().secondsSinceMidnight();
    int yields = 0;
    while (h.clock().secondsSinceMidnight() < start + 0.6) {
        doEvents();
        ++yields;
    }
    EXPECT_EQ(yields, 600);
    EXPECT_EQ(h.now(), 600);
}

TEST(EventLoopTest, WaitWithoutDeadlineOnTheVirtualClockStallsWhenNothingCanHappen) {
    UiHarness h;
    bool done = false;
    h.app().schedule(300, [&] { done = true; });
    EXPECT_EQ(waitUntil(kNoDeadline, [&] { return done; }), WaitEnd::Done);
    EXPECT_EQ(h.now(), 300);
    EXPECT_EQ(waitUntil(kNoDeadline), WaitEnd::Stalled);
    EXPECT_EQ(waitUntil(h.now() + 40), WaitEnd::Deadline);
    EXPECT_EQ(h.now(), 340);
}

// On a clock that is not virtual the event loop sleeps in the backend until
// the next timer, wake-up or the deadline: a second of waiting costs a
// handful of event waits, not one per yield.
TEST(EventLoopTest, WaitsSleepUntilTheNextTimerOrTheDeadline) {
    auto loop = test::makeCountingApplication();
    TimerForm f;
    std::vector<std::int64_t> at;
    f.tmrA.Timer = [&] { at.push_back(loop.clock->nowMs()); };
    f.load();
    f.tmrA.setInterval(225);
    EXPECT_EQ(waitUntil(1000), WaitEnd::Deadline);
    EXPECT_EQ(at, (std::vector<std::int64_t>{225, 450, 675, 900}));
    EXPECT_EQ(loop.backend->waits(), 5);
    EXPECT_EQ(loop.clock->nowMs(), 1000);

    // The idle loop waits for the next due timer, not a fixed slice.
    loop.app->schedule(1000, [&] { f.unload(); });
    loop.app->run();
    EXPECT_EQ(loop.clock->nowMs(), 2000);
    EXPECT_EQ(loop.backend->waits(), 5 + 5);
    EXPECT_EQ(at.size(), 8u);

    // Nothing due: one wait to the deadline; a condition that a wake-up
    // answers ends the wait there.
    EXPECT_EQ(waitUntil(3000), WaitEnd::Deadline);
    EXPECT_EQ(loop.backend->waits(), 11);
    bool done = false;
    loop.app->schedule(300, [&] { done = true; });
    EXPECT_EQ(waitUntil(kNoDeadline, [&] { return done; }), WaitEnd::Done);
    EXPECT_EQ(loop.clock->nowMs(), 3300);
    EXPECT_EQ(loop.backend->waits(), 12);
}

// The backend's wait hands over the input that came during it: the round
// after the wait serves it before timers due later, without another look
// at the backend (a look costs the real backend a round with the display
// server). An idle loop thus looks once per wait, in the wait.
TEST(EventLoopTest, InputAWaitBringsIsServedWithoutAnotherLook) {
    auto loop = test::makeCountingApplication();
    ClickForm f(0, 0);
    TimerForm timers;
    std::vector<std::string> served;
    auto note = [&](const std::string& what) { served.push_back(what + " " + std::to_string(loop.clock->nowMs())); };
    f.cmdOK.Click = [&] { note("click"); };
    timers.tmrA.Timer = [&] { note("tick"); };
    f.show();
    timers.load();
    timers.tmrA.setInterval(18);
    for (const InputEvent::Type type : {InputEvent::Type::MouseMove, InputEvent::Type::MouseDown, InputEvent::Type::MouseUp}) {
        InputEvent e;
        e.type = type;
        e.x = 20;
        e.y = 20;
        e.button = type == InputEvent::Type::MouseMove ? 0 : kLeftButton;
        loop.backend->arriveAt(100, e);
    }
    EXPECT_EQ(waitUntil(120), WaitEnd::Deadline);
    EXPECT_EQ(served, (std::vector<std::string>{"tick 18", "tick 36", "tick 54", "tick 72", "tick 90", "click 100",
                                                "tick 108"}));
    // Waits to 18, 36, 54, 72, 90, the input at 100, 108 and the deadline;
    // the one look of the loop's own is its first round's.
    EXPECT_EQ(loop.backend->waits(), 8);
    EXPECT_EQ(loop.backend->polls(), 1);
}

TEST(EventLoopTest, ModalWindowsAndMessageBoxesSleepToo) {
    auto loop = test::makeCountingApplication();
    ClickForm dialog(300, 300);
    loop.app->schedule(1000, [&] { dialog.hide(); });
    dialog.show(ShowMode::Modal);
    EXPECT_EQ(loop.clock->nowMs(), 1000);
    EXPECT_EQ(loop.backend->waits(), 1);

    loop.app->schedule(2000, [&] {
        InputEvent enter;
        enter.type = InputEvent::Type::KeyDown;
        enter.keyCode = key::kReturn;
        loop.app->postInput(enter);
    });
    EXPECT_EQ(msgBox("Klaar?", 4), kAnswerYes);
    EXPECT_EQ(loop.clock->nowMs(), 3000);
    EXPECT_LE(loop.backend->waits(), 3);
}

// Timers keep their schedule when the machine wakes late: an 18 ms timer
// served 1 ms late each time still fires 55 times a second, not 52.
TEST(EventLoopTest, LateWakeUpsKeepATimersRate) {
    auto loop = test::makeCountingApplication(/*latencyMs=*/1);
    TimerForm f;
    int ticks = 0;
    f.tmrA.Timer = [&] { ++ticks; };
    f.load();
    f.tmrA.setInterval(18);
    waitUntil(1000);
    EXPECT_EQ(ticks, 55);
}

TEST(EventLoopTest, UnhandledHandlerErrorShowsBoxAndEndsProgram) {
    UiHarness h;
    ClickForm f(0, 0);
    f.cmdOK.Click = [] { raiseError(13); };
    f.show();
    EXPECT_THROW(h.click(20, 20), ProgramEnd);
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    EXPECT_EQ(h.messageBoxes()[0].text, "Run-time error '13':\n\nType mismatch");
}

TEST(EventLoopTest, UnhandledErrorBoxNamesWhatWasBeingRead) {
    UiHarness h;
    ClickForm f(0, 0);
    const std::string file = "GANG.SCN";
    f.cmdOK.Click = [&] {
        const ReadingFile where(file, 1);
        const ReadingSlot slot(2);
        raiseError(kErrOverflow);
    };
    f.show();
    EXPECT_THROW(h.click(20, 20), ProgramEnd);
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    EXPECT_EQ(h.messageBoxes()[0].text, "Run-time error '6':\n\nOverflow (GANG.SCN, record 1, slot 2)");
}

}  // namespace
}  // namespace qf::ui

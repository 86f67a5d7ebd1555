/*
 * Tests ReportError, the fatal path that ends the program with exit code 1 by throwing ProgramEnd.
 * A report writes the error to the log, replaces the backdrop's status lines with its own lines,
 * and shows one message box. It then deletes the run's temporary files, terminates sound and then
 * DirectDraw, and empties TempFileList. The tests also cover a failure inside the report's own
 * steps, a quit while its box waits, and a second report raised from a timer while the first one
 * yields.
 */
#include "core/error_report.h"

#include <gtest/gtest.h>

#include "core/folders.h"
#include "core/temp_files.h"
#include "platform/ui/controls/timer_control.h"
#include "platform/ui/form.h"
#include "tests/core/core_fixture.h"

namespace qf {
namespace {

using Lines = std::vector<std::string>;

class ReportTest : public test::CoreTest {
protected:
    // Returns the exit code carried by ProgramEnd, or -1 if ReportError returned normally.
    int report(ErrorRecord error) {
        return exitCodeOf([&] { ReportError(error, kReportButtons); });
    }
};

TEST_F(ReportTest, ShowsTheErrorInTheLogTheBackdropAndABox) {
    prepare();
    // QFTITLE.TMP and F_QF000!0.TMP are expected to go (F_QF000!0.TMP is registered in
    // TempFileList below), while TUNE.MCI, which is not registered, must stay.
    dir.write("install/F_QF000!0.TMP", "x");
    dir.write("install/QFTITLE.TMP", "x");
    dir.write("install/TUNE.MCI", "x");
    TempFileList.add("F_QF000!0.TMP", "BUTTON1.WAV");
    frmBack.print("an earlier status line");

    // The record's fields appear in the box as the text, "Error" (-236), "Source" and "LastDLL"
    // (2).
    EXPECT_EQ(report({-236, "Too many objects", "proQuillory:RunLevel", 2}), 1);

    ASSERT_EQ(app->messageBoxes().size(), 1U);
    const ui::MessageBoxRecord& box = app->messageBoxes()[0];
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.text,
              "Too many objects\n\nError:    \t\t-236\nSource:   \t\tproQuillory:RunLevel\nLastDLL:  \t2");
    EXPECT_EQ(logLines(), (Lines{"Error:         Too many objects", "Error Number:  -236",
                                 "Source:        proQuillory:RunLevel", "Engine Terminated",
                                 "Terminating DirectSound...", "DirectSound is successfully terminated",
                                 "Terminating DirectDraw...", "DirectDraw is successfully terminated"}));
    // "an earlier status line" is gone: the report clears the backdrop before writing its own
    // lines.
    EXPECT_EQ(statusTexts(), (Lines{"Quillory Fable produces an error:", "Too many objects", "Error:      \t-236",
                                    "Source:     \tproQuillory:RunLevel", "LastDLL:    \t2",
                                    "Terminating DirectSound...", "DirectSound is successfully terminated",
                                    "Terminating DirectDraw...", "DirectDraw is successfully terminated"}));
    for (const auto& line : frmBack.statusLines()) EXPECT_EQ(line.color, 0x0000FFU) << line.text;
    // Only the log and the unregistered TUNE.MCI remain.
    EXPECT_EQ(listFiles(dir.path("install"), "*"), (Lines{"Quillory.log", "TUNE.MCI"}));
    EXPECT_EQ(TempFileList.count(), 0);
    // The sound library sees no call but terminate().
    EXPECT_EQ(sound->calls, (Lines{"terminate()"}));
}

TEST_F(ReportTest, TheRunsRegisteredMusicFilesGoToo) {
    prepare();
    dir.write("install/DEFAULT.MCI", "x");
    dir.write("install/OTHER.MCI", "x");
    dir.write("install/KEEP.WAV", "x");
    TempFileList.add("DEFAULT.MCI", "DEFAULT.WAV");
    TempFileList.add("KEEP.WAV", "KEEP.WAV");
    EXPECT_EQ(report({5, "Invalid procedure call", "proQuillory", 0}), 1);
    // The registered DEFAULT.MCI is deleted, the unregistered OTHER.MCI stays, and the registered
    // KEEP.WAV stays as well.
    EXPECT_EQ(listFiles(dir.path("install"), "*"), (Lines{"KEEP.WAV", "OTHER.MCI", "Quillory.log"}));
}

TEST_F(ReportTest, AnEmptyDescriptionStillGivesTheWholeBox) {
    prepare("-QFLOADER -NODIRECTDRAW");
    EXPECT_EQ(report({0, "", "proQuillory:EngineStartup", 0}), 1);
    ASSERT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(app->messageBoxes()[0].text, "\n\nError:    \t\t0\nSource:   \t\tproQuillory:EngineStartup\nLastDLL:  \t0");
    EXPECT_EQ(logLines()[0], "Error:         ");
    // With "-NODIRECTDRAW" the log ends after the sound shutdown: no DirectDraw lines are written.
    EXPECT_EQ(logLines().back(), "DirectSound is successfully terminated");
}

TEST_F(ReportTest, AFailureInsideTheReportCostsOnlyItsStep) {
    // With "-NOERRHANDLE" the log writers pass their failures on; the report
    // goes on with its box and its clean-up and ends the program once.
    prepare("-QFLOADER -NOERRHANDLE");
    // This folder is never created, so every log write in the report fails.
    InstallDir = EngineFolderPath(dir.path("gone"));
    EXPECT_EQ(report({53, "File not found", "proQuillory", 0}), 1);
    EXPECT_EQ(app->messageBoxes().size(), 1U);
    EXPECT_EQ(statusTexts().front(), "Quillory Fable produces an error:");
}

TEST_F(ReportTest, EndingTheProgramWhileTheBoxIsOpenStillFails) {
    // Closing the window (or a termination signal) while the box waits.
    prepare();
    app->setAutoAnswerMessageBoxes(false);
    // At 50 ms of virtual time a Quit event arrives while the box is waiting for an answer, and
    // the report must still end with exit code 1.
    app->schedule(50, [this] { app->postInput({.type = ui::InputEvent::Type::Quit}); });
    EXPECT_EQ(report({5, "Broken", "proQuillory", 0}), 1);
    EXPECT_GE(app->clock().nowMs(), 50);  // the box was open until then
    EXPECT_EQ(sound->calls, (Lines{"terminate()"}));
}

// A window whose timer reports an error at every tick, as a failing main
// tick would.
class FailingTicks : public ui::Form {
public:
    // Each tick counts itself and then reports an error, so a tick that falls inside a running
    // report starts a second one.
    FailingTicks() : ui::Form("frmFailing") {
        tmrTick.Timer = [this] {
            ++ticks;
            ErrorRecord again{5, "Again", "proQuillory:MSecsMainTimer", 0};
            ReportError(again, kReportButtons);
        };
        // Called explicitly so the 1 ms interval is set before the test loads the form.
        design();
    }
    ui::TimerControl tmrTick{this, "tmrTick"};
    int ticks = 0;

protected:
    void design() override { tmrTick.setInterval(1); }
};

TEST_F(ReportTest, ASecondReportWhileOneRunsEndsTheProgramAtOnce) {
    prepare();
    FailingTicks failing;
    failing.load();
    dir.write("install/QFTITLE.TMP", "x");
    ErrorRecord first{5, "First", "proQuillory:MSecsMainTimer", 0};
    EXPECT_EQ(exitCodeOf([&] {
                  app->guarded([&] {
                      // The 5 ms sleep makes the 1 ms timer due, so it fires at the first point
                      // where the report yields.
                      app->clock().sleepMs(5);  // the timer is due at the report's yield
                      ReportError(first, kReportButtons);
                  });
              }),
              1);
    // The timer ran once and its report ended the program at once: no box was shown, yet the first
    // report's status lines and clean-up had already happened.
    EXPECT_EQ(failing.ticks, 1);
    EXPECT_TRUE(app->messageBoxes().empty());
    EXPECT_EQ(statusTexts()[1], "First");
    // The first report still cleaned up.
    EXPECT_FALSE(dir.exists("install/QFTITLE.TMP"));
    EXPECT_EQ(sound->calls, (Lines{"terminate()"}));
}

}  // namespace
}  // namespace qf

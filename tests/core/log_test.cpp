/*
 * Tests the log. FormatLogLine pads a nonempty prefix to 25 characters and escapes control bytes.
 * WriteLog and WriteErrorLog write each line with CR LF to Quillory.log in the install folder and
 * to the hidden frmLog window. "-NoLog" silences both. A failed file write is kept in
 * CurrentError, or raised with "-NOERRHANDLE". LogMessageBoxes logs every message box. The tests
 * also cover the window's capacity limit and reloading an unloaded window.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include "core/command_line.h"
#include "core/error_report.h"
#include "core/folders.h"
#include "debug/frm_log.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

TEST(LogLine, PadsThePrefixTo25Characters) {
    // An empty prefix gets no padding, "Menu:" gets 20 spaces (5 + 20 = 25), a prefix of 25 or
    // more is kept whole with no space, and control bytes become "\xNN" in upper-case hex while
    // tab stays as it is.
    const struct {
        std::string prefix, text, line;
    } cases[] = {
        {"", "", ""},
        {"", "Started", "Started"},
        {"Menu:", "User clicked Exit", "Menu:" + std::string(20, ' ') + "User clicked Exit"},
        {"RunEndSequence:", "Completing RunSequence procedure",
         "RunEndSequence:" + std::string(10, ' ') + "Completing RunSequence procedure"},
        {std::string(25, 'P'), "text", std::string(25, 'P') + "text"},
        {std::string(30, 'P'), "text", std::string(30, 'P') + "text"},
        {"X:", "", "X:" + std::string(23, ' ')},
        // One call, one line: control bytes but tab shown as "\xNN".
        {"Load:", "A\r\nB\tC\x01", "Load:" + std::string(20, ' ') + "A\\x0D\\x0AB\tC\\x01"},
        {"", std::string("\x1B[2J\0", 5), "\\x1B[2J\\x00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLogLine(c.prefix, c.text), c.line) << c.prefix;
}

class LogTest : public test::CoreTest {
protected:
    ui::TextBox& window() { return frmLog.txtLog; }
    // Reads the file's raw bytes, so CR LF endings are checked exactly.
    std::string logBytes() { return dir.read("install/Quillory.log"); }
};

TEST_F(LogTest, EveryLineGoesToTheFileAndTheWindowWithCrLf) {
    prepare();
    WriteLog("", "first");
    WriteLog("ExtractFile:", "Loading A.WAV");
    WriteErrorLog("", "Error:         two\nlines");
    // The newline inside the error text is escaped to "\x0A", so one call still gives one line.
    const std::string expected = "first\r\nExtractFile:" + std::string(13, ' ') +
                                 "Loading A.WAV\r\nError:         two\\x0Alines\r\n";
    EXPECT_EQ(logBytes(), expected);
    EXPECT_TRUE(frmLog.isLoaded());
    EXPECT_FALSE(frmLog.visible());
    EXPECT_EQ(window().text(), expected);
    // The caret sits on the last character, which is one less than the text's length.
    EXPECT_EQ(window().selStart(), static_cast<int>(expected.size()) - 1);
}

TEST_F(LogTest, NoLogWritesNothingAnywhere) {
    prepare("-QFLOADER -NoLog");
    dir.write("install/Quillory.log", "old run\r\n");
    WriteLog("", "line");
    WriteErrorLog("", "error line");
    // The earlier file is left as it was, and the window is never even loaded.
    EXPECT_EQ(logBytes(), "old run\r\n");
    EXPECT_FALSE(frmLog.isLoaded());
}

TEST_F(LogTest, AMissingInstallFolderCostsOnlyTheFileUnlessNoErrHandle) {
    prepare();
    InstallDir = EngineFolderPath(dir.path("missing"));
    WriteLog("", "still shown");
    EXPECT_EQ(window().text(), "still shown\r\n");
    // Without "-NOERRHANDLE" the failed write is kept in CurrentError instead of being raised.
    EXPECT_EQ(CurrentError.Number, kErrPathNotFound);

    SetCommandLine("-QFLOADER -NOERRHANDLE");
    // Once the switch is set, the same failure reaches the caller.
    EXPECT_EQ(test::errorOf([] { WriteLog("", "travels"); }), kErrPathNotFound);
}

TEST_F(LogTest, WriteLogClearsTheCurrentErrorAndWriteErrorLogKeepsIt) {
    prepare();
    CurrentError = {53, "File not found", "proQuillory", 2};
    WriteErrorLog("", "kept");
    EXPECT_EQ(CurrentError.Number, 53);
    EXPECT_EQ(CurrentError.Source, "proQuillory");
    InstallDir = EngineFolderPath(dir.path("missing"));
    WriteErrorLog("", "kept although the file failed");
    EXPECT_EQ(CurrentError.Number, 53);
    // WriteErrorLog keeps the whole record, LastSystemError included, even when its own write
    // fails.
    EXPECT_EQ(CurrentError.LastSystemError, 2);
    InstallDir = EngineFolderPath(dir.path("install"));
    WriteLog("", "cleared");
    // A successful WriteLog resets CurrentError to an empty record.
    EXPECT_EQ(CurrentError.Number, 0);
    EXPECT_EQ(CurrentError.Description, "");
}

TEST_F(LogTest, EveryMessageBoxIsLoggedAndStillShowsWhenTheLineFails) {
    prepare();
    LogMessageBoxes();
    CurrentError = {53, "File not found", "proQuillory", 2};
    ui::msgBox("Eerste regel\r\nTweede\tregel", 16, "Fout");
    ui::msgBox("Info", 64);  // untitled: the program's title
    // In the logged text CR LF became two spaces and the tab one space; the untitled box is logged
    // with the program's title from the fixture.
    EXPECT_EQ(logBytes(), FormatLogLine(kMessageBoxLogPrefix, "Showing Message Box 'Fout': Eerste regel  Tweede regel") +
                              "\r\n" + FormatLogLine(kMessageBoxLogPrefix, "Showing Message Box 'QFEngine': Info") +
                              "\r\n");
    EXPECT_EQ(CurrentError.Number, 53);

    // A line that cannot be written, whatever the switches, keeps neither
    // the box from showing nor CurrentError.
    SetCommandLine("-QFLOADER -NOERRHANDLE");
    InstallDir = EngineFolderPath(dir.path("missing"));
    ui::msgBox("Toch getoond", 48, "Let op");
    ASSERT_EQ(app->messageBoxes().size(), 3U);
    EXPECT_EQ(app->messageBoxes()[2].title, "Let op");
    EXPECT_EQ(CurrentError.Number, 53);
}

TEST_F(LogTest, AFullWindowRestartsForWriteLogButDropsErrorLines) {
    prepare();
    WriteLog("", "aaaa");
    // A capacity of 12: "aaaa\r\n" plus "bbbb\r\n" is 6 + 6 = 12, so the second line fits and a
    // third would not.
    window().setCapacity(12);
    WriteErrorLog("", "bbbb");  // "aaaa\r\nbbbb\r\n" fits exactly
    WriteErrorLog("", "cccc");  // does not fit: missing from the window
    EXPECT_EQ(window().text(), "aaaa\r\nbbbb\r\n");
    WriteLog("", "dddd");  // does not fit: the window starts again
    EXPECT_EQ(window().text(), "dddd\r\n");
    // The file holds every line, including those the window dropped or cleared.
    EXPECT_EQ(logBytes(), "aaaa\r\nbbbb\r\ncccc\r\ndddd\r\n");
}

TEST_F(LogTest, AnUnloadedWindowIsLoadedAgainHiddenByTheNextLine) {
    prepare();
    WriteLog("", "one");
    frmLog.unload();
    WriteLog("", "two");
    EXPECT_TRUE(frmLog.isLoaded());
    EXPECT_FALSE(frmLog.visible());
    // The reloaded window starts empty, so only the new line is shown.
    EXPECT_EQ(window().text(), "two\r\n");
}

}  // namespace
}  // namespace qf

/*
 * Tests line handling: `splitLines` ends a line at CRLF, LF or a lone CR, adds no empty line after
 * a final break, and keeps other bytes as they are. `appendLine` and `writeLines` end every line
 * with CRLF. The paths accept either slash, any letter case, and fail with kErrPathNotFound when
 * the folder is missing.
 */
#include "platform/runtime/text_file.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFileTest, LineEndings) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("x\0y\xE9", 4), {std::string("x\0y\xE9", 4)}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(TextFileTest, AppendWriteAndReadBack) {
    test::TempDir dir;
    dir.makeFolder("Install");
    const std::string log = dir.path() + "\\INSTALL\\Quillory.log";
    appendLine(log, "first");
    appendLine(log, "");
    appendLine(log, "Menu:                    User clicked Exit");
    EXPECT_EQ(dir.read("Install/Quillory.log"), "first\r\n\r\nMenu:                    User clicked Exit\r\n");
    // Mixed case and forward slashes still reach the file made through the backslash path.
    appendLine(dir.path() + "/install/QUILLORY.LOG", "again");  // the same file, whatever the case
    EXPECT_EQ(readLines(log), (Lines{"first", "", "Menu:                    User clicked Exit", "again"}));

    writeLines(dir.path() + "/Install/NOVIEW.DAT", {"SPEECH1", "SPEECH2"});
    EXPECT_EQ(dir.read("Install/NOVIEW.DAT"), "SPEECH1\r\nSPEECH2\r\n");

    EXPECT_EQ(test::errorOf([&] { appendLine(dir.path() + "\\MISSING\\Quillory.log", "lost"); }), kErrPathNotFound);
}

}  // namespace
}  // namespace qf

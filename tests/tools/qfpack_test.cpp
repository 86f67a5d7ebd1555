// Runs the real qfpack program from the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/package/package_library.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

// Every test gets its own empty TempDir, so packages and extracted files never carry over between
// tests. run puts the built tool's path first and the test's arguments after it, and passes the
// folder as the options' first member.
class QfpackTest : public ::testing::Test {
protected:
    // Runs qfpack in the temporary folder; `out` holds what it wrote to
    // standard output and standard error.
    test::ProgramResult run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{test::builtProgram("tools/qfpack")};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::runProgram(argv, {dir_.path(), true});
    }

    test::TempDir dir_;
};

// The string is built with an explicit length of 4 so that its NUL byte is written too; the
// listing below must report 4 bytes for it.
TEST_F(QfpackTest, CreateListExtract) {
    dir_.write("b.wav", std::string("BB\0B", 4));
    dir_.write("sub/A.BMP", "AAAAA");

    // Members keep the order given and are named by their file name.
    ASSERT_EQ(run({"create", "P.GRP", "P.DAT", "b.wav", "sub/A.BMP"}).exitCode, 0);
    // Each listed line is the index, the size and the stored name, separated by tabs; sub/A.BMP is
    // stored as A.BMP, without its folder.
    const test::ProgramResult list = run({"list", "P.DAT"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "0\t4\tb.wav\n1\t5\tA.BMP\n");

    // The member is asked for as B.WAV although it was stored as b.wav, so this passes only if
    // extract finds members regardless of case.
    ASSERT_EQ(run({"extract", "P.GRP", "P.DAT", "B.WAV", "out.wav"}).exitCode, 0);
    EXPECT_EQ(dir_.read("out.wav"), std::string("BB\0B", 4));

    // The engine's own library reads the .DAT that the tool wrote, and finds "a.bmp" at index 1,
    // the second member, again ignoring case.
    PackageLibrary lib;
    EXPECT_EQ(lib.entryIndex(dir_.path("P.DAT"), "a.bmp"), 1);
}

// A package with no members can be created, and listing it prints nothing at all, not even a blank
// line.
TEST_F(QfpackTest, EmptyPackage) {
    ASSERT_EQ(run({"create", "E.GRP", "E.DAT"}).exitCode, 0);
    const test::ProgramResult list = run({"list", "E.DAT"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
}

// Wrong commands or argument counts exit with 2 and print usage; file problems exit with 1 and
// print a numbered error: 53 for a missing file, 52 for the name "a..b".
TEST_F(QfpackTest, ErrorsAndUsage) {
    dir_.write("a..b", "x");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{}, 2, "usage"},
        {{"list"}, 2, "usage"},
        {{"frobnicate", "X.DAT"}, 2, "usage"},
        {{"extract", "P.GRP", "P.DAT"}, 2, "usage"},
        {{"list", "NONE.DAT"}, 1, "error 53"},
        {{"create", "P.GRP", "P.DAT", "missing.wav"}, 1, "error 53"},
        {{"create", "P.GRP", "P.DAT", "a..b"}, 1, "error 52"},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.status) << ::testing::PrintToString(c.args);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << ": " << r.out;
    }
    // None of the failed creates above may leave P.GRP behind.
    EXPECT_FALSE(dir_.exists("P.GRP"));
    ASSERT_EQ(run({"create", "P.GRP", "P.DAT"}).exitCode, 0);
    const test::ProgramResult r = run({"extract", "P.GRP", "P.DAT", "NONE.WAV", "out"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("NONE.WAV"), std::string::npos) << r.out;
}

// An output that is the other output or one of the inputs is refused with error 75. All three
// files must stay byte for byte as the first create left them, so the check has to come before
// anything is written.
TEST_F(QfpackTest, OutputsThatAreOneFileOrAnInputAreRefusedBeforeWriting) {
    dir_.write("a.wav", "AAAA");
    ASSERT_EQ(run({"create", "P.GRP", "P.DAT", "a.wav"}).exitCode, 0);
    const std::string grp = dir_.read("P.GRP");
    const std::string dat = dir_.read("P.DAT");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"create", "P.GRP", "P.GRP", "a.wav"},
                                                   {"create", "P.GRP", "P.DAT", "a.wav", "P.DAT"},
                                                   {"create", "a.wav", "P.DAT", "a.wav"}}) {
        const test::ProgramResult r = run(args);
        EXPECT_EQ(r.exitCode, 1) << ::testing::PrintToString(args);
        EXPECT_NE(r.out.find("error 75"), std::string::npos) << r.out;
        EXPECT_EQ(dir_.read("P.GRP"), grp);
        EXPECT_EQ(dir_.read("P.DAT"), dat);
        EXPECT_EQ(dir_.read("a.wav"), "AAAA");
    }
}

}  // namespace
}  // namespace qf

// The shared runs of a table's cases (tests/schedule.cmake): tests/run_table.sh
// runs the cases in one process and keeps each case's output and result,
// and tests/launch_test.sh gives them as the case's own when CTest runs the
// case. Tried on a stand-in for a test program: a shell script that prints
// what GoogleTest prints for the cases of its filter, each case doing what
// its name says, and that counts its runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

constexpr const char* kStandIn = R"sh(#!/bin/sh
echo run >> "$(dirname "$0")/runs"
leak=""
failed=0
for name in $(printf '%s' "${1#--gtest_filter=}" | tr ':' ' '); do
    echo "[ RUN      ] $name"
    case "$name" in
        *passes*) echo "output of $name"; echo "[       OK ] $name (1 ms)" ;;
        *fails*) failed=1; echo "x.cpp:1: Failure of $name"; echo "[  FAILED  ] $name, where GetParam() = 3 (1 ms)" ;;
        *skipped*) echo "[  SKIPPED ] $name (0 ms)" ;;
        *crashes*) echo "ERROR: AddressSanitizer: $name" >&2; exit 134 ;;
        *leaks*) leak=1; echo "[       OK ] $name (1 ms)" ;;
    esac
done
echo "[==========] the end"
if [ -n "$leak" ]; then echo "ERROR: LeakSanitizer: detected memory leaks"; exit 23; fi
exit $failed
)sh";

class SharedRunsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string program = dir.path("program");

    SharedRunsTest() {
        dir.write("program", kStandIn);
        run({"/bin/chmod", "+x", program});
    }

    static std::string script(const char* name) {
        const char* source = std::getenv("QF_SOURCE_DIR");
        return std::string(source != nullptr ? source : ".") + "/tests/" + name;
    }

    // The stand-in's runs so far.
    std::size_t runs() const {
        const std::string text = dir.read("runs");
        std::size_t n = 0;
        for (std::size_t at = text.find("run\n"); at != std::string::npos; at = text.find("run\n", at + 1)) ++n;
        return n;
    }

    static test::ProgramResult run(const std::vector<std::string>& argv) {
        test::ProgramOptions options;
        options.collectErrors = true;
        return test::runProgram(argv, options);
    }

    test::ProgramResult shared(const std::vector<std::string>& cases) {
        std::vector<std::string> argv{"/bin/sh", script("run_table.sh"), "QF_BINARY_DIR=" + dir.path("build"), program};
        argv.insert(argv.end(), cases.begin(), cases.end());
        return run(argv);
    }

    test::ProgramResult launched(const std::string& name) {
        return run({"/bin/sh", script("launch_test.sh"), "QF_BINARY_DIR=" + dir.path("build"), program,
                    "--gtest_filter=" + name, "--gtest_also_run_disabled_tests"});
    }
};

TEST_F(SharedRunsTest, EachCaseGivesItsOwnOutputAndResultOnce) {
    const test::ProgramResult table =
        shared({"Table/T.passes1", "Table/T.fails", "Table/T.crashes", "Table/T.passes2", "Table/T.skipped"});
    EXPECT_EQ(table.exitCode, 0) << table.out;
    // The cases after the one that ended the process ran in a second one.
    EXPECT_EQ(runs(), 2U);

    const test::ProgramResult passes = launched("Table/T.passes1");
    EXPECT_EQ(passes.exitCode, 0);
    EXPECT_NE(passes.out.find("output of Table/T.passes1"), std::string::npos) << passes.out;
    EXPECT_EQ(passes.out.find("Table/T.fails"), std::string::npos) << passes.out;
    const test::ProgramResult fails = launched("Table/T.fails");
    EXPECT_EQ(fails.exitCode, 1);
    EXPECT_NE(fails.out.find("Failure of Table/T.fails"), std::string::npos) << fails.out;
    const test::ProgramResult crashes = launched("Table/T.crashes");
    EXPECT_EQ(crashes.exitCode, 134);
    EXPECT_NE(crashes.out.find("AddressSanitizer: Table/T.crashes"), std::string::npos) << crashes.out;
    EXPECT_EQ(crashes.out.find("passes2"), std::string::npos) << crashes.out;
    const test::ProgramResult after = launched("Table/T.passes2");
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_NE(after.out.find("output of Table/T.passes2"), std::string::npos) << after.out;
    EXPECT_NE(launched("Table/T.skipped").out.find("[  SKIPPED ] Table/T.skipped"), std::string::npos);
    EXPECT_EQ(runs(), 2U);

    // A result is given once: the case runs alone the next time, and so
    // does a case that the shared run did not hold.
    const test::ProgramResult again = launched("Table/T.fails");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(runs(), 3U);
    EXPECT_EQ(launched("Table/T.passes3").exitCode, 0);
    EXPECT_EQ(runs(), 4U);
}

// Results that another CTest run left (the shared run's parent is not the
// case's) are not taken.
TEST_F(SharedRunsTest, TheResultsOfAnotherRunAreNotTaken) {
    const test::ProgramResult other = run(
        {"/bin/sh", "-c", "/bin/sh \"$0\" \"$1\" \"$2\" Table/T.fails; exit 0", script("run_table.sh"),
         "QF_BINARY_DIR=" + dir.path("build"), program});
    ASSERT_EQ(other.exitCode, 0) << other.out;
    ASSERT_EQ(runs(), 1U);
    EXPECT_EQ(launched("Table/T.fails").exitCode, 1);
    EXPECT_EQ(runs(), 2U);
}

// A process that ends badly after its cases (a leak found at its exit)
// keeps none of their results: each runs alone, where the fault is its own.
TEST_F(SharedRunsTest, AProcessThatEndsBadlyAfterItsCasesKeepsNoResults) {
    const test::ProgramResult table = shared({"Table/T.passes1", "Table/T.leaks", "Table/T.passes2"});
    EXPECT_EQ(table.exitCode, 1);
    EXPECT_NE(table.out.find("LeakSanitizer"), std::string::npos) << table.out;
    EXPECT_EQ(launched("Table/T.passes1").exitCode, 0);
    EXPECT_EQ(launched("Table/T.leaks").exitCode, 23);
    EXPECT_EQ(runs(), 3U);
}

}  // namespace
}  // namespace qf

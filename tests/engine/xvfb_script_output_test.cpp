// What the program that an engine script starts prints reaches the output
// of runEngineScript, which the tests and benchmarks show when a run fails:
// the engine says on its standard error why it could not start ("cannot
// open its window: ..."). A stand-in prints such a line and ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

constexpr const char* kEndsAtOnce = R"sh(
sh -c 'echo "QFEngine: cannot open its window: a stand-in" >&2; exit 1' &
pid=$!
wait_end "the stand-in did not end"
echo "ended with $?"
exit 0
)sh";

TEST(XvfbScriptOutputTest, WhatTheProgramPrintsOnItsErrorOutputReachesTheResult) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    test::TempDir dir;
    dir.makeFolder("game");
    dir.makeFolder("install");
    const auto result = test::runEngineScript(dir, "ends-at-once", std::string(test::kEngineScriptHead) + kEndsAtOnce);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_NE(result.out.find("ended with 1\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("QFEngine: cannot open its window: a stand-in\n"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace qf

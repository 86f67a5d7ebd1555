// The real-time tests start together, each on an X server of its own: many
// scripts started at once under runShellUnderXvfb must each reach their own
// server (a client that finds none, or another test's, sees no screen or is
// refused). Each script dumps its screen with xwd, and tries once without
// its server's cookie, which must be refused.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_screen.h"

namespace qf {
namespace {

TEST(XvfbServersTest, ScriptsStartedTogetherEachReachAServerOfTheirOwn) {
    if (!test::xvfbAvailable()) GTEST_SKIP() << "Xvfb or xwd is not installed";
    test::TempDir dir;
    dir.write("dump.sh",
              "XAUTHORITY=/dev/null xwd -root -silent -out /dev/null 2>/dev/null && echo let in without the cookie\n"
              "xwd -root -silent -out \"$1\" 2>&1\n");
    // More at once than a CI run starts, all in the same instant.
    constexpr int kTogether = 16;
    std::vector<std::future<test::ProgramResult>> runs;
    for (int i = 0; i < kTogether; ++i) {
        runs.push_back(std::async(std::launch::async, [&dir, i] {
            return test::runShellUnderXvfb(dir.path("dump.sh"), {dir.path(std::to_string(i) + ".xwd")}, {"", true});
        }));
    }
    for (int i = 0; i < kTogether; ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        const test::ProgramResult r = runs[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out, "");
        const auto shot = test::readXwd(dir.path(std::to_string(i) + ".xwd"));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width(), 1024);
        EXPECT_EQ(shot->height(), 768);
    }
}

}  // namespace
}  // namespace qf

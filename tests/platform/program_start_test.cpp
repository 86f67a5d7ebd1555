#include "platform/system/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace qf {
namespace {

// A child started between two readings of the clock finds its start
// between them (less the clock tick to which the system counts it).
TEST(ProgramStartTest, AProcessFindsWhenItStarted) {
    using std::chrono::system_clock;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const system_clock::time_point before = system_clock::now();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const system_clock::rep started = processStartTime().time_since_epoch().count();
        const bool written = ::write(report[1], &started, sizeof started) == sizeof started;
        ::_exit(written ? 0 : 1);
    }
    system_clock::rep started = 0;
    const bool read = ::read(report[0], &started, sizeof started) == sizeof started;
    int status = 0;
    ::waitpid(child, &status, 0);
    const system_clock::time_point after = system_clock::now();
    ::close(report[0]);
    ::close(report[1]);
    ASSERT_TRUE(read);
    const system_clock::time_point start{system_clock::duration(started)};
    EXPECT_GE(start, before - std::chrono::milliseconds(20));
    EXPECT_LE(start, after);
}

}  // namespace
}  // namespace qf

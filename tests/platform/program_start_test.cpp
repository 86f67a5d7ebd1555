#include "platform/system/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tests/support/temp_dir.h"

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
        const system_clock::rep started = processStartTime().value_or(system_clock::time_point{}).time_since_epoch().count();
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

// A stat file that cannot be read, or does not hold the start, tells no
// start at all (not the earliest time there is, which callers would have
// to take apart from a real one).
TEST(ProgramStartTest, AStatFileThatDoesNotTellGivesNoStart) {
    test::TempDir dir;
    const struct {
        const char* what;
        const char* contents;  // nullptr: no file
    } cases[] = {
        {"no file", nullptr},
        {"an empty file", ""},
        {"no name in brackets", "1234 QFEngine S 1 1234 1234 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 5000 1 1"},
        {"too few fields", "1234 (QFEngine) S 1 1234"},
        {"no number for the start", "1234 (Q F) S 1 1234 1234 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 soon 1 1"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path(std::string(c.what) + ".stat");
        if (c.contents != nullptr) std::ofstream(path) << c.contents << "\n";
        EXPECT_EQ(processStartTime(path), std::nullopt) << c.what;
    }
    // The same line with a start (5000 ticks after the boot) tells one.
    const std::string path = dir.path("good.stat");
    std::ofstream(path) << "1234 (Q (F) ) S 1 1234 1234 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 5000 1 1\n";
    EXPECT_NE(processStartTime(path), std::nullopt);
}

}  // namespace
}  // namespace qf

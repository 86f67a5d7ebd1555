// StartedProgram (tests/support/started_program.h), which the benchmarks
// start the real engine with: a watcher that looks whether the program
// still runs, as they do, must still learn how it ended and what it printed
// last, and still get its CPU time from end().
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/support/started_program.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

struct StartedProgramCase {
    const char* script;  // for /bin/sh -c
    bool ends;           // by itself
    const char* ending;
    const char* lastThree;  // lines of its output
};

const StartedProgramCase kStartedPrograms[] = {
    {"seq 1 30; exit 4", true, "exit status 4", "28\n29\n30\n"},
    // What it writes to standard error goes to the same file.
    {"echo out; echo err >&2; kill -KILL $$", true, "killed by signal 9", "out\nerr\n"},
    {"echo waiting; exec sleep 60", false, "still running", "waiting\n"},
};

TEST(StartedProgramTest, AWatchedProgramSaysHowItEndedAndWhatItPrintedLast) {
    for (const StartedProgramCase& c : kStartedPrograms) {
        SCOPED_TRACE(c.script);
        test::TempDir dir;
        test::StartedProgram program({"/bin/sh", "-c", c.script}, "", dir.path("output"));
        // Watched as the benchmarks watch the engine, for at most 10 s.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (program.running() == c.ends || test::lastLines(program.output(), 3) != c.lastThree) {
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(program.running(), !c.ends);
        EXPECT_EQ(program.ending(), c.ending);
        EXPECT_EQ(test::lastLines(program.output(), 3), c.lastThree);
        // The end was taken by running(): end() neither waits again nor
        // loses it.
        EXPECT_GE(program.end(SIGKILL), 0.0);
        EXPECT_EQ(program.ending(), c.ends ? c.ending : "killed by signal 9");
    }
}

}  // namespace
}  // namespace qf

// A program started in the background by a test or a benchmark that
// watches it while it runs (the real engine, say). What it prints goes to
// a file and how it ended is kept, so that an error about a program that
// ended early, or never got where it should, can say how it ended and what
// it printed last.
//
//   qf::test::StartedProgram engine({path, "-NEWGAME"}, folder, dir.path("engine.out"));
//   while (!logged()) {
//       if (!engine.running()) throw std::runtime_error("it ended with " + engine.ending() + ":\n" +
//                                                       qf::test::lastLines(engine.output(), 20));
//   }
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qf::test {

class StartedProgram {
public:
    // Starts argv[0] with the given arguments and the caller's environment,
    // in `folder` (empty: the caller's own). Its standard output and error
    // are added to the end of the file `output` (made when missing), which
    // several programs may share: remove it first for one of its own.
    StartedProgram(const std::vector<std::string>& argv, const std::string& folder, std::string output);
    // Ends it at once (SIGKILL) if it still runs, and waits for it.
    ~StartedProgram();
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    StartedProgram& operator=(StartedProgram&&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    // Whether it still runs. Looks without waiting; once it has ended, its
    // end is kept for ending() and end().
    bool running();
    // Sends it `signal` if it still runs (0: none) and waits until it has
    // ended; gives the CPU time, user and system, that it used in seconds.
    double end(int signal = 0);
    // "exit status N", "killed by signal S", or "still running" while it
    // has not been seen to end (by running() or end()).
    std::string ending() const;

private:
    // Collects its end if it has ended; with `block`, waits for it.
    void collect(bool block);

    std::string output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    double cpuSeconds_ = 0;
};

// The last `count` lines of a text file (all of a shorter one), each with
// its line end; empty when the file cannot be read.
std::string lastLines(const std::string& path, std::size_t count);

}  // namespace qf::test

/*
 * Starts a program in the background with its output going to a file, then lets a test poll it,
 * end it with a signal, and read how it ended and what CPU time it used. collect alone reaps the
 * child, using wait4 so that user and system times arrive with the status; running, end and the
 * destructor build on it. A moved-from object holds pid -1, which the destructor skips and collect
 * refuses.
 */
#include "tests/support/started_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace qf::test {

StartedProgram::StartedProgram(const std::vector<std::string>& argv, const std::string& folder, std::string output)
    : output_(std::move(output)) {
    if (argv.empty()) throw std::invalid_argument("no program");
    // Standard error is duplicated from the file opened as standard output, so both go to one
    // file, and O_APPEND without truncation keeps text that is already in it.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int failed = ::posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : output_(std::move(other.output_)),
      pid_(std::exchange(other.pid_, -1)),
      status_(other.status_),
      cpuSeconds_(other.cpuSeconds_) {}

StartedProgram::~StartedProgram() {
    // A child whose status is already kept has been reaped and is left alone; one still running is
    // killed and reaped, so no zombie remains.
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

void StartedProgram::collect(bool block) {
    if (pid_ <= 0) throw std::logic_error("no program: it was moved elsewhere");
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = ::wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
        if (ended == 0) return;
        if (ended == pid_) break;
        if (errno != EINTR) throw std::runtime_error("cannot wait for process " + std::to_string(pid_));
    }
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    status_ = status;
    cpuSeconds_ = seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool StartedProgram::running() {
    if (!status_) collect(false);
    return !status_;
}

double StartedProgram::end(int signal) {
    if (signal != 0 && running()) ::kill(pid_, signal);
    if (!status_) collect(true);
    return cpuSeconds_;
}

std::string StartedProgram::ending() const {
    if (!status_) return "still running";
    if (WIFEXITED(*status_)) return "exit status " + std::to_string(WEXITSTATUS(*status_));
    if (WIFSIGNALED(*status_)) return "killed by signal " + std::to_string(WTERMSIG(*status_));
    return "an end of status " + std::to_string(*status_);
}

std::string lastLines(const std::string& path, std::size_t count) {
    if (count == 0) return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    if (in) read << in.rdbuf();
    const std::string text = read.str();
    // Back from the end over `count` line ends, not counting the last
    // line's own.
    std::size_t start = text.size();
    if (start > 0 && text[start - 1] == '\n') --start;
    // For "a\nb\nc\n" and count 2, start drops to 5 past the final newline, passes the newline at
    // 3 as the first, stops at the one at 1 as the second with start 2, and gives "b\nc\n". A text
    // with fewer lines comes back whole, and a missing file gives "".
    for (std::size_t seen = 0; start > 0; --start) {
        if (text[start - 1] == '\n' && ++seen == count) break;
    }
    return text.substr(start);
}

}  // namespace qf::test

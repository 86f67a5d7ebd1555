/*
 * Spawns the program without a shell and sends its standard output, and standard error on request,
 * into a pipe. The parent reads that pipe to its end before waiting, so a program that writes more
 * than a pipe holds never stalls. Only a normal exit sets exitCode; a program ended by a signal
 * keeps -1. builtProgram puts the relative path after QF_BINARY_DIR.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace qf::test {

ProgramResult runProgram(const std::vector<std::string>& argv, const ProgramOptions& options) {
    if (argv.empty()) throw std::invalid_argument("no program");
    int pipeFds[2];
    // Not inherited by what other threads start meanwhile, which would hold
    // the pipe open and keep this read from its end.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // With collectErrors both streams share the one write end, so their text lands in out
    // interleaved in the order written.
    if (options.collectErrors) ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    if (!options.folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    ::posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    ::posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The parent must close its own write end after this, or the read loop would never see end of
    // file while it holds the pipe open.
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ProgramResult result;
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string builtProgram(const std::string& relative) {
    const char* dir = std::getenv("QF_BINARY_DIR");
    if (dir == nullptr) throw std::runtime_error("QF_BINARY_DIR is not set (run the test through CTest)");
    return std::string(dir) + "/" + relative;
}

}  // namespace qf::test

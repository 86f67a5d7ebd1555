/*
 * Stops an atomic whole-file write in a forked child just before its rename, reports the temporary
 * file it left, and sets a file's times. The child installs a hook that writes the temporary path
 * into a pipe and exits with 0. The parent reads the pipe to its end and waits for the child. It
 * takes only a clean exit with a non-empty path as success.
 */
#include "tests/support/interrupted_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf::test {

namespace {

// Where the child tells the parent the new file's path.
int reportFd = -1;

// Runs in the child as the write's hook; _exit ends the process at once without unwinding, so the
// rename never runs.
void endBeforeRename(const std::string& tempPath) {
    [[maybe_unused]] const ssize_t written = ::write(reportFd, tempPath.data(), tempPath.size());
    ::_exit(0);
}

}  // namespace

std::string killedAtomicWrite(const std::string& path, const std::string& bytes) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The hook takes only the path, so the pipe's end reaches it through this global, which is
        // set before the hook is installed.
        reportFd = fds[1];
        setAtomicWriteHookForTesting(&endBeforeRename);
        try {
            writeFileAtomic(path, bytes);
        } catch (...) {
        }
        ::_exit(1);  // the write failed before its rename
    }
    ::close(fds[1]);
    std::string tempPath;
    char buffer[4096];
    // The read loop ends only when the child's end of the pipe closes, which happens when it
    // exits.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) tempPath.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A write that threw before its hook reaches _exit(1), which lands here.
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || tempPath.empty()) {
        throw std::runtime_error("the write did not reach its rename");
    }
    return splitFolderAndName(tempPath).second;
}

void setModifiedTime(const std::string& path, std::chrono::system_clock::time_point when) {
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    // The time is split into whole seconds and a rest in nanoseconds; floor keeps the rest
    // non-negative, so -1.5 s becomes -2 s plus 500000000 ns.
    const timespec time{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
    // Access and modification time are both set to the same value.
    const timespec times[2] = {time, time};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("cannot set the time of " + path);
    }
}

}  // namespace qf::test

#include "platform/system/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/runtime/error.h"

namespace qf {

namespace {

void checkName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        raiseError(kErrInvalidCall);
    }
}

}  // namespace

std::filesystem::path InstanceLock::defaultPath(std::string_view name) {
    checkName(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::filesystem::path(runtime) / (std::string(name) + ".lock");
    const char* temp = std::getenv("TMPDIR");
    const std::filesystem::path folder = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
    return folder / (std::string(name) + "-" + std::to_string(::getuid()) + ".lock");
}

InstanceLock::InstanceLock(std::string_view name) : file_(defaultPath(name)) {}

InstanceLock::InstanceLock(std::string_view name, const std::filesystem::path& folder) {
    checkName(name);
    file_ = folder / (std::string(name) + ".lock");
}

bool InstanceLock::tryAcquire() {
    if (fd_) return true;
    // O_NOFOLLOW: in a shared temporary folder, a link planted in the lock
    // file's place must not make us open (or create) another file.
    FileDescriptor fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return true;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return false;
        return true;  // the file system cannot lock: nobody holds it
    }
    fd_ = std::move(fd);
    return true;
}

void InstanceLock::release() { fd_ = FileDescriptor(); }

}  // namespace qf

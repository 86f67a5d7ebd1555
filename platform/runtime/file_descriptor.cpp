#include "platform/runtime/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf {

FileDescriptor FileDescriptor::openFile(const std::string& realPath, int flags, struct stat* info) {
    // A file opened for writing is never reached through a symbolic link.
    if ((flags & O_ACCMODE) != O_RDONLY) flags |= O_NOFOLLOW;
    // Opened without waiting, so that a named pipe or a device cannot hold
    // the open (a pipe waits for its other end); only a regular file is
    // taken, and it is then used in the ordinary blocking way.
    FileDescriptor fd(::open(realPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd) raiseFileError(errno, realPath);
    struct stat own {};
    struct stat& status = info != nullptr ? *info : own;
    if (::fstat(fd.get(), &status) != 0) raiseFileError(errno, realPath);
    if (!S_ISREG(status.st_mode)) raiseErrorForFile(kErrPathFileAccess, realPath);
    if ((flags & O_NONBLOCK) == 0) {
        const int statusFlags = ::fcntl(fd.get(), F_GETFL);
        if (statusFlags == -1 || ::fcntl(fd.get(), F_SETFL, statusFlags & ~O_NONBLOCK) == -1) {
            raiseFileError(errno, realPath);
        }
    }
    return fd;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

void FileDescriptor::writeAll(std::string_view bytes, const std::string& realPath) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, realPath);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string FileDescriptor::readAll(const std::string& realPath) {
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, realPath);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

void FileDescriptor::close(const std::string& realPath) {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) raiseFileError(errno, realPath);
}

}  // namespace qf

// An owned POSIX file descriptor, closed when it goes out of scope.
#pragma once

#include <string>
#include <string_view>
#include <utility>

struct stat;

namespace qf {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    // Opens a regular file (flags as for open(2); O_CLOEXEC is added, new
    // files get mode 0666 less the umask). Raises the file error of the
    // path, or 75 when it names something other than a regular file: a
    // named pipe or a device is refused at once, never waited for. Opened
    // for writing, a symbolic link is refused too (75), never written
    // through. `info`, when given, receives the file's status.
    static FileDescriptor openFile(const std::string& realPath, int flags, struct stat* info = nullptr);

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }

    // Writes all bytes (at the current offset), raising the file error of
    // `realPath` on failure.
    void writeAll(std::string_view bytes, const std::string& realPath);
    // Reads from the current offset to the end.
    std::string readAll(const std::string& realPath);

    // Closes now and raises the file error when closing fails (a late
    // write error of the file system shows here).
    void close(const std::string& realPath);

private:
    int fd_ = -1;
};

}  // namespace qf

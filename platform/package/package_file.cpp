#include "platform/package/package_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/package/package_directory.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

// The path as the file system takes it: "\" separates folders too.
std::string systemPath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

int errorNumberFor(int systemError) {
    switch (systemError) {
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case ENOSPC:
        case EDQUOT: return kErrDiskFull;
        case EIO: return 57;  // "Device I/O error"
        default: return kErrPathFileAccess;
    }
}

}  // namespace

void removeFileQuietly(const std::string& path) { ::unlink(systemPath(path).c_str()); }

void movePackageFile(const std::string& from, const std::string& to, const std::string& what) {
    if (::rename(systemPath(from).c_str(), systemPath(to).c_str()) != 0) {
        raisePackageFileError(errno, what);
    }
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(systemPath(a).c_str(), &sa) == 0 && ::stat(systemPath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void raisePackageFileError(int systemError, const std::string& what) {
    RuntimeError error(errorNumberFor(systemError), what + ": " + std::strerror(systemError),
                       kPackageErrorSource);
    error.info().lastSystemError = systemError;
    throw error;
}

PackageFile& PackageFile::operator=(PackageFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

PackageFile::~PackageFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int PackageFile::release() { return std::exchange(fd_, -1); }

void PackageFile::close(const std::string& what) {
    const int fd = release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        raisePackageFileError(errno, what);
    }
}

PackageFile PackageFile::openForReading(const std::string& path, const std::string& what) {
    const int fd = ::open(systemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            RuntimeError error(kErrFileNotFound, what + " not found: " + path, kPackageErrorSource);
            error.info().lastSystemError = err;
            throw error;
        }
        raisePackageFileError(err, what + " " + path);
    }
    PackageFile file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        raisePackageFileError(errno, what + " " + path);
    }
    if (!S_ISREG(st.st_mode)) {
        raisePackageFileError(EISDIR, what + " " + path);
    }
    return file;
}

PackageFile PackageFile::createForWriting(const std::string& path, const std::string& what) {
    const int fd = ::open(systemPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            RuntimeError error(kErrPathNotFound, what + ": folder not found: " + path,
                               kPackageErrorSource);
            error.info().lastSystemError = err;
            throw error;
        }
        raisePackageFileError(err, what + " " + path);
    }
    return PackageFile(fd);
}

std::uint64_t PackageFile::size(const std::string& what) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        raisePackageFileError(errno, what);
    }
    return static_cast<std::uint64_t>(st.st_size);
}

std::vector<std::uint8_t> PackageFile::readAll(const std::string& what) const {
    std::vector<std::uint8_t> bytes(size(what));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raisePackageFileError(errno, what);
        }
        if (n == 0) {
            break;  // shrank while we read: the parser sees the short file
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void PackageFile::writeAll(const std::uint8_t* data, std::size_t size, const std::string& what) const {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raisePackageFileError(errno, what);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void copyFileRange(const PackageFile& in, std::uint64_t offset, const PackageFile& out,
                   std::uint64_t count, const std::string& what) {
    auto endedEarly = [&] {
        raiseError(kErrPackageFormat, what + ": the file ends " + std::to_string(count) +
                                          " bytes early",
                   kPackageErrorSource);
    };
    bool kernelCopy = true;
    while (count > 0 && kernelCopy) {
        auto inOffset = static_cast<off_t>(offset);
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30));
        const ssize_t n = ::copy_file_range(in.fd(), &inOffset, out.fd(), nullptr, chunk, 0);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) {
                continue;
            }
            if (err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL) {
                kernelCopy = false;  // not between these files: copy through a buffer
                break;
            }
            raisePackageFileError(err, what);
        }
        if (n == 0) {
            endedEarly();
        }
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::uint64_t>(n);
    }
    if (count == 0) {
        return;
    }
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 20)));
    while (count > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        const ssize_t n = ::pread(in.fd(), buffer.data(), chunk, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raisePackageFileError(errno, what);
        }
        if (n == 0) {
            endedEarly();
        }
        out.writeAll(buffer.data(), static_cast<std::size_t>(n), what);
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::uint64_t>(n);
    }
}

}  // namespace qf

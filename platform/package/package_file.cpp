#include "platform/package/package_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf {

namespace {

// Gives a runtime file error the package library's source and a
// description that names the file.
[[noreturn]] void rethrowFor(RuntimeError error, const std::string& what, const std::string& path) {
    error.info().description += ": " + what + (path.empty() ? "" : " " + path);
    error.info().source = kPackageErrorSource;
    throw error;
}

[[noreturn]] void raiseSystemFailure(int systemError, const std::string& what) {
    try {
        raiseFileError(systemError, "");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

}  // namespace

FileDescriptor openPackageInput(const std::string& path, const std::string& what, struct stat& info) {
    try {
        return FileDescriptor::openFile(resolvePath(path), O_RDONLY, &info);
    } catch (const RuntimeError& error) {
        if (error.number() == kErrFileNotFound || error.number() == kErrPathNotFound) {
            RuntimeError missing(kErrFileNotFound, what + " not found: " + path, kPackageErrorSource);
            missing.info().lastSystemError = error.info().lastSystemError;
            throw missing;
        }
        rethrowFor(error, what, path);
    }
}

FileDescriptor createPackageOutput(const std::string& path, const std::string& what) {
    try {
        return FileDescriptor::openFile(resolvePath(path), O_WRONLY | O_CREAT | O_TRUNC);
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, path);
    }
}

std::string readRest(FileDescriptor& file, const std::string& what) {
    try {
        return file.readAll("");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

void writeOutput(FileDescriptor& file, std::string_view bytes, const std::string& what) {
    try {
        file.writeAll(bytes, "");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

void closeOutput(FileDescriptor& file, const std::string& what) {
    try {
        file.close("");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

bool isSameFile(const std::string& path, const struct stat& info) {
    struct stat other {};
    try {
        return ::stat(resolvePath(path).c_str(), &other) == 0 && other.st_dev == info.st_dev &&
               other.st_ino == info.st_ino;
    } catch (const RuntimeError&) {
        return false;  // a bad name names no file
    }
}

void replaceFile(const std::string& from, const std::string& to, const std::string& what) {
    if (::rename(resolvePath(from).c_str(), resolvePath(to).c_str()) != 0) {
        raiseSystemFailure(errno, what);
    }
}

void removeFileQuietly(const std::string& path) {
    try {
        ::unlink(resolvePath(path).c_str());
    } catch (const RuntimeError&) {
    }
}

void copyFileRange(const FileDescriptor& in, std::uint64_t offset, FileDescriptor& out,
                   std::uint64_t count, const std::string& what) {
    auto endedEarly = [&] {
        raiseError(kErrPackageFormat, what + ": the file ends " + std::to_string(count) + " bytes early",
                   kPackageErrorSource);
    };
    bool kernelCopy = true;
    while (count > 0 && kernelCopy) {
        auto inOffset = static_cast<off_t>(offset);
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30));
        const ssize_t n = ::copy_file_range(in.get(), &inOffset, out.get(), nullptr, chunk, 0);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) {
                continue;
            }
            if (err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL) {
                kernelCopy = false;  // not between these two files: copy through a buffer
                break;
            }
            raiseSystemFailure(err, what);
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
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 20)));
    while (count > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        const ssize_t n = ::pread(in.get(), buffer.data(), chunk, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseSystemFailure(errno, what);
        }
        if (n == 0) {
            endedEarly();
        }
        writeOutput(out, std::string_view(buffer.data(), static_cast<std::size_t>(n)), what);
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::uint64_t>(n);
    }
}

}  // namespace qf

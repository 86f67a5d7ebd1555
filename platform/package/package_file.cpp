/*
 * Adapts the runtime's path and file-descriptor layer for the package code. Each failure from that
 * layer is rethrown as a RuntimeError with the package library's source and a description naming
 * what was being done and, where given, the game path. Inputs are opened read-only with their stat
 * filled in, while outputs go through a ReplacingFile held by PackageOutput, whose finish and
 * replace are called in that order to put the file in place. Byte ranges are read with pread and
 * copied with copy_file_range or a buffer, both at explicit input offsets, so the input's file
 * position is left alone. isSameFile and isSamePlace compare files by device and inode.
 */
#include "platform/package/package_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/paths.h"

namespace qf {

namespace {

// Gives a runtime file error the package library's source and a
// description that names the file as the package library knows it.
[[noreturn]] void rethrowFor(RuntimeError error, const std::string& what, const std::string& path) {
    // The error arrives as a copy, so its number and other info stay and only the description and
    // source change. For example, what "Extraction target" with path "a\b.bmp" appends ":
    // Extraction target a\b.bmp" to the runtime's text for that number.
    error.setDescription(errorDescription(error.number()) + ": " + what + (path.empty() ? "" : " " + path));
    error.info().source = kPackageErrorSource;
    throw error;
}

// Runs a step of the runtime's file layer with its errors given the
// package library's source and `what` and `path` in their descriptions.
template <class Step>
void asPackageError(const std::string& what, const std::string& path, Step&& step) {
    // Only RuntimeError is translated; any other exception passes through unchanged.
    try {
        step();
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, path);
    }
}

void writeOutput(FileDescriptor& file, std::string_view bytes, const std::string& what) {
    // The description gets no path here; the callers' `what` already names the files involved.
    asPackageError(what, "", [&] { file.writeAll(bytes, ""); });
}

[[noreturn]] void raiseSystemFailure(int systemError, const std::string& what) {
    try {
        // The runtime's error for this errno is caught only to be rethrown with the package
        // description.
        raiseFileError(systemError, "");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

[[noreturn]] void raiseEndedEarly(const std::string& what, std::uint64_t missing) {
    raiseError(kErrPackageFormat, what + ": the file ends " + std::to_string(missing) + " bytes early",
               kPackageErrorSource);
}

}  // namespace

FileDescriptor openPackageInput(const std::string& path, const std::string& what, struct stat& info) {
    try {
        return FileDescriptor::openFile(resolvePath(path), O_RDONLY, &info);
    } catch (const RuntimeError& error) {
        // A missing file and a missing folder on its way are both reported as 53 with the game
        // path. The system error of the failed open is kept.
        if (error.number() == kErrFileNotFound || error.number() == kErrPathNotFound) {
            RuntimeError missing(kErrFileNotFound, what + " not found: " + path, kPackageErrorSource);
            missing.info().lastSystemError = error.info().lastSystemError;
            throw missing;
        }
        rethrowFor(error, what, path);
    }
}

std::string resolvePackagePath(const std::string& path, const std::string& what) {
    std::string real;
    asPackageError(what, path, [&] { real = resolvePath(path); });
    return real;
}

// Resolving first means a bad name fails with the package source before any file is created.
PackageOutput::PackageOutput(const std::string& path, std::string what)
    : PackageOutput(path, resolvePackagePath(path, what), what) {}

PackageOutput::PackageOutput(const std::string& path, const std::string& realPath, std::string what)
    : path_(path), what_(std::move(what)) {
    // If this throws, the object is never made, so out_ holds a file in every PackageOutput that
    // exists.
    asPackageError(what_, path_, [&] { out_.emplace(realPath); });
}

FileDescriptor& PackageOutput::file() { return out_->file(); }

void PackageOutput::write(const void* data, std::size_t size) {
    asPackageError(what_, path_, [&] { out_->write(std::string_view(static_cast<const char*>(data), size)); });
}

void PackageOutput::finish() {
    asPackageError(what_, path_, [&] { out_->finish(); });
}

void PackageOutput::replace() {
    asPackageError(what_, path_, [&] { out_->replace(); });
}

std::string readRest(FileDescriptor& file, const std::string& what) {
    try {
        return file.readAll("");
    } catch (const RuntimeError& error) {
        rethrowFor(error, what, "");
    }
}

bool isSameFile(const std::string& path, const struct stat& info) {
    struct stat other {};
    try {
        // stat follows links, so a link to the file counts as the same file. A path that does not
        // exist gives false.
        return ::stat(resolvePath(path).c_str(), &other) == 0 && other.st_dev == info.st_dev &&
               other.st_ino == info.st_ino;
    } catch (const RuntimeError&) {
        return false;  // a bad name names no file
    }
}

bool isSamePlace(const std::string& a, const std::string& b) {
    try {
        const std::string realA = resolvePath(a);
        const std::string realB = resolvePath(b);
        struct stat infoA {};
        struct stat infoB {};
        const bool existsA = ::stat(realA.c_str(), &infoA) == 0;
        const bool existsB = ::stat(realB.c_str(), &infoB) == 0;
        // If only one path exists, they differ; if both exist, they must be one file by device and
        // inode.
        if (existsA || existsB) return existsA && existsB && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
        std::error_code ec;
        // When neither path exists, the two are compared in canonical form, which resolves
        // whatever parts of them do exist.
        return std::filesystem::weakly_canonical(realA, ec) == std::filesystem::weakly_canonical(realB, ec) && !ec;
    } catch (const RuntimeError&) {
        return false;  // a bad name names no file
    }
}

void readRange(const FileDescriptor& in, std::uint64_t offset, std::span<std::uint8_t> bytes, const std::string& what) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread reads at an explicit offset and leaves the descriptor's position alone; a short
        // read just loops for the rest.
        const ssize_t n = ::pread(in.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseSystemFailure(errno, what);
        }
        // A read of 0 means end of file. For example, 100 bytes wanted with 60 read gives "the
        // file ends 40 bytes early".
        if (n == 0) raiseEndedEarly(what, bytes.size() - done);
        done += static_cast<std::size_t>(n);
    }
}

void copyFileRange(const FileDescriptor& in, std::uint64_t offset, FileDescriptor& out,
                   std::uint64_t count, const std::string& what) {
    bool kernelCopy = true;
    while (count > 0 && kernelCopy) {
        // A local copy for the kernel to advance. offset itself is moved below from n, so a retry
        // after EINTR starts at the right place.
        auto inOffset = static_cast<off_t>(offset);
        // At most 1 GiB per call.
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30));
        // The output offset is null, so bytes go at out's current position and advance it, as the
        // buffered writes below also do.
        const ssize_t n = ::copy_file_range(in.get(), &inOffset, out.get(), nullptr, chunk, 0);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) {
                continue;
            }
            // These errors mean the kernel cannot copy between these two descriptors. Bytes
            // already copied still count, and the buffer loop continues from offset with the
            // remaining count.
            if (err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL) {
                kernelCopy = false;  // not between these two files: copy through a buffer
                break;
            }
            raiseSystemFailure(err, what);
        }
        if (n == 0) {
            raiseEndedEarly(what, count);
        }
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::uint64_t>(n);
    }
    if (count == 0) {
        return;
    }
    // The buffer is at most 1 MiB and no larger than the remaining count, so a small rest
    // allocates only what it needs.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 20)));
    while (count > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        readRange(in, offset, std::span(buffer.data(), chunk), what);
        writeOutput(out, std::string_view(reinterpret_cast<const char*>(buffer.data()), chunk), what);
        offset += chunk;
        count -= chunk;
    }
}

}  // namespace qf

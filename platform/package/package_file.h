// File access of the package reader and writer, on top of the runtime's
// paths and file descriptors: opening with descriptions that name the file,
// and a fast copy of a byte range from one file into another.
//
// Every path here is a game path ("\" or "/", letter case resolved by
// resolvePath); failures raise RuntimeError with kPackageErrorSource.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/replacing_file.h"

namespace qf {

// Opens an existing file for reading; `info` receives its status. A missing
// file (or folder on the way) raises 53 "<what> not found: <path>"; other
// failures keep the runtime's number (75 for a folder or no permission).
FileDescriptor openPackageInput(const std::string& path, const std::string& what, struct stat& info);

// The real path of a game path; a bad name raises 52 with the package
// library's source.
std::string resolvePackagePath(const std::string& path, const std::string& what);

// A package output (data file, directory file, extraction target) written
// as a new file beside its place and renamed into it at the end
// (runtime/replacing_file.h): a link there is replaced, never written
// through, and a failure leaves the old file and no temporary one. Errors
// name `what` and the path. A missing folder raises 76.
class PackageOutput {
public:
    PackageOutput(const std::string& path, std::string what);
    // The same for a path resolved already (`realPath` is what resolvePath
    // gave for `path`).
    PackageOutput(const std::string& path, const std::string& realPath, std::string what);
    PackageOutput(const PackageOutput&) = delete;
    PackageOutput& operator=(const PackageOutput&) = delete;

    FileDescriptor& file();
    void write(const void* data, std::size_t size);
    // Closes the new file; a late write error raises here.
    void finish();
    // Puts the finished file in place.
    void replace();

private:
    std::string path_;
    std::string what_;
    std::optional<ReplacingFile> out_;
};

// The rest of an open file's bytes.
std::string readRest(FileDescriptor& file, const std::string& what);

// Copies `count` bytes of `in`, starting at `offset`, to the current position
// of `out`, in the kernel when it can. Raises 321 when `in` ends early.
void copyFileRange(const FileDescriptor& in, std::uint64_t offset, FileDescriptor& out,
                   std::uint64_t count, const std::string& what);

// Reads exactly `bytes.size()` bytes of `in` from `offset` into `bytes`.
// Raises 321 when the file ends early.
void readRange(const FileDescriptor& in, std::uint64_t offset, std::span<std::uint8_t> bytes, const std::string& what);

// True when the path names the file `info` describes.
bool isSameFile(const std::string& path, const struct stat& info);

// True when two paths name one file: the same existing file (also through
// a link or another name of it), or the same place when it does not exist.
bool isSamePlace(const std::string& a, const std::string& b);

}  // namespace qf

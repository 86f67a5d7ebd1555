// File access of the package reader and writer, on top of the runtime's
// paths and file descriptors: opening with descriptions that name the file,
// and a fast copy of a byte range from one file into another.
//
// Every path here is a game path ("\" or "/", letter case resolved by
// resolvePath); failures raise RuntimeError with kPackageErrorSource.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/file_descriptor.h"

namespace qf {

// Opens an existing file for reading; `info` receives its status. A missing
// file (or folder on the way) raises 53 "<what> not found: <path>"; other
// failures keep the runtime's number (75 for a folder or no permission).
FileDescriptor openPackageInput(const std::string& path, const std::string& what, struct stat& info);

// The real path of a game path; a bad name raises 52 with the package
// library's source.
std::string resolvePackagePath(const std::string& path, const std::string& what);

// Creates or truncates a file for writing. A missing folder raises 76.
FileDescriptor createPackageOutput(const std::string& path, const std::string& what);
// The same for a path resolved already (`realPath` is what resolvePath gave
// for `path`).
FileDescriptor createPackageOutput(const std::string& path, const std::string& realPath, const std::string& what);

// The rest of an open file's bytes.
std::string readRest(FileDescriptor& file, const std::string& what);

// Writes all bytes at the file's current position.
void writeOutput(FileDescriptor& file, std::string_view bytes, const std::string& what);

// Closes a written file now; a late write error raises here.
void closeOutput(FileDescriptor& file, const std::string& what);

// Copies `count` bytes of `in`, starting at `offset`, to the current position
// of `out`, in the kernel when it can. Raises 321 when `in` ends early.
void copyFileRange(const FileDescriptor& in, std::uint64_t offset, FileDescriptor& out,
                   std::uint64_t count, const std::string& what);

// Reads exactly `bytes.size()` bytes of `in` from `offset` into `bytes`.
// Raises 321 when the file ends early.
void readRange(const FileDescriptor& in, std::uint64_t offset, std::span<std::uint8_t> bytes, const std::string& what);

// Moves `from` over `to` (one atomic step within a folder).
void replaceFile(const std::string& from, const std::string& to, const std::string& what);

// Deletes a file, ignoring every failure (clean-up after an error).
void removeFileQuietly(const std::string& path);

}  // namespace qf

// Binary files with random access at 1-based byte positions (Get / Put).
//
//   BinaryFile file("DATA\\SAVE1.QFS", FileAccess::Read);
//   Bytes head = file.get(1, 4);            // the first four bytes
//
// Opening for reading never creates a file: a missing one is 53 (76 when a
// folder on the way is missing), a folder is 75. Opening for reading and
// writing creates the file when it is missing. Paths are game paths
// (paths.h).
//
// get() past the end of the file is 62 (input past end of file); a position
// below 1 is 63 (bad record number); put() on a file opened for reading
// is 75. put() beyond the end extends the file, the gap reading as zeros.
//
// A file's bytes already in memory can be read the same way, so that one
// reader serves a file on disk and bytes from elsewhere:
//
//   BinaryFile held("SAVE1.QFS", bytes);    // read-only, named in errors
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/record_codec.h"

namespace qf {

enum class FileAccess { Read, ReadWrite };

class BinaryFile {
public:
    BinaryFile(std::string_view path, FileAccess access);
    // Bytes held in memory, opened for reading; `name` stands for the
    // path. The bytes must outlive the object.
    BinaryFile(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& realPath() const { return realPath_; }
    FileAccess access() const { return access_; }

    // LOF: the length in bytes.
    std::int64_t length() const;

    // Exactly `count` bytes from 1-based `position`.
    Bytes get(std::int64_t position, std::size_t count) const;
    // Up to `count` bytes: fewer where the file ends (none at or past it).
    Bytes getAvailable(std::int64_t position, std::size_t count) const;

    void put(std::int64_t position, std::span<const std::uint8_t> data);

    // Flushes what was written to the disk (nothing for bytes in memory).
    void sync();
    // Closes the file, reporting a late write error; the destructor closes
    // silently.
    void close();

private:
    std::string realPath_;
    FileAccess access_;
    FileDescriptor fd_;
    // Bytes held in memory, read instead of a file when held_ is set.
    std::span<const std::uint8_t> bytes_;
    bool held_ = false;
};

}  // namespace qf

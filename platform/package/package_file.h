// File access shared by the package reader and writer: an owned file
// descriptor, opening with the runtime's error numbers, and a fast copy of a
// byte range from one file into another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

// An open file descriptor, closed when the object goes.
class PackageFile {
public:
    PackageFile() = default;
    explicit PackageFile(int fd) : fd_(fd) {}
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;
    PackageFile(PackageFile&& other) noexcept : fd_(other.release()) {}
    PackageFile& operator=(PackageFile&& other) noexcept;
    ~PackageFile();

    int fd() const { return fd_; }
    int release();
    // Closes now and raises a write error the close reports (75, 61 when full).
    void close(const std::string& what);

    // Opens an existing file for reading. A missing file raises 53 with the
    // description "<what> not found: <path>"; other failures 75.
    static PackageFile openForReading(const std::string& path, const std::string& what);
    // Creates or truncates a file for writing. A missing folder raises 76;
    // other failures 75.
    static PackageFile createForWriting(const std::string& path, const std::string& what);

    std::uint64_t size(const std::string& what) const;
    // The whole file's bytes (for small files such as a directory).
    std::vector<std::uint8_t> readAll(const std::string& what) const;
    void writeAll(const std::uint8_t* data, std::size_t size, const std::string& what) const;

private:
    int fd_ = -1;
};

// Deletes a file, ignoring every failure (clean-up after an error).
void removeFileQuietly(const std::string& path);

// Moves `from` over `to` (one atomic step in the same folder).
void movePackageFile(const std::string& from, const std::string& to, const std::string& what);

// True when both paths name one existing file (also through links).
bool isSameFile(const std::string& a, const std::string& b);

// Raises the runtime error for a failed system call on a file: 53 or 76 for
// a missing file or folder, 61 for a full disk, 57 for an I/O error, else
// 75; the description is `what`, ": " and the system's own words.
[[noreturn]] void raisePackageFileError(int systemError, const std::string& what);

// Copies `count` bytes of `in`, starting at `offset`, to the current position
// of `out`, in the kernel when it can. Raises 321 when `in` ends early.
void copyFileRange(const PackageFile& in, std::uint64_t offset, const PackageFile& out,
                   std::uint64_t count, const std::string& what);

}  // namespace qf

/*
 * Reads and writes a file at 1-based positions through pread and pwrite on one descriptor, or
 * reads a span of bytes held in memory. offsetOf turns each position into an offset before any
 * access. length() is asked afresh on each read, so reads see what put() has written.
 */
#include "platform/runtime/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf {

namespace {

// The 0-based offset of a 1-based position, checked against the file
// system's limit for a span of `count` bytes.
off_t offsetOf(std::int64_t position, std::size_t count) {
    // Position 1 is offset 0. Offset plus count must also fit off_t, so a span reaching past the
    // largest offset raises 63 as well.
    if (position < 1) raiseError(kErrBadRecordNumber);
    const auto maxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    const auto offset = static_cast<std::uint64_t>(position - 1);
    if (offset > maxOffset || count > maxOffset - offset) raiseError(kErrBadRecordNumber);
    return static_cast<off_t>(offset);
}

}  // namespace

BinaryFile::BinaryFile(std::string_view path, FileAccess access)
    : realPath_(resolveFileName(path)), access_(access) {
    // Read access opens without O_CREAT, so the open fails on a missing file; read-write creates
    // it.
    const int flags = access == FileAccess::Read ? O_RDONLY : (O_RDWR | O_CREAT);
    fd_ = FileDescriptor::openFile(realPath_, flags);
}

BinaryFile::BinaryFile(std::string name, std::span<const std::uint8_t> bytes)
    : realPath_(std::move(name)), access_(FileAccess::Read), bytes_(bytes), held_(true) {}

std::int64_t BinaryFile::length() const {
    if (held_) return static_cast<std::int64_t>(bytes_.size());
    struct stat info {};
    if (::fstat(fd_.get(), &info) != 0) raiseFileError(errno, realPath_);
    return static_cast<std::int64_t>(info.st_size);
}

Bytes BinaryFile::getAvailable(std::int64_t position, std::size_t count) const {
    const off_t offset = offsetOf(position, count);
    const std::int64_t size = length();
    // The count is clipped to what the file holds: with 10 bytes, position 8 and count 5 give
    // offset 7 and 3 bytes, and position 11 gives none.
    if (offset >= size) return {};
    if (static_cast<std::uint64_t>(size - offset) < count) count = static_cast<std::size_t>(size - offset);
    if (held_) {
        const auto from = bytes_.begin() + offset;
        return Bytes(from, from + static_cast<std::ptrdiff_t>(count));
    }
    Bytes out(count);
    std::size_t done = 0;
    while (done < count) {
        // pread may return fewer bytes than asked. The loop continues from where it stopped,
        // retries on EINTR, and keeps what it got when the file ends early.
        const ssize_t n = ::pread(fd_.get(), out.data() + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, realPath_);
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return out;
}

Bytes BinaryFile::get(std::int64_t position, std::size_t count) const {
    Bytes out = getAvailable(position, count);
    if (out.size() != count) raiseError(kErrInputPastEnd);
    return out;
}

void BinaryFile::put(std::int64_t position, std::span<const std::uint8_t> data) {
    // Bytes in memory are always opened for reading, so this check also keeps put() from a held
    // object.
    if (access_ == FileAccess::Read) raiseError(kErrPathFileAccess);
    const off_t offset = offsetOf(position, data.size());
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd_.get(), data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseFileError(errno, realPath_);
        }
        done += static_cast<std::size_t>(n);
    }
}

void BinaryFile::sync() {
    if (held_) return;
    if (::fsync(fd_.get()) != 0) raiseFileError(errno, realPath_);
}

void BinaryFile::close() { fd_.close(realPath_); }

}  // namespace qf

/*
 * RecordFile turns 1-based record numbers into byte positions of a BinaryFile and reads or writes
 * whole slots there, using the record length fixed when it is built.
 */
#include "platform/runtime/record_file.h"

#include <limits>
#include <utility>

#include "platform/runtime/error.h"

namespace qf {

RecordFile::RecordFile(std::string_view path, FileAccess access, std::size_t recordLength)
    : RecordFile(BinaryFile(path, access), recordLength) {}

RecordFile::RecordFile(BinaryFile file, std::size_t recordLength) : file_(std::move(file)), recordLength_(recordLength) {
    // A length of 0 would divide by zero in recordCount; the upper bound keeps the length within a
    // 32-bit signed count.
    if (recordLength == 0 || recordLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        raiseError(kErrBadRecordLength);
    }
}

std::int64_t RecordFile::recordCount() const {
    const auto length = static_cast<std::uint64_t>(file_.length());
    // Rounded up so a short last record counts: 2500 bytes with L 1200 give 3 records.
    return static_cast<std::int64_t>((length + recordLength_ - 1) / recordLength_);
}

std::int64_t RecordFile::positionOf(std::int64_t record) const {
    const auto length = static_cast<std::int64_t>(recordLength_);
    // (record - 1) * length + 1 must fit in int64, so record - 1 may be at most (max - 1) /
    // length.
    if (record < 1 || record - 1 > (std::numeric_limits<std::int64_t>::max() - 1) / length) {
        raiseError(kErrBadRecordNumber);
    }
    // Record 2 with L 1200 gives 1201, one past the zero-based start (n - 1) * L.
    return (record - 1) * length + 1;
}

Bytes RecordFile::read(std::int64_t record) const {
    Bytes bytes = file_.getAvailable(positionOf(record), recordLength_);
    // getAvailable gives fewer bytes near the end; none at all means the record begins at or past
    // the end of the file.
    if (bytes.empty()) raiseError(kErrInputPastEnd);
    return bytes;
}

void RecordFile::write(std::int64_t record, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > recordLength_) raiseError(kErrBadRecordLength);
    file_.put(positionOf(record), bytes);
}

}  // namespace qf

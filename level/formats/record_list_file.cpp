/*
 * Implements the list-file reader and the helpers that turn a bad value or a failed read into a
 * runtime error whose description names the file. RecordListFile opens its file once. count,
 * element and recordBytes then check each record number against what the file holds before
 * reading, so a short or damaged file raises an error that names the file and the record.
 */
#include "level/formats/record_list_file.h"

#include <utility>

#include "platform/runtime/files.h"

namespace qf {

void raiseBadFile(int number, std::string_view file, std::string_view what) {
    raiseError(number, errorDescription(number) + " in " + std::string(file) + ": " + std::string(what));
}

void checkFileValue(std::string_view file, std::string_view field, long long value, long long lo, long long hi,
                    int number) {
    // Both bounds are inclusive: with 0 to 51, the value 51 passes and 52 raises.
    if (value >= lo && value <= hi) return;
    raiseBadFile(number, file,
                 std::string(field) + " is " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
                     std::to_string(hi));
}

void checkFileCount(std::string_view file, std::string_view count, long long value, long long lo, long long hi,
                    int number) {
    checkFileValue(file, "record 1: the " + std::string(count), value, lo, hi, number);
}

std::int32_t fileLong(std::string_view file, std::string_view what, std::int64_t value) {
    // The check is made in 64 bits before narrowing, so 2147483648 raises 6 instead of wrapping to
    // -2147483648.
    checkFileValue(file, what, value, INT32_MIN, INT32_MAX, kErrOverflow);
    return static_cast<std::int32_t>(value);
}

namespace {

// The file opened for reading; a file that cannot be opened (missing,
// unreadable, no regular file) raises its error naming the file.
RecordFile openForReading(const std::string& path, std::size_t recordLength) {
    // The runtime's error is raised again with its own number; only its description gains the
    // file's name.
    try {
        return RecordFile(path, FileAccess::Read, recordLength);
    } catch (const RuntimeError& e) {
        raiseBadFile(e.number(), path, "the file cannot be opened");
    }
}

}  // namespace

RecordListFile::RecordListFile(std::string path, std::size_t recordLength)
    : path_(std::move(path)), file_(openForReading(path_, recordLength)) {}

RecordListFile::RecordListFile(std::string name, std::span<const std::uint8_t> bytes, std::size_t recordLength)
    : path_(std::move(name)), file_(BinaryFile(path_, bytes), recordLength) {}

std::int32_t RecordListFile::count() const {
    const Bytes bytes = recordBytes(1);
    // A record 1 of fewer than 4 bytes, such as a 2-byte file, raises 62 here, before the reader
    // is built.
    if (bytes.size() < 4) raiseBadFile(kErrInputPastEnd, path_, "the count in record 1 is cut short");
    return RecordReader(bytes).i32();
}

std::int64_t RecordListFile::elementsHeld() const {
    const std::int64_t records = file_.recordCount();
    // Record 1 holds the count, so a file of 5 records holds 4 elements, and an empty or
    // count-only file holds none.
    return records > 1 ? records - 1 : 0;
}

Bytes RecordListFile::recordBytes(std::int64_t n) const {
    // Records are numbered from 1. A number of 0 or less is refused before the file is read, and
    // one past recordCount raises 62, giving both numbers.
    if (n < 1) raiseBadFile(kErrBadRecordNumber, path_, "record " + std::to_string(n));
    if (n > file_.recordCount()) {
        raiseBadFile(kErrInputPastEnd, path_,
                     "record " + std::to_string(n) + " is missing (the file holds " +
                         std::to_string(file_.recordCount()) + ")");
    }
    return file_.read(n);
}

void writeRecordFile(std::string_view path, std::span<const std::uint8_t> bytes) {
    writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qf

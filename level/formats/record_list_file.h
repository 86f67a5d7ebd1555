// The record files of a level, read and written with their record kind's
// codec, and the errors that name the file when its data are bad.
//
// A list file (OBJECTS.DAT, .SCP, .STR, SPEECHES.DAT) holds a 32-bit signed
// count in the first four bytes of record 1 and its elements in records 2
// to count + 1; a single-record file (.SCN, .VFL) holds one record in
// record 1. Element i (from 0) of a list file is record i + 2.
//
//   const RecordListFile objects(path, kObjectsRecordLength);
//   for (std::int32_t i = 0; i < objects.count(); ++i) {
//       ObjectSource source = objects.element<ObjectSource>(i);
//       ...
//   }
//
// A file too short for a record's fields is 62 and a missing file 53, as
// the runtime raises them, but with a description that names the file and
// the record: "Input past end of file in DEEL1\OBJECTS.DAT: record 7 ends
// before its fields do".
//
// The same reading serves a file's bytes held in memory, named as a path
// would be: RecordListFile("OBJECTS.DAT", bytes, kObjectsRecordLength).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/record_file.h"

namespace qf {

// Raises `number` with the description "<its standard description> in
// <file>: <what>".
[[noreturn]] void raiseBadFile(int number, std::string_view file, std::string_view what);

// Raises `number` (9 by default) naming the file, the field and its value
// unless lo <= value <= hi: "<field> is <value>, outside <lo> to <hi>".
void checkFileValue(std::string_view file, std::string_view field, long long value, long long lo, long long hi,
                    int number = kErrSubscript);

// Raises `number` (9 by default) naming the file's record 1 unless the
// count it holds lies within lo to hi: "Subscript out of range in
// DEEL1\OBJECTS.DAT: record 1: the object count is -1, outside 0 to 300".
// `count` names the count ("object count").
void checkFileCount(std::string_view file, std::string_view count, long long value, long long lo, long long hi,
                    int number = kErrSubscript);

// `value`, worked out in 64 bits from a file's fields (a sum, a product),
// as the 32-bit whole number (a Long) that the game keeps it in. Beyond 32
// bits it is the runtime's overflow, error 6, naming the file and what was
// worked out: "Overflow in DEEL1\OBJECTS.DAT: record 1: the object count + 1
// is 2147483648, outside -2147483648 to 2147483647".
std::int32_t fileLong(std::string_view file, std::string_view what, std::int64_t value);

// Decodes record `record` of `file` from its bytes; a record too short for
// its fields is 62 naming the file and the record.
template <class Record>
Record decodeFileRecord(std::span<const std::uint8_t> bytes, std::string_view file, std::int64_t record);

class RecordListFile {
public:
    // Opens the file for reading (53 when it is missing).
    RecordListFile(std::string path, std::size_t recordLength);
    // Reads the bytes of a file held in memory, which must outlive the
    // object; `name` stands for the path in errors.
    RecordListFile(std::string name, std::span<const std::uint8_t> bytes, std::size_t recordLength);

    const std::string& path() const { return path_; }
    std::size_t recordLength() const { return file_.recordLength(); }

    // The count in record 1 (62 naming the file when it has no 4 bytes).
    std::int32_t count() const;
    // How many element records the file holds (the last may be short).
    std::int64_t elementsHeld() const;

    // Element i (from 0), record i + 2; 62 naming the file when the file
    // does not hold it whole, 9 for a negative index.
    template <class Record>
    Record element(std::int64_t index) const {
        if (index < 0 || index > INT32_MAX) raiseBadFile(kErrSubscript, path_, "element " + std::to_string(index));
        return record<Record>(index + 2);
    }
    // Record n (from 1) of the file.
    template <class Record>
    Record record(std::int64_t n) const {
        return decodeFileRecord<Record>(recordBytes(n), path_, n);
    }
    // The bytes of record n that the file holds (62 naming the file when
    // the record begins at or after its end).
    Bytes recordBytes(std::int64_t n) const;

private:
    std::string path_;
    RecordFile file_;
};

// The bytes of a list file: the count record and one record per element,
// each `recordLength` bytes with zero filler.
template <class Record>
Bytes encodeListFile(std::span<const Record> elements, std::size_t recordLength) {
    RecordWriter count(recordLength);
    if (elements.size() > INT32_MAX) raiseError(kErrOverflow);
    count.i32(static_cast<std::int32_t>(elements.size()));
    Bytes out = count.data();
    out.reserve(recordLength * (elements.size() + 1));
    for (const Record& element : elements) {
        const Bytes bytes = encodeRecord(element, recordLength);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

template <class Record>
Bytes encodeListFile(const std::vector<Record>& elements, std::size_t recordLength) {
    return encodeListFile(std::span<const Record>(elements), recordLength);
}

// The bytes of a single-record file.
template <class Record>
Bytes encodeSingleRecordFile(const Record& record, std::size_t recordLength) {
    return encodeRecord(record, recordLength);
}

// Reads record 1 of a single-record file (.SCN, .VFL).
template <class Record>
Record readSingleRecordFile(const std::string& path, std::size_t recordLength) {
    return RecordListFile(path, recordLength).record<Record>(1);
}

// Writes bytes as a whole file, atomically.
void writeRecordFile(std::string_view path, std::span<const std::uint8_t> bytes);

template <class Record>
Record decodeFileRecord(std::span<const std::uint8_t> bytes, std::string_view file, std::int64_t record) {
    try {
        return decodeRecord<Record>(bytes);
    } catch (const RuntimeError& e) {
        if (e.number() != kErrInputPastEnd) throw;
        raiseBadFile(kErrInputPastEnd, file,
                     "record " + std::to_string(record) + " ends after " + std::to_string(bytes.size()) +
                         " bytes, before its fields do");
    }
}

}  // namespace qf

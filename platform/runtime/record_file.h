// Files of fixed-length records, numbered from 1: record n occupies bytes
// (n - 1) * L to n * L - 1 of a file with record length L.
//
//   RecordFile objects(levelDir + "\\OBJECTS.DAT", FileAccess::Read, 1200);
//   std::int32_t count = RecordReader(objects.read(1)).i32();
//   ObjectSource first = objects.readAs<ObjectSource>(2);
//
// read(n) gives the bytes of record n that the file holds: L bytes, or
// fewer for a last record that the file cuts short. Writers of this format
// often leave out the filler after the last record's fields, so a short
// last record is normal; a record too short for its fields fails when the
// codec reaches the missing bytes (62, input past end of file). A record
// that begins at or after the end of the file is 62 as well; a record
// number below 1 (or one whose offset would not fit) is 63.
//
// write(n, bytes) puts at most L bytes (more is 59, bad record length) at
// the start of record n, leaving the rest of the slot as it was; writing
// beyond the end extends the file with zeros. writeAs encodes a whole
// record of length L, filler included.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/runtime/binary_file.h"
#include "platform/runtime/record_codec.h"

namespace qf {

class RecordFile {
public:
    RecordFile(std::string_view path, FileAccess access, std::size_t recordLength);
    // The records of a file opened already (bytes held in memory, say).
    RecordFile(BinaryFile file, std::size_t recordLength);

    std::size_t recordLength() const { return recordLength_; }
    // The number of records that begin within the file (the last may be short).
    std::int64_t recordCount() const;

    Bytes read(std::int64_t record) const;
    void write(std::int64_t record, std::span<const std::uint8_t> bytes);

    template <class Record>
    Record readAs(std::int64_t record) const {
        const Bytes bytes = read(record);
        return decodeRecord<Record>(bytes);
    }
    template <class Record>
    void writeAs(std::int64_t record, const Record& value) {
        write(record, encodeRecord(value, recordLength_));
    }

    BinaryFile& file() { return file_; }
    const BinaryFile& file() const { return file_; }

private:
    std::int64_t positionOf(std::int64_t record) const;

    BinaryFile file_;
    std::size_t recordLength_;
};

}  // namespace qf

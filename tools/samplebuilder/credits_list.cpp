/*
 * Writes and reads the credits list as fixed 1101-byte records: record 0 carries the entry count
 * and each entry fills the record after it, so encode and decode must agree on that layout. Both
 * sides reject more than 51 entries or more than 10 items per entry.
 */
#include "tools/samplebuilder/credits_list.h"

#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"

namespace qf::sample {

std::vector<std::uint8_t> encodeCreditsList(const std::vector<CreditsEntrySource>& entries) {
    if (entries.size() > kMaxCreditsEntries) raiseError(kErrOverflow);
    RecordWriter first(kCreditsRecordLength);
    first.i32(static_cast<std::int32_t>(entries.size()));
    std::vector<std::uint8_t> out = first.data();
    for (const CreditsEntrySource& e : entries) {
        if (e.itemCount > kMaxCreditsItems) raiseError(kErrOverflow);
        const Bytes record = encodeRecord(e, kCreditsRecordLength);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

std::vector<CreditsEntrySource> decodeCreditsList(std::span<const std::uint8_t> bytes) {
    RecordReader first(bytes);
    const std::int32_t count = first.i32();
    checkRange(count, 0, kMaxCreditsEntries, kErrSubscript);
    std::vector<CreditsEntrySource> entries;
    for (std::int32_t n = 1; n <= count; ++n) {
        // Entry n (counted from 1) follows the count record, so entry 2 starts at byte 2 * 1101 =
        // 2202.
        const std::size_t start = static_cast<std::size_t>(n) * kCreditsRecordLength;
        if (start >= bytes.size()) raiseError(kErrInputPastEnd);
        // A final record shorter than 1101 bytes is passed on clipped to the bytes that remain,
        // never reaching past the end.
        const auto record = bytes.subspan(start, std::min(kCreditsRecordLength, bytes.size() - start));
        CreditsEntrySource e = decodeRecord<CreditsEntrySource>(record);
        checkRange(e.itemCount, 0, kMaxCreditsItems, kErrSubscript);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace qf::sample

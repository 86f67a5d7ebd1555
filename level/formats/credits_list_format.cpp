/*
 * Checks and encodes the credits list, and reads it back from a path or from a list file opened
 * already, checking each count against the format's limits before it is used.
 */
#include "level/formats/credits_list_format.h"

#include "level/formats/record_list_file.h"
#include "platform/runtime/error.h"

namespace qf {

std::vector<std::uint8_t> encodeCreditsList(const std::vector<CreditsEntrySource>& entries) {
    // Both limits are checked before any byte is encoded, so 52 entries, or one entry of 11 items,
    // raise 6 and return nothing.
    if (entries.size() > kMaxCreditsEntries) raiseError(kErrOverflow);
    for (const CreditsEntrySource& e : entries) {
        if (e.ItemCount > kMaxCreditsItems) raiseError(kErrOverflow);
    }
    return encodeListFile(entries, kCreditsRecordLength);
}

std::vector<CreditsEntrySource> readCreditsList(const std::string& path) {
    return readCreditsList(RecordListFile(path, kCreditsRecordLength));
}

std::vector<CreditsEntrySource> readCreditsList(const RecordListFile& file) {
    const std::string& path = file.path();
    const std::int32_t stored = file.count();
    // A stored count of -5 becomes 0, giving an empty list instead of error 9.
    const std::int32_t count = stored < 0 ? 0 : stored;
    checkFileCount(path, "entry count", count, 0, kMaxCreditsEntries);
    std::vector<CreditsEntrySource> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 0; n < count; ++n) {
        CreditsEntrySource e = file.element<CreditsEntrySource>(n);
        // Entries are reported from 1, so the third entry (n = 2) is named "entry 3".
        checkFileValue(path, "The item count of entry " + std::to_string(n + 1), e.ItemCount, 0, kMaxCreditsItems);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace qf

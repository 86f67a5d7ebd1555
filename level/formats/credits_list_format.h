// DATA\CRDSLIST.DAT, the credits list that the credits roller shows: a list
// file of records of 1101 bytes. Record 1 begins with the entry count N
// (32-bit signed, at most 51); records 2 to N + 1 hold one entry each: the
// header picture's name (100 bytes, blank for none), the item count (8-bit,
// at most 10) and ten item picture names of 100 bytes, of which the first
// `ItemCount` are used. The pictures are members of DATA\CRDSLSTB.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/record_codec.h"

namespace qf {

class RecordListFile;

inline constexpr std::size_t kCreditsRecordLength = 1101;
inline constexpr int kMaxCreditsEntries = 51;
inline constexpr int kMaxCreditsItems = 10;
inline constexpr std::size_t kCreditsNameWidth = 100;

struct CreditsEntrySource {
    std::string HeaderName;                             //   0  text 100, blank: no header
    std::uint8_t ItemCount = 0;                         // 100  Byte
    std::array<std::string, kMaxCreditsItems> ItemNames; // 101  10 x text 100
};

template <class Io, RecordOf<CreditsEntrySource> R>
void codec(Io& io, R& r) {
    io.text(r.HeaderName, kCreditsNameWidth);
    io.u8(r.ItemCount);
    for (auto& name : r.ItemNames) io.text(name, kCreditsNameWidth);
}

// The whole file; raises 6 for more than 51 entries or more than 10 items.
std::vector<std::uint8_t> encodeCreditsList(const std::vector<CreditsEntrySource>& entries);

// Reads the list, every count checked before use: a negative entry count
// reads as no entries (the list's loop runs no time), more than 51 entries
// or an entry of more than 10 items is 9, a file too short for its entries
// 62 and a missing one 53; each error's description names the file.
std::vector<CreditsEntrySource> readCreditsList(const std::string& path);
// The same on a file opened already (bytes held in memory, say).
std::vector<CreditsEntrySource> readCreditsList(const RecordListFile& file);

}  // namespace qf

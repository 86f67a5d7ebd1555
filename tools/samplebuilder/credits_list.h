// The credits list file DATA\CRDSLIST.DAT: records of 1101 bytes. Record 1
// holds the entry count (32-bit, at most 51); records 2 to N + 1 each hold
// one entry: a header picture's name (100 bytes, blank for none), the item
// count (8-bit, at most 10) and ten item picture names of 100 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qf::sample {

inline constexpr std::size_t kCreditsRecordLength = 1101;
inline constexpr int kMaxCreditsEntries = 51;
inline constexpr int kMaxCreditsItems = 10;
inline constexpr std::size_t kCreditsNameWidth = 100;

struct CreditsEntrySource {
    std::string headerName;
    std::uint8_t itemCount = 0;
    std::array<std::string, kMaxCreditsItems> itemNames;
};

template <class Io, class R>
void codec(Io& io, R& r) {
    io.text(r.headerName, kCreditsNameWidth);
    io.u8(r.itemCount);
    for (auto& name : r.itemNames) io.text(name, kCreditsNameWidth);
}

// The whole file; raises 6 for more than 51 entries or more than 10 items.
std::vector<std::uint8_t> encodeCreditsList(const std::vector<CreditsEntrySource>& entries);
// Reads the file back, every count checked (9 for a count out of range,
// 62 for a file too short for its entries).
std::vector<CreditsEntrySource> decodeCreditsList(std::span<const std::uint8_t> bytes);

}  // namespace qf::sample

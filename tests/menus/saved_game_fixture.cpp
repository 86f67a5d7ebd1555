/*
 * Builds saved-game files in memory for the tests. A one-colour 210 x 150 thumbnail is encoded as
 * a 24-bit bitmap. It is appended to five zeroed records that start with a four-byte tag. The
 * shot's start and length records each hold a little-endian 32-bit value.
 */
#include "tests/menus/saved_game_fixture.h"

#include <cstring>
#include <vector>

#include "level/formats/saved_game_format.h"
#include "platform/gfx/bmp.h"

namespace qf::test {

std::string thumbnailBmp(Pixel colour) {
    Surface s(210, 150);
    s.fill(colour);
    const std::vector<std::uint8_t> bytes = encodeBmp(s, 24);
    return std::string(bytes.begin(), bytes.end());
}

std::string savedGameBytes(const std::string& shot) {
    // The start is 1-based, at the byte just after the five records: 5 × 3077 + 1 = 15386.
    const auto start = static_cast<std::int32_t>(5 * kSaveRecordLength + 1);
    return savedGameBytes(shot, start, static_cast<std::int32_t>(shot.size()));
}

std::string savedGameBytes(const std::string& shot, std::int32_t start, std::int32_t length) {
    std::string file(5 * kSaveRecordLength, '\0');
    std::memcpy(file.data(), "QFSG", 4);
    const auto putLong = [&](std::int64_t record, std::int32_t value) {
        // The cast to unsigned stores negative values in two's complement, so -1 becomes four 0xFF
        // bytes.
        const auto u = static_cast<std::uint32_t>(value);
        // Record n begins after n − 1 whole records: record 4 at 3 × 3077 = 9231.
        const std::size_t at = static_cast<std::size_t>(record - 1) * kSaveRecordLength;
        // The value is written low byte first.
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    };
    putLong(kSaveShotStartRecord, start);
    putLong(kSaveShotLengthRecord, length);
    return file + shot;
}

}  // namespace qf::test

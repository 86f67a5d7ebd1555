// Saved games written by hand for the tests: five 3077-byte records (records
// 4 and 5 giving the thumbnail's 1-based position and length) followed by a
// thumbnail bitmap, so that the place can be made right or wrong at will.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/surface.h"

namespace qf::test {

// A 210 x 150 thumbnail of one colour (0x00RRGGBB) as a 24-bit bitmap file.
std::string thumbnailBmp(Pixel colour);

// The bytes of a saved game whose thumbnail `shot` follows record 5 and
// whose records 4 and 5 hold `start` and `length` (by default the real
// place of the thumbnail).
std::string savedGameBytes(const std::string& shot);
std::string savedGameBytes(const std::string& shot, std::int32_t start, std::int32_t length);

}  // namespace qf::test

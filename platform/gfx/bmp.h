// Windows bitmap (BMP) files: reading every common variant into a Surface,
// writing 8-, 24- and 32-bit files.
//
// The reader takes the core, info, V4 and V5 headers; 1, 4 and 8 bits with
// a palette (also run-length encoded, 4 and 8 bits), 16 bits (555, or any
// bit fields such as 565), 24 bits and 32 bits (plain or bit fields);
// rows bottom-up or top-down. Every header field, size and offset is
// checked against the file before use: a file that is not a bitmap, or is
// cut short, raises RuntimeError 481 "Invalid picture". Palette indices
// beyond the palette give black.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf {

inline constexpr int kErrInvalidPicture = 481;

// The largest picture the reader accepts, in pixels per side and in all;
// anything larger is treated as a broken file.
inline constexpr int kMaxBmpSide = 32768;
inline constexpr std::int64_t kMaxBmpPixels = std::int64_t{1} << 25;

Surface decodeBmp(std::span<const std::uint8_t> bytes);
// Raises what decodeBmp raises for these bytes, without making the picture
// (a run-length file is decoded all the same).
void checkBmp(std::span<const std::uint8_t> bytes);

// Reads a bitmap file; the path is a game path (runtime/paths.h: either
// separator, letter case of missing names ignored). A missing file raises
// 53, a file that cannot be read 75, a broken one 481.
Surface loadBmp(const std::filesystem::path& file);

// A bitmap file of the picture, bottom-up with an info header: 24 bits, 32
// bits (the fourth byte 0), or 8 bits with a palette of the picture's
// colours (sorted by value), which needs a picture of at most 256 colours.
// Other depths, too many colours for 8 bits or an empty picture raise 5.
std::vector<std::uint8_t> encodeBmp(const Surface& picture, int bitsPerPixel = 24);

// Writes encodeBmp's file to a game path, with the runtime's file errors
// (76 when its folder does not exist, 75 when it cannot be written).
void saveBmp(const Surface& picture, const std::filesystem::path& file, int bitsPerPixel = 24);

}  // namespace qf

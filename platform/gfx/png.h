// PNG files of pictures, for screenshots and test galleries: 8-bit RGB,
// compressed with zlib when the build has it, else stored uncompressed in
// deflate's stored blocks (still a valid file).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/gfx/surface.h"

namespace qf {

// The file's bytes; an empty picture raises 5.
std::vector<std::uint8_t> encodePng(const Surface& picture);

// Writes encodePng's file to a game path, with the runtime's file errors
// (76 when its folder does not exist, 75 when it cannot be written).
void savePng(const Surface& picture, const std::filesystem::path& file);

// The CRC-32 of PNG chunks and zip files.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace qf

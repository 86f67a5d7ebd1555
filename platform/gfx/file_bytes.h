// Whole-file reads and writes for the picture files, with the runtime's
// error numbers: 53 for a missing file, 76 for a missing folder, 75 for any
// other failure to read or write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace qf {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace qf

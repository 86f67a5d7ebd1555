/*
 * Reads a whole file into memory and writes a whole byte buffer to a file, turning each failure
 * into a runtime error number through raiseError.
 */
#include "platform/gfx/file_bytes.h"

#include <fstream>
#include <system_error>

#include "platform/runtime/error.h"

namespace qf {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        raiseError(kErrFileNotFound);
    }
    // Directories and other entries that exist but are not regular files raise 75, not 53.
    if (!std::filesystem::is_regular_file(status)) {
        raiseError(kErrPathFileAccess);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        raiseError(kErrPathFileAccess);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        raiseError(kErrPathFileAccess);
    }
    in.seekg(0, std::ios::beg);
    // An empty file skips the read and returns an empty vector.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        raiseError(kErrPathFileAccess);
    }
    return bytes;
}

void writeFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    const auto parent = file.parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        raiseError(kErrPathNotFound);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        raiseError(kErrPathFileAccess);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check makes a failed buffered write show in the stream state instead of
    // being lost when the stream closes.
    out.flush();
    if (!out) {
        raiseError(kErrPathFileAccess);
    }
}

}  // namespace qf

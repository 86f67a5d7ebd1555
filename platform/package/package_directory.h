// The directory of a media package (NAME.DAT) in memory, and its byte form.
//
// A media package is a pair of files: NAME.GRP holds the members' bytes one
// after another, NAME.DAT lists them (name, offset, size) in the order they
// were packed. docs/media-packages.md gives the byte layout. Decoding checks
// every count, length, offset and size against the bytes it has; a fault is a
// RuntimeError, never a read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

inline constexpr char kPackageMagic[4] = {'Q', 'F', 'P', 'D'};
inline constexpr std::uint16_t kPackageVersion = 1;
inline constexpr std::size_t kPackageHeaderSize = 24;
inline constexpr std::size_t kPackageEntrySize = 16;
inline constexpr std::size_t kMaxMemberNameLength = 255;
// Sizes and counts are 32-bit signed at the library's interface.
inline constexpr std::uint32_t kMaxMemberSize = 0x7FFFFFFF;
inline constexpr std::uint32_t kMaxMemberCount = 0x7FFFFFFF;

// Error number for a file that is no package directory ("Invalid file format").
inline constexpr int kErrPackageFormat = 321;

// The error source of every failure the package library reports.
inline constexpr const char* kPackageErrorSource = "VQRFEV32.dll";

struct PackageEntry {
    std::string name;          // as stored: a plain file name
    std::uint64_t offset = 0;  // first byte in the data file
    std::uint32_t size = 0;    // at most kMaxMemberSize
};

struct PackageDirectory {
    std::uint64_t dataSize = 0;         // the data file's exact size
    std::vector<PackageEntry> entries;  // in packing order
};

// Why `name` cannot be a member name, or an empty view when it can. A member
// name is a plain file name: 1 to 255 bytes, not blank, no "\" or "/", no
// "..", no control characters, not ".".
std::string_view memberNameProblem(std::string_view name);

// The form two member names are compared in: leading and trailing blanks
// (and trailing NULs) removed, letters upper-cased (Windows-1252).
std::string memberNameKey(std::string_view name);

// Index of the first entry whose name matches `name` trimmed and without
// regard to letter case; -1 when there is none.
std::int32_t findMember(const PackageDirectory& directory, std::string_view name);

// Decodes and checks a directory file's bytes. `label` (the file's path)
// names the file in error descriptions. Raises 321 for a file that is not a
// directory of a known version or whose length does not fit its content,
// 9 for counts, lengths and offsets that point outside the file or the data,
// 6 for a member size above kMaxMemberSize, 52 for a refused member name.
PackageDirectory parsePackageDirectory(std::span<const std::uint8_t> bytes, std::string_view label);

// The byte form of a directory. Raises 52 for a refused member name, 6 for a
// member or a count too large, 9 for an entry outside dataSize.
std::vector<std::uint8_t> serializePackageDirectory(const PackageDirectory& directory);

}  // namespace qf

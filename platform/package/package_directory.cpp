/*
 * Decodes a package directory file into a PackageDirectory and encodes one back, applying the same
 * rules in both directions. The byte form is a 24-byte header (magic, version, a zero field,
 * member count, total name bytes, data size), then one 16-byte entry per member (offset, size,
 * name length, a zero field), then the names one after another in entry order, with all numbers
 * little-endian. parsePackageDirectory checks each field against the buffer before reading past it
 * and raises through fail, so a fault never returns a partial directory. serializePackageDirectory
 * makes the mirror checks before writing anything, and memberNameKey gives the trimmed,
 * upper-cased form in which findMember compares names.
 */
#include "platform/package/package_directory.h"

#include <cstring>

#include "platform/runtime/ansi_case.h"
#include "platform/runtime/error.h"
#include "platform/runtime/little_endian.h"

namespace qf {

namespace {

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The low 32 bits go first, so the eight bytes are little-endian as a whole.
void putU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    putU32(out, static_cast<std::uint32_t>(v));
    putU32(out, static_cast<std::uint32_t>(v >> 32));
}

// A name as it may appear in a description: control bytes as \xNN.
std::string printable(std::string_view name) {
    // Only C0 controls and DEL are escaped; bytes 0x80 and above are kept as they are. For
    // example, a tab (0x09) becomes the four characters \x09.
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Every directory error carries the package library's source and names the label, so a parse names
// the file and a write says "being written".
[[noreturn]] void fail(int number, std::string_view label, const std::string& what) {
    raiseError(number, "Media package directory " + std::string(label) + ": " + what,
               kPackageErrorSource);
}

// `index` is the member's place in the directory and is used only in the description.
void checkName(std::string_view name, std::string_view label, std::size_t index) {
    const std::string_view problem = memberNameProblem(name);
    if (!problem.empty()) {
        fail(kErrBadFileName, label,
             "member " + std::to_string(index) + " has the refused name \"" + printable(name) +
                 "\" (" + std::string(problem) + ")");
    }
}

}  // namespace

// The checks run in this order and the first one hit is the answer. NUL counts as a control
// character, so a name with a trailing NUL is refused here even though memberNameKey would trim
// it.
std::string_view memberNameProblem(std::string_view name) {
    if (name.empty()) {
        return "empty";
    }
    if (name.size() > kMaxMemberNameLength) {
        return "longer than 255 bytes";
    }
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            return "control character";
        }
        if (ch == '/' || ch == '\\') {
            return "folder separator";
        }
    }
    // Any two dots in a row are refused, which also covers the name "..".
    if (name.find("..") != std::string_view::npos) {
        return "contains \"..\"";
    }
    // Only spaces can make the key empty at this point, since control bytes were refused above.
    // Names such as " ." and ". " reduce to "." and are refused below.
    const std::string key = memberNameKey(name);
    if (key.empty()) {
        return "blank";
    }
    if (key == ".") {
        return "not a file name";
    }
    return {};
}

// Trailing spaces and NULs are cut, but only leading spaces. So " a.bmp " and "A.BMP" share the
// key "A.BMP".
std::string memberNameKey(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '\0')) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && name[begin] == ' ') {
        ++begin;
    }
    return ansiUpperCase(name.substr(begin, end - begin));
}

// A linear search that recomputes each entry's key on every call; when keys repeat, the first
// entry wins.
std::int32_t findMember(const PackageDirectory& directory, std::string_view name) {
    const std::string wanted = memberNameKey(name);
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        if (memberNameKey(directory.entries[i].name) == wanted) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

PackageDirectory parsePackageDirectory(std::span<const std::uint8_t> bytes, std::string_view label) {
    // The whole header must be present before any field is read from it.
    if (bytes.size() < kPackageHeaderSize) {
        fail(kErrPackageFormat, label,
             "only " + std::to_string(bytes.size()) + " bytes, too short for its header");
    }
    const std::uint8_t* p = bytes.data();
    if (std::memcmp(p, kPackageMagic, sizeof kPackageMagic) != 0) {
        fail(kErrPackageFormat, label, "not a package directory (wrong magic)");
    }
    const std::uint16_t version = loadLe16(p + 4);
    if (version != kPackageVersion) {
        fail(kErrPackageFormat, label, "unsupported version " + std::to_string(version));
    }
    if (loadLe16(p + 6) != 0) {
        fail(kErrPackageFormat, label, "reserved header field is not zero");
    }
    const std::uint32_t count = loadLe32(p + 8);
    const std::uint32_t namesSize = loadLe32(p + 12);
    PackageDirectory directory;
    directory.dataSize = loadLe64(p + 16);

    // The number of entries the bytes after the header could hold. Comparing count with this
    // before multiplying keeps the entry table inside the buffer and bounds the resize below by
    // the file's length. For a 100-byte file, room is (100 - 24) / 16 = 4.
    const std::uint64_t room = (bytes.size() - kPackageHeaderSize) / kPackageEntrySize;
    if (count > room || count > kMaxMemberCount) {
        fail(kErrSubscript, label,
             "lists " + std::to_string(count) + " members but has room for at most " +
                 std::to_string(room));
    }
    // Computed in 64 bits: count is at most 0x7FFFFFFF, so count * 16 plus a 32-bit namesSize
    // cannot overflow.
    const std::uint64_t namesStart = kPackageHeaderSize + std::uint64_t(count) * kPackageEntrySize;
    const std::uint64_t expected = namesStart + namesSize;
    if (expected > bytes.size()) {
        fail(kErrSubscript, label,
             "names need " + std::to_string(namesSize) + " bytes, only " +
                 std::to_string(bytes.size() - namesStart) + " remain");
    }
    // Together with the check above, this requires the file's length to equal header, entries and
    // names exactly.
    if (expected < bytes.size()) {
        fail(kErrPackageFormat, label,
             std::to_string(bytes.size() - expected) + " bytes after the last name");
    }

    directory.entries.resize(count);
    std::uint64_t nameOffset = namesStart;
    // nameOffset starts at namesStart and only grows by lengths already checked against what
    // remains. So it never passes expected, and expected - nameOffset never wraps.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = p + kPackageHeaderSize + std::size_t(i) * kPackageEntrySize;
        PackageEntry& entry = directory.entries[i];
        entry.offset = loadLe64(e);
        entry.size = loadLe32(e + 8);
        const std::uint16_t nameLength = loadLe16(e + 12);
        if (loadLe16(e + 14) != 0) {
            fail(kErrPackageFormat, label,
                 "reserved field of member " + std::to_string(i) + " is not zero");
        }
        if (nameLength > expected - nameOffset) {
            fail(kErrSubscript, label,
                 "name of member " + std::to_string(i) + " runs past the end of the file");
        }
        // The name is kept exactly as stored; only its key is trimmed and upper-cased.
        entry.name.assign(reinterpret_cast<const char*>(p + nameOffset), nameLength);
        nameOffset += nameLength;
        checkName(entry.name, label, i);
        if (entry.size > kMaxMemberSize) {
            fail(kErrOverflow, label,
                 "member " + std::to_string(i) + " has the size " + std::to_string(entry.size) +
                     ", above the largest member size");
        }
        // The offset is checked first, then the size against the room left after it, so offset +
        // size is never formed and cannot wrap. A member of size 0 at offset dataSize passes.
        if (entry.offset > directory.dataSize || entry.size > directory.dataSize - entry.offset) {
            fail(kErrSubscript, label,
                 "member " + std::to_string(i) + " (offset " + std::to_string(entry.offset) +
                     ", " + std::to_string(entry.size) + " bytes) lies past the end of its " +
                     std::to_string(directory.dataSize) + " data bytes");
        }
    }
    // Every name byte must belong to some member, so the names area has no slack.
    if (nameOffset != expected) {
        fail(kErrPackageFormat, label,
             "the names hold " + std::to_string(expected - nameOffset) + " bytes that no member uses");
    }
    return directory;
}

// Names are written after all entries in the entries' order, the same walk parsePackageDirectory
// makes over them.
std::vector<std::uint8_t> serializePackageDirectory(const PackageDirectory& directory) {
    constexpr std::string_view label = "being written";
    if (directory.entries.size() > kMaxMemberCount) {
        fail(kErrOverflow, label, "too many members");
    }
    std::uint64_t namesSize = 0;
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const PackageEntry& entry = directory.entries[i];
        // Names, sizes and ranges get the same rules as in parsing, checked before any byte is
        // written, so a refused directory produces no output.
        checkName(entry.name, label, i);
        if (entry.size > kMaxMemberSize) {
            fail(kErrOverflow, label, "member \"" + entry.name + "\" is larger than 2 GiB");
        }
        if (entry.offset > directory.dataSize || entry.size > directory.dataSize - entry.offset) {
            fail(kErrSubscript, label, "member \"" + entry.name + "\" lies past the end of the data");
        }
        namesSize += entry.name.size();
    }
    // 255-byte names keep the total far below 4 GiB for any allowed count
    // except the absurd; check anyway.
    if (namesSize > 0xFFFFFFFFu) {
        fail(kErrOverflow, label, "member names too long in total");
    }

    std::vector<std::uint8_t> out;
    // Reserved to the exact final size: 24 bytes, plus 16 per member, plus the name bytes.
    out.reserve(kPackageHeaderSize + directory.entries.size() * kPackageEntrySize + namesSize);
    for (char ch : kPackageMagic) {
        out.push_back(static_cast<std::uint8_t>(ch));
    }
    putU16(out, kPackageVersion);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(directory.entries.size()));
    putU32(out, static_cast<std::uint32_t>(namesSize));
    putU64(out, directory.dataSize);
    for (const PackageEntry& entry : directory.entries) {
        putU64(out, entry.offset);
        putU32(out, entry.size);
        // This fits 16 bits because checkName limited each name to 255 bytes.
        putU16(out, static_cast<std::uint16_t>(entry.name.size()));
        putU16(out, 0);
    }
    for (const PackageEntry& entry : directory.entries) {
        out.insert(out.end(), entry.name.begin(), entry.name.end());
    }
    return out;
}

}  // namespace qf

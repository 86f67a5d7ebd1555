/*
 * Checks how a package directory is turned into bytes and parsed back. A header holds the member
 * count, the total size of the names and the size of the data; fixed-size entries come next, and
 * then all the names packed together. Besides the round trip, the tests pin the byte positions,
 * map each kind of corruption to its error number, check the error's description, list the member
 * names refused and accepted, and check findMember's matching, which trims and ignores letter
 * case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/package/package_directory.h"
#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::errorOf;

// Offsets of fields in the byte layout (docs/media-packages.md).
constexpr std::size_t kCount = 8;
// The member count is 4 bytes at offset 8 and the names size 4 bytes at 12; the data size at 16 is
// 8 bytes wide.
constexpr std::size_t kNamesSize = 12;
constexpr std::size_t kDataSize = 16;
// Each entry holds an 8-byte offset at 0, a 4-byte size at 8, a 2-byte name length at 12, and a
// 2-byte field at 14 that must be zero.
constexpr std::size_t kEntry0 = kPackageHeaderSize;
constexpr std::size_t kEntry1 = kPackageHeaderSize + kPackageEntrySize;

// Writes value little-endian over width bytes, so put(b, 4, 2, 2) stores 02 00 at offsets 4 and 5.
void put(Bytes& b, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The members lie end to end, 0 to 10 and 10 to 30, filling dataSize exactly.
PackageDirectory twoMembers() {
    PackageDirectory d;
    d.dataSize = 30;
    d.entries = {{"TITLE.BMP", 0, 10}, {"door.wav", 10, 20}};
    return d;
}

TEST(PackageDirectory, BytesRoundTripAndLayout) {
    const Bytes bytes = serializePackageDirectory(twoMembers());
    // 17 is the two names' lengths, 9 + 8, stored after the entries with no separator.
    ASSERT_EQ(bytes.size(), kPackageHeaderSize + 2 * kPackageEntrySize + 17);
    EXPECT_EQ(std::memcmp(bytes.data(), "QFPD", 4), 0);
    EXPECT_EQ(bytes[4], 1);  // version, little-endian
    EXPECT_EQ(bytes[kCount], 2);
    EXPECT_EQ(bytes[kNamesSize], 17);
    EXPECT_EQ(bytes[kDataSize], 30);
    EXPECT_EQ(bytes[kEntry1], 10);      // offset of member 1
    EXPECT_EQ(bytes[kEntry1 + 8], 20);  // its size
    EXPECT_EQ(bytes[kEntry1 + 12], 8);  // its name length
    EXPECT_EQ(std::string(bytes.end() - 8, bytes.end()), "door.wav");

    const PackageDirectory back = parsePackageDirectory(bytes, "T.DAT");
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.dataSize, 30u);
    EXPECT_EQ(back.entries[0].name, "TITLE.BMP");
    EXPECT_EQ(back.entries[1].name, "door.wav");
    EXPECT_EQ(back.entries[1].offset, 10u);
    EXPECT_EQ(back.entries[1].size, 20u);
    // Writing the parsed directory out again gives the same bytes, so parsing loses nothing.
    EXPECT_EQ(serializePackageDirectory(back), bytes);
}

TEST(PackageDirectory, EmptyDirectory) {
    const Bytes bytes = serializePackageDirectory(PackageDirectory{});
    // A directory with no members is the header alone.
    EXPECT_EQ(bytes.size(), kPackageHeaderSize);
    const PackageDirectory back = parsePackageDirectory(bytes, "E.DAT");
    EXPECT_TRUE(back.entries.empty());
    EXPECT_EQ(findMember(back, "ANY.BMP"), -1);
}

TEST(PackageDirectory, CorruptBytesRaiseTheirError) {
    const Bytes good = serializePackageDirectory(twoMembers());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        int number;
    };
    // Truncation, a count too high, or lengths and offsets that point outside the bytes or the
    // data give kErrSubscript. A wrong header, a nonzero reserved field, or bytes left over give
    // kErrPackageFormat. "Name lengths leave bytes over" makes the lengths 9 + 7 = 16 against a
    // names size of 17, while "empty name" moves all 17 bytes to member 1 so the total still fits.
    // "Size above 2 GiB" also raises the data size so that only the size limit can fail. Edits at
    // size - 5 change the fourth letter of "door.wav" and edits at size - 1 its last.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, kErrPackageFormat},
        {"header cut short", [](Bytes& b) { b.resize(20); }, kErrPackageFormat},
        {"bad magic", [](Bytes& b) { b[0] = 'X'; }, kErrPackageFormat},
        {"newer version", [](Bytes& b) { put(b, 4, 2, 2); }, kErrPackageFormat},
        {"version 0", [](Bytes& b) { put(b, 4, 0, 2); }, kErrPackageFormat},
        {"reserved header field", [](Bytes& b) { put(b, 6, 1, 2); }, kErrPackageFormat},
        {"cut inside the entries", [](Bytes& b) { b.resize(kEntry1 + 4); }, kErrSubscript},
        {"cut inside the names", [](Bytes& b) { b.pop_back(); }, kErrSubscript},
        {"bytes after the names", [](Bytes& b) { b.push_back('X'); }, kErrPackageFormat},
        {"absurd count", [](Bytes& b) { put(b, kCount, 0xFFFFFFFF, 4); }, kErrSubscript},
        {"count one too many", [](Bytes& b) { put(b, kCount, 3, 4); }, kErrSubscript},
        {"names size past the end", [](Bytes& b) { put(b, kNamesSize, 0xFFFFFFFF, 4); }, kErrSubscript},
        {"name length past the end", [](Bytes& b) { put(b, kEntry1 + 12, 60000, 2); }, kErrSubscript},
        {"name lengths leave bytes over", [](Bytes& b) { put(b, kEntry1 + 12, 7, 2); }, kErrPackageFormat},
        {"empty name", [](Bytes& b) { put(b, kEntry0 + 12, 0, 2); put(b, kEntry1 + 12, 17, 2); }, kErrBadFileName},
        {"offset past the data", [](Bytes& b) { put(b, kEntry1, 31, 8); }, kErrSubscript},
        {"offset plus size past the data", [](Bytes& b) { put(b, kEntry1 + 8, 21, 4); }, kErrSubscript},
        {"offset that wraps around", [](Bytes& b) { put(b, kEntry1, ~std::uint64_t(0) - 5, 8); }, kErrSubscript},
        {"size above 2 GiB", [](Bytes& b) { put(b, kEntry1 + 8, 0x80000000u, 4); put(b, kDataSize, ~std::uint64_t(0), 8); }, kErrOverflow},
        {"data size smaller than a member", [](Bytes& b) { put(b, kDataSize, 29, 8); }, kErrSubscript},
        {"reserved entry field", [](Bytes& b) { put(b, kEntry0 + 14, 1, 2); }, kErrPackageFormat},
        {"name with a slash", [](Bytes& b) { b[b.size() - 5] = '/'; }, kErrBadFileName},
        {"name with a backslash", [](Bytes& b) { b[b.size() - 5] = '\\'; }, kErrBadFileName},
        {"name with ..", [](Bytes& b) { b[b.size() - 5] = '.'; }, kErrBadFileName},
        {"name with a control character", [](Bytes& b) { b[b.size() - 1] = '\n'; }, kErrBadFileName},
        {"name with NUL", [](Bytes& b) { b[b.size() - 1] = 0; }, kErrBadFileName},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so only one fault is present at a time.
        Bytes bad = good;
        c.damage(bad);
        EXPECT_EQ(errorOf([&] { parsePackageDirectory(bad, "BAD.DAT"); }), c.number) << c.what;
    }
}

TEST(PackageDirectory, ErrorDescriptionNamesTheFileAndTheFault) {
    Bytes bad = serializePackageDirectory(twoMembers());
    // An offset of 31 is past dataSize 30; the description must give the file name as passed and
    // the member by its index.
    put(bad, kEntry1, 31, 8);
    try {
        parsePackageDirectory(bad, "LEVEL/SOUNDS.DAT");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.description().find("LEVEL/SOUNDS.DAT"), std::string::npos) << e.description();
        EXPECT_NE(e.description().find("member 1"), std::string::npos) << e.description();
        EXPECT_EQ(e.source(), kPackageErrorSource);
    }
}

TEST(PackageDirectory, MemberNamesThatAreRefused) {
    // Refused: empty or blank names, "." and "..", any "..", slashes and backslashes, control
    // characters including NUL and DEL, and 256 characters. Accepted: a leading dot, spaces inside
    // and at the ends, a byte above 0x7F, and 255 characters.
    const std::string refused[] = {
        "", "   ", ".", "..", "..\\X.BMP", "../X.BMP", "DIR/X.BMP", "DIR\\X.BMP", "A..BMP",
        std::string("A\0B", 3), "TAB\tX", "DEL\x7F", "LF\n", std::string(256, 'A'),
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(memberNameProblem(name).empty()) << name;
        PackageDirectory d;
        d.dataSize = 1;
        d.entries = {{name, 0, 1}};
        // Serializing refuses the same names with kErrBadFileName, so no refused name can be
        // written out.
        EXPECT_EQ(errorOf([&] { serializePackageDirectory(d); }), kErrBadFileName) << name;
    }
    const std::string accepted[] = {
        "TITLE.BMP", "a", ".hidden", "TWO WORDS.WAV", " PADDED.BMP ", "CAF\xC9.WAV", std::string(255, 'A'),
    };
    for (const std::string& name : accepted) {
        EXPECT_TRUE(memberNameProblem(name).empty()) << name;
    }
}

TEST(PackageDirectory, FindMemberTrimsAndIgnoresLetterCase) {
    PackageDirectory d;
    d.dataSize = 4;
    // Two entries fold to the same name, stored spaces trail "DOOR.WAV  ", and byte 0xE9 is stored
    // where 0xC9 is looked for.
    d.entries = {{"Title.Bmp", 0, 1}, {"DOOR.WAV  ", 1, 1}, {"caf\xE9.wav", 2, 1}, {"title.bmp", 3, 1}};
    struct Case {
        std::string wanted;
        std::int32_t index;
    };
    // Spaces and trailing NULs are trimmed on both sides, but inner spaces stay, so "DOOR .WAV"
    // misses. The name must match whole: neither a prefix nor a longer name matches. With
    // duplicates, the lowest index wins.
    const Case cases[] = {
        {"Title.Bmp", 0},
        {"TITLE.BMP", 0},  // the first of two that match
        {"  title.bmp  ", 0},
        {std::string("TITLE.BMP\0\0", 11), 0},
        {"door.wav", 1},
        {"DOOR.WAV    ", 1},
        {"CAF\xC9.WAV", 2},  // accented letters fold too
        {"TITLE.BM", -1},
        {"TITLE.BMPX", -1},
        {"TITLE", -1},
        {"", -1},
        {"DOOR .WAV", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findMember(d, c.wanted), c.index) << c.wanted;
    }
}

}  // namespace
}  // namespace qf

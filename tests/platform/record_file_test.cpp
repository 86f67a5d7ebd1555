/*
 * Tests the fixed-layout record codec and the file classes built on it. One `codec` template lists
 * Sample's fields in order. `encodeRecord` drives it with a RecordWriter and `decodeRecord` drives
 * it with a RecordReader, so the byte layout is described only once. The tests check the packed
 * little-endian layout and the errors for cut data and for writes past a fixed length. They also
 * check that RecordFile numbers records from 1 with record n at byte (n-1) × length, that
 * BinaryFile positions are 1-based, and that a BinaryFile over bytes held in memory answers every
 * read exactly as the same file on disk does.
 */
#include "platform/runtime/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

using test::errorOf;

// A record with every kind of field, described once for both directions.
struct Sample {
    std::string name;                 // text 10
    std::uint8_t kind = 0;
    std::int16_t delta = 0;
    std::int32_t id = 0;
    std::array<std::int16_t, 3> raise{};
    std::array<std::int32_t, 2> ids{};
    std::array<std::uint8_t, 2> frames{};
    std::string note;                 // 2-byte length + text
    std::string zeros;                // text 4, NUL-padded
};

// Io is either the writer or the reader. Each call takes the field by reference, so the reader
// fills it and the writer reads it. The call order here is the byte order of the record.
template <class Io, class R>
void codec(Io& io, R& r) {
    // Fixed text of width 10. Unless a pad character is given, it is padded with blanks, as the
    // expected bytes below show.
    io.text(r.name, 10);
    io.u8(r.kind);
    io.i16(r.delta);
    io.i32(r.id);
    io.i16s(r.raise);
    io.i32s(r.ids);
    io.u8s(r.frames);
    io.varText(r.note);
    io.text(r.zeros, 4, '\0');
}

// Adds up to 42. The variable text counts as its 2-byte length plus 3 characters, so this size
// holds only while the note is "abc".
constexpr std::size_t kSampleSize = 10 + 1 + 2 + 4 + 6 + 8 + 2 + 2 + 3 + 4;  // note "abc"

// The values reach the edges of each type: 255 for u8, -1 and 32767 for i16, and 0x01020304, whose
// bytes show the order they are stored in.
Sample makeSample() {
    Sample s;
    s.name = "Deur";
    s.kind = 255;
    s.delta = -2;
    s.id = -123456789;
    s.raise = {1, -1, 32767};
    s.ids = {0x01020304, -1};
    s.frames = {7, 9};
    s.note = "abc";
    s.zeros = "Z";
    return s;
}

TEST(RecordCodecTest, LittleEndianPackedLayout) {
    // The record length equals the encoded size exactly, so encoding fills the record with no
    // spare bytes.
    const Bytes bytes = encodeRecord(makeSample(), kSampleSize);
    // Worked byte order: -2 as i16 is 0xFFFE, stored low byte first as FE FF. 0x01020304 is stored
    // as 04 03 02 01.
    const Bytes expected = {'D', 'e', 'u', 'r', ' ', ' ', ' ', ' ', ' ', ' ',  // blank-padded text
                            0xFF,                                              // u8
                            0xFE, 0xFF,                                        // i16 -2
                            0xEB, 0x32, 0xA4, 0xF8,                            // i32 -123456789
                            0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F,                // i16 array
                            0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,    // i32 array
                            7, 9,                                              // u8 array
                            0x03, 0x00, 'a', 'b', 'c',                         // variable text
                            'Z', 0, 0, 0};                                     // NUL-padded text
    EXPECT_EQ(bytes, expected);

    const Sample back = decodeRecord<Sample>(bytes);
    EXPECT_EQ(back.name, "Deur      ");  // raw: the caller trims
    EXPECT_EQ(back.kind, 255);
    EXPECT_EQ(back.delta, -2);
    EXPECT_EQ(back.id, -123456789);
    EXPECT_EQ(back.raise, makeSample().raise);
    EXPECT_EQ(back.ids, makeSample().ids);
    EXPECT_EQ(back.frames, makeSample().frames);
    EXPECT_EQ(back.note, "abc");
    // NUL padding comes back as is, so the decoded string has length 4, not 1.
    EXPECT_EQ(back.zeros, std::string("Z\0\0\0", 4));
}

TEST(RecordCodecTest, ShortDataAndOverlongFieldsAreErrors) {
    const Bytes full = encodeRecord(makeSample(), kSampleSize);
    // Every cut of the record fails with 62 where the data ends, never reads past it.
    for (std::size_t length = 0; length < kSampleSize; ++length) {
        // Lengths 0 to 41 each stop the decoder inside some field, including inside the length
        // prefix of the variable text.
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(errorOf([&] { decodeRecord<Sample>(cut); }), kErrInputPastEnd) << length;
    }
    // A variable text whose length points past the end.
    const Bytes badLength = {0xFF, 0xFF, 'x'};
    // The length 0xFFFF asks for 65535 bytes, but only one byte follows it.
    EXPECT_EQ(errorOf([&] { RecordReader(badLength).varText(); }), kErrInputPastEnd);
    RecordReader reader(full);
    EXPECT_EQ(errorOf([&] { reader.seek(kSampleSize + 1); }), kErrInputPastEnd);
    // Seeking exactly to the end is allowed; only positions beyond it fail.
    EXPECT_NO_THROW(reader.seek(kSampleSize));

    // Writing beyond a fixed record is 59; nothing beyond it is touched.
    EXPECT_EQ(errorOf([] { encodeRecord(makeSample(), kSampleSize - 1); }), kErrBadRecordLength);
    // A writer with a fixed length of 4. The i16 takes 2 bytes, so a 4-byte i32 and a 5-byte
    // variable text (2 + 3) both no longer fit.
    RecordWriter writer(4);
    writer.i16(1);
    EXPECT_EQ(errorOf([&] { writer.i32(5); }), kErrBadRecordLength);
    EXPECT_EQ(errorOf([&] { writer.varText("abc"); }), kErrBadRecordLength);
    // The failed writes leave the two unwritten bytes at zero.
    EXPECT_EQ(writer.data(), (Bytes{1, 0, 0, 0}));
    // With no length the writer grows, but 70000 cannot be stored in the 2-byte length prefix,
    // which ends at 65535.
    EXPECT_EQ(errorOf([] { RecordWriter().varText(std::string(70000, 'x')); }), kErrOverflow);
}

// The text is cut to 5 characters. Seeking to 8 on a growing writer fills bytes 5 to 7 with zeros
// before the u8 lands at byte 8.
TEST(RecordCodecTest, TextsAreCutToWidthAndGrowingWriterPads) {
    RecordWriter writer;
    writer.text("ABCDEFGHIJKL", 5);
    writer.seek(8);
    writer.u8(1);
    EXPECT_EQ(writer.data(), (Bytes{'A', 'B', 'C', 'D', 'E', 0, 0, 0, 1}));
    EXPECT_EQ(writer.written().size(), 9u);
}

class RecordFileTest : public ::testing::Test {
protected:
    // Joined with a backslash and passed to the file classes unchanged.
    std::string path(const char* name) const { return dir_.path() + "\\" + name; }
    test::TempDir dir_;
};

TEST_F(RecordFileTest, RoundTripAtRecordOffsets) {
    {
        // Record length 50. Record 1 gets only the 4-byte count, and records 3 and 2 are written
        // out of order.
        RecordFile file(path("LIST.DAT"), FileAccess::ReadWrite, 50);
        RecordWriter count(4);
        count.i32(2);
        file.write(1, count.data());
        file.writeAs(3, makeSample());
        Sample second = makeSample();
        second.id = 2;
        file.writeAs(2, second);
    }
    const std::string raw = dir_.read("LIST.DAT");
    // The file is 3 × 50 bytes. Record 3 is padded to its full length even though its fields take
    // 42 bytes.
    ASSERT_EQ(raw.size(), 150u);
    EXPECT_EQ(raw.substr(50, 4), "Deur");          // record 2 at byte 50
    EXPECT_EQ(raw.substr(100, 4), "Deur");         // record 3 at byte 100
    EXPECT_EQ(raw.substr(4, 46), std::string(46, '\0'));  // filler

    // Opened by a lower-case name, yet it finds the file written as LIST.DAT.
    RecordFile file(path("list.dat"), FileAccess::Read, 50);
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(RecordReader(file.read(1)).i32(), 2);
    EXPECT_EQ(file.readAs<Sample>(2).id, 2);
    EXPECT_EQ(file.readAs<Sample>(3).id, -123456789);
}

// Record length 100. The file has 100 bytes of record 1 followed by the 42 field bytes of record
// 2, 142 bytes in all. A partial last record still counts, and reading it returns only its 42
// bytes.
TEST_F(RecordFileTest, ShortLastRecordAndTruncatedFiles) {
    // The last record holds its fields but not its filler: readable.
    const Bytes fields = encodeRecord(makeSample(), kSampleSize);
    std::string content(100, 'x');
    content.append(fields.begin(), fields.end());
    dir_.write("SHORT.DAT", content);
    RecordFile file(path("SHORT.DAT"), FileAccess::Read, 100);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.read(2).size(), kSampleSize);
    EXPECT_EQ(file.readAs<Sample>(2).note, "abc");

    // Cut inside the fields: an error, not garbage.
    dir_.write("CUT.DAT", content.substr(0, 100 + kSampleSize - 3));
    RecordFile cut(path("CUT.DAT"), FileAccess::Read, 100);
    EXPECT_EQ(errorOf([&] { cut.readAs<Sample>(2); }), kErrInputPastEnd);

    const struct {
        const char* what;
        std::function<void()> statement;
        int error;
    } cases[] = {
        {"record past the end", [&] { file.read(3); }, kErrInputPastEnd},
        {"record 0", [&] { file.read(0); }, kErrBadRecordNumber},
        {"negative record", [&] { file.read(-5); }, kErrBadRecordNumber},
        {"offset beyond any file", [&] { file.read(std::numeric_limits<std::int64_t>::max()); }, kErrBadRecordNumber},
        {"write to a read-only file", [&] { file.write(1, fields); }, kErrPathFileAccess},
        {"record length 0", [&] { RecordFile(path("SHORT.DAT"), FileAccess::Read, 0); }, kErrBadRecordLength},
        {"open a missing file", [&] { RecordFile(path("NONE.DAT"), FileAccess::Read, 10); }, kErrFileNotFound},
        {"open in a missing folder", [&] { RecordFile(path("NO\\NONE.DAT"), FileAccess::ReadWrite, 10); },
         kErrPathNotFound},
        {"open a folder", [&] { RecordFile(dir_.path(), FileAccess::Read, 10); }, kErrPathFileAccess},
    };
    // Each statement is run through `errorOf`, and its `what` text labels any failure.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.statement), c.error) << c.what;
    EXPECT_FALSE(dir_.exists("NONE.DAT"));  // reading never creates

    // A 5-byte write to a 4-byte record is refused before anything reaches the disk, so the file
    // stays at length 0.
    RecordFile writable(path("W.DAT"), FileAccess::ReadWrite, 4);
    EXPECT_EQ(errorOf([&] { writable.write(1, Bytes(5, 1)); }), kErrBadRecordLength);
    EXPECT_EQ(writable.file().length(), 0);
}

TEST_F(RecordFileTest, BytePositionsAreOneBased) {
    BinaryFile file(path("SAVE.QFS"), FileAccess::ReadWrite);
    const Bytes thumb = {'B', 'M', 1, 2, 3};
    // Position 11 is byte offset 10, so the file grows to 10 + 5 = 15 bytes.
    file.put(11, thumb);  // the gap reads as zeros
    EXPECT_EQ(file.length(), 15);
    EXPECT_EQ(file.get(11, 5), thumb);
    EXPECT_EQ(file.get(1, 10), Bytes(10, 0));
    // Bytes 12 to 16 are asked for, but the file ends at 15.
    EXPECT_EQ(errorOf([&] { file.get(12, 5); }), kErrInputPastEnd);
    EXPECT_EQ(errorOf([&] { file.get(0, 1); }), kErrBadRecordNumber);
    // A length read from a damaged file asks for far too much: an error, not a huge allocation.
    EXPECT_EQ(errorOf([&] { file.get(1, 0x7FFFFFFF); }), kErrInputPastEnd);
    // Position 14 with a count of 100 returns only bytes 14 and 15. One past the end gives an
    // empty result, not an error.
    EXPECT_EQ(file.getAvailable(14, 100), (Bytes{2, 3}));
    EXPECT_TRUE(file.getAvailable(16, 1).empty());
}

TEST_F(RecordFileTest, BytesHeldInMemoryReadAsTheirFile) {
    const std::string content = "ABCDEFGHIJKLMNO";
    dir_.write("SAVE.QFS", content);
    const BinaryFile onDisk(path("SAVE.QFS"), FileAccess::Read);
    // The name is only a label; the bytes come from the span.
    BinaryFile held("SAVE.QFS", std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    EXPECT_EQ(held.length(), onDisk.length());
    // Each read as bytes or as its error, for both.
    const auto outcome = [](const std::function<Bytes()>& read) {
        try {
            const Bytes bytes = read();
            return std::string(bytes.begin(), bytes.end());
        } catch (const RuntimeError& e) {
            return "error " + std::to_string(e.number());
        }
    };
    const struct {
        std::int64_t position;
        std::size_t count;
    } reads[] = {{1, 15}, {5, 3}, {14, 5}, {15, 1}, {16, 1}, {40, 2}, {0, 1}, {-3, 1}, {1, 0x7FFFFFFF}};
    for (const auto& r : reads) {
        SCOPED_TRACE(std::to_string(r.position) + ", " + std::to_string(r.count));
        EXPECT_EQ(outcome([&] { return held.get(r.position, r.count); }),
                  outcome([&] { return onDisk.get(r.position, r.count); }));
        EXPECT_EQ(outcome([&] { return held.getAvailable(r.position, r.count); }),
                  outcome([&] { return onDisk.getAvailable(r.position, r.count); }));
    }
    // Bytes held in memory cannot be written.
    EXPECT_EQ(errorOf([&] { held.put(1, Bytes{1}); }), kErrPathFileAccess);

    // Records of the held bytes: four of 4 bytes, the last cut short.
    const RecordFile records(std::move(held), 4);
    EXPECT_EQ(records.recordCount(), 4);
    EXPECT_EQ(records.read(4), (Bytes{'M', 'N', 'O'}));
    EXPECT_EQ(errorOf([&] { records.read(5); }), kErrInputPastEnd);
}

}  // namespace
}  // namespace qf

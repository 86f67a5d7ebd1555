// Reading and writing fixed-layout records: fields packed without gaps,
// little-endian.
//
//   u8   Byte, 8-bit unsigned          i16  Integer, 16-bit signed
//   i32  Long, 32-bit signed           text fixed-width ANSI text of n bytes
//   varText  2-byte length (unsigned) followed by that many bytes
//   u8s/i16s/i32s  arrays of the above, element after element
//   filler  bytes nobody reads (skipped / written as zeros)
//
// A record kind is described once, by a function template `codec` that
// RecordReader and RecordWriter both run, so reading and writing can never
// disagree on the layout:
//
//   struct SpeechSource { std::string name; std::int32_t length = 0; };
//
//   template <class Io, class R>            // R is SpeechSource or const SpeechSource
//   void codec(Io& io, R& r) {
//       io.text(r.name, 21);
//       io.i32(r.length);
//   }
//
//   SpeechSource s = decodeRecord<SpeechSource>(bytes);
//   std::vector<std::uint8_t> out = encodeRecord(s, 25);   // record length 25
//
// Where several record kinds share a namespace, each codec is constrained
// to its own kind with RecordOf:
//
//   template <class Io, RecordOf<SpeechSource> R>
//   void codec(Io& io, R& r) { ... }
//
// Where code needs a record's fields by name (checking them one by one,
// changing one that a name gives), the record kind lists them beside its
// codec, in its order, with a function template `fields` that hands each
// field's name and member (a number, a text or an array of them) to a
// visitor. A test holds each list to its codec:
//
//   template <class Visit, RecordOf<SpeechSource> R>
//   void fields(Visit&& v, R& r) {
//       v("name", r.name);
//       v("length", r.length);
//   }
//
// Reading keeps fixed texts raw, fill characters included (the caller
// trims); writing cuts a text to its width and pads it with blanks, or with
// the pad byte given.
//
// Errors: reading past the end of the data is 62 (input past end of file):
// a record that is too short for its fields fails there and nowhere else.
// Writing past the end of a fixed-length record is 59 (bad record length);
// a varText longer than 65535 bytes is 6.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qf {

using Bytes = std::vector<std::uint8_t>;

// R is the record kind Record, or a const one (for writing).
template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

class RecordReader {
public:
    static constexpr bool kReading = true;

    explicit RecordReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - pos_; }

    // Moves to a byte offset from the record's start (62 beyond the end).
    void seek(std::size_t offset);
    void skip(std::size_t count);
    void filler(std::size_t count) { skip(count); }

    std::uint8_t u8();
    std::int16_t i16();
    std::int32_t i32();
    std::string text(std::size_t width);
    std::string varText();
    Bytes bytes(std::size_t count);

    // The same, into a field, for codec functions.
    void u8(std::uint8_t& out) { out = u8(); }
    void i16(std::int16_t& out) { out = i16(); }
    void i32(std::int32_t& out) { out = i32(); }
    void text(std::string& out, std::size_t width) { out = text(width); }
    void text(std::string& out, std::size_t width, char /*pad*/) { out = text(width); }
    void varText(std::string& out) { out = varText(); }
    void u8s(std::span<std::uint8_t> out);
    void i16s(std::span<std::int16_t> out);
    void i32s(std::span<std::int32_t> out);

private:
    const std::uint8_t* take(std::size_t count);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

class RecordWriter {
public:
    static constexpr bool kReading = false;

    // A record of fixed length, zero-filled; writing beyond it is error 59.
    explicit RecordWriter(std::size_t length);
    // A record that grows as it is written.
    RecordWriter();

    std::size_t position() const { return pos_; }
    // Moves to a byte offset; the gap reads as zeros.
    void seek(std::size_t offset);
    void filler(std::size_t count, std::uint8_t value = 0);

    void u8(std::uint8_t value);
    void i16(std::int16_t value);
    void i32(std::int32_t value);
    void text(std::string_view value, std::size_t width, char pad = ' ');
    void varText(std::string_view value);
    void bytes(std::span<const std::uint8_t> value);
    void u8s(std::span<const std::uint8_t> values);
    void i16s(std::span<const std::int16_t> values);
    void i32s(std::span<const std::int32_t> values);

    // The whole record: its fixed length, or everything written so far.
    const Bytes& data() const { return data_; }
    // The bytes up to the farthest one written.
    std::span<const std::uint8_t> written() const { return {data_.data(), end_}; }

private:
    std::uint8_t* place(std::size_t count);

    Bytes data_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool fixed_;
};

// Decodes one record with its `codec` (found by argument-dependent lookup).
template <class Record>
Record decodeRecord(std::span<const std::uint8_t> bytes) {
    Record record{};
    RecordReader reader(bytes);
    codec(reader, record);
    return record;
}

// Encodes one record into `length` bytes (zero filler after the fields).
template <class Record>
Bytes encodeRecord(const Record& record, std::size_t length) {
    RecordWriter writer(length);
    codec(writer, record);
    return writer.data();
}

}  // namespace qf

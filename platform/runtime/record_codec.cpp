/*
 * RecordReader walks a span with a cursor, and every read goes through take, which raises 62
 * before any byte is used when too few remain. RecordWriter puts each field through place, which
 * grows a growable buffer with zeros or raises 59 past the end of a fixed one. The array readers
 * and writers check room for the whole array first, so a short record fails before any element is
 * stored or written. end_ remembers the farthest byte written, so seeking back and rewriting never
 * shortens written().
 */
#include "platform/runtime/record_codec.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/error.h"
#include "platform/runtime/little_endian.h"

namespace qf {

// ---- RecordReader ----

const std::uint8_t* RecordReader::take(std::size_t count) {
    // Compared against remaining() rather than pos_ + count, so a huge count cannot wrap round and
    // pass the check.
    if (count > remaining()) raiseError(kErrInputPastEnd);
    const std::uint8_t* at = data_.data() + pos_;
    pos_ += count;
    return at;
}

void RecordReader::seek(std::size_t offset) {
    // An offset equal to size() is allowed: the reader then stands at the end, and only a later
    // take of one byte or more fails.
    if (offset > data_.size()) raiseError(kErrInputPastEnd);
    pos_ = offset;
}

void RecordReader::skip(std::size_t count) { take(count); }

std::uint8_t RecordReader::u8() { return *take(1); }

std::int16_t RecordReader::i16() { return static_cast<std::int16_t>(loadLe16(take(2))); }

std::int32_t RecordReader::i32() { return static_cast<std::int32_t>(loadLe32(take(4))); }

std::string RecordReader::text(std::size_t width) {
    const std::uint8_t* p = take(width);
    return std::string(reinterpret_cast<const char*>(p), width);
}

std::string RecordReader::varText() {
    // Read signed, then taken back as unsigned, so lengths above 32767 stay positive: bytes FF FF
    // give -1 as i16 and 65535 here.
    const std::size_t length = static_cast<std::uint16_t>(i16());
    return text(length);
}

Bytes RecordReader::bytes(std::size_t count) {
    const std::uint8_t* p = take(count);
    return Bytes(p, p + count);
}

void RecordReader::u8s(std::span<std::uint8_t> out) {
    const std::uint8_t* p = take(out.size());
    std::copy(p, p + out.size(), out.begin());
}

void RecordReader::i16s(std::span<std::int16_t> out) {
    // The whole array is checked at once, so a short record changes no element: 3 elements with 5
    // bytes left gives 3 > 2 and raises 62.
    if (out.size() > remaining() / 2) raiseError(kErrInputPastEnd);
    for (auto& v : out) v = i16();
}

void RecordReader::i32s(std::span<std::int32_t> out) {
    if (out.size() > remaining() / 4) raiseError(kErrInputPastEnd);
    for (auto& v : out) v = i32();
}

// ---- RecordWriter ----

RecordWriter::RecordWriter(std::size_t length) : data_(length, 0), fixed_(true) {}

RecordWriter::RecordWriter() : fixed_(false) {}

std::uint8_t* RecordWriter::place(std::size_t count) {
    // pos_ never lies beyond the data: seek grows it or refuses.
    if (count > data_.size() - pos_) {
        if (fixed_) raiseError(kErrBadRecordLength);
        data_.resize(pos_ + count, 0);
    }
    std::uint8_t* at = data_.data() + pos_;
    pos_ += count;
    // Kept as a maximum, so a seek back followed by a rewrite leaves written() covering the later
    // bytes as well.
    end_ = std::max(end_, pos_);
    return at;
}

void RecordWriter::seek(std::size_t offset) {
    if (offset > data_.size()) {
        if (fixed_) raiseError(kErrBadRecordLength);
        // The gap is zero-filled, but end_ does not move, so written() takes in the gap only once
        // a byte is written beyond it.
        data_.resize(offset, 0);
    }
    pos_ = offset;
}

void RecordWriter::filler(std::size_t count, std::uint8_t value) {
    std::uint8_t* p = place(count);
    std::fill(p, p + count, value);
}

void RecordWriter::u8(std::uint8_t value) { *place(1) = value; }

void RecordWriter::i16(std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    std::uint8_t* p = place(2);
    // Low byte first: -2 (0xFFFE) is written as FE FF.
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void RecordWriter::i32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    std::uint8_t* p = place(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

void RecordWriter::text(std::string_view value, std::size_t width, char pad) {
    std::uint8_t* p = place(width);
    const std::size_t used = std::min(value.size(), width);
    std::memcpy(p, value.data(), used);
    std::fill(p + used, p + width, static_cast<std::uint8_t>(pad));
}

void RecordWriter::varText(std::string_view value) {
    if (value.size() > 0xFFFF) raiseError(kErrOverflow);
    // Check the room for the whole field before writing its length.
    if (fixed_ && 2 + value.size() > data_.size() - pos_) raiseError(kErrBadRecordLength);
    // The length goes out as its low 16 bits: 40000 becomes bytes 40 9C, which varText on the
    // reader reads back as 40000.
    i16(static_cast<std::int16_t>(static_cast<std::uint16_t>(value.size())));
    text(value, value.size());
}

void RecordWriter::bytes(std::span<const std::uint8_t> value) {
    // An empty span returns before place, so neither the position nor end_ changes.
    if (value.empty()) return;
    std::uint8_t* p = place(value.size());
    std::memcpy(p, value.data(), value.size());
}

void RecordWriter::u8s(std::span<const std::uint8_t> values) { bytes(values); }

void RecordWriter::i16s(std::span<const std::int16_t> values) {
    // Only a fixed record can run out of room; a growable one grows element by element in i16.
    if (fixed_ && values.size() > (data_.size() - pos_) / 2) raiseError(kErrBadRecordLength);
    for (const auto v : values) i16(v);
}

void RecordWriter::i32s(std::span<const std::int32_t> values) {
    if (fixed_ && values.size() > (data_.size() - pos_) / 4) raiseError(kErrBadRecordLength);
    for (const auto v : values) i32(v);
}

}  // namespace qf

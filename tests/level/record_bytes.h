// Hand-made record bytes for the level format tests: values put at the
// byte offsets the file layouts give, independently of the codecs, so that
// a reader and a writer that agree on a wrong layout are caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qf::test {

class RecordBytes {
public:
    explicit RecordBytes(std::size_t length, std::uint8_t fill = 0) : bytes_(length, fill) {}

    RecordBytes& u8(std::size_t offset, std::uint8_t v) {
        bytes_.at(offset) = v;
        return *this;
    }
    RecordBytes& i16(std::size_t offset, std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        bytes_.at(offset) = static_cast<std::uint8_t>(u & 0xFF);
        bytes_.at(offset + 1) = static_cast<std::uint8_t>(u >> 8);
        return *this;
    }
    RecordBytes& i32(std::size_t offset, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // The text's bytes, then `fill` up to `width`.
    RecordBytes& text(std::size_t offset, std::string_view s, std::size_t width, char fill = ' ') {
        for (std::size_t i = 0; i < width; ++i) {
            bytes_.at(offset + i) = static_cast<std::uint8_t>(i < s.size() ? s[i] : fill);
        }
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// A text padded to its field's width.
inline std::string padded(std::string_view s, std::size_t width, char fill = ' ') {
    std::string out(s);
    out.resize(width, fill);
    return out;
}

}  // namespace qf::test

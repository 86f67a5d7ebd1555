/*
 * Maps single bytes between the cases of Windows-1252: a-z, 0xE0-0xFE and 0xC0-0xDE differ from
 * their partners by 0x20, four more pairs lie in 0x80-0x9F, and every other byte maps to itself.
 * The text functions apply the byte maps one byte at a time, and the comparisons work byte by
 * byte, so texts of different lengths are never equal.
 */
#include "platform/runtime/ansi_case.h"

#include <algorithm>

namespace qf {

namespace {

unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

char ansiToUpper(char c) {
    const unsigned char b = byteOf(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // 0xF7 is left out of the shifted range and stays as it is; so does 0xDF, which lies below the
    // range and has no upper-case byte here.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // s caron
        case 0x9C: return static_cast<char>(0x8C);  // oe ligature
        case 0x9E: return static_cast<char>(0x8E);  // z caron
        case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
        default: return c;
    }
}

char ansiToLower(char c) {
    const unsigned char b = byteOf(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
    switch (b) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: return c;
    }
}

std::string ansiUpperCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ansiToUpper);
    return out;
}

std::string ansiLowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ansiToLower);
    return out;
}

bool ansiEqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ansiToUpper(x) == ansiToUpper(y); });
}

bool asciiEqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiToUpper(x) == asciiToUpper(y); });
}

// Folded order decides first; raw byte order breaks the tie only when neither text comes before
// the other once folded, e.g. "ABC" before "abc" because 0x41 < 0x61. Bytes compare unsigned, so
// those above 0x7F sort after ASCII.
bool asciiLessNoCase(std::string_view a, std::string_view b) {
    const auto folded = [](char x, char y) { return byteOf(asciiToUpper(x)) < byteOf(asciiToUpper(y)); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return byteOf(x) < byteOf(y); });
}

}  // namespace qf

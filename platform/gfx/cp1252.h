// The Windows-1252 code page, character by character. The string
// conversions themselves are declared in font.h.
#pragma once

#include <cstdint>

namespace qf {

// The Unicode code point of a Windows-1252 byte.
char32_t cp1252ToCodePoint(std::uint8_t byte);

// The Windows-1252 byte of a code point, or '?' when it has none.
std::uint8_t codePointToCp1252(char32_t cp);

}  // namespace qf

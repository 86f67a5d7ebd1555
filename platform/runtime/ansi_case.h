// Letter case of ANSI (Windows-1252) text, as the classic runtime's UCase,
// LCase and its case-insensitive comparisons see it.
//
// The ansi* functions know the accented letters of Windows-1252 (so "\xE9"
// and "\xC9" are one letter in two cases); the ascii* functions fold only
// A-Z and are used for file names, which on disk are plain bytes.
#pragma once

#include <string>
#include <string_view>

namespace qf {

char ansiToUpper(char c);
char ansiToLower(char c);

// UCase and LCase of an ANSI text.
std::string ansiUpperCase(std::string_view text);
std::string ansiLowerCase(std::string_view text);

bool ansiEqualsNoCase(std::string_view a, std::string_view b);

inline char asciiToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool asciiEqualsNoCase(std::string_view a, std::string_view b);

// Orders texts as a sorted list shows them: A-Z folded, ties broken by the
// raw bytes so that the order is total.
bool asciiLessNoCase(std::string_view a, std::string_view b);

}  // namespace qf

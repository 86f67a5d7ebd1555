// Small text helpers that every part of the engine calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// Cuts a fixed-width text field after its last character that is neither a
// blank nor NUL; the empty text when it holds no other character. Leading
// blanks and NULs before that character stay.
std::string TrimFixedString(std::string_view text);

// The text with its leading and trailing blanks (only blanks) removed.
std::string TrimBlanks(std::string_view text);

// The display name of a name with a "#" suffix: the part before the first
// "#" with blanks (only blanks) removed at both ends; the empty text when
// the name begins with "#"; the whole name trimmed of blanks when it has
// none.
std::string StripHashSuffix(std::string_view text);

// The number behind the three-letter prefix of a collection item ("Obj12"
// gives 12, "cID45" gives 45). Unless "-NOERRHANDLE" is given a failing
// conversion is fatal, with the description "Could not filter
// CollectionItem <item> !"; with the switch the conversion error (13, 6)
// goes to the caller.
std::int32_t FilterCollectionItem(std::string_view item);

}  // namespace qf

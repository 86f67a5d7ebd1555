// Text from outside the program (fields of level files and saved games, file
// names) shown where lines matter: in a log line, an error's description or
// a message box. A control byte in it would break the line or forge a new
// one, so every byte below 0x20 is shown as "\x" and two upper-case hex
// digits, except those named in `kept` (the tab, by default).
//
//   escapeControlBytes("A\r\nB\tC")         // A\x0D\x0AB, a tab, C
//   escapeControlBytes("A\nB\x1B", "\t\n")  // A, a line feed, B\x1B
#pragma once

#include <string>
#include <string_view>

namespace qf {

std::string escapeControlBytes(std::string_view text, std::string_view kept = "\t");

}  // namespace qf

// Text files of lines, as the classic Line Input / Print # see them: ANSI
// bytes, lines ending in CR LF.
//
// Reading: CR LF, a lone LF and a lone CR each end a line; a last line
// without an ending counts, an ending at the very end adds no empty line.
// Writing: every line gets CR LF. Paths are game paths (paths.h); errors
// as in files.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qf {

// The lines of a text (the rules above), without their endings.
std::vector<std::string> splitLines(std::string_view text);

std::vector<std::string> readLines(std::string_view path);

// Opens the file for appending (creating it when missing), writes the line
// and CR LF, and closes it again: everything written is on disk when the
// call returns, as a log writer needs.
void appendLine(std::string_view path, std::string_view line);

// Creates or replaces a file with the given lines.
void writeLines(std::string_view path, const std::vector<std::string>& lines);

}  // namespace qf

/*
 * splitLines cuts a text at CR LF, lone LF or lone CR; readLines reads the whole file and splits
 * it. appendLine opens, writes and closes for each line, while writeLines joins all lines with CR
 * LF and writes the file in one call.
 */
#include "platform/runtime/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/error.h"
#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/files.h"

namespace qf {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // "a\r\nb\rc\n" gives a, b, c: CR LF skips 2, each lone ending skips 1, and after the
        // final LF start equals the size, so no empty line follows.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> readLines(std::string_view path) { return splitLines(readFile(path)); }

namespace {

// Appended files are the program's own (the log): a symbolic link in the
// file's place (which a writing open refuses) is replaced by a new file,
// never written through.
FileDescriptor openForAppending(const std::string& real) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT;
    try {
        return FileDescriptor::openFile(real, kFlags);
    } catch (const RuntimeError& e) {
        // Only ELOOP, the refusal of a link in the file's place, leads on to removal; any other
        // error propagates.
        if (e.info().lastSystemError != ELOOP) throw;
    }
    ::unlink(real.c_str());
    // After the link is removed, this open creates a regular file, and its errors propagate.
    return FileDescriptor::openFile(real, kFlags);
}

}  // namespace

void appendLine(std::string_view path, std::string_view line) {
    const std::string real = resolveFileName(path);
    FileDescriptor fd = openForAppending(real);
    std::string data(line);
    // The line and its ending are joined first so that they go out in one writeAll.
    data += "\r\n";
    fd.writeAll(data, real);
    fd.close(real);
}

void writeLines(std::string_view path, const std::vector<std::string>& lines) {
    std::string data;
    for (const std::string& line : lines) {
        data += line;
        data += "\r\n";
    }
    // An empty list writes an empty file.
    writeFile(path, data);
}

}  // namespace qf

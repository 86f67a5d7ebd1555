// The sample game's source files: plain UTF-8 text in sections.
//
//   # a comment
//   [TITLE.BMP]                 a section, named
//   size = 800 x 600            key = value, in order; a key may repeat
//   text = Quillory Fable
//
// Blank lines and lines starting with "#" are skipped; blanks around keys
// and values are dropped. Game texts are turned into Windows-1252 by the
// users (ansi()). A malformed line, a missing key or a bad number raises
// RuntimeError 5 naming the file and line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf::sample {

struct DescriptionEntry {
    std::string key;
    std::string value;
    int line = 0;
};

struct DescriptionSection {
    std::string file;
    std::string name;
    int line = 0;
    std::vector<DescriptionEntry> entries;

    // The value of the first entry with the key; raises 5 when it is missing.
    const std::string& get(std::string_view key) const;
    // The value, or `fallback` when the key is missing.
    std::string get(std::string_view key, std::string_view fallback) const;
    // Every value of the key, in order.
    std::vector<std::string> all(std::string_view key) const;
    bool has(std::string_view key) const;

    // Numbers: a whole number, a size "W x H", a list of numbers.
    int number(std::string_view key) const;
    int number(std::string_view key, int fallback) const;
    void size(std::string_view key, int& width, int& height) const;

    // Raises 5 with "file:line: message" at the section (or the entry).
    [[noreturn]] void fail(const std::string& message, int atLine = 0) const;

private:
    // The first entry with the key: null, or (required) 5 when it is missing.
    const DescriptionEntry* entry(std::string_view key) const;
    const DescriptionEntry& required(std::string_view key) const;
};

struct Description {
    std::string file;
    std::vector<DescriptionSection> sections;

    const DescriptionSection* find(std::string_view name) const;
};

Description parseDescription(std::string_view text, const std::string& fileName);

// The text without blanks, tabs and CRs at either end.
std::string_view trimBlanks(std::string_view s);

// Calls `f` with the number (from 1) and the text, blanks cut at both ends,
// of every line that is neither blank nor a comment ("#" first).
void forEachLine(std::string_view text, const std::function<void(int, std::string_view)>& f);
// Reads and parses a file (53 when it is missing).
Description readDescription(const std::string& path);

// UTF-8 from the source files to the game's Windows-1252.
std::string ansi(std::string_view utf8);

}  // namespace qf::sample

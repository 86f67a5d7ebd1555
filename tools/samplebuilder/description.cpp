/*
 * Parses a sample's description text into named sections of key = value entries, each keeping its
 * line number, and answers lookups that raise errors naming the file, line and section.
 * forEachLine trims lines and drops blanks and # comments; parseDescription opens a section at
 * each [NAME] and adds entries to the latest one. The single-value getters take the first entry
 * with a key, while all returns every one, so keys may repeat.
 */
#include "tools/samplebuilder/description.h"

#include <charconv>

#include "platform/gfx/font.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

namespace qf::sample {

// A trailing carriage return is also dropped, so CRLF text parses like LF text.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

namespace {

bool parseInt(std::string_view text, int& out) {
    text = trimBlanks(text);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Only the whole trimmed text may be the number: "12" passes, while "12px" and "" fail.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const DescriptionEntry* DescriptionSection::entry(std::string_view key) const {
    for (const DescriptionEntry& e : entries) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

const DescriptionEntry& DescriptionSection::required(std::string_view key) const {
    const DescriptionEntry* e = entry(key);
    if (e == nullptr) fail("missing \"" + std::string(key) + "\"");
    return *e;
}

const std::string& DescriptionSection::get(std::string_view key) const { return required(key).value; }

// An entry that is present but empty yields "" here, not the fallback.
std::string DescriptionSection::get(std::string_view key, std::string_view fallback) const {
    const DescriptionEntry* e = entry(key);
    return e != nullptr ? e->value : std::string(fallback);
}

std::vector<std::string> DescriptionSection::all(std::string_view key) const {
    std::vector<std::string> values;
    for (const DescriptionEntry& e : entries) {
        if (e.key == key) values.push_back(e.value);
    }
    return values;
}

bool DescriptionSection::has(std::string_view key) const { return entry(key) != nullptr; }

int DescriptionSection::number(std::string_view key) const {
    const DescriptionEntry& e = required(key);
    int value = 0;
    // The error points at the entry's own line rather than the section header.
    if (!parseInt(e.value, value)) fail("\"" + std::string(key) + "\" is not a whole number", e.line);
    return value;
}

int DescriptionSection::number(std::string_view key, int fallback) const {
    // A key that is present but not a number still fails instead of taking the fallback.
    return has(key) ? number(key) : fallback;
}

void DescriptionSection::size(std::string_view key, int& width, int& height) const {
    const DescriptionEntry& e = required(key);
    // "800 x 600" splits at the first lowercase 'x'; parseInt trims "800 " and " 600", giving 800
    // and 600. An uppercase X fails, and each side must lie in 1 to 4096.
    const std::size_t x = e.value.find('x');
    if (x == std::string::npos || !parseInt(std::string_view(e.value).substr(0, x), width) ||
        !parseInt(std::string_view(e.value).substr(x + 1), height) || width <= 0 || height <= 0 ||
        width > 4096 || height > 4096) {
        fail("\"" + std::string(key) + "\" must be a size such as 800 x 600", e.line);
    }
}

void DescriptionSection::fail(const std::string& message, int atLine) const {
    // When no line is given (0 or less), the section's header line is reported.
    raiseError(kErrInvalidCall, file + ":" + std::to_string(atLine > 0 ? atLine : line) + ": [" + name + "] " + message,
               "qfsamplebuilder");
}

const DescriptionSection* Description::find(std::string_view name) const {
    for (const DescriptionSection& s : sections) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void forEachLine(std::string_view text, const std::function<void(int, std::string_view)>& f) {
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimBlanks(text.substr(pos, end - pos));
        // Line numbers count every line, blank and comment lines included, so they match an
        // editor's. A final line feed adds no extra line.
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.front() != '#') f(lineNumber, line);
    }
}

Description parseDescription(std::string_view text, const std::string& fileName) {
    Description d;
    d.file = fileName;
    forEachLine(text, [&](int lineNumber, std::string_view line) {
        auto failHere = [&](const std::string& message) {
            raiseError(kErrInvalidCall, fileName + ":" + std::to_string(lineNumber) + ": " + message,
                       "qfsamplebuilder");
        };
        if (line.front() == '[') {
            // "[]" is rejected by the length check, but "[ ]" passes and gives a section with an
            // empty name.
            if (line.back() != ']' || line.size() < 3) failHere("a section is written [NAME]");
            d.sections.push_back({fileName, std::string(trimBlanks(line.substr(1, line.size() - 2))), lineNumber, {}});
            return;
        }
        const std::size_t eq = line.find('=');
        // The value is everything after the first '=', so "a = b = c" stores "b = c".
        if (eq == std::string_view::npos) failHere("expected key = value");
        if (d.sections.empty()) failHere("an entry before the first [section]");
        const std::string_view key = trimBlanks(line.substr(0, eq));
        if (key.empty()) failHere("an entry without a key");
        d.sections.back().entries.push_back({std::string(key), std::string(trimBlanks(line.substr(eq + 1))), lineNumber});
    });
    return d;
}

Description readDescription(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Only '/' splits the path; the remaining name labels every error message.
    return parseDescription(readFile(path), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string ansi(std::string_view utf8) { return utf8ToCp1252(utf8); }

}  // namespace qf::sample

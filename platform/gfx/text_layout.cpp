// Splitting, wrapping and measuring texts of several lines.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"

namespace qf {

namespace {

bool isBlank(char c) { return c == ' '; }

// The longest start of `word` (at least one character) no wider than width.
std::size_t fittingPrefix(const Font& font, std::string_view word, int width) {
    std::size_t n = 1;
    int w = font.textWidth(word.substr(0, 1));
    while (n < word.size()) {
        const int next = w + font.textWidth(word.substr(n, 1));
        if (next > width) break;
        w = next;
        ++n;
    }
    return n;
}

void wrapParagraph(const Font& font, std::string_view para, int width, std::vector<std::string>& lines) {
    std::string line;
    bool lineStarted = false;  // the line holds text (or the paragraph's leading blanks)
    std::size_t i = 0;
    // Leading blanks of the paragraph belong to its first line.
    while (i < para.size() && isBlank(para[i])) ++i;
    std::string pending(para.substr(0, i));
    while (i < para.size()) {
        std::size_t end = i;
        while (end < para.size() && !isBlank(para[end])) ++end;
        std::string_view word = para.substr(i, end - i);
        std::size_t next = end;
        while (next < para.size() && isBlank(para[next])) ++next;

        std::string candidate = line + pending + std::string(word);
        if (font.textWidth(candidate) <= width) {
            line = std::move(candidate);
            lineStarted = true;
        } else {
            if (lineStarted) {
                lines.push_back(line);  // the blanks at the break are dropped
            }
            line.clear();
            // A word too wide for a line of its own is cut between characters.
            while (font.textWidth(word) > width) {
                const std::size_t n = fittingPrefix(font, word, width);
                if (n >= word.size()) break;
                lines.emplace_back(word.substr(0, n));
                word.remove_prefix(n);
            }
            line = std::string(word);
            lineStarted = true;
        }
        pending = std::string(para.substr(end, next - end));
        i = next;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> displayLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> wrapText(const Font& font, std::string_view text, int width) {
    std::vector<std::string> lines;
    for (const std::string& para : displayLines(text)) {
        wrapParagraph(font, para, width, lines);
    }
    return lines;
}

namespace {

TextSize sizeOfLines(const Font& font, const std::vector<std::string>& lines) {
    TextSize size;
    for (const std::string& l : lines) size.width = std::max(size.width, font.textWidth(l));
    size.height = static_cast<int>(lines.size()) * font.height();
    return size;
}

}  // namespace

TextSize measureText(const Font& font, std::string_view text) { return sizeOfLines(font, displayLines(text)); }

TextSize measureWrappedText(const Font& font, std::string_view text, int width) {
    return sizeOfLines(font, wrapText(font, text, width));
}

}  // namespace qf

#include "platform/runtime/wildcard.h"

#include "platform/runtime/ansi_case.h"

namespace qf {

bool wildcardMatch(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    // Where the last "*" was seen, and the name position it now covers up
    // to: on a mismatch the star takes one more character.
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || asciiToUpper(pattern[p]) == asciiToUpper(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace qf

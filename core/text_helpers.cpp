#include "core/text_helpers.h"

#include <optional>

#include "core/error_report.h"
#include "platform/runtime/conversions.h"

namespace qf {

std::string TrimFixedString(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    return std::string(text.substr(0, end));
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string StripHashSuffix(std::string_view text) {
    const std::size_t hash = text.find('#');
    return TrimBlanks(hash == std::string_view::npos ? text : text.substr(0, hash));
}

namespace {

// Up to nine decimal digits and nothing else, as a number: what cLng makes
// of such a text, without its general scan. Longer texts and every other
// form are left to cLng.
std::optional<std::int32_t> plainDigits(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::int32_t FilterCollectionItem(std::string_view item) {
    // The items the runtime makes ("Obj12", "cID45") convert without fail.
    if (const std::optional<std::int32_t> plain = plainDigits(item.size() > 3 ? item.substr(3) : std::string_view{}))
        return *plain;
    std::int32_t result = 0;
    WithFatalHandler([&] { result = cLng(item.size() > 3 ? item.substr(3) : std::string_view{}); },
                     [&](ErrorRecord& error) {
                         error.Description = "Could not filter CollectionItem " + std::string(item) + " !";
                     });
    return result;
}

}  // namespace qf

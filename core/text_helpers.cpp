#include "core/text_helpers.h"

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

std::int32_t FilterCollectionItem(std::string_view item) {
    std::int32_t result = 0;
    WithFatalHandler([&] { result = cLng(item.size() > 3 ? item.substr(3) : std::string_view{}); },
                     [&](ErrorRecord& error) {
                         error.Description = "Could not filter CollectionItem " + std::string(item) + " !";
                     });
    return result;
}

}  // namespace qf

/*
 * Copies the text, writing each byte below 0x20 that is not in `kept` as "\x" and two hex digits.
 */
#include "platform/runtime/control_bytes.h"

namespace qf {

std::string escapeControlBytes(std::string_view text, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A signed char would make bytes 0x80 to 0xFF negative; the unsigned cast keeps them above
        // 0x20, so they pass through unchanged.
        if (byte >= 0x20 || kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace qf

/*
 * Converts single characters and whole strings between Windows-1252 and Unicode, with UTF-8 as the
 * string encoding. Bytes 0x80 to 0x9F go through a 32-entry table, and every other byte is its own
 * code point. The reverse direction checks the identity ranges first, then searches the table, and
 * gives '?' for anything else. The UTF-8 decoder rejects malformed, overlong, surrogate and
 * out-of-range sequences with one '?' each.
 */
#include "platform/gfx/cp1252.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/gfx/font.h"

namespace qf {

namespace {

// 0x80 to 0x9F; the five undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes at most are enough because every code point passed here comes from a byte or from
// kHigh, all below 0x10000; for example 0x20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t cp1252ToCodePoint(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHigh[byte - 0x80];
    }
    return byte;
}

std::uint8_t codePointToCp1252(char32_t cp) {
    // Code points 0x80 to 0x9F are left to the table search, so only the five undefined ones,
    // found as their own value, map back; 0x85 becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
        return static_cast<std::uint8_t>(cp);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return '?';
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) {
        appendUtf8(out, cp1252ToCodePoint(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto cont = [&](std::size_t k) {
        return k < n && (static_cast<std::uint8_t>(utf8[k]) & 0xC0) == 0x80;
    };
    while (i < n) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        char32_t min = 0;
        if (b < 0x80) {
            cp = b, len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, len = 2, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, len = 3, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, len = 4, min = 0x10000;
        }
        bool ok = len > 0;
        for (std::size_t k = 1; ok && k < len; ++k) {
            ok = cont(i + k);
            if (ok) cp = (cp << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below the minimum of 0x80), surrogates and
        // values past 0x10FFFF. A valid four-byte code point still reaches codePointToCp1252 and
        // becomes '?' there.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            // Not valid UTF-8: one "?" for the lead byte, then go on after it.
            out.push_back('?');
            ++i;
            while (i < n && (static_cast<std::uint8_t>(utf8[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        out.push_back(static_cast<char>(codePointToCp1252(cp)));
        i += len;
    }
    return out;
}

}  // namespace qf

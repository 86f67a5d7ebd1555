/*
 * Turns a kernel release text into a SystemVersion: digitsAt reads dot-separated digit runs from
 * one shared position, the first two become the float "major.minor" and the third, capped, the
 * build. systemVersion feeds it uname's release, or gives zeros when uname fails.
 */
#include "platform/system/system_info.h"

#include <sys/utsname.h>

#include <charconv>
#include <string>

namespace qf {

namespace {

// Reads the digits at `pos` (moving past them and one following '.').
std::string digitsAt(std::string_view text, std::size_t& pos) {
    std::string out;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') out.push_back(text[pos++]);
    // Only a '.' is skipped: "6-1" leaves minor and build empty, so 6.0 and 0.
    if (pos < text.size() && text[pos] == '.') ++pos;
    return out;
}

long long toNumber(const std::string& digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // The cap keeps value * 10 from overflowing on long digit runs.
        if (value > 1'000'000'000) return 1'000'000'000;
    }
    return value;
}

}  // namespace

SystemVersion parseSystemRelease(std::string_view release) {
    std::size_t pos = 0;
    const std::string major = digitsAt(release, pos);
    const std::string minor = digitsAt(release, pos);
    const std::string build = digitsAt(release, pos);
    SystemVersion v;
    const std::string number = (major.empty() ? "0" : major) + "." + (minor.empty() ? "0" : minor);
    float parsed = 0;
    std::from_chars(number.data(), number.data() + number.size(), parsed);
    v.version = parsed;
    const long long b = toNumber(build);
    v.build = static_cast<std::int16_t>(b > 32767 ? 32767 : b);
    return v;
}

SystemVersion systemVersion() {
    utsname info{};
    if (uname(&info) != 0) return {};
    return parseSystemRelease(info.release);
}

}  // namespace qf

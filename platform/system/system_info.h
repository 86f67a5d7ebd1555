// What the program may ask about the operating system it runs on: its
// version as a number with one fractional part (major.minor of the
// kernel release, such as 6.1) and a build number (the release's third
// component, such as 0 of "6.1.0-18-amd64"), limited to 16 bits.
#pragma once

#include <cstdint>
#include <string_view>

namespace qf {

struct SystemVersion {
    float version = 0;
    std::int16_t build = 0;
};

// The running system's version (from uname).
SystemVersion systemVersion();

// The version that a kernel release text gives ("6.1.0-18-amd64" gives 6.1
// and 0; "5.15.120" gives 5.15 and 120). Missing or bad parts count as 0;
// a build above 32767 is 32767.
SystemVersion parseSystemRelease(std::string_view release);

}  // namespace qf

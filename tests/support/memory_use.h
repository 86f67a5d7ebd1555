// What a test reads of the process's memory: whether it runs under the
// address sanitizer (whose shadow memory and quarantine make sizes
// meaningless) and its resident set.
#pragma once

#include <unistd.h>

#include <fstream>

namespace qf::test {

inline bool underSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The resident set of the process in kB.
inline long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace qf::test

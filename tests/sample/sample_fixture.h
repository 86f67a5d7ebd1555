// What the sample game's tests share: where the sources and the built game
// folder lie, and problem lists as one text for the failure messages.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace qf::test {

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

inline std::string builtGame() { return env("QF_BINARY_DIR") + "/game"; }

inline std::string joinProblems(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

}  // namespace qf::test

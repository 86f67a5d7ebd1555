// Helpers for tests of the runtime's errors.
#pragma once

#include <functional>
#include <string>

namespace qf::test {

// Runs a statement and gives the number of the RuntimeError it raised, or 0
// when it raised none. Other exceptions pass through.
int errorOf(const std::function<void()>& statement);

// The same, as "<number> <description>" of the error raised, or "" when the
// statement raised none.
std::string errorTextOf(const std::function<void()>& statement);

}  // namespace qf::test

/*
 * Runs the statement and turns a RuntimeError it raises into its number, or into "number
 * description" text; any other exception leaves both helpers uncaught.
 */
#include "tests/support/error_helpers.h"

#include "platform/runtime/error.h"

namespace qf::test {

int errorOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    // A statement that raised nothing gives 0 here and "" in errorTextOf.
    return 0;
}

std::string errorTextOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const RuntimeError& e) {
        return std::to_string(e.number()) + " " + e.description();
    }
    return "";
}

}  // namespace qf::test

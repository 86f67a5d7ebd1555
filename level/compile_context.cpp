/*
 * Builds the scope that holds its own copy of a file's name for a ReadingFile note, and raises
 * subscript errors that name the count that ran past its list.
 */
#include "level/compile_context.h"

#include <utility>

#include "platform/runtime/error.h"

namespace qf {

// file_ is declared before reading_, so it is built first and reading_ is given the scope's held
// copy rather than the moved-from argument.
CompilingRecordScope::CompilingRecordScope(std::string file, std::int64_t record)
    : file_(std::move(file)), reading_(file_, record) {}

CompilingRecordScope::~CompilingRecordScope() = default;

void checkListIndex(long long index, long long size, const char* countName, long long count) {
    if (index >= 0 && index < size) return;
    raiseError(kErrSubscript, errorDescription(kErrSubscript) + ": " + countName + " is " + std::to_string(count) +
                                  ", the list holds " + std::to_string(size));
}

}  // namespace qf

#include "level/compile_context.h"

#include <utility>

#include "platform/runtime/control_bytes.h"
#include "platform/runtime/error.h"

namespace qf {

namespace {

std::string compilingFile;
std::int64_t compilingRecord = 0;

}  // namespace

CompilingRecordScope::CompilingRecordScope(std::string file, std::int64_t record)
    : previousFile_(std::exchange(compilingFile, std::move(file))),
      previousRecord_(std::exchange(compilingRecord, record)) {}

CompilingRecordScope::~CompilingRecordScope() {
    compilingFile = std::move(previousFile_);
    compilingRecord = previousRecord_;
}

std::string RecordNote(std::string_view file, std::int64_t record) {
    // A file listed from a folder may be named with any bytes.
    return " (" + escapeControlBytes(file) + ", record " + std::to_string(record) + ")";
}

std::string CompilingRecordNote() {
    if (compilingFile.empty()) return {};
    return RecordNote(compilingFile, compilingRecord);
}

void checkListIndex(long long index, long long size, const char* countName, long long count) {
    if (index >= 0 && index < size) return;
    raiseError(kErrSubscript, errorDescription(kErrSubscript) + ": " + countName + " is " + std::to_string(count) +
                                  ", the list holds " + std::to_string(size));
}

}  // namespace qf

// The file and record that a level loader hands to a record compiler, so
// that the compiler's fatal report names where the bad record lies and the
// compiled record keeps where it came from (RecordOrigin):
//
//   for (std::int32_t k = 0; k < count; ++k) {
//       CompilingRecordScope where(objects.path(), k + 2);
//       Objects.at(k) = CompileObject(objects.element<ObjectSource>(k), graphics);
//   }
//
// It is a ReadingFile (platform/runtime/reading_context.h) that keeps its
// own copy of the file's name. Outside such a scope the compilers report
// without the note.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/reading_context.h"

namespace qf {

class CompilingRecordScope {
public:
    CompilingRecordScope(std::string file, std::int64_t record);
    ~CompilingRecordScope();
    CompilingRecordScope(const CompilingRecordScope&) = delete;
    CompilingRecordScope& operator=(const CompilingRecordScope&) = delete;

private:
    std::string file_;
    ReadingFile reading_;
};

// Raises the runtime's error 9 unless 0 <= index < size, with a description
// that says which count ran past its list: "Subscript out of range: Images
// is 21, the list holds 20".
void checkListIndex(long long index, long long size, const char* countName, long long count);

}  // namespace qf

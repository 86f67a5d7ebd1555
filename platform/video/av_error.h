// Small helpers shared by the libav-based video code: quiet logging and the
// translation of libav error codes into the runtime's errors.
#pragma once

#include <string>

namespace qf {

// The runtime's number for a file that is not a clip libav can read.
inline constexpr int kErrInvalidFileFormat = 321;

// Silences libav's own console output (once per process). Broken input is
// reported through our errors, not through libav's log.
void quietAvLog();

// The text libav gives for an error code.
std::string avErrorText(int avError);

// Throws the RuntimeError that fits a libav error code: file-system
// failures keep their classic numbers (53 not found, 76 path not found,
// 75 access, 61 disk full, 7 out of memory); anything else becomes
// `fallbackNumber` with `what` and libav's text as its description.
[[noreturn]] void raiseAvError(int avError, int fallbackNumber, const std::string& what);

// The runtime's number for a system errno value (0 when it has none).
int errnoToErrorNumber(int err);

}  // namespace qf

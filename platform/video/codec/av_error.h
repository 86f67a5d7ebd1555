// Small helpers shared by the libav-based video code: quiet logging and the
// translation of libav error codes into the runtime's errors.
#pragma once

#include <string>

#include "platform/video/clip_source.h"  // kErrInvalidFileFormat

namespace qf {

// Silences libav's own console output (once per process). Broken input is
// reported through our errors, not through libav's log.
void quietAvLog();

// Throws the RuntimeError that fits a libav error code: 7 when libav ran
// out of memory, else `fallbackNumber` with `what` and libav's text as its
// description. (File errors come from our own input and output code.)
[[noreturn]] void raiseAvError(int avError, int fallbackNumber, const std::string& what);

}  // namespace qf

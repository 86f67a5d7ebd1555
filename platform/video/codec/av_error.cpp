/*
 * Translates libav failures into runtime errors and silences libav's logging once per process.
 * AVERROR(ENOMEM) goes to raiseSystemError with kErrOutOfMemory and ENOMEM. Any other code raises
 * the caller's number, described by `what` followed by libav's text in parentheses.
 */
#include "platform/video/codec/av_error.h"

#include <cerrno>
#include <mutex>

#include "platform/runtime/error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace qf {
namespace {

// The text libav gives for an error code.
std::string avErrorText(int avError) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(avError, text, sizeof text);
    return text;
}

}  // namespace

void quietAvLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

void raiseAvError(int avError, int fallbackNumber, const std::string& what) {
    if (avError == AVERROR(ENOMEM)) {
        raiseSystemError(kErrOutOfMemory, ENOMEM);
    }
    raiseError(fallbackNumber, what + " (" + avErrorText(avError) + ")");
}

}  // namespace qf

/*
 * Bridges libav and the runtime's errors. It silences libav's logging once per process and turns
 * codes into libav's text. raiseAvError maps a code whose errno is a file-system or memory failure
 * to that runtime number, keeping the errno; any other code falls back to the caller's number.
 */
#include "platform/video/av_error.h"

#include <cerrno>
#include <mutex>

#include "platform/runtime/error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace qf {

void quietAvLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string avErrorText(int avError) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(avError, text, sizeof text);
    return text;
}

int errnoToErrorNumber(int err) {
    switch (err) {
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return kErrPathFileAccess;
        case ENOSPC:
        case EDQUOT: return kErrDiskFull;
        case ENOMEM: return kErrOutOfMemory;
        default: return 0;
    }
}

void raiseAvError(int avError, int fallbackNumber, const std::string& what) {
    if (avError < 0) {
        // AVUNERROR gives back the errno, so AVERROR(ENOENT) yields ENOENT and then
        // kErrFileNotFound.
        const int number = errnoToErrorNumber(AVUNERROR(avError));
        if (number != 0) {
            RuntimeError error(number);
            error.info().lastSystemError = AVUNERROR(avError);
            throw error;
        }
    }
    raiseError(fallbackNumber, what + " (" + avErrorText(avError) + ")");
}

}  // namespace qf

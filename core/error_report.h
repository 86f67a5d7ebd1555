// The engine's current error and the fatal error report.
//
// CurrentError is the engine's one error record: a failing operation fills
// it (SetCurrentError, done by the handler helpers below when they catch),
// handlers amend its Source or Description and pass it to ReportError,
// which logs it, prints it in red on the backdrop, shows it in a message
// box, removes the temporary files, shuts sound and display down and ends
// the program by throwing ProgramEnd. It never returns.
//
// The handling modes of the engine's procedures:
//   WithFatalHandler(body[, amend])        fatal unless "-NOERRHANDLE"
//   WithFatalHandlerAlways(body, amend)    fatal whatever the switches
//   IgnoreErrorsUnlessNoErrHandle(step)    errors ignored unless "-NOERRHANDLE"
//   IgnoreErrorsAlways(step)               errors ignored always
// An ignored error still fills CurrentError, as the classic Err object does.
//
// A fatal report names where the data it failed on lie: after the handler's
// own words, the description ends with the place of outside data that was
// being read when the error was made (reading_context.h), unless the
// description names that file already: " (...\OBJECTS.DAT, record 2,
// ActionData)". A report made without an error adds the places being read
// as it is made.
#pragma once

#include <cstdint>
#include <string>

#include "core/command_line.h"
#include "platform/runtime/error.h"

namespace qf {

struct ErrorRecord {
    std::int32_t Number = 0;
    std::string Description;
    std::string Source;
    std::int32_t LastSystemError = 0;
};

extern ErrorRecord CurrentError;

// The message-box style every report uses: critical-stop icon, OK button.
inline constexpr int kReportButtons = 16;

// Number 0, texts empty, no system error.
void ClearCurrentError();
// CurrentError = the caught error's number, description, source and
// system error code.
void SetCurrentError(const RuntimeError& error);

// Ends the error's description with the note of the first place of
// `reading` whose file the description does not name (ReadingPlaces::noteFor).
void AddReadingNote(ErrorRecord& error, const ReadingPlaces& reading);

// Reports `error` and ends the program (ProgramEnd(1)). A report that is
// asked for while another runs ends the program at once without a second
// report or box; a failure inside the report costs only its own step.
[[noreturn]] void ReportError(const ErrorRecord& error, int buttons);

// The exit hook: does nothing. ReportError and the normal exit call it.
void EmptyExitProcedure();

// A fatal handler armed unless "-NOERRHANDLE" is given: an error that
// escapes `body` fills CurrentError, `amend(CurrentError)` may set its
// source or description, and ReportError ends the program. With the switch
// the error travels on to the caller.
template <class Body, class Amend>
void WithFatalHandler(Body&& body, Amend&& amend) {
    withErrorHandler(ErrorHandlingOn(), body, [&](const RuntimeError& e) {
        SetCurrentError(e);
        amend(CurrentError);
        AddReadingNote(CurrentError, e.reading());
        ReportError(CurrentError, kReportButtons);
    });
}
template <class Body>
void WithFatalHandler(Body&& body) {
    WithFatalHandler(body, [](ErrorRecord&) {});
}

// The same, armed also with "-NOERRHANDLE".
template <class Body, class Amend>
void WithFatalHandlerAlways(Body&& body, Amend&& amend) {
    withErrorHandler(true, body, [&](const RuntimeError& e) {
        SetCurrentError(e);
        amend(CurrentError);
        AddReadingNote(CurrentError, e.reading());
        ReportError(CurrentError, kReportButtons);
    });
}

// One statement whose error is skipped (filling CurrentError) unless
// "-NOERRHANDLE" is given; returns whether it ran without error.
template <class Step>
bool IgnoreErrorsUnlessNoErrHandle(Step&& step) {
    return ignoreErrors(ErrorHandlingOn(), step, [](const RuntimeError& e) { SetCurrentError(e); });
}

// One statement whose error is always skipped (filling CurrentError).
template <class Step>
bool IgnoreErrorsAlways(Step&& step) {
    return ignoreErrors(true, step, [](const RuntimeError& e) { SetCurrentError(e); });
}

}  // namespace qf

// The runtime's error object and the two ways a procedure handles errors.
//
// Every failure of the runtime layer, and every error the game raises
// itself, is a RuntimeError carrying a number, a description and a source.
// The numbers of the runtime's own failures are the classic ones listed in
// ErrorNumber. ProgramEnd is not an error: it unwinds to main() when the
// program ends (normally or after a fatal report), so tests can observe it.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/reading_context.h"

namespace qf {

enum ErrorNumber : int {
    kErrInvalidCall = 5,      // "Invalid procedure call or argument"
    kErrOverflow = 6,         // "Overflow"
    kErrOutOfMemory = 7,      // "Out of memory"
    kErrSubscript = 9,        // "Subscript out of range"
    kErrDivisionByZero = 11,  // "Division by zero"
    kErrTypeMismatch = 13,    // "Type mismatch"
    kErrBadFileName = 52,     // "Bad file name or number"
    kErrFileNotFound = 53,    // "File not found"
    kErrDeviceIo = 57,        // "Device I/O error"
    kErrFileExists = 58,      // "File already exists"
    kErrBadRecordLength = 59, // "Bad record length"
    kErrDiskFull = 61,        // "Disk full"
    kErrInputPastEnd = 62,    // "Input past end of file"
    kErrBadRecordNumber = 63, // "Bad record number"
    kErrTooManyFiles = 67,    // "Too many files"
    kErrPathFileAccess = 75,  // "Path/File access error"
    kErrPathNotFound = 76,    // "Path not found"
    kErrInvalidPropertyValue = 380,  // "Invalid property value"
    kErrDuplicateKey = 457,   // "This key is already associated with an element of this collection"
};

// The standard description of a runtime error number ("Overflow" for 6);
// "Application-defined or object-defined error" for numbers it does not know.
std::string errorDescription(int number);

struct ErrorInfo {
    int number = 0;
    std::string description;
    std::string source;
    int lastSystemError = 0;
};

// A description is made of the runtime's and the game's words and of names
// from outside (files, fields of level files); it never holds a control
// byte but tab: others are shown as "\xNN" (control_bytes.h), so that a
// description cannot break the lines of the log or of a message box. The
// game's own line breaks are added to its error record afterwards.
//
// An error takes the places of outside data being read when it is made
// (reading_context.h), so that its report can name them.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorInfo info);
    // The runtime's own failure: the standard description, source "proQuillory".
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description, std::string source = "proQuillory");

    const ErrorInfo& info() const { return info_; }
    // For the number, source and system error; a description is set through
    // setDescription.
    ErrorInfo& info() { return info_; }
    void setDescription(std::string_view description);
    int number() const { return info_.number; }
    const std::string& description() const { return info_.description; }
    const std::string& source() const { return info_.source; }
    // What was being read when the error was made.
    const ReadingPlaces& reading() const { return reading_; }

    const char* what() const noexcept override { return info_.description.c_str(); }

private:
    ErrorInfo info_;
    ReadingPlaces reading_ = ReadingPlaces::now();
};

// Throws RuntimeError(number) with the standard description.
[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, std::string description, std::string source = "proQuillory");

// Throws RuntimeError(number) with the standard description and the
// operating system's error code (errno) as lastSystemError.
[[noreturn]] void raiseSystemError(int number, int systemError);

// Raises `number` (9 by default) unless lo <= value <= hi. For counts,
// indexes and offsets that come from outside data.
inline void checkRange(long long value, long long lo, long long hi, int number = kErrSubscript) {
    if (value < lo || value > hi) raiseError(number);
}

// Thrown to end the program; main() catches it and returns exitCode.
class ProgramEnd : public std::exception {
public:
    explicit ProgramEnd(int exitCode = 0) : exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }
    const char* what() const noexcept override { return "program ended"; }

private:
    int exitCode_;
};

// Turns whatever a statement threw into the runtime's error object:
// RuntimeError as is, std::bad_alloc as 7, std::out_of_range as 9, other
// standard exceptions as 5. ProgramEnd is never converted (rethrown).
RuntimeError toRuntimeError(std::exception_ptr e);

// A procedure with a fatal handler: when `armed`, runs `body` and passes any
// error it raises (converted by toRuntimeError) to `handler`; when not armed
// (the "-NOERRHANDLE" switch), runs `body` and lets errors travel on.
// ProgramEnd always travels on.
template <class Body, class Handler>
void withErrorHandler(bool armed, Body&& body, Handler&& handler) {
    if (!armed) {
        body();
        return;
    }
    try {
        body();
    } catch (const ProgramEnd&) {
        throw;
    } catch (...) {
        handler(toRuntimeError(std::current_exception()));
    }
}

// "Errors ignored, next statement": runs one statement; when `ignore` is
// true an error it raises is dropped (and handed to `onError` if given, so
// that callers can record it as their current error). When `ignore` is
// false the error travels on. ProgramEnd always travels on.
template <class Statement, class OnError>
bool ignoreErrors(bool ignore, Statement&& statement, OnError&& onError) {
    if (!ignore) {
        statement();
        return true;
    }
    try {
        statement();
        return true;
    } catch (const ProgramEnd&) {
        throw;
    } catch (...) {
        onError(toRuntimeError(std::current_exception()));
        return false;
    }
}

template <class Statement>
bool ignoreErrors(bool ignore, Statement&& statement) {
    return ignoreErrors(ignore, std::forward<Statement>(statement), [](const RuntimeError&) {});
}

}  // namespace qf

/*
 * Maps error numbers to their standard texts and builds RuntimeError objects. Every constructor
 * that takes a description passes it through setDescription, so control bytes from outside names
 * end up escaped. An error made from a number alone takes its text from errorDescription.
 * toRuntimeError turns anything a statement threw into this one type.
 */
#include "platform/runtime/error.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/runtime/control_bytes.h"

namespace qf {

std::string errorDescription(int number) {
    switch (number) {
        case 3: return "Return without GoSub";
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 59: return "Bad record length";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 321: return "Invalid file format";
        case 380: return "Invalid property value";
        case 457: return "This key is already associated with an element of this collection";
        case 481: return "Invalid picture";
        default: return "Application-defined or object-defined error";
    }
}

// info_ is moved in first, and its description is then replaced by an escaped copy of itself.
RuntimeError::RuntimeError(ErrorInfo info) : info_(std::move(info)) { setDescription(info_.description); }

// The standard texts hold no control bytes, so this constructor skips setDescription.
RuntimeError::RuntimeError(int number)
    : info_{number, errorDescription(number), "proQuillory", 0} {}

RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : info_{number, {}, std::move(source), 0} {
    setDescription(description);
}

void RuntimeError::setDescription(std::string_view description) { info_.description = escapeControlBytes(description); }

void raiseError(int number) { throw RuntimeError(number); }

void raiseError(int number, std::string description, std::string source) {
    throw RuntimeError(number, std::move(description), std::move(source));
}

void raiseSystemError(int number, int systemError) {
    // lastSystemError is set through the non-const info(), because no constructor takes it.
    RuntimeError error(number);
    error.info().lastSystemError = systemError;
    throw error;
}

RuntimeError toRuntimeError(std::exception_ptr e) {
    try {
        // Rethrowing is the only way to learn what type an exception_ptr holds. RuntimeError and
        // ProgramEnd both derive from std::exception, so their clauses must come before the
        // std::exception clause, which would otherwise take them.
        std::rethrow_exception(e);
    } catch (const RuntimeError& err) {
        return err;
    } catch (const ProgramEnd&) {
        throw;
    } catch (const std::bad_alloc&) {
        return RuntimeError(kErrOutOfMemory);
    } catch (const std::out_of_range&) {
        return RuntimeError(kErrSubscript);
    } catch (const std::exception& other) {
        // The standard exception's text becomes the description and is escaped by the
        // three-argument constructor like any other.
        return RuntimeError(kErrInvalidCall, other.what());
    } catch (...) {
        return RuntimeError(kErrInvalidCall);
    }
}

}  // namespace qf

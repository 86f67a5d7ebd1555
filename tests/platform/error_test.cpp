/*
 * Checks the runtime error type and its helpers: the classic description for each number, escaping
 * of control bytes in descriptions, and conversion of foreign exceptions into runtime errors. It
 * also checks the two ways a caller catches errors, a handler or skipping the failing statement.
 * Throughout, ProgramEnd is kept apart and is never handled as an error.
 */
#include "platform/runtime/error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/runtime/control_bytes.h"
#include "platform/runtime/files.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

TEST(ErrorTest, DescriptionsOfClassicNumbers) {
    const struct {
        int number;
        const char* description;
    } cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {53, "File not found"},
        {62, "Input past end of file"},
        {76, "Path not found"},
        {321, "Invalid file format"},
        {457, "This key is already associated with an element of this collection"},
        {-1, "Application-defined or object-defined error"},
        {0, "Application-defined or object-defined error"},
    };
    // Numbers without a known description, here -1 and 0, fall back to the generic application
    // text. A RuntimeError built from a number alone gives that text as what() and has the fixed
    // source.
    for (const auto& c : cases) {
        EXPECT_EQ(errorDescription(c.number), c.description) << c.number;
        const RuntimeError error(c.number);
        EXPECT_EQ(error.number(), c.number);
        EXPECT_STREQ(error.what(), c.description);
        EXPECT_EQ(error.source(), "proQuillory");
    }
}

TEST(ErrorTest, ControlBytesShowEscapedButTabAndWhatACallerKeeps) {
    const struct {
        std::string text, kept, shown;
    } cases[] = {
        {"plain \x7F\x80\xFF text", "\t", "plain \x7F\x80\xFF text"},
        {std::string("\0\x01\x1F", 3), "\t", "\\x00\\x01\\x1F"},
        {"A\r\nB\tC", "\t", "A\\x0D\\x0AB\tC"},
        {"A\r\nB\tC\x1B", "\t\n", "A\\x0D\nB\tC\\x1B"},
        {"", "\t", ""},
    };
    // Bytes below 0x20 become backslash-x with two upper-case hex digits unless they are in the
    // kept set. 0x7F and bytes from 0x80 up are left alone. With a newline kept, the CR before it
    // is still escaped.
    for (const auto& c : cases) EXPECT_EQ(escapeControlBytes(c.text, c.kept), c.shown) << c.shown;
}

// An error's description names files and fields from outside: whatever way
// it is made, it holds no control byte but tab.
TEST(ErrorTest, DescriptionsShowControlBytesEscaped) {
    // Escaping applies however the description is set (constructor, ErrorInfo or setDescription),
    // and what() returns the escaped text too.
    EXPECT_EQ(RuntimeError(5, "bad\nname\t1").description(), "bad\\x0Aname\t1");
    EXPECT_EQ(RuntimeError(ErrorInfo{9, "a\rb", "src\n", 0}).description(), "a\\x0Db");
    RuntimeError error(53);
    error.setDescription(error.description() + ": /x/\x01.BMP");
    EXPECT_EQ(error.description(), "File not found: /x/\\x01.BMP");
    EXPECT_STREQ(error.what(), "File not found: /x/\\x01.BMP");
    // raiseErrorForFile appends the path after the description and a colon, so CR and LF in the
    // path are escaped as well.
    EXPECT_EQ(test::errorTextOf([] { raiseErrorForFile(kErrFileNotFound, "/x/a\r\nb.bmp"); }),
              "53 File not found: /x/a\\x0D\\x0Ab.bmp");
}

TEST(ErrorTest, RaiseSystemErrorKeepsErrno) {
    try {
        // The system error number, here 2, is kept in info() beside the runtime number and does
        // not replace it.
        raiseSystemError(kErrFileNotFound, 2);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.info().lastSystemError, 2);
    }
}

TEST(ErrorTest, CheckRange) {
    EXPECT_NO_THROW(checkRange(0, 0, 300));
    EXPECT_NO_THROW(checkRange(300, 0, 300));
    // Both bounds are inclusive. The error defaults to kErrSubscript, and a fourth argument
    // replaces it.
    for (const long long bad : {-1LL, 301LL}) {
        EXPECT_EQ(test::errorOf([&] { checkRange(bad, 0, 300); }), kErrSubscript) << bad;
    }
    EXPECT_EQ(test::errorOf([] { checkRange(70000, 0, 32767, kErrOverflow); }), kErrOverflow);
}

TEST(ErrorTest, ToRuntimeErrorConvertsStandardExceptions) {
    // convert maps whatever thrower throws. The fallback RuntimeError(0) is reached only when
    // nothing is thrown.
    const auto convert = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return toRuntimeError(std::current_exception());
        }
        return RuntimeError(0);
    };
    // A RuntimeError passes through with its own source, and bad_alloc and out_of_range map to
    // their classic numbers. Any other std::exception becomes kErrInvalidCall and keeps what(), a
    // thrown int also becomes kErrInvalidCall, and ProgramEnd is rethrown rather than converted.
    EXPECT_EQ(convert([] { throw RuntimeError(-212, "own", "proQuillory:RunLevel"); }).source(), "proQuillory:RunLevel");
    EXPECT_EQ(convert([] { throw std::bad_alloc(); }).number(), kErrOutOfMemory);
    EXPECT_EQ(convert([] { throw std::out_of_range("x"); }).number(), kErrSubscript);
    const RuntimeError other = convert([] { throw std::runtime_error("broken"); });
    EXPECT_EQ(other.number(), kErrInvalidCall);
    EXPECT_EQ(other.description(), "broken");
    EXPECT_EQ(convert([] { throw 42; }).number(), kErrInvalidCall);
    EXPECT_THROW(convert([] { throw ProgramEnd(3); }), ProgramEnd);
}

TEST(ErrorTest, WithErrorHandlerArmedAndUnarmed) {
    int handled = 0;
    // When armed, the handler receives the error and withErrorHandler returns normally. When
    // unarmed, the error propagates and the handler is never called.
    withErrorHandler(true, [] { raiseError(kErrFileNotFound); },
                     [&](const RuntimeError& e) { handled = e.number(); });
    EXPECT_EQ(handled, 53);

    handled = 0;
    EXPECT_THROW(withErrorHandler(false, [] { raiseError(kErrFileNotFound); },
                                  [&](const RuntimeError&) { handled = 1; }),
                 RuntimeError);
    EXPECT_EQ(handled, 0);

    // The end of the program is never an error to handle.
    EXPECT_THROW(withErrorHandler(true, [] { throw ProgramEnd(0); }, [&](const RuntimeError&) { handled = 1; }),
                 ProgramEnd);
    EXPECT_EQ(handled, 0);
}

TEST(ErrorTest, IgnoreErrorsSkipsOnlyTheFailingStatement) {
    int reached = 0;
    // ignoreErrors returns false when the statement raised an error and true when it ran through,
    // so a caller can tell a skipped statement from a finished one.
    EXPECT_FALSE(ignoreErrors(true, [] { raiseError(kErrPathFileAccess); }));
    EXPECT_TRUE(ignoreErrors(true, [&] { ++reached; }));
    EXPECT_EQ(reached, 1);

    int recorded = 0;
    // The optional third argument receives the error that was skipped, here number 75.
    EXPECT_FALSE(ignoreErrors(true, [] { raiseError(kErrPathFileAccess); },
                              [&](const RuntimeError& e) { recorded = e.number(); }));
    EXPECT_EQ(recorded, 75);

    EXPECT_THROW(ignoreErrors(false, [] { raiseError(kErrPathFileAccess); }), RuntimeError);
    EXPECT_THROW(ignoreErrors(true, [] { throw ProgramEnd(1); }), ProgramEnd);
}

}  // namespace
}  // namespace qf

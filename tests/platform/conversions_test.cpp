/*
 * Checks the numeric conversions against the classic runtime's rules. intFloor and fix differ only
 * on negative values. cLng and cInt round half to even before checking the range, and intDivide
 * rounds both operands before dividing. val reads as much of a leading number as it can, while
 * cDbl and cLng on text need the whole text to be a number. cStr and str print at most fifteen
 * significant digits, and every failure is checked as a runtime error number through errorOf.
 */
#include "platform/runtime/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"

namespace qf {
namespace {

using test::errorOf;

// intFloor rounds down and fix drops the fraction, so -0.1 gives -1 and 0. 1e300 passes through
// both because neither narrows to an integer type.
TEST(ConversionsTest, IntAndFix) {
    const struct {
        double value, floor, truncated;
    } cases[] = {
        {2.5, 2, 2}, {-2.5, -3, -2}, {-0.1, -1, 0}, {7.0, 7, 7}, {1e300, 1e300, 1e300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intFloor(c.value), c.floor) << c.value;
        EXPECT_EQ(fix(c.value), c.truncated) << c.value;
    }
}

TEST(ConversionsTest, CLngAndCIntRoundHalfToEven) {
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {-0.5, 0}, {2147483647.4, 2147483647}, {-2147483648.5, -2147483648},
    };
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. The last two cases
    // show that a value rounding onto an int32 bound is still accepted.
    for (const auto& c : cases) EXPECT_EQ(cLng(c.value), c.rounded) << c.value;
    EXPECT_EQ(cInt(-32768.5), -32768);
    EXPECT_EQ(cInt(4.5), 4);
}

TEST(ConversionsTest, OverflowIsErrorSix) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2147483647.5 is a tie whose even neighbour 2147483648 lies past the int32 maximum, so
    // rounding happens before the range check. NaN also counts as overflow.
    EXPECT_EQ(errorOf([] { cLng(2147483647.5); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { cLng(-2147483649.0); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { cLng(1e300); }), kErrOverflow);
    EXPECT_EQ(errorOf([&] { cLng(nan); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { cInt(32768.0); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { cInt(32767.5); }), kErrOverflow);  // rounds to the even 32768
    EXPECT_EQ(errorOf([] { cInt(-32769.0); }), kErrOverflow);
}

TEST(ConversionsTest, IntegerDivision) {
    const struct {
        double a, b;
        std::int32_t quotient;
    } cases[] = {
        {7.5, 2, 4},    // 7.5 rounds to 8 first
        {6.5, 2, 3},    // 6.5 rounds to 6
        {7, 2.5, 3},    // 2.5 rounds to 2
        {-7, 2, -3},    // truncated towards zero
        {7, -2, -3},
        {1, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(intDivide(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(errorOf([] { intDivide(5, 0); }), kErrDivisionByZero);
    EXPECT_EQ(errorOf([] { intDivide(5, 0.4); }), kErrDivisionByZero);  // 0.4 rounds to 0
    // The quotient 2147483648 is the only one here past int32.
    EXPECT_EQ(errorOf([] { intDivide(-2147483648.0, -1); }), kErrOverflow);
    // 3e9 fails even though 1.5e9 would fit, so each rounded operand must itself fit in int32
    // before dividing.
    EXPECT_EQ(errorOf([] { intDivide(3e9, 2); }), kErrOverflow);
}

TEST(ConversionsTest, ValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},       {" 3.5e1", 35},    {"abc", 0},          {"&H1F", 31},
        {"&h1f", 31},        {"&O17", 15},      {"&HFFFF", -1},      {"&H8000", -32768},
        {"&H10000", 65536},  {"&HFFFFFFFF", -1}, {"&H", 0},          {"&X12", 0},
        {"", 0},             {"-4.25", -4.25},  {"+7", 7},           {"1 2 3", 123},
        {" \t\n 42", 42},    {"1.2.3", 1.2},    {".5", 0.5},         {"5.", 5},
        {"1e3", 1000},       {"1D2", 100},      {"2E-1", 0.2},       {"1e", 1},
        {"1e+", 1},          {"3e1x", 30},      {"--5", 0},          {"- 5", -5},
        {"12 34 5abc", 12345}, {"0x1F", 0},     {"1,5", 1},          {"1e-400", 0},
    };
    // &HFFFF and &H8000 read as signed 16-bit values (-1 and -32768), &H10000 stays 65536, and
    // &HFFFFFFFF reads as signed 32-bit -1. Only the & prefix counts, so 0x1F stops at the x.
    // Blanks between digits are skipped, so 1 2 3 gives 123. D marks an exponent like E. An
    // unfinished exponent, a second point or a comma ends the number.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << '"' << c.text << '"';
    // 1e400 overflows a double and &H100000000 needs more than 32 bits, so both are errors, while
    // 1e-400 only underflows to 0.
    EXPECT_EQ(errorOf([] { val("1e400"); }), kErrOverflow);
    EXPECT_EQ(errorOf([] { val("&H100000000"); }), kErrOverflow);
}

TEST(ConversionsTest, StrictTextConversions) {
    // Unlike val, these need the whole text to be one number apart from surrounding blanks, so
    // 12abc and 1 2 are type mismatches. On text, cLng rounds as it does on a number: 2.5 gives 2.
    EXPECT_DOUBLE_EQ(cDbl(" 12.5 "), 12.5);
    EXPECT_DOUBLE_EQ(cDbl("-1e2"), -100);
    EXPECT_EQ(cLng("45"), 45);
    EXPECT_EQ(cLng("2.5"), 2);
    for (const char* bad : {"", " ", "12abc", "1 2", "abc", "-", "1e"}) {
        EXPECT_EQ(errorOf([&] { cDbl(bad); }), kErrTypeMismatch) << '"' << bad << '"';
    }
    EXPECT_EQ(errorOf([] { cLng("3000000000"); }), kErrOverflow);
}

TEST(ConversionsTest, NumbersAsText) {
    // A float prints at its own precision, so 4.1f shows as 4.1 and not as the longer digits of
    // its double value.
    EXPECT_EQ(cStr(4.1f), "4.1");
    EXPECT_EQ(cStr(5.0f), "5");
    EXPECT_EQ(cStr(4.9f), "4.9");
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},        {-0.0, "0"},          {5.0, "5"},        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3.0, "0.333333333333333"},     {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},   {1e20, "1E+20"},      {0.0001, "0.0001"}, {0.00001, "1E-05"},
        {2147483647.0, "2147483647"},
    };
    // At most fifteen significant digits: 0.1 + 0.2 prints as 0.3 and 1/3 as fifteen threes. 1e15
    // needs sixteen digits and switches to E notation, as do values below 0.0001, with a signed
    // two-digit exponent. -0.0 prints as 0.
    for (const auto& c : cases) EXPECT_EQ(cStr(c.value), c.text) << c.value;
    EXPECT_EQ(cStr(-12), "-12");
    // str puts a space where a non-negative number's sign would go; cStr does not.
    EXPECT_EQ(str(12), " 12");
    EXPECT_EQ(str(-12), "-12");
    EXPECT_EQ(str(2.5), " 2.5");
    EXPECT_EQ(str(-2.5), "-2.5");
}

}  // namespace
}  // namespace qf

// Numeric conversions with the semantics of the classic runtime.
//
//   intFloor(x)      Int: the largest whole number not above x (-2.5 -> -3).
//   fix(x)           Fix: x with its fraction dropped (-2.5 -> -2).
//   roundHalfEven(x) x rounded to a whole number, halves to the even one
//                    (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the rounding of every
//                    conversion to a whole number below.
//   cLng(x)          CLng: x rounded half-even to a 32-bit signed number;
//                    outside that range (or not a number) is error 6.
//   cInt(x)          CInt: the same for 16-bit signed.
//   intDivide(a, b)  a \ b: both operands rounded half-even to 32-bit
//                    numbers first (error 6 outside), then divided with the
//                    result truncated towards zero; b = 0 is error 11.
//   val(text)        Val: the number at the start of a text, 0 when there is
//                    none; never fails except by overflow (error 6).
//   cDbl(text)       CDbl of a text: the whole text must be a number (blanks
//                    around it allowed); anything else is error 13.
//   cLng(text)       CLng of a text: cLng(cDbl(text)).
//   cStr(x)          CStr: a 64-bit float with up to 15 significant digits,
//                    a 32-bit float with up to 7, without trailing zeros,
//                    "E+nn"/"E-nn" notation for very large or small values
//                    (4.1f -> "4.1", 5.0 -> "5", 1e20 -> "1E+20"). Always "."
//                    as the decimal point.
//   str(x)           Str: cStr(x) with a leading blank for x >= 0.
//
// Val in detail: blanks, tabs and line feeds anywhere in the text are
// skipped. Then an optional sign, digits with at most one decimal point and
// an optional exponent (e, E, d or D, an optional sign and digits) are
// read; reading stops at the first other character ("12abc" -> 12,
// "1 2 3" -> 123, " 3.5e1" -> 35). "&H" followed by hex digits and "&O"
// followed by octal digits give whole numbers; values up to &HFFFF are
// 16-bit and values up to &HFFFFFFFF 32-bit, both signed ("&HFFFF" -> -1,
// "&H10000" -> 65536); beyond 32 bits is error 6.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// True as the runtime holds it in a number; False is 0. The game's flags
// are 16-bit numbers that hold one or the other.
inline constexpr std::int16_t kTrue = -1;
// A flag from a truth value: kTrue or 0.
constexpr std::int16_t toFlag(bool value) { return value ? kTrue : std::int16_t{0}; }

double intFloor(double value);
double fix(double value);
double roundHalfEven(double value);

std::int32_t cLng(double value);
std::int16_t cInt(double value);
std::int32_t intDivide(double dividend, double divisor);

double val(std::string_view text);
double cDbl(std::string_view text);
std::int32_t cLng(std::string_view text);
inline std::int32_t cLng(const char* text) { return cLng(std::string_view(text)); }
inline std::int32_t cLng(const std::string& text) { return cLng(std::string_view(text)); }

std::string cStr(double value);
std::string cStr(float value);
template <std::integral I>
std::string cStr(I value) {
    return std::to_string(value);
}

std::string str(double value);
std::string str(float value);
template <std::integral I>
std::string str(I value) {
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

}  // namespace qf

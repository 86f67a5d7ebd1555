/*
 * Numeric helpers with the classic runtime's rules. Every conversion to a whole number goes
 * through roundHalfEven and then a range check that raises error 6. Text is read by NumberScanner:
 * val runs it with blanks skipped anywhere and turns "no number" into 0, while cDbl skips blanks
 * only around the number and also requires that nothing but blanks follows. Output goes through
 * formatGeneral, at 15 significant digits for a double and 7 for a float.
 */
#include "platform/runtime/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/runtime/error.h"

namespace qf {

double intFloor(double value) { return std::floor(value); }

double fix(double value) { return std::trunc(value); }

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    // A fraction of exactly 0.5 goes to the even neighbour: 2.5 has below 2 and fmod 0, giving 2;
    // -2.5 has below -3 and fmod -1, giving -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

namespace {

template <class Int>
Int roundToInt(double value) {
    // NaN fails every comparison and would slip past the range check below, so it is caught first.
    if (std::isnan(value)) raiseError(kErrOverflow);
    const double rounded = roundHalfEven(value);
    // The range is checked after rounding: for 16 bits, 32767.4 rounds to 32767 and fits, while
    // 32767.5 rounds to the even 32768 and raises.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        raiseError(kErrOverflow);
    }
    return static_cast<Int>(rounded);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // 99 is above every radix, so the loop in scanRadix stops at any other character, including
    // the '\0' that peek gives at the end; an 8 or 9 in an octal number stops it too.
    return 99;
}

// Reads a text as Val does, skipping blanks, and reports how far it got.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text, bool skipInnerBlanks)
        : text_(text), skipInner_(skipInnerBlanks) {}

    // The number at the start; nullopt when there is none.
    std::optional<double> scan() {
        skipBlanks();
        if (peek() == '&') return scanRadix();
        std::string clean;
        if (peek() == '+' || peek() == '-') clean += take();
        bool digits = false;
        bool point = false;
        for (;;) {
            const char c = peek();
            if (isDigit(c)) {
                digits = true;
                clean += take();
            } else if (c == '.' && !point) {
                point = true;
                clean += take();
            } else {
                break;
            }
        }
        // A lone sign or point is no number: "-" and "." give nullopt.
        if (!digits) return std::nullopt;
        const char e = peek();
        if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
            const std::size_t mark = pos_;
            take();
            // 'd' and 'D' are written into clean as 'e', so parse finds the exponent by 'e' alone.
            std::string exponent = "e";
            if (peek() == '+' || peek() == '-') exponent += take();
            bool expDigits = false;
            while (isDigit(peek())) {
                expDigits = true;
                exponent += take();
            }
            if (expDigits) {
                clean += exponent;
            } else {
                pos_ = mark;  // "1e" is 1: the letter is not part of the number
            }
        }
        return parse(clean);
    }

    // True when only blanks are left.
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }

private:
    char peek() {
        // For val, blanks are skipped at every look, so "- 1 5" reads as -15. cDbl stops at the
        // first inner blank, and its atEnd check then fails on the digits that follow.
        if (skipInner_) skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    char take() { return text_[pos_++]; }
    void skipBlanks() {
        while (pos_ < text_.size() && isSkippedBlank(text_[pos_])) ++pos_;
    }

    std::optional<double> scanRadix() {
        take();  // '&'
        const char kind = peek();
        int radix = 0;
        if (kind == 'h' || kind == 'H') radix = 16;
        if (kind == 'o' || kind == 'O') radix = 8;
        if (radix == 0) return std::nullopt;
        take();
        std::uint64_t value = 0;
        bool digits = false;
        for (int d = digitValue(peek()); d < radix; d = digitValue(peek())) {
            take();
            digits = true;
            value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
            // Checked after every digit, so value is at most 0xFFFFFFFF before the next multiply
            // and cannot wrap 64 bits; "&H100000000" raises.
            if (value > 0xFFFFFFFFull) raiseError(kErrOverflow);
        }
        if (!digits) return std::nullopt;
        // Values up to 0xFFFF are read as 16-bit two's complement and larger ones as 32-bit:
        // 0x8000 gives -32768 and 0x80000000 gives -2147483648.
        if (value <= 0xFFFFu) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    }

    static double parse(const std::string& clean) {
        const char* first = clean.data();
        if (*first == '+') ++first;
        double result = 0.0;
        const auto [end, ec] = std::from_chars(first, clean.data() + clean.size(), result);
        (void)end;
        if (ec == std::errc::result_out_of_range) {
            // Overflow is an error; a value too small to hold is zero.
            const auto e = clean.find('e');
            // The character after 'e' always exists, because scan only appends an exponent that
            // has digits; "1e-400" gives 0, while "1e400" raises 6.
            if (e != std::string::npos && clean[e + 1] == '-') return 0.0;
            raiseError(kErrOverflow);
        }
        if (!std::isfinite(result)) raiseError(kErrOverflow);
        return result;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool skipInner_;
};

std::string formatGeneral(double value, int precision) {
    if (!std::isfinite(value)) raiseError(kErrOverflow);
    // Zero, including -0.0, which equals 0.0, is written "0" rather than "-0".
    if (value == 0.0) return "0";
    char buffer[64];
    // Precision counts significant digits, and the general format drops trailing zeros, so 1.0/3
    // at 15 gives "0.333333333333333".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (ec != std::errc()) raiseError(kErrOverflow);
    std::string out(buffer, end);
    const auto e = out.find('e');
    if (e == std::string::npos) return out;
    // "1e+20" -> "1E+20"; the exponent has at least two digits already.
    out[e] = 'E';
    return out;
}

}  // namespace

std::int32_t cLng(double value) { return roundToInt<std::int32_t>(value); }

std::int16_t cInt(double value) { return roundToInt<std::int16_t>(value); }

std::int32_t intDivide(double dividend, double divisor) {
    const std::int32_t a = cLng(dividend);
    const std::int32_t b = cLng(divisor);
    if (b == 0) raiseError(kErrDivisionByZero);
    // -2147483648 divided by -1 would give 2147483648, which is beyond 32 bits, so it raises 6
    // instead.
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1) raiseError(kErrOverflow);
    return a / b;
}

double val(std::string_view text) {
    NumberScanner scanner(text, true);
    return scanner.scan().value_or(0.0);
}

double cDbl(std::string_view text) {
    NumberScanner scanner(text, false);
    const auto number = scanner.scan();
    // Anything other than blanks after the number, as in "12abc" or "1e", is a type mismatch.
    if (!number || !scanner.atEnd()) raiseError(kErrTypeMismatch);
    return *number;
}

std::int32_t cLng(std::string_view text) { return cLng(cDbl(text)); }

std::string cStr(double value) { return formatGeneral(value, 15); }

std::string cStr(float value) { return formatGeneral(static_cast<double>(value), 7); }

// -0.0 is not below 0.0, so it also gets the leading blank: " 0".
std::string str(double value) { return value >= 0.0 ? " " + cStr(value) : cStr(value); }

std::string str(float value) { return value >= 0.0f ? " " + cStr(value) : cStr(value); }

}  // namespace qf

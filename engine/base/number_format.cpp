#include "engine/base/number_format.h"

#include "engine/base/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

namespace {

// A finite value as its exact decimal digits: |value| = 0.d1 d2 d3 ... x 10^point, with no
// leading or trailing zeros in `digits`; zero has no digits. `point` is the number of digits
// before the decimal point (zero or negative for values below 0.1).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
};

// A double's exact decimal expansion has at most 767 significant digits, so std::to_chars with
// this precision writes it without rounding; the digits beyond it are zeros. Rounding this text
// is the only rounding a number goes through.
constexpr int kExactDigits = 770;

Decimal exactDecimal(double value)
{
    Decimal d;
    d.negative = value < 0; // -0.0 is written as 0
    if (value == 0)
        return d;
    char buf[kExactDigits + 16];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kExactDigits);
    // buf holds "d.ddd...e±xx".
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    d.digits.assign(1, text[0]);
    d.digits.append(text.substr(2, e - 2));
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    d.point = exponent + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the exact value (the digit after
// them is 5 or more). A carry past the first digit moves the point; a value that rounds to zero
// loses its sign, so that no form writes "-0".
void roundDigits(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty()) {
        d.negative = false;
        d.point = 0;
    }
}

// The digit at position i of the digit string, '0' outside it.
char digitAt(const Decimal& d, int i)
{
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
}

// Fixed notation with exactly `decimals` decimals of an already rounded decimal.
std::string fixedText(const Decimal& d, int decimals, char separator)
{
    std::string out = d.negative ? "-" : "";
    if (d.point <= 0)
        out += '0';
    for (int i = 0; i < d.point; ++i)
        out += digitAt(d, i);
    if (decimals > 0) {
        out += separator;
        for (int i = 0; i < decimals; ++i)
            out += digitAt(d, d.point + i);
    }
    return out;
}

// "d" + separator + `digits - 1` further digits (none, and no separator, for one digit).
std::string mantissaText(const Decimal& d, int digits, char separator)
{
    std::string out = d.negative ? "-" : "";
    out += digitAt(d, 0);
    if (digits > 1) {
        out += separator;
        for (int i = 1; i < digits; ++i)
            out += digitAt(d, i);
    }
    return out;
}

// The exponent with at least `minDigits` digits, its sign always or only when negative.
std::string exponentText(int exponent, int minDigits, bool alwaysSign)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    std::string digits(buf, res.ptr);
    std::string out = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

// NaN and the infinities as the platform writes them.
std::string nonFiniteText(double value)
{
    return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
}

std::string padLeft(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string formatFixed(double value, int precision, int decimals, char separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::max(precision, 1);
    decimals = std::max(decimals, 0);
    Decimal d = exactDecimal(value);
    // One rounding, at the coarser of the two limits. When a carry makes the value need more
    // than `precision` digits before the separator, rounding at `precision` alone would have
    // carried too, so the test below is the same as after a rounding to `precision` digits.
    roundDigits(d, std::min(precision, d.point + decimals));
    if (d.point > precision)
        return formatGeneral(value, precision, separator);
    return fixedText(d, decimals, separator);
}

std::string formatGeneral(double value, int precision, char separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::max(precision, 1);
    Decimal d = exactDecimal(value);
    roundDigits(d, precision);
    if (d.isZero())
        return "0";
    const int digits = static_cast<int>(d.digits.size());
    if (d.point > precision || d.point < -4)
        return mantissaText(d, digits, separator) + "E" + exponentText(d.point - 1, 0, false);
    return fixedText(d, std::max(digits - d.point, 0), separator);
}

std::string formatShortest(double value, char separator)
{
    return formatGeneral(value, 15, separator);
}

std::string formatExponent(double value, int precision, int exponentDigits, char separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::max(precision, 1);
    Decimal d = exactDecimal(value);
    roundDigits(d, precision);
    const int exponent = d.isZero() ? 0 : d.point - 1;
    return mantissaText(d, precision, separator) + "E" + exponentText(exponent, exponentDigits, true);
}

std::string fileFixed(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return padLeft(nonFiniteText(value), width);
    decimals = std::max(decimals, 0);
    Decimal d = exactDecimal(value);
    roundDigits(d, d.point + decimals);
    return padLeft(fixedText(d, decimals, '.'), width);
}

std::string fileInt(std::int64_t value, int width)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return padLeft(std::string(buf, res.ptr), width);
}

std::string fileExponent(double value, int width)
{
    if (!std::isfinite(value))
        return padLeft(nonFiniteText(value), width);
    const int k = std::clamp(width - 8, 2, 18);
    Decimal d = exactDecimal(value);
    roundDigits(d, k);
    const int exponent = d.isZero() ? 0 : d.point - 1;
    std::string text = d.negative ? "" : " "; // mantissaText writes the "-"
    text += mantissaText(d, k, '.') + "E" + exponentText(exponent, 4, true);
    return padLeft(std::move(text), width);
}

bool tryParseNumber(std::string_view text, char separator, double& value)
{
    // Checks the form and copies it for std::from_chars: '.' as separator, no '+' sign.
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    // The power of ten of the first non-zero digit tells overflow from underflow below.
    int intDigits = 0, firstNonZero = -1; // index among the integer digits
    for (; i < text.size() && isDigit(text[i]); ++i, ++intDigits) {
        if (firstNonZero < 0 && text[i] != '0')
            firstNonZero = intDigits;
        number += text[i];
    }
    long long power = firstNonZero >= 0 ? intDigits - 1 - firstNonZero : 0;
    bool nonZero = firstNonZero >= 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == separator) {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fracDigits) {
            if (!nonZero && text[i] != '0') {
                nonZero = true;
                power = -(fracDigits + 1);
            }
            number += text[i];
        }
    }
    if (intDigits + fracDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            number += text[i++];
        }
        long long exponent = 0;
        const std::size_t expBegin = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
            number += text[i];
        }
        if (i == expBegin)
            return false;
        power += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return false;

    double result = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), result);
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range is either beyond the largest double (overflow: fail) or below the
        // smallest one, which is a value of zero.
        if (power >= 0)
            return false;
        result = number[0] == '-' ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
        return false;
    }
    value = result;
    return true;
}

double parseNumber(std::string_view text, char separator)
{
    double value = 0;
    if (!tryParseNumber(trimBlanks(text), separator, value))
        throw ConversionError(ConversionError::Kind::Float, std::string(text));
    return value;
}

std::int32_t parseInt(std::string_view text)
{
    std::string_view t = trimBlanks(text);
    // std::from_chars takes a '-' but no '+'; after a '+' a digit must follow.
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (t.empty() || !isDigit(t[0]))
            t = {};
    }
    std::int32_t value = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
        throw ConversionError(ConversionError::Kind::Integer, std::string(text));
    return value;
}

} // namespace kv

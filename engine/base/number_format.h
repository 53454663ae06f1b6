#pragma once
// Number to text and text to number, without the C locale: windows pass the user's decimal
// separator, files always use '.'.
//
// Every form rounds the value's exact decimal expansion once, half away from zero (2.5 at 0
// decimals gives "3", 0.125 at 2 gives "0.13", 1.005 - really 1.00499999... - gives "1.00").
// A result that rounds to zero has no minus sign ("0.00", never "-0.00"). NaN and the
// infinities are written "NAN", "INF" and "-INF" (right-aligned in the file forms).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Fixed-point with `precision` significant digits and `decimals` decimals: the value rounded
// once, to the coarser of the two, then padded with zeros to `decimals` digits. A value that
// needs more than `precision` digits before the separator is written in the general exponent
// form instead (formatGeneral with `precision` digits). 1.6228653 at (7, 5) gives "1.62287".
std::string formatFixed(double value, int precision, int decimals, char separator);

// The general form: at most `precision` significant digits, trailing zeros dropped; fixed
// notation unless the value needs more than `precision` digits before the separator or is
// below 1e-5 in magnitude, then "d.dddE-dd"-like exponent notation without leading exponent
// zeros ("1E20", "1.5E-7"). formatShortest is the 15-digit form.
std::string formatGeneral(double value, int precision, char separator);
std::string formatShortest(double value, char separator);

// Exponent form: one digit, the separator, precision-1 digits, "E", the exponent's sign and at
// least `exponentDigits` exponent digits ("1.00E+005" at precision 3, 3 digits).
std::string formatExponent(double value, int precision, int exponentDigits, char separator);

// --- System-file fields ('.' always) -------------------------------------------------------
// The value rounded to `decimals` decimals, right-aligned in `width` characters (the field
// grows when the number needs more).
std::string fileFixed(double value, int width, int decimals);
// An integer right-aligned in `width` characters.
std::string fileInt(std::int64_t value, int width);
// Exponent form: a blank or "-", one digit, ".", k-1 further digits, "E", the exponent's sign,
// four exponent digits, with k = width-8 limited to 2..18 significant digits; padded on the
// left to `width`. Width 12 writes 1e12 as " 1.000E+0012".
std::string fileExponent(double value, int width);

// --- Parsing ---------------------------------------------------------------------------------
// A decimal number with an optional sign, an optional fraction after `separator` and an
// optional exponent; no blanks, no group separators, no hexadecimal, infinity or NaN.
// "1." and ".5" are numbers. Returns false, leaving `value` alone, when the text is not such a
// number or its value overflows a double; a value below the smallest double reads as zero.
bool tryParseNumber(std::string_view text, char separator, double& value);
// As tryParseNumber after trimming blanks; throws ConversionError (Float) with the text as given.
double parseNumber(std::string_view text, char separator);
// A decimal integer with an optional sign, trimmed; throws ConversionError (Integer).
std::int32_t parseInt(std::string_view text);

} // namespace kv

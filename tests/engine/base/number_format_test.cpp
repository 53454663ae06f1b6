/*
 * Holds number output and input to exact texts, mostly through tables of cases run in a loop, with
 * a trace message naming the failing row. The display formatters take a precision and a separator,
 * while the file formatters pad to a width and use a point. The parsers come in a quiet form that
 * returns false and a throwing form that trims first. The last test ties both sides together by
 * reading written fields back.
 */
#include "engine/base/number_format.h"

#include "engine/base/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kv {
namespace {

// The expected texts are worked out by hand from the exact binary values: 0.125, 2.5 and 2.25
// are exact, so they are ties; 1.005 is 1.00499999999999989..., 2.675 is 2.67499999999999982...,
// 0.145 is 0.14499999999999999..., so they round down although their 15-digit forms end in 5.

struct FixedCase {
    double value;
    // Limit on significant digits. 1234.56789 with 6 digits becomes 1234.57, and zeros then fill
    // up the four decimals.
    int precision;
    // Digits after the separator. Whichever of precision and decimals cuts off earlier sets the
    // one place where the value is rounded.
    int decimals;
    char separator;
    const char* expected;
};

// The exponent form takes over when the rounded value has more digits before the separator than
// the precision allows: 9999.6 with 4 digits rounds to 10000, five digits, and gives 1E4.
// 9999999.0 with 7 digits just fits and stays fixed. Rounding happens once: 1.005 taken to 15
// digits first would become 1.005 exactly and then 1.01 instead of 1.00.
TEST(NumberFormat, FormatFixed)
{
    const FixedCase cases[] = {
        {1.6228653, 7, 5, '.', "1.62287"},
        {1234.56789, 6, 4, ',', "1234,5700"},  // 6 significant digits, padded with zeros
        {-0.5, 7, 2, '.', "-0.50"},
        {2.5, 7, 0, '.', "3"},                 // tie, half away from zero, no separator
        {-2.5, 7, 0, '.', "-3"},
        {0.125, 7, 2, '.', "0.13"},            // exact tie
        {-0.125, 7, 2, '.', "-0.13"},
        {1.005, 15, 2, '.', "1.00"},           // below the tie: one rounding only
        {0.145, 7, 2, '.', "0.14"},
        {9.9996, 7, 3, '.', "10.000"},         // carry
        {99.96, 4, 1, '.', "100.0"},
        {0.0, 7, 2, '.', "0.00"},
        {-0.0, 7, 2, '.', "0.00"},
        {-0.004, 7, 2, '.', "0.00"},           // rounds to zero: no minus sign
        {0.006, 7, 2, ',', "0,01"},
        {0.5, 1, 3, '.', "0.500"},
        {0.000123456, 3, 6, '.', "0.000123"},
        {12.3456, 3, 3, '.', "12.300"},        // precision is the coarser limit
        {123.456, 2, 3, '.', "1.2E2"},         // three digits before the separator > p = 2
        {9999.6, 4, 2, '.', "1E4"},            // rounds to five digits before the separator
        {1234567.0, 6, 0, '.', "1.23457E6"},
        {1e12, 7, 2, '.', "1E12"},
        {-1e12, 7, 2, ',', "-1E12"},
        {1e7, 7, 1, '.', "1E7"},
        {9999999.0, 7, 1, '.', "9999999.0"},
    };
    for (const FixedCase& c : cases) {
        // The separator is not traced; value, precision and decimals identify the row.
        SCOPED_TRACE(testing::Message() << c.value << " p=" << c.precision << " d=" << c.decimals);
        EXPECT_EQ(formatFixed(c.value, c.precision, c.decimals, c.separator), c.expected);
    }
}

struct GeneralCase {
    double value;
    // Significant digits at most; trailing zeros are dropped, so 100.0 at 15 digits is "100".
    int precision;
    char separator;
    const char* expected;
};

// Fixed notation holds from 0.00001 up to as many digits before the separator as the precision
// has; outside that range the exponent form is used, without a plus sign or leading zeros. The
// choice falls after rounding: 99999.5 at 5 digits becomes 100000, which has six digits, so the
// text is 1E5.
TEST(NumberFormat, FormatGeneral)
{
    const GeneralCase cases[] = {
        {0.0, 15, '.', "0"},
        {-0.0, 15, '.', "0"},
        {100.0, 15, '.', "100"},
        {0.546074, 15, '.', "0.546074"},
        {0.1 + 0.2, 15, '.', "0.3"},             // 0.30000000000000004 at 15 digits
        {-1.25, 15, ',', "-1,25"},
        {1e20, 15, '.', "1E20"},
        {1.5e-7, 15, ',', "1,5E-7"},
        {1e-5, 15, '.', "0.00001"},               // the smallest fixed magnitude
        {9.99e-6, 15, '.', "9.99E-6"},
        {1e15, 15, '.', "1E15"},                  // 16 digits before the separator
        {999999999999999.0, 15, '.', "999999999999999"},
        {123456789012345678.0, 15, '.', "1.23456789012346E17"},
        {1.0 / 3.0, 15, '.', "0.333333333333333"},
        {2.0 / 3.0, 15, '.', "0.666666666666667"},
        {1e100, 15, '.', "1E100"},
        {-2.5e-300, 15, '.', "-2.5E-300"},
        {5e-324, 15, '.', "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), 15, '.', "1.79769313486232E308"},
        {0.000123456, 3, '.', "0.000123"},
        {12345.5, 5, '.', "12346"},              // exact tie
        {99999.5, 5, '.', "1E5"},                // carry to six digits
        {-0.0000001, 3, '.', "-1E-7"},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p=" << c.precision);
        EXPECT_EQ(formatGeneral(c.value, c.precision, c.separator), c.expected);
    }
    // formatShortest takes no precision; its texts here equal those of formatGeneral at 15 digits.
    EXPECT_EQ(formatShortest(0.1 + 0.2, '.'), "0.3");
    EXPECT_EQ(formatShortest(1.5e-7, ','), "1,5E-7");
    EXPECT_EQ(formatShortest(1e20, '.'), "1E20");
}

struct ExponentCase {
    double value;
    // Counts all mantissa digits, including the one before the separator: 3 gives "1.00".
    int precision;
    // Minimum number of exponent digits, filled with leading zeros. A longer exponent is written
    // in full, and 0 still yields the digits needed, as in E+2.
    int exponentDigits;
    char separator;
    const char* expected;
};

// Unlike the general form, the exponent has its sign in every case and the mantissa keeps trailing
// zeros. A carry moves the exponent: 9.9996 at 4 digits rounds to 10.00 and is written 1.000E+01.
TEST(NumberFormat, FormatExponent)
{
    const ExponentCase cases[] = {
        {1e-5, 3, 3, '.', "1.00E-005"},
        {1e5, 3, 3, '.', "1.00E+005"},
        {-12345.0, 4, 2, ',', "-1,235E+04"},     // exact tie at the fourth digit
        {9.9996, 4, 2, '.', "1.000E+01"},        // carry
        {0.0, 3, 3, '.', "0.00E+000"},
        {-0.0, 3, 1, '.', "0.00E+0"},
        {-0.00012345, 3, 1, '.', "-1.23E-4"},
        {1e100, 3, 2, '.', "1.00E+100"},         // more exponent digits than asked for
        {2.5, 1, 2, '.', "3E+00"},
        {123.0, 5, 0, '.', "1.2300E+2"},
    };
    for (const ExponentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p=" << c.precision << " e=" << c.exponentDigits);
        EXPECT_EQ(formatExponent(c.value, c.precision, c.exponentDigits, c.separator), c.expected);
    }
}

struct FileFixedCase {
    double value;
    // Minimum width, filled with blanks on the left. A longer number is never cut, so columns can
    // shift.
    int width;
    int decimals;
    const char* expected;
};

// Digits come from the exact binary value without a limit on significant digits, which is why 1e23
// shows 23 nines and other digits instead of a one and zeros. The sign counts towards the width.
TEST(NumberFormat, FileFixed)
{
    const FileFixedCase cases[] = {
        {-2.0, 12, 7, "  -2.0000000"},
        {1000.0, 7, 1, " 1000.0"},
        {1.01, 10, 3, "     1.010"},
        {0.0, 12, 7, "   0.0000000"},
        {-0.00000004, 12, 7, "   0.0000000"},    // rounds to zero: no minus sign
        {0.5, 7, 0, "      1"},                  // tie, half away from zero
        {-0.5, 7, 0, "     -1"},
        {0.125, 7, 2, "   0.13"},
        {2.675, 8, 2, "    2.67"},
        {9.99999996, 12, 7, "  10.0000000"},     // carry
        {123456789.5, 7, 1, "123456789.5"},      // the field grows
        {-1234.5678, 5, 3, "-1234.568"},
        {1e22, 0, 1, "10000000000000000000000.0"}, // exact
        {1e23, 0, 0, "99999999999999991611392"},   // the double's exact value, all digits
        {0.5893, 11, 7, "  0.5893000"},
    };
    for (const FileFixedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " w=" << c.width << " d=" << c.decimals);
        EXPECT_EQ(fileFixed(c.value, c.width, c.decimals), c.expected);
    }
}

TEST(NumberFormat, FileInt)
{
    EXPECT_EQ(fileInt(42, 7), "     42");
    EXPECT_EQ(fileInt(-5, 3), " -5");
    EXPECT_EQ(fileInt(0, 5), "    0");
    EXPECT_EQ(fileInt(1234567, 3), "1234567");
    // The magnitude of this value does not fit the type, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(fileInt(std::numeric_limits<std::int64_t>::min(), 0), "-9223372036854775808");
}

struct FileExponentCase {
    double value;
    // Sets the mantissa length as well as the padding.
    int width;
    const char* expected;
};

// The number of mantissa digits k is the width less 8, held between 2 and 18; the 8 are the sign
// place, the point and the six characters of the exponent. Width 12 gives k = 4, as in "
// 1.000E+0012". Width 7 would give -1, so k is 2 and the text has ten characters, more than asked
// for. A positive number has a blank in the sign place.
TEST(NumberFormat, FileExponent)
{
    const FileExponentCase cases[] = {
        {1e12, 12, " 1.000E+0012"},
        {-25.3, 7, "-2.5E+0001"},                // two digits, ten characters
        {1e12, 7, " 1.0E+0012"},
        {0.0, 12, " 0.000E+0000"},
        {-0.0, 12, " 0.000E+0000"},
        {2.25, 7, " 2.3E+0000"},                 // exact tie
        {-0.00125, 12, "-1.250E-0003"},
        {999996.0, 12, " 1.000E+0006"},          // carry
        {1e-300, 13, " 1.0000E-0300"},
        {1e12, 2, " 1.0E+0012"},                 // k is at least 2
        // k = 18: 0.333333333333333314829... to 18 digits, padded from 26 to 30 characters.
        {1.0 / 3.0, 30, "     3.33333333333333315E-0001"},
        {1.0 / 3.0, 40, "               3.33333333333333315E-0001"},
    };
    for (const FileExponentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " w=" << c.width);
        EXPECT_EQ(fileExponent(c.value, c.width), c.expected);
    }
}

// Non-finite values become words instead of digits, and precision and decimals have no effect. The
// file field still pads them: "-INF" in width 7 gets three blanks.
TEST(NumberFormat, NonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatShortest(std::nan(""), '.'), "NAN");
    EXPECT_EQ(formatFixed(inf, 7, 2, '.'), "INF");
    EXPECT_EQ(formatExponent(-inf, 3, 2, '.'), "-INF");
    EXPECT_EQ(fileFixed(-inf, 7, 2), "   -INF");
}

struct ParseCase {
    const char* text;
    char separator;
    double expected;
};

// Digits may be absent on one side of the separator, but not on both. Too small a magnitude is
// accepted as zero, whereas too large a one is rejected in the next test.
TEST(NumberFormat, TryParseNumberAccepts)
{
    const ParseCase cases[] = {
        {"1", '.', 1.0},
        {"-1", '.', -1.0},
        {"+1", '.', 1.0},
        {"0", '.', 0.0},
        {"00012", '.', 12.0},
        {"1.5", '.', 1.5},
        {"1,5", ',', 1.5},
        {"1.", '.', 1.0},
        {".5", '.', 0.5},
        {"-.5", '.', -0.5},
        {",25", ',', 0.25},
        {"1e5", '.', 1e5},
        {"1E+5", '.', 1e5},
        {"1.5e-3", '.', 1.5e-3},
        {"-2,5E2", ',', -250.0},
        {"1.e2", '.', 100.0},
        {"0.1", '.', 0.1},
        {"1.7976931348623157e308", '.', std::numeric_limits<double>::max()},
        {"1e-400", '.', 0.0},                    // below the smallest double: zero
        {"0e99999", '.', 0.0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that no case expects, so a call that returns true without storing a result
        // is caught.
        double value = -99;
        EXPECT_TRUE(tryParseNumber(c.text, c.separator, value));
        EXPECT_EQ(value, c.expected);
    }
    double value = 0;
    ASSERT_TRUE(tryParseNumber("-1e-400", '.', value));
    // Negative zero compares equal to zero, so its sign needs a separate check.
    EXPECT_TRUE(value == 0 && std::signbit(value));
}

struct RejectCase {
    const char* text;
    char separator;
};

// The whole text must be one number: no blanks, group separators, foreign decimal separator,
// hexadecimal form or words for non-finite values. An exponent mark needs digits before and after
// it.
TEST(NumberFormat, TryParseNumberRejects)
{
    const RejectCase cases[] = {
        {"", '.'}, {" ", '.'}, {" 1", '.'}, {"1 ", '.'}, {"1 000", '.'},
        {"1,000.5", '.'}, {"1.000,5", ','}, {"1,5", '.'}, {"1.5", ','},
        {"inf", '.'}, {"-inf", '.'}, {"infinity", '.'}, {"nan", '.'}, {"NaN", '.'},
        {"0x1A", '.'}, {"0x1p3", '.'}, {"$10", '.'},
        {".", '.'}, {"-", '.'}, {"+", '.'}, {"-.", '.'}, {"e5", '.'}, {".e5", '.'},
        {"1e", '.'}, {"1e+", '.'}, {"1e5.5", '.'}, {"1.2.3", '.'}, {"--1", '.'}, {"+-1", '.'},
        {"1e400", '.'}, {"-1e400", '.'}, {"1e99999999999999999999", '.'},
        {"1x", '.'}, {"1d5", '.'},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 7;
        EXPECT_FALSE(tryParseNumber(c.text, c.separator, value));
        EXPECT_EQ(value, 7);                     // left unchanged
    }
}

// Blanks and tabs around the number are trimmed here, then the same strict rules apply, so inner
// commas and text that is empty after trimming still fail.
TEST(NumberFormat, ParseNumber)
{
    EXPECT_EQ(parseNumber("  3.25\t", '.'), 3.25);
    EXPECT_EQ(parseNumber("\t-1,5e1 ", ','), -15.0);
    try {
        parseNumber(" 1,000.5 ", '.');
        FAIL() << "no exception";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.kind(), ConversionError::Kind::Float);
        // The message quotes the text as passed in, with its outer blanks.
        EXPECT_STREQ(e.what(), "' 1,000.5 ' ist kein gültiger Gleitkommawert");
    }
    EXPECT_THROW(parseNumber("", '.'), ConversionError);
    EXPECT_THROW(parseNumber("   ", '.'), ConversionError);
    EXPECT_THROW(parseNumber("1e400", '.'), ConversionError);
}

// Accepts decimal digits with at most one sign, within the 32-bit range. Both limits are tested
// together with the first value beyond each.
TEST(NumberFormat, ParseInt)
{
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt(" -7\t"), -7);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("007"), 7);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // Written as a difference because 2147483648 is no int literal.
    EXPECT_EQ(parseInt("-2147483648"), -2147483647 - 1);
    for (const char* text : {"", " ", "2147483648", "-2147483649", "1.0", "1e3", "0x10", "12a", "+-5", "--5",
                             "+", "-", "1 2"}) {
        SCOPED_TRACE(text);
        try {
            parseInt(text);
            ADD_FAILURE() << "no exception";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ConversionError::Kind::Integer);
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger ganzzahliger Wert");
        }
    }
}

// What the writer writes, the reader reads back to the written digits.
TEST(NumberFormat, FileFieldsParseBack)
{
    // The leading blanks of the padded fields are trimmed by parseNumber.
    EXPECT_EQ(parseNumber(fileFixed(-2, 12, 7), '.'), -2.0);
    EXPECT_EQ(parseNumber(fileExponent(1e12, 12), '.'), 1e12);
    // Width 7 keeps two mantissa digits, so -25.3 is stored as -2.5E+0001 and the .3 is lost.
    EXPECT_EQ(parseNumber(fileExponent(-25.3, 7), '.'), -25.0);
    // Eighteen digits are enough to identify a double, so nothing is lost here.
    EXPECT_EQ(parseNumber(fileExponent(1.0 / 3.0, 30), '.'), 0.333333333333333315);
}

} // namespace
} // namespace kv

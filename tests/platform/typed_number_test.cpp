// Numbers typed into the windows, in the user's locale.
#include "engine/base/errors.h"
#include "platform/typed_number.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(TypedNumber, TakesTheLocalesDecimalSeparatorAndNoGroupSeparators)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The table below rests on these two separators, so a mismatch ends the test here instead of
    // failing row by row.
    ASSERT_EQ(decimalSeparator(german), ',');
    ASSERT_EQ(decimalSeparator(english), '.');

    // Each text is parsed under both locales, and the number beside a false flag is never
    // compared. "1.000" shows why grouping matters: German must throw rather than return 1000,
    // while English takes the point as decimal and returns 1. Blanks around a number are accepted,
    // blanks inside it are not.
    const struct {
        const char* text;
        bool germanOk;
        double german;
        bool englishOk;
        double english;
    } cases[] = {
        {"1,5", true, 1.5, false, 0},       {"1.5", false, 0, true, 1.5},
        {"  2,5E3 ", true, 2500, false, 0}, {"-0.25e-2", false, 0, true, -0.0025},
        {"1.000", false, 0, true, 1},       {"1.000,5", false, 0, false, 0},
        {"1,000.5", false, 0, false, 0},    {"1000", true, 1000, true, 1000},
        {"", false, 0, false, 0},           {"abc", false, 0, false, 0},
        {"1 000", false, 0, false, 0},      {"-", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        if (c.germanOk)
            EXPECT_DOUBLE_EQ(parseTyped(text, german), c.german) << c.text;
        else
            EXPECT_THROW(parseTyped(text, german), ConversionError) << c.text;
        if (c.englishOk)
            EXPECT_DOUBLE_EQ(parseTyped(text, english), c.english) << c.text;
        else
            EXPECT_THROW(parseTyped(text, english), ConversionError) << c.text;
    }
}

TEST(TypedNumber, TheConversionErrorQuotesTheTextAsTyped)
{
    try {
        parseTyped(QStringLiteral("1.5"), QLocale(QLocale::German, QLocale::Germany));
        // Reached only if nothing was thrown; FAIL() returns from the test, so the checks further
        // down are then skipped.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // The comparison is byte by byte, so the umlaut needs the same encoding here and in the
        // message.
        EXPECT_STREQ(e.what(), "'1.5' ist kein gültiger Gleitkommawert");
    }
    try {
        parseTypedInt(QStringLiteral("2,5"));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'2,5' ist kein gültiger ganzzahliger Wert");
    }
    EXPECT_EQ(parseTypedInt(QStringLiteral(" 12 ")), 12);
}

TEST(TypedNumber, FieldsShowFixedPointWithTheLocalesSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The third argument sets the decimals: 0 with 3 gives "0,000", and 1000 with 0 gives "1000",
    // without a decimal or group separator.
    EXPECT_EQ(fixedText(0.1, 4, 1, german), QStringLiteral("0,1"));
    EXPECT_EQ(fixedText(0, 4, 3, german), QStringLiteral("0,000"));
    EXPECT_EQ(fixedText(1000, 6, 0, german), QStringLiteral("1000"));
    EXPECT_EQ(fixedText(0.5, 4, 1, QLocale::c()), QStringLiteral("0.5"));
}

} // namespace
} // namespace kv

// The program's fonts: the condensed face of DejaVu Sans at the forms' 11 pixels, and the
// narrower number font of the read-only fields.
#include "platform/application_look.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace kv {
namespace {

double digitWidth(const QFont& font) { return QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')); }

TEST(ApplicationLook, TheProgramsFontIsTheCondensedFaceOfDejaVuSans)
{
    const QFont font = applicationFont();
    EXPECT_EQ(font.pixelSize(), 11);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(info.styleName(), QStringLiteral("Condensed"));
    // The condensed face's digits are 1171/2048 em wide, the book face's 1303/2048.
    QFont book(QStringLiteral("DejaVu Sans"));
    book.setPixelSize(11);
    EXPECT_NEAR(digitWidth(font) / digitWidth(book), 1171.0 / 1303.0, 0.01);
    EXPECT_NEAR(digitWidth(font), 11 * 1171.0 / 2048.0, 0.1);
}

TEST(ApplicationLook, TheNumberFieldsGlyphsAreNarrowerAtTheSameHeight)
{
    const QFont number = numberFieldFont();
    EXPECT_EQ(number.pixelSize(), applicationFont().pixelSize());
    EXPECT_EQ(QFontMetricsF(number).ascent(), QFontMetricsF(applicationFont()).ascent());
    // "1000.00000" within the 47 pixels a 49-pixel field leaves, with a pixel for the cursor.
    EXPECT_LE(QFontMetricsF(number).horizontalAdvance(QStringLiteral("1000.00000")) + 1, 47);
    EXPECT_LT(digitWidth(number), 0.8 * digitWidth(applicationFont()));
}

} // namespace
} // namespace kv

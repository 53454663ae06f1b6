#include "platform/model_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A one-line field's text keeps no control character: a pasted line feed, tab or carriage
// return, the C1 controls and the line and paragraph separators each become one blank.
TEST(ModelText, AOneLineFieldsTextHoldsNoControlCharacter)
{
    const struct {
        const char16_t* text;
        const char* line; // Windows-1252
    } cases[] = {
        {u"Titel", "Titel"},
        {u"Titel\nzwei", "Titel zwei"},
        {u"a\r\nb", "a  b"},
        {u"\tS N-BK7\x0B" u"Sel\x1F", " S N-BK7 Sel "},
        {u"a\x7F" u"b\u0080c\u009Fd", "a b c d"},
        {u"a\u2028b\u2029c", "a b c"},
        {u"\u00D6ffnung \u20AC", "\xD6" "ffnung \x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(toModelLine(QString::fromUtf16(c.text)), c.line);
}

} // namespace
} // namespace kv

#include "platform/memo_lines.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(MemoLines, AWindowsMemosLines)
{
    // The literal "\xD6" "ffnung" is split because the hex escape would otherwise take in the two
    // f's.
    const struct {
        const char* text; // UTF-8
        std::vector<std::string> lines; // Windows-1252
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"eine", {"eine"}},
        {"eine\n", {"eine"}},
        {"eine\n\n", {"eine", ""}},
        {"a\nb", {"a", "b"}},
        {"\nÖffnung 1:10", {"", "\xD6" "ffnung 1:10"}},
    };
    for (const auto& c : cases) EXPECT_EQ(memoLines(QString::fromUtf8(c.text)), c.lines) << c.text;
    // Lines to text and back.
    for (const auto& c : cases) EXPECT_EQ(memoLines(memoText(c.lines)), c.lines) << c.text;
    EXPECT_TRUE(memoText({}).isEmpty());
}

// A pasted text's line breaks of every kind break lines; any other control character becomes a
// blank, so that no line of the description breaks in the file.
TEST(MemoLines, LineBreaksOfEveryKindAndNoOtherControlCharacter)
{
    const struct {
        const char16_t* text;
        std::vector<std::string> lines;
    } cases[] = {
        {u"a\r\nb\r\n", {"a", "b"}},
        {u"a\rb", {"a", "b"}},
        {u"a\r\rb", {"a", "", "b"}},
        {u"a\u2028b\u2029c", {"a", "b", "c"}},
        {u"a\tb\x01" u"c\x7F" u"d\u0085e", {"a b c d e"}},
        {u"\u00D6ffnung\f1:10", {"\xD6" "ffnung 1:10"}},
    };
    for (const auto& c : cases) EXPECT_EQ(memoLines(QString::fromUtf16(c.text)), c.lines);
}

} // namespace
} // namespace kv

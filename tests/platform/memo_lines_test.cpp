/*
 * Checks the conversion between memo text and lines: a line break ends a line instead of
 * separating two, so "eine\n" is one line and "\n" a single empty one.
 */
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

} // namespace
} // namespace kv

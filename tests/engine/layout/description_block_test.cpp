#include "engine/layout/description_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;

namespace {

std::vector<std::string> thirtyLinesLastFiveEmpty()
{
    std::vector<std::string> memo(30);
    for (int k = 0; k < 25; ++k) memo[static_cast<std::size_t>(k)] = "Zeile " + std::to_string(k);
    return memo;
}

} // namespace

TEST(DescriptionBlock, TheLineAfterTheLastTextEndsTheBlockAt643)
{
    const struct {
        const char* what;
        std::vector<std::string> memo;
        int lines;           // lines 0..lines-1 are written
        int firstY;          // top of line 0
    } cases[] = {
        {"empty", {}, 2, 623},
        {"only empty lines", {"", ""}, 2, 623},
        {"one line", {"Titel"}, 2, 623},
        {"a blank is text", {" "}, 2, 623},
        {"text after an empty line", {"a", "", "b", ""}, 4, 583},
        {"30 lines, 25..29 empty", thirtyLinesLastFiveEmpty(), 26, 143},
    };
    for (const auto& c : cases) {
        const std::vector<BeschreibungsZeile> z = BeschreibungsZeilen(c.memo);
        ASSERT_EQ(static_cast<int>(z.size()), c.lines) << c.what;
        for (int k = 0; k < c.lines; ++k) {
            EXPECT_EQ(z[static_cast<std::size_t>(k)].zeile, k) << c.what;
            EXPECT_EQ(z[static_cast<std::size_t>(k)].y, c.firstY + 20 * k) << c.what;
        }
        EXPECT_EQ(z.back().y, 643) << c.what;
    }
}

// A description of many lines: those above the picture's top (y -20 and higher) are not listed,
// the last one listed stands at 643 as before.
TEST(DescriptionBlock, LinesAboveThePictureAreLeftOut)
{
    const struct {
        int lines;      // non-empty lines in the memo
        int firstLine;  // the first listed
        int firstY;
    } cases[] = {{32, 0, 643 - 20 * 32}, {33, 0, -17}, {34, 1, -17}, {1000000, 1000000 - 33, -17}};
    for (const auto& c : cases) {
        const std::vector<std::string> memo(static_cast<std::size_t>(c.lines), "Zeile");
        const std::vector<BeschreibungsZeile> z = BeschreibungsZeilen(memo);
        ASSERT_FALSE(z.empty());
        EXPECT_EQ(z.front().zeile, c.firstLine) << c.lines;
        EXPECT_EQ(z.front().y, c.firstY) << c.lines;
        EXPECT_EQ(z.back().zeile, c.lines) << c.lines; // the empty line after the last text
        EXPECT_EQ(z.back().y, 643) << c.lines;
        EXPECT_EQ(z.size(), static_cast<std::size_t>(c.lines - c.firstLine) + 1) << c.lines;
    }
}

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

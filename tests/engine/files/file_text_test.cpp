// The separators of the two text files: every byte up to code 32 and none above it, so that
// the Windows-1252 letters of a medium or a glass name (0xE4 "ä", 0xA0 the no-break space)
// stay in the text.
#include "engine/files/file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(FileText, EveryByteUpToCode32SeparatesAndNoneAbove)
{
    for (int b = 0; b < 256; ++b) EXPECT_EQ(IstTrenner(static_cast<char>(b)), b <= 32) << b;
}

TEST(FileText, TrimmingTakesSeparatorsOffTheEndsOnly)
{
    const std::string withNul("\0 N-BK7\0", 8);
    const struct {
        std::string text, vorn, hinten, beide;
    } faelle[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {"\t L  Luft  N/L \r", "L  Luft  N/L \r", "\t L  Luft  N/L", "L  Luft  N/L"},
        {withNul, std::string("N-BK7\0", 6), std::string("\0 N-BK7", 7), "N-BK7"},
        {"\xA0Gl\xE4s\xA0", "\xA0Gl\xE4s\xA0", "\xA0Gl\xE4s\xA0", "\xA0Gl\xE4s\xA0"},
        {"!x~", "!x~", "!x~", "!x~"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(OhneTrennerVorn(f.text), f.vorn) << f.text;
        EXPECT_EQ(OhneTrennerHinten(f.text), f.hinten) << f.text;
        EXPECT_EQ(OhneTrenner(f.text), f.beide) << f.text;
    }
}

} // namespace
} // namespace kv

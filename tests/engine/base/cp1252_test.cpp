#include "engine/base/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

struct Case {
    const char* cp1252;
    const char* utf8;
};

TEST(Cp1252, Characters)
{
    // Code points written out: ä U+00E4, ö U+00F6, ü U+00FC, ß U+00DF, Ö U+00D6, ° U+00B0,
    // € U+20AC, „ U+201E, “ U+201C, – U+2013, ™ U+2122, Ÿ U+0178, ÿ U+00FF.
    const Case cases[] = {
        {"", ""},
        {"Abc 123", "Abc 123"},
        {"\xE4\xF6\xFC\xDF\xD6", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x96"},
        {"max. \xD6" "ffnungszahl", "max. \xC3\x96" "ffnungszahl"},
        {"Objektwinkel/\xB0", "Objektwinkel/\xC2\xB0"},
        {"\x80", "\xE2\x82\xAC"},
        {"\x84" "a\x93", "\xE2\x80\x9E" "a\xE2\x80\x9C"},
        {"\x96\x99\x9F\xFF", "\xE2\x80\x93\xE2\x84\xA2\xC5\xB8\xC3\xBF"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined codes
        {"\xA0", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Cp1252, NoCodeOrMalformedBecomesQuestionMark)
{
    const Case cases[] = {
        {"?", "\xE2\x82\xAD"},                       // U+20AD, no code
        {"a?b", "a\xCE\xA9" "b"},                     // Omega U+03A9
        {"?", "\xF0\x9F\x98\x80"},                   // U+1F600
        {"?", "\x80"},                               // stray continuation byte
        {"??", "\xC3\xC3"},                          // lead bytes without continuation
        {"?", "\xC3"},                               // truncated at the end
        {"?a", "\xE2\x82" "a"},                      // truncated sequence, then a letter
        {"??", "\xC0\x80"},                          // overlong NUL: invalid lead, stray byte
        {"???", "\xE0\x80\x80"},                     // overlong three-byte form
        {"???", "\xED\xA0\x80"},                     // surrogate U+D800
        {"????", "\xF4\x90\x80\x80"},                // beyond U+10FFFF
        {"?", "\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

} // namespace
} // namespace kv

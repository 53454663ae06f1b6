#pragma once
// The texts of the system file and the glass catalogue: bytes up to code 32 (blanks, tabs, line
// ends and the other control bytes) separate their numbers and are trimmed from their texts.
// Bytes above 127 are characters of Windows-1252 and stay.
#include <string_view>

namespace kv {

inline bool IstTrenner(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline std::string_view OhneTrennerVorn(std::string_view text)
{
    while (!text.empty() && IstTrenner(text.front())) text.remove_prefix(1);
    return text;
}

inline std::string_view OhneTrennerHinten(std::string_view text)
{
    while (!text.empty() && IstTrenner(text.back())) text.remove_suffix(1);
    return text;
}

inline std::string_view OhneTrenner(std::string_view text)
{
    return OhneTrennerVorn(OhneTrennerHinten(text));
}

} // namespace kv

#pragma once
// A surface's role and glass formula are keywords in its medium name (case-sensitive).
#include <string_view>

namespace kv {

inline bool enthaelt(std::string_view medium, std::string_view keyword)
{
    return medium.find(keyword) != std::string_view::npos;
}

// Media whose row carries the six glass coefficients Koef1..Koef6: a formula ("Schott", "Cau",
// "Sel", "Dsp") or three indices with their wavelengths ("n/L").
inline bool hatGlaskoeffizienten(std::string_view medium)
{
    for (const std::string_view word : {"Schott", "Sel", "Cau", "Dsp", "n/L"})
        if (enthaelt(medium, word)) return true;
    return false;
}

// Stops ("Blende") and obstructions ("Schatten", "Obstr").
inline bool istBlende(std::string_view medium) { return enthaelt(medium, "Blende"); }
inline bool istObstruktion(std::string_view medium) { return enthaelt(medium, "Schatten") || enthaelt(medium, "Obstr"); }

} // namespace kv

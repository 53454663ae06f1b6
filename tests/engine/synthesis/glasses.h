#pragma once
// Two catalogue glasses with their published Sellmeier coefficients, as the glass catalogue
// puts them into a synthesis slot at the assistants' wavelengths.
#include "engine/optics/glass.h"
#include "engine/synthesis/rahmen.h"

#include <array>

namespace kv::test {

inline constexpr std::array<double, 6> kNBK7 = {1.03961212, 0.231792344, 1.01046945,
                                               0.00600069867, 0.0200179144, 103.560653};
inline constexpr std::array<double, 6> kNF2 = {1.39757037, 0.159201403, 1.2686543,
                                              0.00995906143, 0.0546931752, 119.248346};

// The slot as the catalogue fills it: red and blue at the given wavelengths, green at 0.546074.
inline GlasSlot slot(const char* typ, const std::array<double, 6>& k, double rot = 0.6438469,
                     double blau = 0.4799914)
{
    GlasSlot g;
    g.name = typ;
    g.koef = k;
    g.brechz = {*KatalogIndex(typ, k, rot, 1), *KatalogIndex(typ, k, blau, 2), *KatalogIndex(typ, k, 0.546074, 3)};
    return g;
}

inline GlasSlot nbk7() { return slot("S N-BK7  Sel", kNBK7); }
inline GlasSlot nf2() { return slot("S N-F2  Sel", kNF2); }

} // namespace kv::test

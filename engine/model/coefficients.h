#pragma once
// The six glass coefficients of a surface row, Koef1..Koef6, taken and set as one value: a
// power series A0..A5, Sellmeier B1..B3 and C1..C3, or an "n/L" glass's three indices and
// their wavelengths.
#include "engine/model/model.h"

#include <array>

namespace kv {

using Koeffizienten = std::array<double, 6>;

inline Koeffizienten KoefVon(const Model& m, int i)
{
    return {m.Koef1[i], m.Koef2[i], m.Koef3[i], m.Koef4[i], m.Koef5[i], m.Koef6[i]};
}

inline void SetzeKoef(Model& m, int i, const Koeffizienten& k)
{
    m.Koef1[i] = k[0];
    m.Koef2[i] = k[1];
    m.Koef3[i] = k[2];
    m.Koef4[i] = k[3];
    m.Koef5[i] = k[4];
    m.Koef6[i] = k[5];
}

} // namespace kv

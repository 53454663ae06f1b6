#pragma once
#include "engine/model/model.h"

#include <array>
#include <string_view>

namespace kv {

// The three indices of row i from its glass coefficients at the current wavelengths, keeping
// the sign of each stored index. RechneBrechz: power series A0..A5 ("Schott", "Cau");
// RechneBrech: three-term Sellmeier B1..B3, C1..C3 ("Sel", "Dsp"). Also refresh Lambda2 (and
// Lambda4 for the power series). MathError where an index cannot be formed.
void RechneBrechz(Model& m, int i);
void RechneBrech(Model& m, int i);

// Applies the formulas that row i's medium names: the Sellmeier formula for "Sel" or "Dsp",
// then the power series for "Schott" or "Cau", so that a name with both gets the power
// series. Returns whether a formula applied.
bool RechneGlasformel(Model& m, int i);

// Koef1..Koef6 of a row.
using Koeffizienten = std::array<double, 6>;

// The indices that the formulas of `medium` give from `koef` at the wavelengths `lambda`
// (0 red, 1 blue, 2 green), in the order and with the signs of RechneGlasformel, written into
// the columns 1..3 of `brechz`, which hold the signs on entry. Returns whether a formula
// applied; MathError where an index cannot be formed.
bool GlasformelIndizes(std::string_view medium, const Koeffizienten& koef, const std::array<double, 3>& lambda,
                       std::array<double, 4>& brechz);

// A reference wavelength of an "n/L" glass that differs from the system's wavelength.
struct NLAbweichung {
    int farbe;     // 1 red, 2 blue, 3 green
    double lambda; // the glass's reference wavelength, µm
};
struct NLAbweichungen {
    int anzahl = 0;
    std::array<NLAbweichung, 3> liste{};
};

// Sets NLAbwRot, NLAbwGruen and NLAbwBlau of row i for an "n/L" medium (one without "Luft")
// whose reference wavelength Koef4, Koef5 or Koef6 differs from Lambda[0], Lambda[2] or
// Lambda[1] by more than 0.001 µm, and returns those deviations in the order red, green, blue.
// The marks of other colours and other media are left as they are.
NLAbweichungen MarkiereNLAbweichungen(Model& m, int i);

} // namespace kv

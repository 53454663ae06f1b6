#pragma once
#include "engine/model/coefficients.h"
#include "engine/model/model.h"

#include <array>
#include <optional>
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

// The indices that the formulas of `medium` give from `koef` at the wavelengths `lambda`
// (0 red, 1 blue, 2 green), in the order and with the signs of RechneGlasformel, written into
// the columns 1..3 of `brechz`, which hold the signs on entry. Returns whether a formula
// applied; MathError where an index cannot be formed.
bool GlasformelIndizes(std::string_view medium, const Koeffizienten& koef, const std::array<double, 3>& lambda,
                       std::array<double, 4>& brechz);

// New wavelengths (indexed as Lambda: 0 red, 1 blue, 2 green) and, at them, the indices of
// every row 0..AnzFl+1 whose medium names a glass formula. All or nothing: a wavelength that is
// not above 0, or an index that cannot be formed, raises MathError and leaves wavelengths and
// indices as they were. Rows of other media keep their indices.
void SetzeWellenlaengen(Model& m, const std::array<double, 3>& lambda);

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

// The index of a catalogue glass at wavelength `lambda` (µm) of colour `farbe` (1 red, 2 blue,
// 3 green), by the formula its type text names; of the three tests a later one that applies
// wins: the power series k1 + k2·λ² + k3/λ² + k4/λ⁴ + k5/λ⁶ + k6/λ⁸ for "Cau" or a negative
// k2, the Sellmeier formula with B1..B3 = k1..k3 and C1..C3 = k4..k6 for "Sel", and for "n/L"
// the index given for the colour (k1 red, k2 green, k3 blue). Empty when none applies;
// MathError where the index cannot be formed (a negative n², a Sellmeier pole).
std::optional<double> KatalogIndex(std::string_view typ, const std::array<double, 6>& k, double lambda, int farbe);

} // namespace kv

#pragma once
#include "engine/model.h"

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

} // namespace kv

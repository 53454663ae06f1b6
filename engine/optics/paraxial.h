#pragma once
#include "engine/base/checked.h"
#include "engine/model/model.h"

#include <array>

namespace kv {

// What the paraxial computation derives from the indices and the radii alone: kept by a caller
// that computes one system many times with only some radii and distances changed, and formed
// anew whenever the indices or the radii it was formed from differ. Allocates nothing.
struct ParaxialVorrat {
    int anzFlIndizes = -1, anzFlRadien = -1; // -1: not formed
    SurfaceColours brechz;                    // the indices of rows 0..N it was formed from
    SurfaceReal radius;                       // the radii of rows 1..N it was formed from
    std::array<std::array<Real, 4>, kRows> verhaeltnis; // n[i-1][c] / n[i][c], rows 1..N
    std::array<Real, 4> anfang;                         // n[0][c] / n[N][c]
    std::array<Real, kRows + 1> kehrN;                  // 1 / n[i][3], rows 0..N
    std::array<Real, kRows> achsTerm;                   // (n[i-1][3] - n[i][3]) / n[i][3], rows 1..N
    std::array<Real, kRows + 1> kehrR;                  // 1 / Radius[i], rows 1..N
};

// Paraxial data, Seidel sums and colour errors of the system in the model. In design mode
// (Normiert) it also writes the system rescaled to focal length 1 back into rows 1..AnzFl.
// Raises MathError where the system cannot be computed; what was written before stays.
// Allocates nothing. With a store of derived values: the same results, bit for bit.
void RechneParaxial(Model& m);
void RechneParaxial(Model& m, ParaxialVorrat& vorrat);

// Only what the colour errors FarbChr, FarbSek and FarbCVD need, bit for bit as RechneParaxial
// gives them: the model pass (FRel, OeffZahl, Brennweite, the back focus), the normalised copy
// (written back in design mode) and the three colour passes. The axis deviation, the heights,
// the mirror search, the lens powers and the Seidel sums are left as they were, so a system
// whose axis deviation alone cannot be computed does not raise here.
void RechneFarbfehler(Model& m, ParaxialVorrat& vorrat);

} // namespace kv

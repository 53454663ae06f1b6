#pragma once
// The third-order stage of the paraxial computation, and its colour errors.
#include "engine/base/checked.h"
#include "engine/model/model.h"

#include <array>

namespace kv {

using RealRows = std::array<Real, kRows + 1>;

// What one paraxial pass leaves for the third-order stage: object distances s[1..N+1] before
// each surface, image distances sp[0..N] after it (sp[0] the object position), relative
// marginal heights h[0..N], chief-ray sums p[0..N], and 1/s[i] where the pass formed it (for
// |s| of at least 1e-4). Left uninitialised: every pass writes the entries it reads, and the
// paraxial computation runs millions of times in the assistants.
struct ParaxialPass {
    RealRows s, sp, h, p, kehrS;
};

// Reciprocals that the passes have formed already: 1/RadiusN[i] (rows 1..N) and
// 1/Brechz[i][3] (rows 0..N).
struct SeidelKehrwerte {
    const RealRows& radiusN;
    const RealRows& brechzahl;
};

// Seidel sums from the green normalised pass.
void RechneSeidel(Model& m, const ParaxialPass& green, const SeidelKehrwerte& kehr);
// Colour errors from the colour passes' image distances and magnifications and the green
// pass's magnification product.
void RechneFarbfehlerAus(Model& m, Real magnification);

} // namespace kv

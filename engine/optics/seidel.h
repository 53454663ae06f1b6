#pragma once
// The third-order stage of the paraxial computation.
#include "engine/base/checked.h"
#include "engine/model/model.h"

#include <array>

namespace kv {

// What one paraxial pass leaves for the third-order stage: object distances s[1..N+1] before
// each surface, image distances sp[0..N] after it (sp[0] the object position), relative
// marginal heights h[0..N] and chief-ray sums p[0..N]. Left uninitialised: every pass writes
// the entries it reads, and the paraxial computation runs millions of times in the assistants.
struct ParaxialPass {
    std::array<Real, kRows + 1> s, sp, h, p;
};

// Seidel sums and colour errors from the green normalised pass and its magnification product.
void RechneSeidel(Model& m, const ParaxialPass& green, Real magnification);

} // namespace kv

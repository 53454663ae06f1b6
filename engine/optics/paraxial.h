#pragma once
#include "engine/model/model.h"

namespace kv {

// Paraxial data, Seidel sums and colour errors of the system in the model. In design mode
// (Normiert) it also writes the system rescaled to focal length 1 back into rows 1..AnzFl.
// Raises MathError where the system cannot be computed; what was written before stays.
// Allocates nothing.
void RechneParaxial(Model& m);

} // namespace kv

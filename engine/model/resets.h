#pragma once
// Resets of the layout selection and of the position tolerances, shared by the full
// recomputation, the layout's hit test and the tolerance box.
#include "engine/model/model.h"

namespace kv {

// Clears the position tolerances of rows 0..AnzFl.
void ClearTol(Model& m);

// Clears the layout selection flags and the group's surface count.
void StDefBool(Model& m);

} // namespace kv

#pragma once
// The default system and the resets of the model.
#include "engine/model/model.h"
#include "engine/model/resets.h"
#include "engine/model/ui_hooks.h"

namespace kv {

// Loads the default system (one spherical concave mirror, f = 1000 mm, f/10) and the default
// settings, then runs the paraxial computation.
void Initialize(Model& m, UiHooks& ui);
void Initialize(Model& m);

} // namespace kv

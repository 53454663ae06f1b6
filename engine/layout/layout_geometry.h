#pragma once
// The screen geometry of the layout drawing: glass indices at the current wavelengths, the
// clear-aperture height factors, the folded axis and vertices, the layout rays, the surface
// outlines, the system length and the central obstruction.
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"

namespace kv {

void RechneKoord(Model& m, UiHooks& ui);

} // namespace kv

#pragma once
// The full recomputation: settings into the model, surface lists, tilt group, pupil grid,
// paraxial computation, image row, layout view and geometry, and the window's working state.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"

namespace kv {

void Start(Model& m, SettingsSource& settings, UiHooks& ui);

} // namespace kv

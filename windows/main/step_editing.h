#pragma once
// The selection box's arrows and the menu entry "Normieren": the vertical arrows step the
// selected value, the horizontal ones move the selection to the neighbouring surface.
#include "windows/main/window_context.h"

namespace kv {

// Connects them to the session's step edits, each inside the guard.
void connectStepEditing(const MainWindowContext& context);

} // namespace kv

#pragma once
// The tool bar's stepper buttons: each runs its stepper of the session inside the guard; the
// status button shows and hides the status box "Status Einstellwerte".
#include "windows/main/window_context.h"

namespace kv {

// Connects the tool bar buttons of the context's form, on its window.
void connectStepperButtons(const MainWindowContext& context);

} // namespace kv

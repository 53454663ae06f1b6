#pragma once
// The tool bar's stepper buttons: each runs its stepper of the session inside the guard; the
// status button shows and hides the status box "Status Einstellwerte".
#include "forms/main_form.h"
#include "platform/error_guard.h"
#include "session/session.h"

class QWidget;

namespace kv {

class StepperButtons {
public:
    // Connects the tool bar buttons of `form`, on `window`.
    StepperButtons(Session& session, ErrorGuard& guard, const forms::MainForm& form, QWidget& window);

    void SpeedShowStatClick();

private:
    const forms::MainForm& f_;
};

} // namespace kv

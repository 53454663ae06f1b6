#pragma once
// The tool bar's setting steppers: layout zoom, step factor, spot scale, focus step, PSF order
// (with the grid density it implies), PSF diameter and colour, the zone ray's field direction
// and the design mode, and the button of the status box. Each stepper changes the setting, so
// that the change counts as an edit of the settings, and the model's mirror of the setting;
// the status box shows the stepped value.
#include "engine/model/model.h"
#include "windows/main/window_set.h"
#include "platform/error_guard.h"
#include "session/session.h"

namespace kv {

class MainWindow;

class SettingSteppers {
public:
    // Connects the tool bar buttons of `main`, each handler inside the guard.
    SettingSteppers(Session& session, ErrorGuard& guard, const WindowSet& windows, MainWindow& main);

    void SpeedZoomUpClick() { zoom(+1); }
    void SpeedZoomDownClick() { zoom(-1); }
    void SpeedChangeUpClick() { stepFactor(+1); }
    void SpeedChangeDownClick() { stepFactor(-1); }
    void SpeedMassUpClick() { spotScale(+1); }
    void SpeedMassDownClick() { spotScale(-1); }
    void SpeedFocStepUpClick() { focusStep(+1); }
    void SpeedFocStepDownClick() { focusStep(-1); }
    void SpeedOrdUpClick() { psfOrder(+1); }
    void SpeedOrdDownClick() { psfOrder(-1); }
    void SpeedDiamUpClick() { psfDiameter(+1); }
    void SpeedDiamDownClick() { psfDiameter(-1); }
    // item 0 "rot", 1 "grün", 2 "blau"
    void psfColour(int item);
    void SpeedMainAngleUpClick() { fieldDirection(+1); }
    void SpeedMainAngleDownClick() { fieldDirection(-1); }
    void SpeedShowStatClick();
    void SpeedDesModeClick();

private:
    void connectButtons();
    void zoom(int step);
    void stepFactor(int step);
    void spotScale(int step);
    void focusStep(int step);
    void psfOrder(int step);
    void psfDiameter(int step);
    void fieldDirection(int step);

    Session& s_;
    Model& m_;
    ErrorGuard& guard_;
    const WindowSet& w_;
    MainWindow& main_;
};

} // namespace kv

#pragma once
// The tool bar's setting steppers: layout zoom, step factor, spot scale, focus step, PSF order
// (with the grid density it implies), PSF diameter and colour, the zone ray's field direction
// and the design mode. Each changes its setting, so that the change counts as an edit of the
// settings, and the model's mirror of it; the status box shows the stepped value.
namespace kv {

class Session;

class SettingSteppers {
public:
    explicit SettingSteppers(Session& session) : s_(session) {}

    // `step` +1 steps up, -1 down.
    void stepZoom(int step);
    void stepStepFactor(int step);
    void stepSpotScale(int step);
    void stepFocusStep(int step);
    void stepPsfOrder(int step);
    void stepPsfDiameter(int step);
    // item 0 "rot", 1 "grün", 2 "blau"
    void choosePsfColour(int item);
    void stepFieldDirection(int step);
    void toggleDesignMode();

private:
    Session& s_;
};

} // namespace kv

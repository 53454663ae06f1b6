#pragma once
// The full recomputation: settings into the model, surface lists, tilt group, pupil grid,
// paraxial computation, image row, layout view and geometry, and the window's working state.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"

namespace kv {

void Start(Model& m, SettingsSource& settings, UiHooks& ui);

// The field angle of the zone ray and the marked fan for the zone-direction item: -MaxWinkel,
// 0 or +MaxWinkel for "-wmax", "Null", "+wmax"; MarkWinkel unchanged for no item.
double MarkierungsWinkel(const Model& m, int item);

// The status box shows the model's settings: layout scale, step factor, spot scale, PSF order,
// PSF diameter (in the PSF colour) and focus step.
void ZeigeStatus(const Model& m, UiHooks& ui);

// The layout scale in pixels per focal length, with the drawing's GrafMass and the magnifier's
// LupenMass = LupenFaktor × LayoutMass.
void SetzeLayoutMass(Model& m, double layoutMass);

// The step editing's four step sizes: the typed steps times SchrittFaktor.
void SetzeSchritte(Model& m, double rad, double dist, double angle, double bend);
// The same with the four typed steps read from the settings, in the order that names the first
// text that is no number.
void SetzeSchritte(Model& m, SettingsSource& settings);

// The PSF settings the model mirrors: order, diameter, contrast and apodisation.
void SetzePSFEinstellungen(Model& m, const Einstellungen& e);

} // namespace kv

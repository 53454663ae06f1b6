#include "session/setting_steppers.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "engine/start.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The layout scale steps by 200 between 200 and 3000.
constexpr int kZoomStep = 200;
constexpr int kZoomSteps = 15;

using E = Einstellungen;

} // namespace

void SettingSteppers::stepZoom(int step)
{
    Model& m = s_.model();
    int k = truncToInt(m.GrafMass / kZoomStep);
    if (step > 0 && k < kZoomSteps) ++k;
    if (step < 0 && k > 1) --k;
    // A scale typed below 200 steps to 200, never to 0.
    m.GrafMass = static_cast<double>(kZoomStep) * std::max(k, 1);
    s_.settings().change(&E::SysMassEdit, formatFixed(m.GrafMass, 9, 0, s_.environment().decimalSeparator()));
    SetzeLayoutMass(m, m.GrafMass);
    ZeigeStatus(m, s_.hooks());
    s_.views().main->invalidateMainWindow();
}

void SettingSteppers::stepStepFactor(int step)
{
    Model& m = s_.model();
    SettingsSource& settings = s_.settingsSource();
    double factor = settings.zahl(&E::StepFaktEdit);
    if (step > 0 && factor < 20) factor += 1;
    if (step < 0 && factor > 1) factor -= 1;
    m.SchrittFaktor = factor;
    s_.settings().change(&E::StepFaktEdit, formatFixed(factor, 9, 0, s_.environment().decimalSeparator()));
    SetzeSchritte(m, settings);
    ZeigeStatus(m, s_.hooks());
}

void SettingSteppers::stepSpotScale(int step)
{
    Model& m = s_.model();
    const int p = s_.einstellungen().MassBar;
    if (step > 0 && p < 100) s_.settings().change(&E::MassBar, p + 5);
    if (step < 0 && p >= 6) s_.settings().change(&E::MassBar, p - 5);
    m.SpotMass = 50.0 * s_.einstellungen().MassBar;
    ZeigeStatus(m, s_.hooks());
    s_.views().spot->invalidate();
}

void SettingSteppers::stepFocusStep(int step)
{
    Model& m = s_.model();
    const int p = s_.einstellungen().StepBar;
    if (step > 0 && p < 4) s_.settings().change(&E::StepBar, p + 1);
    if (step < 0 && p >= 2) s_.settings().change(&E::StepBar, p - 1);
    // 10^position × 1e-7, as written here; the spot window's activation takes the same step by
    // its own formula.
    m.FokusSchritt = std::pow(10.0, s_.einstellungen().StepBar) * 1e-7;
    ZeigeStatus(m, s_.hooks());
    s_.spot().resetFocusReference();
}

void SettingSteppers::stepPsfOrder(int step)
{
    Model& m = s_.model();
    SettingsCommands& settings = s_.settings();
    const int p = s_.einstellungen().OrdBar;
    if (step > 0 && p < 30) settings.change(&E::OrdBar, p + 1);
    if (step < 0 && p >= 2) settings.change(&E::OrdBar, p - 1);
    const int order = s_.einstellungen().OrdBar;
    m.PSFOrdnung = order;
    // The grid density the order needs; each change of the density recomputes at once.
    // Stepping down leaves the densest grid as it is.
    if (step > 0 && order < 31) settings.change(&E::SpotDensBar, 5);
    if (order < 21) settings.change(&E::SpotDensBar, 4);
    if (order < 10) settings.change(&E::SpotDensBar, 3);
    if (order < 5) settings.change(&E::SpotDensBar, 2);
    ZeigeStatus(m, s_.hooks());
    m.SpotGeaendert = false;
    m.PSFGeaendert = false;
    s_.start();
    m.SystemGeaendert = true;
    m.PSFNeu = true;
}

void SettingSteppers::stepPsfDiameter(int step)
{
    Model& m = s_.model();
    int k = s_.einstellungen().DiamBar / 10;
    if (step > 0 && k < 5) ++k;
    if (step < 0 && k >= 2) --k;
    s_.settings().change(&E::DiamBar, 10 * k);
    m.PSFDurchm = 2 * s_.einstellungen().DiamBar;
    ZeigeStatus(m, s_.hooks());
    m.PSFGeaendert = false;
    s_.psf().markStale();
}

void SettingSteppers::choosePsfColour(int item)
{
    Model& m = s_.model();
    s_.settings().change(&E::PSFColor, item);
    m.PSFFarbNr = psfFarbNrOfItem(item);
    ZeigeStatus(m, s_.hooks());
    s_.views().main->showPsfColour(m.PSFFarbNr);
    m.PSFNeu = true;
    m.PSFGeaendert = true;
    s_.views().psf->showAndActivate();
}

void SettingSteppers::stepFieldDirection(int step)
{
    Model& m = s_.model();
    m.SelZone = true;
    const int item = s_.einstellungen().ZoneDirGroup;
    if (step > 0 && item < 2) s_.settings().change(&E::ZoneDirGroup, item + 1);
    if (step < 0 && item >= 1) s_.settings().change(&E::ZoneDirGroup, item - 1);
    m.MarkWinkel = MarkierungsWinkel(m, s_.einstellungen().ZoneDirGroup);
    s_.views().main->invalidateMainWindow();
}

void SettingSteppers::toggleDesignMode()
{
    s_.settings().change(&E::NormCheck, !s_.einstellungen().NormCheck);
    s_.views().main->showDesignMode(s_.einstellungen().NormCheck);
}

} // namespace kv

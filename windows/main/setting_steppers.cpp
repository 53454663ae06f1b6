#include "windows/main/setting_steppers.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "engine/start.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "windows/main/main_window.h"
#include "platform/typed_number.h"

#include <QGroupBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The layout scale steps by 200 between 200 and 3000.
constexpr int kZoomStep = 200;
constexpr int kZoomSteps = 15;

const QString kStatusCaption = QStringLiteral("......");

using E = Einstellungen;

} // namespace

SettingSteppers::SettingSteppers(Session& session, ErrorGuard& guard, const WindowSet& windows, MainWindow& main)
    : s_(session), m_(session.model()), guard_(guard), w_(windows), main_(main)
{
    connectButtons();
}

void SettingSteppers::connectButtons()
{
    const forms::MainForm& f = main_.controls();
    const struct {
        QToolButton* button;
        void (SettingSteppers::*handler)();
    } buttons[] = {{f.SpeedZoomUp, &SettingSteppers::SpeedZoomUpClick},
                   {f.SpeedZoomDown, &SettingSteppers::SpeedZoomDownClick},
                   {f.SpeedChangeUp, &SettingSteppers::SpeedChangeUpClick},
                   {f.SpeedChangeDown, &SettingSteppers::SpeedChangeDownClick},
                   {f.SpeedMassUp, &SettingSteppers::SpeedMassUpClick},
                   {f.SpeedMassDown, &SettingSteppers::SpeedMassDownClick},
                   {f.SpeedFocStepUp, &SettingSteppers::SpeedFocStepUpClick},
                   {f.SpeedFocStepDown, &SettingSteppers::SpeedFocStepDownClick},
                   {f.SpeedOrdUp, &SettingSteppers::SpeedOrdUpClick},
                   {f.SpeedOrdDown, &SettingSteppers::SpeedOrdDownClick},
                   {f.SpeedDiamUp, &SettingSteppers::SpeedDiamUpClick},
                   {f.SpeedDiamDown, &SettingSteppers::SpeedDiamDownClick},
                   {f.SpeedMainAngleUp, &SettingSteppers::SpeedMainAngleUpClick},
                   {f.SpeedMainAngleDown, &SettingSteppers::SpeedMainAngleDownClick},
                   {f.SpeedShowStat, &SettingSteppers::SpeedShowStatClick},
                   {f.SpeedDesMode, &SettingSteppers::SpeedDesModeClick}};
    for (const auto& b : buttons)
        QObject::connect(b.button, &QToolButton::clicked, &main_,
                         guard_.guarded(&main_, [this, handler = b.handler] { (this->*handler)(); }));
    const struct {
        QToolButton* button;
        int item;
    } colours[] = {{f.SpeedRed, 0}, {f.SpeedGreen, 1}, {f.SpeedBlue, 2}};
    for (const auto& c : colours)
        QObject::connect(c.button, &QToolButton::clicked, &main_,
                         guard_.guarded(&main_, [this, item = c.item] { psfColour(item); }));
}

void SettingSteppers::zoom(int step)
{
    int k = truncToInt(m_.GrafMass / kZoomStep);
    if (step > 0 && k < kZoomSteps) ++k;
    if (step < 0 && k > 1) --k;
    // A scale typed below 200 steps to 200, never to 0.
    m_.GrafMass = static_cast<double>(kZoomStep) * std::max(k, 1);
    s_.settings().change(&E::SysMassEdit, formatFixed(m_.GrafMass, 9, 0, decimalSeparator()));
    SetzeLayoutMass(m_, m_.GrafMass);
    ZeigeStatus(m_, s_.hooks());
    main_.invalidateMainWindow();
}

void SettingSteppers::stepFactor(int step)
{
    SettingsSource& settings = s_.settingsSource();
    double factor = settings.zahl(&E::StepFaktEdit);
    if (step > 0 && factor < 20) factor += 1;
    if (step < 0 && factor > 1) factor -= 1;
    m_.SchrittFaktor = factor;
    s_.settings().change(&E::StepFaktEdit, formatFixed(factor, 9, 0, decimalSeparator()));
    const double rad = settings.zahl(&E::RadStepEdit);
    const double dist = settings.zahl(&E::DistStepEdit);
    const double angle = settings.zahl(&E::AngleStepEdit);
    SetzeSchritte(m_, rad, dist, angle, settings.zahl(&E::BendStepEdit));
    ZeigeStatus(m_, s_.hooks());
}

void SettingSteppers::spotScale(int step)
{
    const int p = s_.einstellungen().MassBar;
    if (step > 0 && p < 100) s_.settings().change(&E::MassBar, p + 5);
    if (step < 0 && p >= 6) s_.settings().change(&E::MassBar, p - 5);
    m_.SpotMass = 50.0 * s_.einstellungen().MassBar;
    ZeigeStatus(m_, s_.hooks());
    w_.SpotForm->scaleChanged();
}

void SettingSteppers::focusStep(int step)
{
    const int p = s_.einstellungen().StepBar;
    if (step > 0 && p < 4) s_.settings().change(&E::StepBar, p + 1);
    if (step < 0 && p >= 2) s_.settings().change(&E::StepBar, p - 1);
    m_.FokusSchritt = std::pow(10.0, s_.einstellungen().StepBar) * 1e-7;
    ZeigeStatus(m_, s_.hooks());
    // The current focus becomes the reference of the spot window's focus slider.
    w_.SpotForm->resetFocusReference();
}

void SettingSteppers::psfOrder(int step)
{
    SettingsCommands& settings = s_.settings();
    const int p = s_.einstellungen().OrdBar;
    if (step > 0 && p < 30) settings.change(&E::OrdBar, p + 1);
    if (step < 0 && p >= 2) settings.change(&E::OrdBar, p - 1);
    const int order = s_.einstellungen().OrdBar;
    m_.PSFOrdnung = order;
    // The grid density the order needs; each change of the density recomputes at once.
    // Stepping down leaves the densest grid as it is.
    if (step > 0 && order < 31) settings.change(&E::SpotDensBar, 5);
    if (order < 21) settings.change(&E::SpotDensBar, 4);
    if (order < 10) settings.change(&E::SpotDensBar, 3);
    if (order < 5) settings.change(&E::SpotDensBar, 2);
    ZeigeStatus(m_, s_.hooks());
    m_.SpotGeaendert = false;
    m_.PSFGeaendert = false;
    s_.start();
    m_.SystemGeaendert = true;
    m_.PSFNeu = true;
}

void SettingSteppers::psfDiameter(int step)
{
    int k = s_.einstellungen().DiamBar / 10;
    if (step > 0 && k < 5) ++k;
    if (step < 0 && k >= 2) --k;
    s_.settings().change(&E::DiamBar, 10 * k);
    m_.PSFDurchm = 2 * s_.einstellungen().DiamBar;
    ZeigeStatus(m_, s_.hooks());
    m_.PSFGeaendert = false;
    // Stale: a shown PSF window says so until its next activation computes it.
    w_.PSFForm->psfVeraltet();
}

void SettingSteppers::psfColour(int item)
{
    s_.settings().change(&E::PSFColor, item);
    m_.PSFFarbNr = psfFarbNrOfItem(item);
    ZeigeStatus(m_, s_.hooks());
    main_.showPsfColour(m_.PSFFarbNr);
    m_.PSFNeu = true;
    m_.PSFGeaendert = true;
    w_.PSFForm->zeigen();
}

void SettingSteppers::fieldDirection(int step)
{
    m_.SelZone = true;
    const int item = s_.einstellungen().ZoneDirGroup;
    if (step > 0 && item < 2) s_.settings().change(&E::ZoneDirGroup, item + 1);
    if (step < 0 && item >= 1) s_.settings().change(&E::ZoneDirGroup, item - 1);
    m_.MarkWinkel = MarkierungsWinkel(m_, s_.einstellungen().ZoneDirGroup);
    main_.invalidateMainWindow();
}

void SettingSteppers::SpeedShowStatClick()
{
    const forms::MainForm& f = main_.controls();
    if (f.SpeedShowStat->text() != kStatusCaption) {
        f.SpeedShowStat->setText(kStatusCaption);
        f.SpeedShowStat->setToolTip(QStringLiteral("Statusanzeige Einstellwerte ausschalten"));
        f.StatusBox->show();
    } else {
        f.SpeedShowStat->setText(QString());
        f.SpeedShowStat->setToolTip(QStringLiteral("Statusanzeige Einstellwerte einschalten"));
        f.StatusBox->hide();
    }
}

void SettingSteppers::SpeedDesModeClick()
{
    s_.settings().change(&E::NormCheck, !s_.einstellungen().NormCheck);
    main_.showDesignMode(s_.einstellungen().NormCheck);
}

} // namespace kv

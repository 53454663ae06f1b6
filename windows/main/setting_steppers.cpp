#include "windows/main/setting_steppers.h"

#include "engine/base/checked.h"
#include "engine/start.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "platform/controls.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The layout scale steps by 200 between 200 and 3000.
constexpr int kZoomStep = 200;
constexpr int kZoomSteps = 15;

const QString kStatusCaption = QStringLiteral("......");

} // namespace

SettingSteppers::SettingSteppers(Model& model, ErrorGuard& guard, const WindowSet& windows, MainWindow& main)
    : m_(model), guard_(guard), w_(windows), main_(main)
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
    w_.Options->controls().SysMassEdit->setText(fixedText(m_.GrafMass, 9, 0));
    SetzeLayoutMass(m_, m_.GrafMass);
    ZeigeStatus(m_, main_);
    main_.invalidateMainWindow();
}

void SettingSteppers::stepFactor(int step)
{
    OptionsDialog& options = *w_.Options;
    double factor = options.stepFactor();
    if (step > 0 && factor < 20) factor += 1;
    if (step < 0 && factor > 1) factor -= 1;
    m_.SchrittFaktor = factor;
    options.controls().StepFaktEdit->setText(fixedText(factor, 9, 0));
    const double rad = options.radStep(), dist = options.distStep(), angle = options.angleStep();
    SetzeSchritte(m_, rad, dist, angle, options.bendStep());
    ZeigeStatus(m_, main_);
}

void SettingSteppers::spotScale(int step)
{
    QSlider* bar = w_.Options->controls().MassBar;
    const int p = bar->value();
    if (step > 0 && p < 100) bar->setValue(p + 5);
    if (step < 0 && p >= 6) bar->setValue(p - 5);
    m_.SpotMass = 50.0 * bar->value();
    ZeigeStatus(m_, main_);
    w_.SpotForm->scaleChanged();
}

void SettingSteppers::focusStep(int step)
{
    QSlider* bar = w_.Options->controls().StepBar;
    const int p = bar->value();
    if (step > 0 && p < 4) bar->setValue(p + 1);
    if (step < 0 && p >= 2) bar->setValue(p - 1);
    m_.FokusSchritt = std::pow(10.0, bar->value()) * 1e-7;
    ZeigeStatus(m_, main_);
    // The current focus becomes the reference of the spot window's focus slider.
    w_.SpotForm->resetFocusReference();
}

void SettingSteppers::psfOrder(int step)
{
    const forms::OptionsForm& o = w_.Options->controls();
    const int p = o.OrdBar->value();
    if (step > 0 && p < 30) o.OrdBar->setValue(p + 1);
    if (step < 0 && p >= 2) o.OrdBar->setValue(p - 1);
    const int order = o.OrdBar->value();
    m_.PSFOrdnung = order;
    // The grid density the order needs; each change of the density bar recomputes at once.
    // Stepping down leaves the densest grid as it is.
    if (step > 0 && order < 31) o.SpotDensBar->setValue(5);
    if (order < 21) o.SpotDensBar->setValue(4);
    if (order < 10) o.SpotDensBar->setValue(3);
    if (order < 5) o.SpotDensBar->setValue(2);
    ZeigeStatus(m_, main_);
    m_.SpotGeaendert = false;
    m_.PSFGeaendert = false;
    Start(m_, *w_.Options, main_);
    m_.SystemGeaendert = true;
    m_.PSFNeu = true;
}

void SettingSteppers::psfDiameter(int step)
{
    QSlider* bar = w_.Options->controls().DiamBar;
    int k = bar->value() / 10;
    if (step > 0 && k < 5) ++k;
    if (step < 0 && k >= 2) --k;
    bar->setValue(10 * k);
    m_.PSFDurchm = 2 * bar->value();
    ZeigeStatus(m_, main_);
    m_.PSFGeaendert = false;
    // Stale: a shown PSF window says so until its next activation computes it.
    w_.PSFForm->psfVeraltet();
}

void SettingSteppers::psfColour(int item)
{
    w_.Options->controls().PSFColor->setItemIndex(item);
    m_.PSFFarbNr = psfFarbNrOfItem(item);
    ZeigeStatus(m_, main_);
    main_.showPsfColour(m_.PSFFarbNr);
    m_.PSFNeu = true;
    m_.PSFGeaendert = true;
    w_.PSFForm->zeigen();
}

void SettingSteppers::fieldDirection(int step)
{
    m_.SelZone = true;
    RadioGroup* group = w_.Options->controls().ZoneDirGroup;
    const int item = group->itemIndex();
    if (step > 0 && item < 2) group->setItemIndex(item + 1);
    if (step < 0 && item >= 1) group->setItemIndex(item - 1);
    m_.MarkWinkel = MarkierungsWinkel(m_, group->itemIndex());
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
    QCheckBox* norm = w_.Options->controls().NormCheck;
    norm->setChecked(!norm->isChecked());
    main_.showDesignMode(norm->isChecked());
}

} // namespace kv

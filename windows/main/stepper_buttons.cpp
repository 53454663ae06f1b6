#include "windows/main/stepper_buttons.h"

#include <QGroupBox>
#include <QToolButton>

#include <functional>

namespace kv {

namespace {

const QString kStatusCaption = QStringLiteral("......");

// The status button: the caption "......" while the status box is shown.
void SpeedShowStatClick(const forms::MainForm& f)
{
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

} // namespace

void connectStepperButtons(const MainWindowContext& c)
{
    const forms::MainForm& f = c.f;
    SettingSteppers& s = c.session.steppers();
    const struct {
        QToolButton* button;
        std::function<void()> handler;
    } buttons[] = {{f.SpeedZoomUp, [&s] { s.stepZoom(+1); }},
                   {f.SpeedZoomDown, [&s] { s.stepZoom(-1); }},
                   {f.SpeedChangeUp, [&s] { s.stepStepFactor(+1); }},
                   {f.SpeedChangeDown, [&s] { s.stepStepFactor(-1); }},
                   {f.SpeedMassUp, [&s] { s.stepSpotScale(+1); }},
                   {f.SpeedMassDown, [&s] { s.stepSpotScale(-1); }},
                   {f.SpeedFocStepUp, [&s] { s.stepFocusStep(+1); }},
                   {f.SpeedFocStepDown, [&s] { s.stepFocusStep(-1); }},
                   {f.SpeedOrdUp, [&s] { s.stepPsfOrder(+1); }},
                   {f.SpeedOrdDown, [&s] { s.stepPsfOrder(-1); }},
                   {f.SpeedDiamUp, [&s] { s.stepPsfDiameter(+1); }},
                   {f.SpeedDiamDown, [&s] { s.stepPsfDiameter(-1); }},
                   {f.SpeedRed, [&s] { s.choosePsfColour(0); }},
                   {f.SpeedGreen, [&s] { s.choosePsfColour(1); }},
                   {f.SpeedBlue, [&s] { s.choosePsfColour(2); }},
                   {f.SpeedMainAngleUp, [&s] { s.stepFieldDirection(+1); }},
                   {f.SpeedMainAngleDown, [&s] { s.stepFieldDirection(-1); }},
                   {f.SpeedShowStat, [&f] { SpeedShowStatClick(f); }},
                   {f.SpeedDesMode, [&s] { s.toggleDesignMode(); }}};
    for (const auto& b : buttons) connectGuarded(c.window, c.guard, b.button, &QToolButton::clicked, b.handler);
}

} // namespace kv

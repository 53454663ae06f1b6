#include "forms/spot_form.h"

#include "forms/form_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>

namespace kv::forms {

void setupSpotForm(QWidget& window, SpotForm& f)
{
    setupWindow(window, "SpotForm", QStringLiteral("Spot Diagramm"), QSize(652, 446), true);

    f.GroupBox1 = groupBox(&window, "GroupBox1", QStringLiteral("Fokalfläche"), 496, 288, 145, 113);

    f.FocTrack = trackBar(f.GroupBox1, "FocTrack", 8, 16, 129, 1, 200, 100, 10);
    f.FocTrack->resize(129, 17);
    f.FocTrack->setTickPosition(QSlider::NoTicks);
    // The choices reach to the box's right edge: with this style's indicator and font the
    // captions need up to 124 pixels ("senkrechte Ebene"), more than the 81 to 113 of the
    // Windows layout.
    constexpr int kWahlBreite = 145 - 16 - 4;
    f.FreeButton = radioButton(f.GroupBox1, "FreeButton", QStringLiteral("beste Kugel"), 16, 40, kWahlBreite);
    f.FreeButton->setChecked(true);
    f.FlatButton = radioButton(f.GroupBox1, "FlatButton", QStringLiteral("beste Ebene"), 16, 56, kWahlBreite);
    f.PerpButton = radioButton(f.GroupBox1, "PerpButton", QStringLiteral("senkrechte Ebene"), 16, 72, kWahlBreite);
    f.CheckRes = checkBox(f.GroupBox1, "CheckRes", QStringLiteral("Auflösung hoch"), 16, 88, kWahlBreite);

    // A click on a choice hands the keyboard focus to the slider, so the choices never need it.
    const std::initializer_list<QWidget*> choices{f.FreeButton, f.FlatButton, f.PerpButton, f.CheckRes};
    for (QWidget* w : choices) {
        w->setFocusPolicy(Qt::NoFocus);
        w->hide();
    }
    f.FocTrack->hide();
}

} // namespace kv::forms

#pragma once
// The spot window's layout: the box "Fokalfläche" with the focus slider, the three image-surface
// choices and the zone resolution; the window paints everything else itself.
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QSlider;
class QWidget;

namespace kv::forms {

struct SpotForm {
    QGroupBox* GroupBox1 = nullptr;
    QSlider* FocTrack = nullptr;
    QRadioButton *FreeButton = nullptr, *FlatButton = nullptr, *PerpButton = nullptr;
    QCheckBox* CheckRes = nullptr;
};

// The box's controls stay hidden until the window's first activation shows them.
void setupSpotForm(QWidget& window, SpotForm& form);

} // namespace kv::forms

#pragma once
// The settings dialog's layout: five tabs of settings controls and the two buttons below them,
// and the member of the settings that each control shows.
#include "engine/model/settings.h"

#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace kv {
class RadioGroup;
}

namespace kv::forms {

struct OptionsForm {
    QTabWidget* PageControl1 = nullptr;
    // "Wellenlängen"
    QComboBox *RedBox = nullptr, *GreenBox = nullptr, *BlueBox = nullptr;
    RadioGroup* PSFColor = nullptr;
    // "Spot"
    RadioGroup* SpotTarget = nullptr;
    QSlider *SpotDensBar = nullptr, *StepBar = nullptr, *MassBar = nullptr;
    QLineEdit* SpiderEdit = nullptr;
    // "PSF"
    QSlider *DiamBar = nullptr, *ContrBar = nullptr, *OrdBar = nullptr, *ApodBar = nullptr;
    // "Layout"
    QLineEdit *RadStepEdit = nullptr, *DistStepEdit = nullptr, *AngleStepEdit = nullptr, *BendStepEdit = nullptr,
              *StepFaktEdit = nullptr, *SysMassEdit = nullptr;
    RadioGroup* ZoneDirGroup = nullptr;
    QCheckBox *NormCheck = nullptr, *GroupTiltCheck = nullptr;
    // "Grafik Export"
    RadioGroup* GraphChoice = nullptr;
    QComboBox* ZoomBox = nullptr;
    QRadioButton *PrinterButton = nullptr, *MetaButton = nullptr, *BmpButton = nullptr;
    QLineEdit* BreiteEdit = nullptr;

    QPushButton *CancelBtn = nullptr, *okBtn = nullptr;
};

// The controls with their layout values and the settings' start values; the creation handler
// writes the rest.
void setupOptionsForm(QWidget& window, OptionsForm& form);

// Each control that holds a setting, with the member of Einstellungen it shows.
template <class Control, class T>
struct Binding {
    Control* control;
    T Einstellungen::*member;
};
struct OptionsBindings {
    std::vector<Binding<QSlider, int>> bars;
    std::vector<Binding<RadioGroup, int>> groups;
    std::vector<Binding<QAbstractButton, bool>> checks; // the check boxes and the picture destinations
    std::vector<Binding<QLineEdit, std::string>> edits;
    std::vector<Binding<QComboBox, std::string>> boxes;
};
OptionsBindings optionsBindings(const OptionsForm& form);

} // namespace kv::forms

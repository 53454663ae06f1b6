#pragma once
// The settings dialog's layout: five tabs of settings controls and the two buttons below them.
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

// The controls with their layout values; the creation handler writes the rest.
void setupOptionsForm(QWidget& window, OptionsForm& form);

} // namespace kv::forms

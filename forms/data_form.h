#pragma once
// The system-data editor's layout: the surface tabs with the row's fields, the system fields,
// surface management, the focal-length update, the description button, OK and Cancel.
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace kv {
class RadioGroup;
} // namespace kv

namespace kv::forms {

struct DataForm {
    // The tab control: its tab strip and the row's fields within it.
    QWidget* SurfaceControl = nullptr;
    QTabBar* SurfaceTabs = nullptr;
    RadioGroup* SurfKind = nullptr;
    QLineEdit *rEdit = nullptr, *kEdit = nullptr, *SchmidtEdit = nullptr, *NZEdit = nullptr, *uEdit = nullptr;
    QCheckBox* DirCheck = nullptr;
    QLineEdit *A2Edit = nullptr, *A4Edit = nullptr, *A6Edit = nullptr, *A8Edit = nullptr, *hEdit = nullptr;
    QGroupBox* MediumBox = nullptr;
    QLineEdit *eEdit = nullptr, *MediumEdit = nullptr;
    QPushButton* MediaButton = nullptr;
    QGroupBox* RefIndBox = nullptr;
    QLineEdit *nRedEdit = nullptr, *nGreenEdit = nullptr, *nBlueEdit = nullptr;
    QLineEdit *LlongEdit = nullptr, *LmeanEdit = nullptr, *LshortEdit = nullptr;

    // The system.
    QLineEdit *KopfEdit = nullptr, *AutorEdit = nullptr;
    QLineEdit *BrwEdit = nullptr, *BlendeEdit = nullptr, *wmaxEdit = nullptr, *s0Edit = nullptr, *epEdit = nullptr,
              *flzEdit = nullptr;

    QGroupBox* FlaecheBox = nullptr;
    QPushButton* InsButton = nullptr;
    QLineEdit* InsAbstEdit = nullptr;
    QPushButton* DelButton = nullptr;

    QGroupBox* AktBox = nullptr;
    QLineEdit *AktBrennEdit = nullptr, *BlEdit = nullptr;
    QPushButton* AktButton = nullptr;
    QCheckBox* AktCheck = nullptr;

    QPushButton *DescrButton = nullptr, *okBtn = nullptr, *CancelBtn = nullptr;
};

// The wavelength fields are read-only on the window colour; "Akt. möglich" starts ticked.
void setupDataForm(QWidget& window, DataForm& form);

} // namespace kv::forms

#pragma once
// The Cassegrain assistant's layout: geometry, type, targets, the system fields, the designer.
#include "forms/assistant_parts.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {
class RadioGroup;
}

namespace kv::forms {

struct CassForm {
    QLineEdit* FocPrimEdit = nullptr;
    RadioGroup* ParaWahlRadioGroup = nullptr;
    QLineEdit *tubeEdit = nullptr, *mFaktEdit = nullptr, *ObstrEdit = nullptr;
    QLineEdit *WahlZOff = nullptr, *WahlZKom = nullptr;
    RadioGroup* TypGroup = nullptr;
    SystemFelder system;
    QLineEdit* DesignEdit = nullptr;
    Knoepfe knoepfe;
    QPushButton *GlasButton = nullptr, *CloseButton = nullptr; // never shown
};

// The second-parameter edits start with only the first enabled, the coma target disabled.
void setupCassForm(QWidget& window, CassForm& form);

} // namespace kv::forms

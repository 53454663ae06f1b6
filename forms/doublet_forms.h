#pragma once
// The layouts of the two doublet assistants (cemented achromat, Fraunhofer doublet) and of the
// Schmidt camera assistant: a glass block with names, indices, Abbe numbers and thicknesses,
// the correction targets, the system fields and the buttons.
#include "forms/assistant_parts.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {
class RadioGroup;
}

namespace kv::forms {

// One glass: its name, its design index n_e and its Abbe number (both shown, not typed).
struct GlasFelder {
    QLineEdit *name = nullptr, *ne = nullptr, *ve = nullptr;
};

struct AchrForm {
    RadioGroup* GlasWahlRadioGroup = nullptr;
    QPushButton* GlasButton = nullptr;
    GlasFelder glas1, glas2; // Glas1Edit, ne1Edit, ve1Edit and the second row's
    QLineEdit *WahlDick1 = nullptr, *WahlDick2 = nullptr;
    QLineEdit *WahlZAch = nullptr, *WahlZOff = nullptr;
    SystemFelder system;
    QLineEdit *MessageEdit = nullptr, *DesignEdit = nullptr;
    Knoepfe knoepfe;
};
void setupAchrForm(QWidget& window, AchrForm& form);

struct FraunhForm {
    RadioGroup* GlasWahlRadioGroup = nullptr;
    QPushButton* GlasButton = nullptr;
    GlasFelder glas1, glas2;
    QLineEdit *WahlDick1 = nullptr, *WahlDick2 = nullptr, *AbstandEdit = nullptr;
    QLineEdit *WahlZAch = nullptr, *WahlZOff = nullptr, *WahlZKom = nullptr;
    SystemFelder system;
    QLineEdit* MessageEdit = nullptr;
    Knoepfe knoepfe;
};
void setupFraunhForm(QWidget& window, FraunhForm& form);

struct SchmidtForm {
    GlasFelder glas1;
    QPushButton* GlasButton = nullptr;
    QLineEdit *WahlDick1 = nullptr, *NZEdit = nullptr;
    QLineEdit *WahlZoff = nullptr, *WahlZAch = nullptr; // shown, disabled
    SystemFelder system;
    QLineEdit* DesignEdit = nullptr;
    Knoepfe knoepfe;
};
void setupSchmidtForm(QWidget& window, SchmidtForm& form);

} // namespace kv::forms

#pragma once
// The layouts of the two Kavrin assistants: lens thicknesses, six correction targets, the
// equivalent system with its ratios and the glass, and for the Cassegrain the image field.
#include "forms/assistant_parts.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kv {
class RadioGroup;
}

namespace kv::forms {

struct KavrinForm {
    QLineEdit *WahlDick1 = nullptr, *WahlDick2 = nullptr, *WahlDick3 = nullptr;
    QLineEdit *Wahlzach = nullptr, *Wahlzcvd = nullptr, *Wahlzoff = nullptr, *Wahlzkom = nullptr,
              *Wahlzast = nullptr, *Wahlzkrm = nullptr;
    // The triplet's gap ratio is WahlGeometrie; the Cassegrain's ratios WahlGeo1, WahlGeo2 and
    // its power ratio WahlFang. Null where the window has none.
    QLineEdit *WahlGeometrie = nullptr, *WahlGeo1 = nullptr, *WahlGeo2 = nullptr, *WahlFang = nullptr;
    QLineEdit *WahlBrech = nullptr, *GlasEdit = nullptr;
    QPushButton* GlasButton = nullptr;
    QLineEdit *EquSysSollEdit = nullptr, *EquSysIstEdit = nullptr; // hidden
    RadioGroup* WahlKorrFl = nullptr;                              // hidden
    // The Cassegrain's image field.
    QRadioButton *FlatButton = nullptr, *FreeButton = nullptr;
    QLineEdit* bflEdit = nullptr;
    SystemFelder system;
    QLineEdit* DesignEdit = nullptr;
    QLineEdit* MessageEdit = nullptr; // the targets the last OK's correction fell short of
    Knoepfe knoepfe;
};

void setupKavTriForm(QWidget& window, KavrinForm& form);
void setupKavCasForm(QWidget& window, KavrinForm& form);

} // namespace kv::forms

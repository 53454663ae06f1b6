#include "forms/cass_form.h"

#include "forms/form_parts.h"
#include "platform/radio_group.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kv::forms {

void setupCassForm(QWidget& window, CassForm& f)
{
    setupWindow(window, "CassForm", QStringLiteral("Cassegrain Sysnthese"), QSize(521, 329), true);

    QGroupBox* geo = groupBox(&window, "GeoBox", QStringLiteral("Geometriedaten"), 8, 8, 329, 161);
    f.FocPrimEdit = beschriftet(geo, QStringLiteral("Abstand Fokus-Primärspiegel / f"), "FocPrimEdit", 12, 248, 22, 65);
    f.ParaWahlRadioGroup = radioGroup(geo, "ParaWahlRadioGroup", QStringLiteral("Auswahl 2. Parameter"),
                                      {QStringLiteral("Abstand Primär-Sekundär / f"),
                                       QStringLiteral("Sekundärvergrößerung"), QStringLiteral("Obstruktion / D")},
                                      0, 8, 52, 229, 97);
    // Each edit beside its item.
    f.ParaWahlRadioGroup->layout()->activate();
    const char* names[] = {"tubeEdit", "mFaktEdit", "ObstrEdit"};
    QLineEdit** edits[] = {&f.tubeEdit, &f.mFaktEdit, &f.ObstrEdit};
    for (int i = 0; i < 3; ++i) {
        const QRect item = f.ParaWahlRadioGroup->button(i)->geometry();
        const int middle = f.ParaWahlRadioGroup->y() + item.y() + item.height() / 2;
        *edits[i] = edit(geo, names[i], 248, middle - 10, 65);
        // Named by its item.
        (*edits[i])->setAccessibleName(f.ParaWahlRadioGroup->button(i)->text());
    }
    f.mFaktEdit->setEnabled(false);
    f.ObstrEdit->setEnabled(false);

    QGroupBox* ziele = groupBox(&window, "ZielBox", QStringLiteral("Korrektur-Zielwerte"), 8, 176, 329, 81);
    f.WahlZOff = beschriftet(ziele, QStringLiteral("Öffnungsfehler"), "WahlZOff", 12, 248, 20, 65);
    f.WahlZKom = beschriftet(ziele, QStringLiteral("Koma"), "WahlZKom", 12, 248, 48, 65);
    f.WahlZKom->setEnabled(false);

    f.DesignEdit = beschriftet(&window, QStringLiteral("Designer:"), "DesignEdit", 12, 76, 268, 261);

    f.TypGroup = radioGroup(&window, "TypGroup", QStringLiteral("Cassegrain-Typ"),
                            {QStringLiteral("klassisch"), QStringLiteral("Dall-Kirkham"),
                             QStringLiteral("Ritchey-Chrétien"), QStringLiteral("Pressmann-Camichel")},
                            0, 350, 8, 163, 105);
    systemFelder(&window, f.system, 352, 128);
    knoepfe(&window, f.knoepfe, 350, 292);
    f.GlasButton = button(&window, "GlasButton", QStringLiteral("Auswahl Glas"), 352, 240, 97, 25);
    f.GlasButton->hide();
    f.CloseButton = button(&window, "CloseButton", QStringLiteral("Schließen"), 8, 292, 75, 25);
    f.CloseButton->hide();
}

} // namespace kv::forms

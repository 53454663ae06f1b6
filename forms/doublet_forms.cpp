#include "forms/doublet_forms.h"

#include "forms/form_parts.h"
#include "platform/radio_group.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kv::forms {

namespace {

// Column of the glass block: name, n_e, Abbe number, thickness.
constexpr int kName = 28, kNe = 252, kVe = 340, kDicke = 412;

// The column captions and one row per glass; `dicke` names the thickness column.
void glasKopf(QGroupBox* box, const QString& dicke)
{
    label(box, QStringLiteral("Bezeichnung"), kName, 18);
    label(box, QStringLiteral("ne"), kNe, 18);
    label(box, QStringLiteral("ve"), kVe, 18);
    // An empty text still creates a label, only with nothing to see; the Fraunhofer window passes
    // one because its thickness edits carry their own captions.
    label(box, dicke, kDicke, 18);
}

void glasZeile(QGroupBox* box, GlasFelder& g, const char* name, const char* ne, const char* ve, int top)
{
    g.name = edit(box, name, kName, top, 213);
    g.name->setAccessibleName(QStringLiteral("Bezeichnung"));
    g.ne = field(box, ne, kNe, top, 81);
    g.ve = field(box, ve, kVe, top, 65);
}

// Glas1, index 0, is chosen at the start. Both doublet windows use the same object name, so it is
// unique only within one window.
RadioGroup* glasWahl(QGroupBox* box)
{
    return radioGroup(box, "GlasWahlRadioGroup", QString(), {QStringLiteral("Glas1"), QStringLiteral("Glas2")}, 0,
                      kName, 86, 89, 53);
}

} // namespace

void setupAchrForm(QWidget& window, AchrForm& f)
{
    setupWindow(window, "AchrForm", QStringLiteral("Kitt Achromat Synthese"), QSize(561, 341), true);
    QGroupBox* norm = groupBox(&window, "NormBox", QStringLiteral("Normdaten"), 8, 8, 545, 145);
    glasKopf(norm, QStringLiteral("Dicke / f"));
    label(norm, QStringLiteral("1"), 12, 38);
    glasZeile(norm, f.glas1, "Glas1Edit", "ne1Edit", "ve1Edit", 34);
    f.WahlDick1 = edit(norm, "WahlDick1", kDicke, 34, 65);
    f.WahlDick1->setAccessibleName(QStringLiteral("Dicke / f"));
    label(norm, QStringLiteral("2"), 12, 66);
    glasZeile(norm, f.glas2, "Glas2Edit", "ne2Edit", "ve2Edit", 62);
    f.WahlDick2 = edit(norm, "WahlDick2", kDicke, 62, 65);
    f.WahlDick2->setAccessibleName(QStringLiteral("Dicke / f"));
    f.GlasWahlRadioGroup = glasWahl(norm);
    f.GlasButton = button(norm, "GlasButton", QStringLiteral("Auswahl Glas"), 132, 100, 97, 25);

    QGroupBox* ziele = groupBox(&window, "ZielBox", QStringLiteral("Korrektur-Zielwerte"), 8, 160, 265, 81);
    f.WahlZAch = beschriftet(ziele, QStringLiteral("Farblängsfehler"), "WahlZAch", 12, 164, 20, 89);
    f.WahlZOff = beschriftet(ziele, QStringLiteral("Öffnungsfehler"), "WahlZOff", 12, 164, 48, 89);

    f.MessageEdit = field(&window, "MessageEdit", 76, 250, 197);
    label(&window, QStringLiteral("Meldung"), 12, 254);
    f.DesignEdit = beschriftet(&window, QStringLiteral("Designer:"), "DesignEdit", 12, 76, 278, 197);
    systemFelder(&window, f.system, 296, 164);
    knoepfe(&window, f.knoepfe, 391, 308);
}

void setupFraunhForm(QWidget& window, FraunhForm& f)
{
    setupWindow(window, "FraunhForm", QStringLiteral("Fraunhofer Synthese"), QSize(561, 341), true);
    QGroupBox* norm = groupBox(&window, "NormBox", QStringLiteral("Normdaten"), 8, 8, 545, 145);
    glasKopf(norm, QString());
    label(norm, QStringLiteral("1"), 12, 38);
    glasZeile(norm, f.glas1, "Glas1Edit", "ne1Edit", "ve1Edit", 34);
    f.WahlDick1 = beschriftet(norm, QStringLiteral("Dicke1"), "WahlDick1", kDicke, kDicke + 52, 34, 65);
    label(norm, QStringLiteral("2"), 12, 66);
    glasZeile(norm, f.glas2, "Glas2Edit", "ne2Edit", "ve2Edit", 62);
    f.WahlDick2 = beschriftet(norm, QStringLiteral("Dicke2"), "WahlDick2", kDicke, kDicke + 52, 62, 65);
    f.AbstandEdit = beschriftet(norm, QStringLiteral("Abstand"), "AbstandEdit", kDicke, kDicke + 52, 100, 65);
    f.GlasWahlRadioGroup = glasWahl(norm);
    f.GlasButton = button(norm, "GlasButton", QStringLiteral("Auswahl Glas"), 132, 100, 97, 25);

    QGroupBox* ziele = groupBox(&window, "ZielBox", QStringLiteral("Korrektur-Zielwerte"), 8, 160, 265, 109);
    f.WahlZAch = beschriftet(ziele, QStringLiteral("Farblängsfehler"), "WahlZAch", 12, 164, 20, 89);
    f.WahlZOff = beschriftet(ziele, QStringLiteral("Öffnungsfehler"), "WahlZOff", 12, 164, 48, 89);
    f.WahlZKom = beschriftet(ziele, QStringLiteral("Koma"), "WahlZKom", 12, 164, 76, 89);

    f.MessageEdit = field(&window, "MessageEdit", 76, 278, 197);
    label(&window, QStringLiteral("Meldung"), 12, 282);
    systemFelder(&window, f.system, 296, 164);
    knoepfe(&window, f.knoepfe, 391, 308);
}

void setupSchmidtForm(QWidget& window, SchmidtForm& f)
{
    setupWindow(window, "SchmidtForm", QStringLiteral("Schmidtspiegel Synthese"), QSize(561, 305), true);
    QGroupBox* platte =
        groupBox(&window, "PlattenBox", QStringLiteral("Daten der Korrektionsplatte"), 8, 8, 545, 109);
    glasKopf(platte, QStringLiteral("Dicke / f"));
    glasZeile(platte, f.glas1, "Glas1Edit", "ne1Edit", "ve1Edit", 34);
    f.WahlDick1 = edit(platte, "WahlDick1", kDicke, 34, 65);
    f.WahlDick1->setAccessibleName(QStringLiteral("Dicke / f"));
    f.GlasButton = button(platte, "GlasButton", QStringLiteral("Auswahl Glas"), kName, 70, 97, 25);
    f.NZEdit = beschriftet(platte, QStringLiteral("Neutr.Zone"), "NZEdit", kVe, kDicke, 72, 65);

    QGroupBox* ziele = groupBox(&window, "ZielBox", QStringLiteral("Korrektur-Zielwerte"), 8, 124, 265, 81);
    f.WahlZoff = beschriftet(ziele, QStringLiteral("Öffnungsfehler"), "WahlZoff", 12, 164, 20, 89);
    f.WahlZAch = beschriftet(ziele, QStringLiteral("Koma"), "WahlZAch", 12, 164, 48, 89);
    f.WahlZoff->setEnabled(false);
    f.WahlZAch->setEnabled(false);

    f.DesignEdit = beschriftet(&window, QStringLiteral("Designer:"), "DesignEdit", 12, 76, 220, 197);
    systemFelder(&window, f.system, 296, 128);
    knoepfe(&window, f.knoepfe, 391, 272);
}

} // namespace kv::forms

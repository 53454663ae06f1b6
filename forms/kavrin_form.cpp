#include "forms/kavrin_form.h"

#include "forms/form_parts.h"
#include "platform/radio_group.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv::forms {

namespace {

constexpr QSize kClient(601, 389);
constexpr int kEdit = 168; // edits of the left column
// Left edge of the right column: the left boxes end at 265, and 276 + 317 = 593 leaves 8 pixels in
// the 601-pixel window.
constexpr int kRechts = 276;

// What both windows share: thicknesses, targets, the designer, the buttons; and in the
// equivalent-system box, below `glasTop`, the design index, the glass and the hidden controls.
QGroupBox* gemeinsam(QWidget& window, KavrinForm& f, int aequivalentHoehe, int glasTop, int systemTop)
{
    QGroupBox* dicken =
        groupBox(&window, "DickenBox", QStringLiteral("Linsendicken normiert auf Brennweite"), 8, 8, 257, 109);
    f.WahlDick1 = beschriftet(dicken, QStringLiteral("Frontlinse"), "WahlDick1", 12, kEdit, 20, 73);
    f.WahlDick2 = beschriftet(dicken, QStringLiteral("Mangin-Spiegel"), "WahlDick2", 12, kEdit, 48, 73);
    f.WahlDick3 = beschriftet(dicken, QStringLiteral("Feldlinse"), "WahlDick3", 12, kEdit, 76, 73);

    QGroupBox* ziele = groupBox(&window, "ZielBox", QStringLiteral("Korrektur-Zielwerte"), 8, 124, 257, 193);
    const struct {
        QLineEdit* KavrinForm::*edit;
        const char* name;
        const char* caption;
    } zielFelder[] = {{&KavrinForm::Wahlzach, "Wahlzach", "Farblängsfehler"},
                      {&KavrinForm::Wahlzcvd, "Wahlzcvd", "Farbquerfehler"},
                      {&KavrinForm::Wahlzoff, "Wahlzoff", "Öffnungsfehler"},
                      {&KavrinForm::Wahlzkom, "Wahlzkom", "Koma"},
                      {&KavrinForm::Wahlzast, "Wahlzast", "Astigmatismus"},
                      {&KavrinForm::Wahlzkrm, "Wahlzkrm", "Bildfeldkrümmung"}};
    int top = 20;
    for (const auto& z : zielFelder) {
        f.*z.edit = beschriftet(ziele, QString::fromUtf8(z.caption), z.name, 12, kEdit, top, 73);
        top += 28;
    }

    f.DesignEdit = beschriftet(&window, QStringLiteral("Designer:"), "DesignEdit", 12, 76, 328, 189);

    QGroupBox* aequivalent =
        groupBox(&window, "EquSysBox", QStringLiteral("Äquivalentsystem"), kRechts, 8, 317, aequivalentHoehe);
    f.WahlBrech = field(aequivalent, "WahlBrech", 148, glasTop, 89);
    label(aequivalent, QStringLiteral("Hauptbrechzahl"), 12, glasTop + 4);
    f.GlasEdit = edit(aequivalent, "GlasEdit", 12, glasTop + 28, 185);
    f.GlasEdit->setAccessibleName(QStringLiteral("Glas"));
    f.GlasButton = button(aequivalent, "GlasButton", QStringLiteral("Auswahl Glas"), 208, glasTop + 26, 97, 25);
    // Kept for their values only, never shown; they lie over the edit column, clear of the
    // captions.
    f.EquSysSollEdit = edit(aequivalent, "EquSysSollEdit", 148, 20, 89);
    f.EquSysIstEdit = edit(aequivalent, "EquSysIstEdit", 148, 20, 89);
    f.EquSysSollEdit->setAccessibleName(QStringLiteral("Sollwert"));
    f.WahlKorrFl = radioGroup(aequivalent, "WahlKorrFl", QStringLiteral("Korrektionsfläche Äquivalentsystem"),
                              {QStringLiteral("Fläche1"), QStringLiteral("Fläche2")}, 0, 100, 20, 205, 61);
    for (QWidget* w : {static_cast<QWidget*>(f.EquSysSollEdit), static_cast<QWidget*>(f.EquSysIstEdit),
                       static_cast<QWidget*>(f.WahlKorrFl)})
        w->hide();
    f.EquSysSollEdit->setText(QStringLiteral("0"));

    systemFelder(&window, f.system, kRechts + 4, systemTop);
    f.MessageEdit = field(&window, "MessageEdit", 76, 358, 345);
    label(&window, QStringLiteral("Meldung"), 12, 362);
    knoepfe(&window, f.knoepfe, 431, 356);
    return aequivalent;
}

} // namespace

void setupKavTriForm(QWidget& window, KavrinForm& f)
{
    setupWindow(window, "KavTriForm", QStringLiteral("Kavrin Triplet Synthese"), kClient, true);
    QGroupBox* aequivalent = gemeinsam(window, f, 109, 48, 128);
    f.WahlGeometrie = beschriftet(aequivalent, QStringLiteral("Abstand 2/1"), "WahlGeometrie", 12, 148, 20, 89);
}

void setupKavCasForm(QWidget& window, KavrinForm& f)
{
    setupWindow(window, "KavCasForm", QStringLiteral("Kavrin Cassegrain Synthese"), kClient, true);
    QGroupBox* aequivalent = gemeinsam(window, f, 165, 104, 244);
    f.WahlGeo1 = beschriftet(aequivalent, QStringLiteral("Abstand 2/1"), "WahlGeo1", 12, 148, 20, 89);
    f.WahlGeo2 = beschriftet(aequivalent, QStringLiteral("Abstand 3/2"), "WahlGeo2", 12, 148, 48, 89);
    f.WahlFang = beschriftet(aequivalent, QStringLiteral("Brechkraft 3/1"), "WahlFang", 12, 148, 76, 89);

    QGroupBox* feld = groupBox(&window, "BildfeldBox", QStringLiteral("Bildfeld"), kRechts, 180, 317, 53);
    f.FlatButton = radioButton(feld, "FlatButton", QStringLiteral("Ebenes Feld"), 12, 24, 97);
    f.FreeButton = radioButton(feld, "FreeButton", QStringLiteral("Freier Radius"), 112, 24, 105);
    f.FlatButton->setChecked(true);
    f.bflEdit = beschriftet(feld, QStringLiteral("bfl"), "bflEdit", 224, 244, 20, 65);
    f.bflEdit->setEnabled(false);
}

} // namespace kv::forms

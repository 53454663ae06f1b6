#include "forms/data_form.h"

#include "forms/form_parts.h"
#include "platform/application_look.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

#include <utility>

namespace kv::forms {

namespace {

// Used for both the height of the tab bar and the top of the page frame, so the two stay joined
// when it changes.
constexpr int kTabStripHeight = 22;

// A read-only field on the window colour that takes no focus.
QLineEdit* readOnly(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* e = edit(parent, name, left, top, width);
    e->setReadOnly(true);
    // Read-only alone would still let the field be clicked or tabbed into; without a focus policy
    // the Tab key passes over it. Code can still set its text.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void tabControl(QWidget& window, DataForm& f)
{
    // The tab control draws the page's frame below its tab strip; the row's fields lie on it.
    auto* control = new QFrame(&window);
    control->setObjectName(QStringLiteral("SurfaceControl"));
    control->setGeometry(0, 0, 503, 305);
    control->setFrameShape(QFrame::StyledPanel);
    control->setFrameRect(QRect(0, kTabStripHeight - 1, 503, 305 - kTabStripHeight + 1));
    f.SurfaceControl = control;
    f.SurfaceTabs = new QTabBar(control);
    f.SurfaceTabs->setObjectName(QStringLiteral("SurfaceTabs"));
    f.SurfaceTabs->setGeometry(0, 0, 503, kTabStripHeight);
    f.SurfaceTabs->setUsesScrollButtons(true);
    f.SurfaceTabs->setExpanding(false);
    f.SurfaceTabs->setDrawBase(false);

    f.SurfKind = new RadioGroup(QStringLiteral("Flächenart"),
                                {QStringLiteral("Refraktion"), QStringLiteral("Reflexion"), QStringLiteral("Obstruktion"),
                                 QStringLiteral("Blende"), QStringLiteral("Schmidt")},
                                control, 5);
    f.SurfKind->setObjectName(QStringLiteral("SurfKind"));
    f.SurfKind->setGeometry(20, 36, 453, 41);

    const struct {
        QLineEdit* DataForm::*edit;
        const char* name;
        const char* caption;
        int left, top, width;
    } fields[] = {
        {&DataForm::rEdit, "rEdit", "Radius", 24, 104, 61},      {&DataForm::kEdit, "kEdit", "SC", 112, 104, 57},
        {&DataForm::SchmidtEdit, "SchmidtEdit", "SchmidtFakt", 184, 104, 57},
        {&DataForm::NZEdit, "NZEdit", "NeutrZone", 256, 104, 57}, {&DataForm::uEdit, "uEdit", "Winkel", 340, 104, 61},
        {&DataForm::A2Edit, "A2Edit", "A2", 112, 144, 57},       {&DataForm::A4Edit, "A4Edit", "A4", 184, 144, 57},
        {&DataForm::A6Edit, "A6Edit", "A6", 256, 144, 57},       {&DataForm::A8Edit, "A8Edit", "Torus", 340, 144, 61},
        {&DataForm::hEdit, "hEdit", "Grenze", 412, 144, 61},
    };
    for (const auto& e : fields) {
        label(control, QString::fromLatin1(e.caption), e.left, e.top == 104 ? 88 : 132);
        f.*e.edit = edit(control, e.name, e.left, e.top, e.width);
        (f.*e.edit)->setAccessibleName(QString::fromLatin1(e.caption));
    }
    f.DirCheck = checkBox(control, "DirCheck", QStringLiteral("Sagittal"), 416, 104, 58);
    f.DirCheck->setFixedHeight(25);

    f.MediumBox = groupBox(control, "MediumBox", QStringLiteral("bis nächste Fläche"), 24, 176, 449, 121);
    label(f.MediumBox, QStringLiteral("Abstand"), 8, 24);
    f.eEdit = edit(f.MediumBox, "eEdit", 8, 36, 57);
    label(f.MediumBox, QStringLiteral("Medium"), 72, 24);
    f.MediumEdit = edit(f.MediumBox, "MediumEdit", 72, 36, 97);
    f.MediaButton = button(f.MediumBox, "MediaButton", QStringLiteral("Auswahl Medium ..."), 72, 72, 99, 25);
    f.RefIndBox = groupBox(f.MediumBox, "RefIndBox", QStringLiteral("Brechzahlen/Wellenlängen"), 180, 16, 249, 89);
    f.nRedEdit = edit(f.RefIndBox, "nRedEdit", 16, 20, 57);
    f.nGreenEdit = edit(f.RefIndBox, "nGreenEdit", 96, 20, 57);
    f.nBlueEdit = edit(f.RefIndBox, "nBlueEdit", 176, 20, 57);
    label(f.RefIndBox, QStringLiteral("lang/nm"), 16, 41);
    label(f.RefIndBox, QStringLiteral("mittel/nm"), 96, 41);
    label(f.RefIndBox, QStringLiteral("kurz/nm"), 176, 41);
    f.LlongEdit = readOnly(f.RefIndBox, "LlongEdit", 16, 56, 57);
    f.LmeanEdit = readOnly(f.RefIndBox, "LmeanEdit", 96, 56, 57);
    f.LshortEdit = readOnly(f.RefIndBox, "LshortEdit", 176, 56, 57);
    // The names the editor's messages give the fields.
    const std::pair<QLineEdit*, QString> named[] = {
        {f.eEdit, QStringLiteral("Abstand")},           {f.MediumEdit, QStringLiteral("Medium")},
        {f.nRedEdit, QStringLiteral("Brechzahl rot")},  {f.nGreenEdit, QStringLiteral("Brechzahl grün")},
        {f.nBlueEdit, QStringLiteral("Brechzahl blau")}};
    for (const auto& [e, name] : named) e->setAccessibleName(name);
}

void systemFields(QWidget& window, DataForm& f)
{
    label(&window, QStringLiteral("Titel"), 8, 312);
    f.KopfEdit = edit(&window, "KopfEdit", 8, 324, 225);
    f.KopfEdit->setAccessibleName(QStringLiteral("Titel"));
    label(&window, QStringLiteral("Quelle"), 264, 312);
    f.AutorEdit = edit(&window, "AutorEdit", 264, 324, 225);
    f.AutorEdit->setAccessibleName(QStringLiteral("Quelle"));
    const struct {
        QLineEdit* DataForm::*edit;
        const char* name;
        const char* caption;
        int left;
    } fields[] = {
        {&DataForm::BrwEdit, "BrwEdit", "Brennweite", 8},       {&DataForm::BlendeEdit, "BlendeEdit", "Öffnung", 88},
        {&DataForm::wmaxEdit, "wmaxEdit", "Bildwinkel", 168},   {&DataForm::s0Edit, "s0Edit", "Objektweite", 264},
        {&DataForm::epEdit, "epEdit", "Eintrittspupille", 344}, {&DataForm::flzEdit, "flzEdit", "Flächenzahl", 424},
    };
    for (const auto& e : fields) {
        label(&window, QString::fromUtf8(e.caption), e.left, 352);
        f.*e.edit = edit(&window, e.name, e.left, 364, 65);
        (f.*e.edit)->setAccessibleName(QString::fromUtf8(e.caption));
    }
    f.flzEdit->setReadOnly(true);
    f.flzEdit->setFocusPolicy(Qt::NoFocus);
}

void buttons(QWidget& window, DataForm& f)
{
    f.FlaecheBox = groupBox(&window, "FlaecheBox", QStringLiteral("Flächenverwaltung"), 8, 392, 121, 121);
    f.InsButton = button(f.FlaecheBox, "InsButton", QStringLiteral("einfügen"), 16, 16, 89, 25);
    f.InsAbstEdit = edit(f.FlaecheBox, "InsAbstEdit", 16, 48, 41);
    label(f.FlaecheBox, QStringLiteral("Distanz"), 64, 56);
    f.InsAbstEdit->setAccessibleName(QStringLiteral("Distanz"));
    f.DelButton = button(f.FlaecheBox, "DelButton", QStringLiteral(" löschen"), 16, 88, 89, 25);

    f.AktBox = groupBox(&window, "AktBox", QStringLiteral("Aktuelle Daten"), 152, 392, 193, 81);
    f.AktBrennEdit = edit(f.AktBox, "AktBrennEdit", 16, 24, 57);
    label(f.AktBox, QStringLiteral("f"), 75, 32);
    f.BlEdit = edit(f.AktBox, "BlEdit", 16, 48, 57);
    label(f.AktBox, QStringLiteral("Bl"), 73, 56);
    f.AktBrennEdit->setAccessibleName(QStringLiteral("f"));
    f.BlEdit->setAccessibleName(QStringLiteral("Bl"));
    f.AktButton = button(f.AktBox, "AktButton", QStringLiteral("Aktualisieren"), 104, 24, 73, 25);
    f.AktCheck = checkBox(f.AktBox, "AktCheck", QStringLiteral("Akt. möglich"), 104, 56, 82);
    f.AktCheck->setChecked(true);

    f.DescrButton = button(&window, "DescrButton", QStringLiteral("Beschreibung"), 152, 480, 97, 33);
    QStyle* style = QApplication::style();
    f.okBtn = button(&window, "okBtn", QStringLiteral("ok"), 408, 400, 81, 49);
    f.okBtn->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
    f.CancelBtn = button(&window, "CancelBtn", QStringLiteral("Cancel"), 408, 464, 81, 49);
    f.CancelBtn->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
}

} // namespace

// The builders must run before the font loop, which dereferences every pointer in its list without
// a check. A new number field has to be added to that list as well, or it keeps the ordinary font;
// the text fields, such as title, source and medium, are left out of it.
void setupDataForm(QWidget& window, DataForm& f)
{
    setupWindow(window, "DataForm", QStringLiteral("Systemdaten"), QSize(503, 520), true);
    tabControl(window, f);
    systemFields(window, f);
    buttons(window, f);
    // The number fields in the narrow glyphs, so that their longest formats fit.
    for (QLineEdit* e : {f.rEdit, f.kEdit, f.SchmidtEdit, f.NZEdit, f.uEdit, f.A2Edit, f.A4Edit, f.A6Edit, f.A8Edit,
                         f.hEdit, f.eEdit, f.nRedEdit, f.nGreenEdit, f.nBlueEdit, f.LlongEdit, f.LmeanEdit,
                         f.LshortEdit, f.BrwEdit, f.BlendeEdit, f.wmaxEdit, f.s0Edit, f.epEdit, f.flzEdit,
                         f.InsAbstEdit, f.AktBrennEdit, f.BlEdit})
        e->setFont(numberFieldFont());
}

} // namespace kv::forms

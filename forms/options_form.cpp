#include "forms/options_form.h"

#include "forms/form_parts.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace kv::forms {

namespace {

using E = Einstellungen;

// The settings at their start values, which the controls show when they are made.
const Einstellungen kStart{};

QString startText(std::string E::*member)
{
    return QString::fromStdString(kStart.*member);
}

// The label of a typed field, as its messages name it.
QString caption(std::string E::*member)
{
    return QString::fromUtf8(RegelVon(member).beschriftung);
}

// A track bar with the range of its setting's rule and the setting's start position.
QSlider* bar(QWidget* p, const char* name, int E::*member, int left, int top, int width, int tickInterval)
{
    const EinstellungsRegel& r = RegelVon(member);
    return trackBar(p, name, left, top, width, r.min, r.max, kStart.*member, tickInterval);
}

// The page is created without a parent because addTab puts it into the tab widget, which then owns
// it. Tabs are numbered in the order of these calls, so the order in setupOptionsForm decides what
// each index means.
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    tabs->addTab(p, caption);
    return p;
}

QComboBox* comboBox(QWidget* parent, const char* name, int left, int top, int width, const QString& text)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // A typed text stays as typed: no completion to the first listed text it begins.
    c->setCompleter(nullptr);
    c->setGeometry(left, top, width, 21);
    c->setEditText(text);
    return c;
}

void wavelengthPage(QWidget* p, OptionsForm& f)
{
    f.RedBox = comboBox(p, "RedBox", 64, 16, 105, startText(&E::RedBox));
    label(p, caption(&E::RedBox), 16, 20)->setBuddy(f.RedBox);
    f.GreenBox = comboBox(p, "GreenBox", 64, 48, 105, startText(&E::GreenBox));
    label(p, caption(&E::GreenBox), 16, 52)->setBuddy(f.GreenBox);
    f.BlueBox = comboBox(p, "BlueBox", 64, 80, 105, startText(&E::BlueBox));
    label(p, caption(&E::BlueBox), 16, 84)->setBuddy(f.BlueBox);
    f.PSFColor = radioGroup(p, "PSFColor", QStringLiteral("PSF Farbe"),
                            {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")}, kStart.PSFColor,
                            200, 8, 129, 89);
}

void spotPage(QWidget* p, OptionsForm& f)
{
    f.SpotTarget = radioGroup(p, "SpotTarget", QStringLiteral("Durchstoßfläche"),
                              {QStringLiteral("beste Kugel"), QStringLiteral("beste Ebene"),
                               QStringLiteral("senkrechte Ebene")},
                              kStart.SpotTarget, 8, 8, 153, 81);
    label(p, QStringLiteral("Punktdichte"), 176, 8);
    f.SpotDensBar = bar(p, "SpotDensBar", &E::SpotDensBar, 176, 24, 201, 1);
    label(p, QStringLiteral("Fokusschritt"), 176, 56);
    f.StepBar = bar(p, "StepBar", &E::StepBar, 176, 72, 201, 1);
    label(p, QStringLiteral("Massstab"), 8, 100);
    f.MassBar = bar(p, "MassBar", &E::MassBar, 8, 116, 369, 10);
    f.SpiderEdit = edit(p, "SpiderEdit", 104, 156, 49, startText(&E::SpiderEdit));
    label(p, caption(&E::SpiderEdit), 8, 160)->setBuddy(f.SpiderEdit);
}

void psfPage(QWidget* p, OptionsForm& f)
{
    label(p, QStringLiteral("Durchmesser"), 8, 8);
    f.DiamBar = bar(p, "DiamBar", &E::DiamBar, 8, 24, 369, 5);
    label(p, QStringLiteral("Kontrast"), 8, 56);
    f.ContrBar = bar(p, "ContrBar", &E::ContrBar, 8, 72, 369, 5);
    label(p, QStringLiteral("Ordnung"), 8, 104);
    f.OrdBar = bar(p, "OrdBar", &E::OrdBar, 8, 120, 369, 1);
    label(p, QStringLiteral("Apodisation"), 8, 152);
    f.ApodBar = bar(p, "ApodBar", &E::ApodBar, 8, 168, 369, 2);
}

void layoutPage(QWidget* p, OptionsForm& f)
{
    auto* steps = new QGroupBox(QStringLiteral("Änderungsschritt"), p);
    steps->setGeometry(8, 8, 177, 133);
    f.RadStepEdit = edit(steps, "RadStepEdit", 96, 20, 65, startText(&E::RadStepEdit));
    label(steps, caption(&E::RadStepEdit), 8, 24)->setBuddy(f.RadStepEdit);
    f.DistStepEdit = edit(steps, "DistStepEdit", 96, 48, 65, startText(&E::DistStepEdit));
    label(steps, caption(&E::DistStepEdit), 8, 52)->setBuddy(f.DistStepEdit);
    f.AngleStepEdit = edit(steps, "AngleStepEdit", 96, 76, 65, startText(&E::AngleStepEdit));
    label(steps, caption(&E::AngleStepEdit), 8, 80)->setBuddy(f.AngleStepEdit);
    f.BendStepEdit = edit(steps, "BendStepEdit", 96, 104, 65, startText(&E::BendStepEdit));
    label(steps, caption(&E::BendStepEdit), 8, 108)->setBuddy(f.BendStepEdit);

    f.StepFaktEdit = edit(p, "StepFaktEdit", 304, 12, 65, startText(&E::StepFaktEdit));
    label(p, caption(&E::StepFaktEdit), 200, 16)->setBuddy(f.StepFaktEdit);
    f.SysMassEdit = edit(p, "SysMassEdit", 304, 40, 65, startText(&E::SysMassEdit));
    label(p, caption(&E::SysMassEdit), 200, 44)->setBuddy(f.SysMassEdit);
    f.ZoneDirGroup = radioGroup(p, "ZoneDirGroup", QStringLiteral("Richtungsmarkierung"),
                                {QStringLiteral("-wmax"), QStringLiteral("Null"), QStringLiteral("+wmax")},
                                kStart.ZoneDirGroup, 200, 72, 169, 73);
    f.NormCheck = checkBox(p, "NormCheck", QStringLiteral("Auf Brennweite normiert"), 8, 152, 185);
    f.NormCheck->setChecked(kStart.NormCheck);
    f.GroupTiltCheck = checkBox(p, "GroupTiltCheck", QStringLiteral("Gruppenkippung"), 8, 176, 185);
    f.GroupTiltCheck->setChecked(kStart.GroupTiltCheck);
}

void exportPage(QWidget* p, OptionsForm& f)
{
    f.GraphChoice = radioGroup(p, "GraphChoice", QStringLiteral("Grafik Quelle"),
                               {QStringLiteral("System Layout"), QStringLiteral("Spot Fenster"),
                                QStringLiteral("PSF Fenster"), QStringLiteral("PSF Graphik")},
                               kStart.GraphChoice, 8, 8, 145, 97);
    // A fixed list: a zoom typed as free text could be no number or none above 0.
    f.ZoomBox = new QComboBox(p);
    f.ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    f.ZoomBox->setGeometry(176, 32, 73, 21);
    f.ZoomBox->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                         QStringLiteral("150"), QStringLiteral("250"), QStringLiteral("500")});
    f.ZoomBox->setCurrentText(startText(&E::ZoomBox));
    label(p, caption(&E::ZoomBox), 176, 16)->setBuddy(f.ZoomBox);
    label(p, QStringLiteral("%"), 256, 36);
    auto* target = new QGroupBox(QStringLiteral("Graphik Ziel"), p);
    target->setGeometry(176, 72, 201, 97);
    f.PrinterButton = radioButton(target, "PrinterButton", QStringLiteral("Drucker"), 8, 20, 81);
    f.MetaButton = radioButton(target, "MetaButton", QStringLiteral("MetaFile"), 8, 44, 81);
    f.BmpButton = radioButton(target, "BmpButton", QStringLiteral("Bitmap"), 8, 68, 81);
    f.PrinterButton->setChecked(kStart.PrinterButton);
    f.MetaButton->setChecked(kStart.MetaButton);
    f.BmpButton->setChecked(kStart.BmpButton);
    f.BreiteEdit = edit(target, "BreiteEdit", 96, 64, 65, startText(&E::BreiteEdit));
}

} // namespace

// Call it once per window: a second call would add another set of controls and point `f` at the
// new ones, leaving the old ones in the window. The pointers in `f` are null until it has run.
void setupOptionsForm(QWidget& window, OptionsForm& f)
{
    setupWindow(window, "Options", QStringLiteral("Einstellungen"), QSize(409, 281), true);
    f.PageControl1 = new QTabWidget(&window);
    f.PageControl1->setObjectName(QStringLiteral("PageControl1"));
    f.PageControl1->setGeometry(8, 8, 393, 233);
    wavelengthPage(page(f.PageControl1, "WellenSheet", QStringLiteral("Wellenlängen")), f);
    spotPage(page(f.PageControl1, "SpotSheet", QStringLiteral("Spot")), f);
    psfPage(page(f.PageControl1, "PSFSheet", QStringLiteral("PSF")), f);
    layoutPage(page(f.PageControl1, "LayoutSheet", QStringLiteral("Layout")), f);
    exportPage(page(f.PageControl1, "ExportSheet", QStringLiteral("Grafik Export")), f);
    // Index 4 is the fifth page added, "Grafik Export". Without this call the first page would
    // stay in front, as Qt makes the first tab added the current one. Inserting a page before it
    // changes the index needed here.
    f.PageControl1->setCurrentIndex(4);

    f.CancelBtn = button(&window, "CancelBtn", QStringLiteral("Cancel"), 8, 248, 75, 25);
    // The left position 326 plus the width 75 gives 401, the right edge of the tab widget (8 +
    // 393).
    f.okBtn = button(&window, "okBtn", QStringLiteral("ok"), 326, 248, 75, 25);
}

OptionsBindings optionsBindings(const OptionsForm& f)
{
    return {.bars = {{f.SpotDensBar, &E::SpotDensBar},
                     {f.StepBar, &E::StepBar},
                     {f.MassBar, &E::MassBar},
                     {f.DiamBar, &E::DiamBar},
                     {f.ContrBar, &E::ContrBar},
                     {f.OrdBar, &E::OrdBar},
                     {f.ApodBar, &E::ApodBar}},
            .groups = {{f.PSFColor, &E::PSFColor},
                       {f.SpotTarget, &E::SpotTarget},
                       {f.ZoneDirGroup, &E::ZoneDirGroup},
                       {f.GraphChoice, &E::GraphChoice}},
            .checks = {{f.NormCheck, &E::NormCheck},
                       {f.GroupTiltCheck, &E::GroupTiltCheck},
                       {f.PrinterButton, &E::PrinterButton},
                       {f.MetaButton, &E::MetaButton},
                       {f.BmpButton, &E::BmpButton}},
            .edits = {{f.SpiderEdit, &E::SpiderEdit},
                      {f.RadStepEdit, &E::RadStepEdit},
                      {f.DistStepEdit, &E::DistStepEdit},
                      {f.AngleStepEdit, &E::AngleStepEdit},
                      {f.BendStepEdit, &E::BendStepEdit},
                      {f.StepFaktEdit, &E::StepFaktEdit},
                      {f.SysMassEdit, &E::SysMassEdit},
                      {f.BreiteEdit, &E::BreiteEdit}},
            .boxes = {{f.RedBox, &E::RedBox},
                      {f.GreenBox, &E::GreenBox},
                      {f.BlueBox, &E::BlueBox},
                      {f.ZoomBox, &E::ZoomBox}}};
}

} // namespace kv::forms

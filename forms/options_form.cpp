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
    const QString blank = QStringLiteral(" ");
    f.RedBox = comboBox(p, "RedBox", 64, 16, 105, blank);
    label(p, QStringLiteral("rot"), 16, 20)->setBuddy(f.RedBox);
    f.GreenBox = comboBox(p, "GreenBox", 64, 48, 105, blank);
    label(p, QStringLiteral("grün"), 16, 52)->setBuddy(f.GreenBox);
    f.BlueBox = comboBox(p, "BlueBox", 64, 80, 105, blank);
    label(p, QStringLiteral("blau"), 16, 84)->setBuddy(f.BlueBox);
    f.PSFColor = radioGroup(p, "PSFColor", QStringLiteral("PSF Farbe"),
                            {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")}, 1, 200, 8, 129,
                            89);
}

void spotPage(QWidget* p, OptionsForm& f)
{
    f.SpotTarget = radioGroup(p, "SpotTarget", QStringLiteral("Durchstoßfläche"),
                              {QStringLiteral("beste Kugel"), QStringLiteral("beste Ebene"),
                               QStringLiteral("senkrechte Ebene")},
                              0, 8, 8, 153, 81);
    label(p, QStringLiteral("Punktdichte"), 176, 8);
    f.SpotDensBar = trackBar(p, "SpotDensBar", 176, 24, 201, 1, 5, 2, 1);
    label(p, QStringLiteral("Fokusschritt"), 176, 56);
    f.StepBar = trackBar(p, "StepBar", 176, 72, 201, 1, 4, 2, 1);
    label(p, QStringLiteral("Massstab"), 8, 100);
    f.MassBar = trackBar(p, "MassBar", 8, 116, 369, 1, 101, 80, 10);
    f.SpiderEdit = edit(p, "SpiderEdit", 104, 156, 49);
    label(p, QStringLiteral("Anzahl Streben"), 8, 160)->setBuddy(f.SpiderEdit);
}

void psfPage(QWidget* p, OptionsForm& f)
{
    label(p, QStringLiteral("Durchmesser"), 8, 8);
    f.DiamBar = trackBar(p, "DiamBar", 8, 24, 369, 10, 50, 20, 5);
    label(p, QStringLiteral("Kontrast"), 8, 56);
    f.ContrBar = trackBar(p, "ContrBar", 8, 72, 369, 20, 70, 45, 5);
    label(p, QStringLiteral("Ordnung"), 8, 104);
    f.OrdBar = trackBar(p, "OrdBar", 8, 120, 369, 1, 30, 2, 1);
    label(p, QStringLiteral("Apodisation"), 8, 152);
    f.ApodBar = trackBar(p, "ApodBar", 8, 168, 369, 0, 20, 0, 2);
}

void layoutPage(QWidget* p, OptionsForm& f)
{
    auto* steps = new QGroupBox(QStringLiteral("Änderungsschritt"), p);
    steps->setGeometry(8, 8, 177, 133);
    f.RadStepEdit = edit(steps, "RadStepEdit", 96, 20, 65, QStringLiteral("0.1"));
    label(steps, QStringLiteral("Radius/%"), 8, 24)->setBuddy(f.RadStepEdit);
    f.DistStepEdit = edit(steps, "DistStepEdit", 96, 48, 65, QStringLiteral("0.1"));
    label(steps, QStringLiteral("Abstand/%"), 8, 52)->setBuddy(f.DistStepEdit);
    f.AngleStepEdit = edit(steps, "AngleStepEdit", 96, 76, 65, QStringLiteral("0.1"));
    label(steps, QStringLiteral("Winkel/°"), 8, 80)->setBuddy(f.AngleStepEdit);
    f.BendStepEdit = edit(steps, "BendStepEdit", 96, 104, 65, QStringLiteral("0.5"));
    label(steps, QStringLiteral("Biegung/%"), 8, 108)->setBuddy(f.BendStepEdit);

    f.StepFaktEdit = edit(p, "StepFaktEdit", 304, 12, 65, QStringLiteral("1"));
    label(p, QStringLiteral("Schrittfaktor"), 200, 16)->setBuddy(f.StepFaktEdit);
    f.SysMassEdit = edit(p, "SysMassEdit", 304, 40, 65, QStringLiteral("1000"));
    label(p, QStringLiteral("Systemmaßstab"), 200, 44)->setBuddy(f.SysMassEdit);
    f.ZoneDirGroup = radioGroup(p, "ZoneDirGroup", QStringLiteral("Richtungsmarkierung"),
                                {QStringLiteral("-wmax"), QStringLiteral("Null"), QStringLiteral("+wmax")}, 1, 200, 72,
                                169, 73);
    f.NormCheck = checkBox(p, "NormCheck", QStringLiteral("Auf Brennweite normiert"), 8, 152, 185);
    f.GroupTiltCheck = checkBox(p, "GroupTiltCheck", QStringLiteral("Gruppenkippung"), 8, 176, 185);
}

void exportPage(QWidget* p, OptionsForm& f)
{
    f.GraphChoice = radioGroup(p, "GraphChoice", QStringLiteral("Grafik Quelle"),
                               {QStringLiteral("System Layout"), QStringLiteral("Spot Fenster"),
                                QStringLiteral("PSF Fenster"), QStringLiteral("PSF Graphik")},
                               0, 8, 8, 145, 97);
    // A fixed list: a zoom typed as free text could be no number or none above 0.
    f.ZoomBox = new QComboBox(p);
    f.ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    f.ZoomBox->setGeometry(176, 32, 73, 21);
    f.ZoomBox->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                         QStringLiteral("150"), QStringLiteral("250"), QStringLiteral("500")});
    label(p, QStringLiteral("Zoom Faktor"), 176, 16)->setBuddy(f.ZoomBox);
    label(p, QStringLiteral("%"), 256, 36);
    auto* target = new QGroupBox(QStringLiteral("Graphik Ziel"), p);
    target->setGeometry(176, 72, 201, 97);
    f.PrinterButton = radioButton(target, "PrinterButton", QStringLiteral("Drucker"), 8, 20, 81);
    f.MetaButton = radioButton(target, "MetaButton", QStringLiteral("MetaFile"), 8, 44, 81);
    f.BmpButton = radioButton(target, "BmpButton", QStringLiteral("Bitmap"), 8, 68, 81);
    f.PrinterButton->setChecked(true);
    f.BreiteEdit = edit(target, "BreiteEdit", 96, 64, 65);
}

} // namespace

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
    f.PageControl1->setCurrentIndex(4);

    f.CancelBtn = button(&window, "CancelBtn", QStringLiteral("Cancel"), 8, 248, 75, 25);
    f.okBtn = button(&window, "okBtn", QStringLiteral("ok"), 326, 248, 75, 25);
}

} // namespace kv::forms

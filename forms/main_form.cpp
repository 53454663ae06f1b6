#include "forms/main_form.h"

#include "forms/form_parts.h"
#include "platform/application_look.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/glyphs.h"
#include "platform/typed_number.h"
#include "platform/up_down.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace kv::forms {

namespace {

// One row of a menu table. The pointer to member lets addMenu store each new action in the right
// MainForm field without a separate assignment.
struct MenuEntry {
    QAction* MainForm::*action;
    const char* name;
    const char* caption;
    bool works; // false: the entry has no function and stays disabled
};

// Adds one menu to the bar, creates its entries in table order and files each action in `form`.
// The bar owns the menu and the menu owns the actions, so the stored pointers last no longer than
// the menu bar.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption, MainForm& form,
               std::initializer_list<MenuEntry> entries)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (const MenuEntry& e : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(e.caption));
        action->setObjectName(QString::fromLatin1(e.name));
        action->setEnabled(e.works);
        form.*e.action = action;
    }
    return menu;
}

// Fills the bar from left to right, so the order of the calls is the order on screen. The separate
// settings at the end rely on members that addMenu has already filled.
void buildMenus(QWidget& window, MainForm& f)
{
    f.MainMenu1 = new QMenuBar(&window);
    f.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenuBar* bar = f.MainMenu1;
    using F = MainForm;
    f.Datei1 = addMenu(bar, "Datei1", QStringLiteral("Datei"), f,
                       {{&F::Neu1, "Neu1", "Neu", true},
                        {&F::ffnen1, "ffnen1", "Öffnen", true},
                        {&F::Speichern1, "Speichern1", "Speichern", true},
                        {&F::Export1, "Export1", "Export", true},
                        {&F::Drucken1, "Drucken1", "Drucken", true},
                        {&F::Schliessen1, "Schliessen1", "Schliessen", true}});
    f.Bearbeiten1 = addMenu(bar, "Bearbeiten1", QStringLiteral("Bearbeiten"), f,
                            {{&F::Systemdaten1, "Systemdaten1", "Systemdaten", true},
                             {&F::Glaskatalog1, "Glaskatalog1", "Glaskatalog", true}});
    f.Berechnen1 = addMenu(bar, "Berechnen1", QStringLiteral("Berechnen"), f,
                           {{&F::Spot1, "Spot1", "SpotDiagramm", true},
                            {&F::PS1, "PS1", "PSF", true},
                            {&F::TabelleSeidel1, "TabelleSeidel1", "Tabelle Seidel", false},
                            {&F::Normieren1, "Normieren1", "Normieren", true}});
    f.Synthese1 = addMenu(bar, "Synthese1", QStringLiteral("Synthese"), f,
                          {{&F::Cassegrain1, "Cassegrain1", "Cassegrain", true},
                           {&F::Achromat1, "Achromat1", "Achromat", true},
                           {&F::Schmidt1, "Schmidt1", "Schmidt", true},
                           {&F::Maksutov1, "Maksutov1", "Maksutov", false},
                           {&F::SchmidtCass1, "SchmidtCass1", "Schmidt-Cass.", false},
                           {&F::MaksutovCass1, "MaksutovCass1", "Maksutov-Cass.", false},
                           {&F::Fraunhofer1, "Fraunhofer1", "Fraunhofer", true},
                           {&F::Schiefspiegler1, "Schiefspiegler1", "Schiefspiegler", false},
                           {&F::Yolo1, "Yolo1", "Yolo", false},
                           {&F::Houghton1, "Houghton1", "Houghton", false},
                           {&F::Apochromat1, "Apochromat1", "Apochromat", false},
                           {&F::KavTripl1, "KavTripl1", "Kavrin-Triplet", true},
                           {&F::KavCas1, "KavCas1", "Kavrin-Cassegr.", true}});
    f.Optionen1 = addMenu(bar, "Optionen1", QStringLiteral("Optionen"), f,
                          {{&F::Einstellungen1, "Einstellungen1", "Einstellungen", true},
                           {&F::oleranzanalyse1, "oleranzanalyse1", "Toleranzanalyse", true},
                           {&F::Baffleanalyse1, "Baffleanalyse1", "Baffleanalyse", false}});
    f.Hilfe1 = addMenu(bar, "Hilfe1", QStringLiteral("Hilfe"), f,
                       {{&F::Info1, "Info1", "Info", true},
                        {&F::Index1, "Index1", "Index", false},
                        {&F::Tutorial1, "Tutorial1", "Tutorial", false}});
    // Set here because the table has no column for it; the action then toggles on each click and
    // starts unticked.
    f.oleranzanalyse1->setCheckable(true);
    // Until the first full recomputation.
    f.Berechnen1->menuAction()->setEnabled(false);
    // Disabling the menu's own action blocks the whole menu but leaves its entries' states alone:
    // once it is enabled again, Einstellungen works and Baffleanalyse stays disabled.
    f.Optionen1->menuAction()->setEnabled(false);
}

// One tool button. A caption takes precedence over a glyph; a spacer row has neither and stays
// blank.
struct ToolButtonEntry {
    QToolButton* MainForm::*button;
    const char* name;
    const char* hint;
    const char* caption;         // shown instead of a picture when set
    std::optional<Glyph> glyph;  // the picture
    bool spacer = false;         // flat, disabled, without picture or function
};

void buildToolBar(QWidget& client, MainForm& f)
{
    f.ToolBar1 = new QWidget(&client);
    f.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    f.ToolBar1->setAutoFillBackground(true);
    f.ToolBar1->setGeometry(0, 0, client.width(), 29);
    auto* row = new QHBoxLayout(f.ToolBar1);
    row->setContentsMargins(0, 2, 0, 5);
    row->setSpacing(0);

    using F = MainForm;
    const ToolButtonEntry entries[] = {
        {&F::SpeedNeu, "SpeedNeu", "Neues System", nullptr, Glyph::New},
        {&F::SpeedLaden, "SpeedLaden", "System laden", nullptr, Glyph::Open},
        {&F::SpeedSpeichern, "SpeedSpeichern", "System speichern", nullptr, Glyph::Save},
        {&F::SpeedExport, "SpeedExport", "Grafik exportieren", nullptr, Glyph::Export},
        {&F::SpeedDrucken, "SpeedDrucken", "Grafik drucken", nullptr, Glyph::Print},
        {&F::SpeedShowStat, "SpeedShowStat", "Statusanzeige Einstellwerte einschalten", nullptr, Glyph::Status},
        {&F::SpeedDesMode, "SpeedDesMode", "", nullptr, Glyph::Unlock},
        {&F::SpeedLeer1, "SpeedLeer1", "", nullptr, std::nullopt, true},
        {&F::SpeedGlasEdit, "SpeedGlasEdit", "Glasdaten edieren", nullptr, Glyph::Glass},
        {&F::SpeedSysEdit, "SpeedSysEdit", "Systemdaten edieren", nullptr, Glyph::SystemData},
        {&F::SpeedZoomUp, "SpeedZoomUp", "Layout größer", nullptr, Glyph::ZoomUp},
        {&F::SpeedZoomDown, "SpeedZoomDown", "Layout kleiner", nullptr, Glyph::ZoomDown},
        {&F::SpeedChangeUp, "SpeedChangeUp", "Änderungsschritt größer", "C+", std::nullopt},
        {&F::SpeedChangeDown, "SpeedChangeDown", "Änderungsschritt kleiner", "C-", std::nullopt},
        {&F::SpeedMainAngleUp, "SpeedMainAngleUp", "Strahlmarkierung höher", "S+", std::nullopt},
        {&F::SpeedMainAngleDown, "SpeedMainAngleDown", "Strahlmarkierung tiefer", "S-", std::nullopt},
        {&F::SpeedLeer2, "SpeedLeer2", "", nullptr, std::nullopt, true},
        {&F::SpeedSpot, "SpeedSpot", "Spotdiagramm", nullptr, Glyph::Spot},
        {&F::SpeedMassUp, "SpeedMassUp", "Spot größer", "M+", std::nullopt},
        {&F::SpeedMassDown, "SpeedMassDown", "Spot kleiner", "M-", std::nullopt},
        {&F::SpeedFocStepUp, "SpeedFocStepUp", "Fokusschritt größer", "F+", std::nullopt},
        {&F::SpeedFocStepDown, "SpeedFocStepDown", "Fokusschritt kleiner", "F-", std::nullopt},
        {&F::SpeedLeer3, "SpeedLeer3", "", nullptr, std::nullopt, true},
        {&F::SpeedPSF, "SpeedPSF", "PSF-Diagramm", nullptr, Glyph::Psf},
        {&F::SpeedOrdUp, "SpeedOrdUp", "Ordnung größer", "O+", std::nullopt},
        {&F::SpeedOrdDown, "SpeedOrdDown", "Ordnung kleiner", "O-", std::nullopt},
        {&F::SpeedDiamUp, "SpeedDiamUp", "PSF-Durchmesser größer", "D+", std::nullopt},
        {&F::SpeedDiamDown, "SpeedDiamDown", "PSF-Durchmesser kleiner", "D-", std::nullopt},
        {&F::SpeedRed, "SpeedRed", "Lange Wellenlänge für PSF", "rot", std::nullopt},
        {&F::SpeedGreen, "SpeedGreen", "Mittlere Wellenlänge für PSF", "grün", std::nullopt},
        {&F::SpeedBlue, "SpeedBlue", "Kurze Wellenlänge für PSF", "blau", std::nullopt},
        {&F::SpeedLock, "SpeedLock", "", nullptr, Glyph::Lock},
        {&F::SpeedUnlock, "SpeedUnlock", "", nullptr, Glyph::Unlock},
    };
    for (const ToolButtonEntry& e : entries) {
        QToolButton* b = makeSpeedButton(f.ToolBar1, e.name, QString::fromUtf8(e.hint));
        if (e.caption) {
            b->setText(QString::fromUtf8(e.caption));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setFont(captionButtonFont());
        } else if (e.glyph) {
            b->setIcon(glyphIcon(*e.glyph));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        if (e.spacer) b->setEnabled(false);
        b->hide();
        row->addWidget(b);
        f.*e.button = b;
    }
    row->addStretch();
    // Until the first full recomputation only these two are offered.
    f.SpeedNeu->show();
    f.SpeedLaden->show();

    QPalette green = f.SpeedGreen->palette();
    green.setColor(QPalette::ButtonText, palette::green);
    f.SpeedGreen->setPalette(green);
}

// A data box: captioned, on the inactive-caption colour, hidden until the first recomputation.
QGroupBox* dataBox(QWidget& client, const char* name, const QString& caption, int left, int top, int width,
                   int height)
{
    QGroupBox* box = groupBox(&client, name, caption, left, top, width, height);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, inactiveCaptionColour());
    box->setPalette(palette);
    box->hide();
    return box;
}

// label() sized the text for the default font, so it has to be measured again after the font
// change or it could be cut off.
QLabel* largeLabel(QWidget* parent, const QString& text, int left, int top)
{
    QLabel* l = label(parent, text, left, top);
    QFont font = l->font();
    font.setPixelSize(15);
    l->setFont(font);
    l->adjustSize();
    return l;
}

void buildDataBoxes(QWidget& client, MainForm& f)
{
    QGroupBox* c = f.CaptionBox = dataBox(client, "CaptionBox", QStringLiteral("System"), 0, 32, 209, 89);
    f.SystCaption = label(c, QString(), 9, 18, "SystCaption");
    f.SystAuthor = label(c, QString(), 9, 34, "SystAuthor");
    setFontColour(f.SystCaption, palette::navy);
    setFontColour(f.SystAuthor, palette::navy);
    label(c, QStringLiteral("f"), 8, 64);
    f.ValBrenn = field(c, "ValBrenn", 16, 56, 49);
    label(c, QStringLiteral("s"), 72, 64);
    f.ValSchnitt = field(c, "ValSchnitt", 88, 56, 49);
    label(c, QStringLiteral("Ob"), 144, 64);
    f.ObstrEdit = field(c, "ObstrEdit", 160, 56, 33);
    for (QLineEdit* e : {f.ValBrenn, f.ValSchnitt, f.ObstrEdit}) setFontColour(e, palette::navy);

    QGroupBox* s = f.FehlerBox = dataBox(client, "FehlerBox", QStringLiteral("Fehler 3. Ordnung"), 208, 32, 257, 89);
    largeLabel(s, QStringLiteral("Seidel"), 24, 24);
    label(s, QStringLiteral("Verz."), 88, 32);
    f.ValVerz = field(s, "ValVerz", 120, 24, 37);
    label(s, QStringLiteral("Krümm."), 168, 32);
    f.ValKrumm = field(s, "ValKrumm", 208, 24, 37);
    label(s, QStringLiteral("Öffng."), 8, 64);
    f.ValOeff = field(s, "ValOeff", 40, 56, 37);
    label(s, QStringLiteral("Koma"), 88, 64);
    f.ValKoma = field(s, "ValKoma", 120, 56, 37);
    label(s, QStringLiteral("Astigm."), 168, 64);
    f.ValAst = field(s, "ValAst", 208, 56, 37);
    for (QLineEdit* e : {f.ValVerz, f.ValKrumm, f.ValOeff, f.ValKoma, f.ValAst}) setFontColour(e, palette::teal);

    QGroupBox* fb = f.FarbBox = dataBox(client, "FarbBox", QStringLiteral("Farbfehler 1.Ordnung"), 464, 32, 193, 89);
    largeLabel(fb, QStringLiteral("Gauss"), 24, 24);
    label(fb, QStringLiteral("Sek"), 96, 32);
    f.ValSek = field(fb, "ValSek", 128, 24, 49);
    label(fb, QStringLiteral("Chr"), 8, 64);
    f.ValAchr = field(fb, "ValAchr", 40, 56, 49);
    label(fb, QStringLiteral("CVD"), 96, 64);
    f.ValCVD = field(fb, "ValCVD", 128, 56, 49);
    for (QLineEdit* e : {f.ValSek, f.ValAchr, f.ValCVD}) setFontColour(e, palette::purple);

    QGroupBox* sel = f.SelBox = dataBox(client, "SelBox", QStringLiteral("Selektion"), 656, 32, 185, 89);
    f.ItemSel2 = field(sel, "ItemSel2", 16, 24, 113);
    f.Value2 = field(sel, "Value2", 16, 56, 81);
    // On black every colour the two fields write in reads at 5:1 or better: white, yellow,
    // aqua, fuchsia, red and grey.
    for (QLineEdit* e : {f.ItemSel2, f.Value2}) {
        QPalette palette = e->palette();
        palette.setColor(QPalette::Base, Qt::black);
        e->setPalette(palette);
    }
    f.PosTab = new UpDown(Qt::Horizontal, -20, 20, sel);
    f.PosTab->setObjectName(QStringLiteral("PosTab"));
    f.PosTab->setGeometry(136, 24, 33, 17);
    f.ValueChange = new UpDown(Qt::Vertical, -1000, 1000, sel);
    f.ValueChange->setObjectName(QStringLiteral("ValueChange"));
    f.ValueChange->setGeometry(104, 52, 16, 29);
    f.BearbButton = radioButton(sel, "BearbButton", QStringLiteral("Bearb"), 132, 52, 52);
    f.MessButton = radioButton(sel, "MessButton", QStringLiteral("Mess"), 132, 68, 52);
    f.BearbButton->setChecked(true);
    // A click leaves the focus where it was, so that the arrow keys still reach the window.
    for (QRadioButton* r : {f.BearbButton, f.MessButton}) r->setFocusPolicy(Qt::NoFocus);
}

void buildToleranceBox(QWidget& client, MainForm& f)
{
    QGroupBox* t = f.TolBox = dataBox(client, "TolBox", QStringLiteral("Lagetoleranz"), 0, 0, 489, 49);
    t->setPalette(client.palette());
    const QString zero = zeroToleranceText();
    const struct {
        QLineEdit* MainForm::*edit;
        const char* name;
        const char* caption;
        int left;
    } edits[] = {{&MainForm::dxEdit, "dxEdit", "dx", 8},
                 {&MainForm::dyEdit, "dyEdit", "dy", 88},
                 {&MainForm::dzEdit, "dzEdit", "dz", 168},
                 {&MainForm::dwEdit, "dwEdit", "dw", 248}};
    for (const auto& e : edits) {
        label(t, QString::fromLatin1(e.caption), e.left, 22);
        f.*e.edit = edit(t, e.name, e.left + 18, 18, 57, zero);
        (f.*e.edit)->setAccessibleName(QString::fromLatin1(e.caption));
    }
    f.GruppLabel = label(t, QStringLiteral("Gruppe"), 332, 22, "GruppLabel");
    f.GruppEdit = edit(t, "GruppEdit", 372, 18, 25, QStringLiteral("1"));
    f.GruppCheck = checkBox(t, "GruppCheck", QStringLiteral("nur Gruppe"), 404, 20, 81);
    f.GruppCheck->setChecked(true);
    f.GruppCheck->setFocusPolicy(Qt::NoFocus);
}

// Six read-only fields in two columns of three. Only the starting texts are written here and no
// signal is connected, so later values have to be put into the fields by the code that changes
// them.
void buildStatusBox(QWidget& client, MainForm& f)
{
    QGroupBox* s = f.StatusBox = dataBox(client, "StatusBox", QStringLiteral("Status Einstellwerte"), 0, 0, 305, 93);
    s->setPalette(client.palette());
    const struct {
        QLineEdit* MainForm::*edit;
        const char* name;
        const char* caption;
        const char* initial;
        int left, top;
    } fields[] = {{&MainForm::ZoomStatEdit, "ZoomStatEdit", "Layout Zoom", "1", 8, 18},
                  {&MainForm::ChangeStepEdit, "ChangeStepEdit", "Änderungsfaktor", "1", 8, 42},
                  {&MainForm::MassStatEdit, "MassStatEdit", "Spot Zoom", "1000", 8, 66},
                  {&MainForm::FocStepEdit, "FocStepEdit", "Fokusschritt", "1", 156, 18},
                  {&MainForm::DiamStatEdit, "DiamStatEdit", "PSF Größe", "10", 156, 42},
                  {&MainForm::OrdEdit, "OrdEdit", "PSF Ordnung", "2", 156, 66}};
    for (const auto& e : fields) {
        label(s, QString::fromUtf8(e.caption), e.left, e.top + 4);
        // The field starts 90 pixels after its caption: the left column ends at 147, before the
        // right one starts at 156, and that one ends at 295 of 305.
        f.*e.edit = field(s, e.name, e.left + 90, e.top, 49, QString::fromLatin1(e.initial));
    }
}

} // namespace

// The one source of the zero text in the tolerance edits. It lies outside the unnamed namespace,
// so other code can produce exactly the same text.
QString zeroToleranceText()
{
    return fixedText(0, 4, 3);
}

// Puts the window together. The caller supplies `client`, and the window's layout resizes it; the
// controls inside have fixed positions and do not follow.
void setupMainForm(QWidget& window, QWidget& client, MainForm& f)
{
    buildMenus(window, f);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs MainMenu1, so buildMenus has to run first. The layout then keeps the bar's height free
    // above the client.
    layout->setMenuBar(f.MainMenu1);
    layout->addWidget(&client);

    // The click areas lie beneath every other control, as the form's own drawing does.
    f.SystemPaintBox = new ClickArea(&client);
    f.SystemPaintBox->setObjectName(QStringLiteral("SystemPaintBox"));
    f.SystemPaintBox->resize(165, 129);
    // Among siblings, the one created later lies on top, so both click areas must be created
    // before the builders below run. For the same reason the status box, built last, covers the
    // tolerance box where they overlap.
    f.MousePaintBox = new ClickArea(&client);
    f.MousePaintBox->setObjectName(QStringLiteral("MousePaintBox"));
    f.MousePaintBox->resize(145, 97);

    buildToolBar(client, f);
    buildDataBoxes(client, f);
    buildToleranceBox(client, f);
    buildStatusBox(client, f);
}

} // namespace kv::forms

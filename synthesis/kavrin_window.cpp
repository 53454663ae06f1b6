#include "synthesis/kavrin_window.h"

#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

KavrinWindow::KavrinWindow(Model& model, ErrorGuard& guard, AssistantServices& services, bool Model::*openFlag,
                           Assistent assistent)
    : AssistantWindow(model, guard, services, openFlag, true), assistent_(assistent)
{
}

// Separate from the base constructor because it copies and connects control pointers, which exist
// only after the derived constructor has set up the form.
void KavrinWindow::verbinde()
{
    // The null third pointer makes zeigeGlas leave out the Abbe number.
    glas1_ = {f_.GlasEdit, f_.WahlBrech, nullptr};
    bind(f_.GlasButton, &QPushButton::clicked, [this] { waehleGlas(1); });
    connectButtons(f_.knoepfe);
}

void KavrinWindow::schreibeZiele()
{
    f_.Wahlzach->setText(fixedText(1e-6, 9, 5));
    f_.Wahlzcvd->setText(fixedText(1e-6, 9, 5));
    for (QLineEdit* e : {f_.Wahlzoff, f_.Wahlzkom, f_.Wahlzast, f_.Wahlzkrm}) e->setText(fixedText(1e-4, 7, 3));
}

void KavrinWindow::FormActivate()
{
    schreibeBeschreibung(assistent_);
    update();
}

void KavrinWindow::FormPaint()
{
    // The flag is what okButClick checks, which is why OK calls this directly instead of waiting
    // for a repaint.
    glas1Gueltig_ = zeigeGlas(1, glas1_);
}

KavTriWindow::KavTriWindow(Model& model, ErrorGuard& guard, AssistantServices& services)
    : KavrinWindow(model, guard, services, &Model::KavTriOffen, Assistent::KavrinTriplet)
{
    forms::setupKavTriForm(*this, f_);
    // Needs the controls that setupKavTriForm has just placed in f_.
    verbinde();
}

void KavTriWindow::FormCreate()
{
    placeAtRightEdge();
    f_.WahlDick1->setText(fixedText(0.032, 5, 3));
    f_.WahlDick2->setText(fixedText(0.032, 5, 3));
    f_.WahlDick3->setText(fixedText(0.015, 5, 3));
    schreibeZiele();
    f_.WahlGeometrie->setText(fixedText(1.05, 5, 3));
    f_.system.BrennEdit->setText(fixedText(1000, 5, 0));
    f_.system.OffEdit->setText(fixedText(3, 3, 2));
    f_.system.FeldEdit->setText(fixedText(4.0, 3, 1));
    f_.system.MassEdit->setText(fixedText(500, 5, 0));
    // Item 0 is read back by liesGemeinsam as -1.
    f_.WahlKorrFl->setItemIndex(0);
    m_.SynthBrechz[1][3] = 1.52;
}

void KavTriWindow::okButClick()
{
    FormPaint(); // the flag of the slot as it is now
    if (!glaserGewaehlt({glas1Gueltig_})) return;
}

KavCasWindow::KavCasWindow(Model& model, ErrorGuard& guard, AssistantServices& services)
    : KavrinWindow(model, guard, services, &Model::KavCasOffen, Assistent::KavrinCassegrain)
{
    forms::setupKavCasForm(*this, f_);
    verbinde();
    // toggled fires on switching off as well as on. Each handler acts only when its own button is
    // checked, so the order in which the two signals arrive does not matter.
    bind(f_.FlatButton, &QRadioButton::toggled, [this] {
        if (f_.FlatButton->isChecked()) f_.bflEdit->setEnabled(false);
    });
    bind(f_.FreeButton, &QRadioButton::toggled, [this] {
        if (f_.FreeButton->isChecked()) f_.bflEdit->setEnabled(true);
    });
}

void KavCasWindow::FormCreate()
{
    placeAtRightEdge();
    f_.WahlDick1->setText(fixedText(0.027, 5, 3));
    f_.WahlDick2->setText(fixedText(0.027, 5, 3));
    f_.WahlDick3->setText(fixedText(0.011, 5, 3));
    schreibeZiele();
    f_.WahlGeo1->setText(fixedText(0.77, 5, 3));
    f_.WahlGeo2->setText(fixedText(1.1, 5, 3));
    f_.WahlFang->setText(fixedText(-3.3, 5, 3));
    f_.system.BrennEdit->setText(fixedText(1000, 5, 0));
    f_.system.OffEdit->setText(fixedText(3, 3, 2));
    f_.system.FeldEdit->setText(fixedText(3.0, 3, 1));
    f_.system.MassEdit->setText(fixedText(800, 5, 0));
    f_.WahlKorrFl->setItemIndex(1);
}

void KavCasWindow::okButClick()
{
    FormPaint(); // the flag of the slot as it is now
    if (!glaserGewaehlt({glas1Gueltig_})) return;
}

} // namespace kv

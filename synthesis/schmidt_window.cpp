#include "synthesis/schmidt_window.h"

#include "engine/synthesis/schmidt.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

SchmidtWindow::SchmidtWindow(Model& model, ErrorGuard& guard, AssistantServices& services)
    : AssistantWindow(model, guard, services, &Model::SchmidtOffen, true)
{
    forms::setupSchmidtForm(*this, f_);
    glas1_ = {f_.glas1.name, f_.glas1.ne, f_.glas1.ve};
    connectGuarded(this, guard_, f_.GlasButton, &QPushButton::clicked, [this] { waehleGlas(1); });
    connectButtons(f_.knoepfe);
}

void SchmidtWindow::FormCreate()
{
    placeAtRightEdge();
    f_.WahlDick1->setText(fixedText(0.01, 5, 2));
    f_.NZEdit->setText(fixedText(0.707, 6, 3));
    f_.WahlZoff->setText(fixedText(1e-4, 7, 3));
    f_.WahlZAch->setText(fixedText(1e-6, 9, 5));
    f_.system.BrennEdit->setText(fixedText(500, 5, 0));
    f_.system.OffEdit->setText(fixedText(2, 3, 0));
    f_.system.FeldEdit->setText(fixedText(6.0, 3, 1));
    f_.system.MassEdit->setText(fixedText(300, 5, 0));
    // This default goes into the model, not into a field of the form.
    m_.SynthBrechz[1][3] = 1.52;
}

void SchmidtWindow::FormActivate()
{
    schreibeBeschreibung(Assistent::Schmidt);
    update();
}

void SchmidtWindow::FormPaint()
{
    glas1Gueltig_ = zeigeGlas(1, glas1_);
}

void SchmidtWindow::okButClick()
{
    FormPaint(); // the flag of the slot as it is now
    if (!glaserGewaehlt({glas1Gueltig_})) return;
    // The plate's index is the slot's; the index field and the two targets take no part.
    SchmidtEingabe in;
    in.rahmen = rahmenWerte(f_.system);
    in.dicke = zahl(f_.WahlDick1, "Dicke / f");
    in.neutraleZone = zahl(f_.NZEdit, kFeldNeutraleZone);
    in.glas = glasMitName(1, f_.glas1.name);
    uebernimm(EntwirfSchmidt(in), f_.system.MassEdit, f_.DesignEdit);
}

} // namespace kv

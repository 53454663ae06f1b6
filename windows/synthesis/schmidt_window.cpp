#include "windows/synthesis/schmidt_window.h"

#include "engine/synthesis/schmidt.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

SchmidtWindow::SchmidtWindow(Session& session, ErrorGuard& guard) : AssistantWindow(session, guard, Assistent::Schmidt)
{
    forms::setupSchmidtForm(*this, f_);
    glas1_ = {f_.glas1.name, f_.glas1.ne, f_.glas1.ve};
    connectGuarded(this, guard_, f_.GlasButton, &QPushButton::clicked, [this] { waehleGlas(1); });
    connectButtons(f_.knoepfe);
}

void SchmidtWindow::FormCreate()
{
    placeAtRightEdge();
    forms::zeigeVorgabe(f_.WahlDick1, kSchmidtVorgabe.dicke);
    forms::zeigeVorgabe(f_.NZEdit, kSchmidtVorgabe.neutraleZone);
    f_.WahlZoff->setText(fixedText(1e-4, 7, 3));
    f_.WahlZAch->setText(fixedText(1e-6, 9, 5));
    forms::zeigeRahmen(f_.system, kSchmidtVorgabe.rahmen);
    s_.assistants().create(Assistent::Schmidt);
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

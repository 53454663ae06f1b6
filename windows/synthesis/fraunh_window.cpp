#include "windows/synthesis/fraunh_window.h"

#include "engine/synthesis/achromat.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

FraunhWindow::FraunhWindow(Session& session, ErrorGuard& guard) : AssistantWindow(session, guard, Assistent::Fraunhofer)
{
    forms::setupFraunhForm(*this, f_);
    glas1_ = {f_.glas1.name, f_.glas1.ne, f_.glas1.ve};
    glas2_ = {f_.glas2.name, f_.glas2.ne, f_.glas2.ve};
    // "Glas2" is the rear lens, slot 3.
    connectGuarded(this, guard_, f_.GlasButton, &QPushButton::clicked,
                   [this] { waehleGlas(f_.GlasWahlRadioGroup->itemIndex() == 1 ? 3 : 1); });
    connectButtons(f_.knoepfe);
}

void FraunhWindow::FormCreate()
{
    placeAtRightEdge();
    forms::zeigeVorgabe(f_.WahlDick1, kFraunhoferVorgabe.dicke1);
    forms::zeigeVorgabe(f_.WahlDick2, kFraunhoferVorgabe.dicke2);
    forms::zeigeVorgabe(f_.AbstandEdit, kFraunhoferVorgabe.luft);
    zeigeZiele();
    forms::zeigeRahmen(f_.system, kFraunhoferVorgabe.rahmen);
    s_.assistants().create(Assistent::Fraunhofer);
}

void FraunhWindow::zeigeZiele()
{
    f_.WahlZAch->setText(fixedText(zielChr_, 9, 5));
    f_.WahlZOff->setText(fixedText(zielOeff_, 7, 3));
    f_.WahlZKom->setText(fixedText(zielKoma_, 7, 3));
}

void FraunhWindow::FormPaint()
{
    s_.assistants().fraunhoferPaint();
    glas1Gueltig_ = zeigeGlas(1, glas1_);
    glas2Gueltig_ = zeigeGlas(3, glas2_);
}

void FraunhWindow::okButClick()
{
    FormPaint(); // the flags and Abbe numbers of the slots as they are now
    if (!glaserGewaehlt({glas1Gueltig_, glas2Gueltig_})) return;
    FraunhoferEingabe in;
    in.rahmen = rahmenWerte(f_.system);
    in.dicke1 = zahl(f_.WahlDick1, "Dicke1");
    in.dicke2 = zahl(f_.WahlDick2, "Dicke2");
    in.luft = zahl(f_.AbstandEdit, "Abstand");
    in.zielChr = zahl(f_.WahlZAch, kFeldFarbe);
    in.zielOeff = zahl(f_.WahlZOff, "Öffnungsfehler");
    in.zielKoma = zahl(f_.WahlZKom, "Koma");
    in.glas1 = doubletGlas(1, f_.glas1.name);
    in.glas2 = doubletGlas(3, f_.glas2.name);
    const DoubletErgebnis r = EntwirfFraunhofer(in);
    if (!uebernimm(r.entwurf, f_.system.MassEdit, nullptr)) return;
    zielChr_ = in.zielChr;
    zielOeff_ = in.zielOeff;
    zielKoma_ = in.zielKoma;
    zeigeLoesung(f_.MessageEdit, r);
}

} // namespace kv

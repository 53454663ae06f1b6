#include "windows/synthesis/achr_window.h"

#include "engine/synthesis/achromat.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

AchrWindow::AchrWindow(Session& session, ErrorGuard& guard) : AssistantWindow(session, guard, Assistent::Achromat)
{
    forms::setupAchrForm(*this, f_);
    glas1_ = {f_.glas1.name, f_.glas1.ne, f_.glas1.ve};
    glas2_ = {f_.glas2.name, f_.glas2.ne, f_.glas2.ve};
    connectGuarded(this, guard_, f_.GlasButton, &QPushButton::clicked,
                   [this] { waehleGlas(f_.GlasWahlRadioGroup->itemIndex() + 1); });
    connectButtons(f_.knoepfe);
}

void AchrWindow::FormCreate()
{
    placeAtRightEdge();
    forms::zeigeVorgabe(f_.WahlDick1, kAchromatVorgabe.dicke1);
    forms::zeigeVorgabe(f_.WahlDick2, kAchromatVorgabe.dicke2);
    zeigeZiele();
    forms::zeigeRahmen(f_.system, kAchromatVorgabe.rahmen);
    s_.assistants().create(Assistent::Achromat);
}

void AchrWindow::zeigeZiele()
{
    f_.WahlZAch->setText(fixedText(zielChr_, 9, 5));
    f_.WahlZOff->setText(fixedText(zielOeff_, 7, 3));
}

void AchrWindow::FormPaint()
{
    glas1Gueltig_ = zeigeGlas(1, glas1_);
    glas2Gueltig_ = zeigeGlas(2, glas2_);
}

void AchrWindow::okButClick()
{
    FormPaint(); // the flags and Abbe numbers of the slots as they are now
    if (!glaserGewaehlt({glas1Gueltig_, glas2Gueltig_})) return;
    AchromatEingabe in;
    in.rahmen = rahmenWerte(f_.system);
    in.dicke1 = zahl(f_.WahlDick1, "Dicke / f");
    in.dicke2 = zahl(f_.WahlDick2, "Dicke / f");
    in.zielChr = zahl(f_.WahlZAch, kFeldFarbe);
    in.zielOeff = zahl(f_.WahlZOff, "Öffnungsfehler");
    in.glas1 = doubletGlas(1, f_.glas1.name);
    in.glas2 = doubletGlas(2, f_.glas2.name);
    const DoubletErgebnis r = EntwirfAchromat(in);
    if (!uebernimm(r.entwurf, f_.system.MassEdit, f_.DesignEdit)) return;
    zielChr_ = in.zielChr;
    zielOeff_ = in.zielOeff;
    zeigeLoesung(f_.MessageEdit, r);
}

} // namespace kv

#include "windows/synthesis/fraunh_window.h"

#include "engine/optics/glass.h"
#include "engine/synthesis/achromat.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {

// The wavelengths of the doublet's design, µm.
constexpr double kRot = 0.6438469, kBlau = 0.4799914, kGruen = 0.546074;

} // namespace

FraunhWindow::FraunhWindow(Model& model, ErrorGuard& guard, AssistantServices& services)
    : AssistantWindow(model, guard, services, &Model::FraunhOffen, true)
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
    m_.SynthBrechz[1][3] = 1.52;
}

void FraunhWindow::FormActivate()
{
    zeigeZiele();
    update();
}

void FraunhWindow::zeigeZiele()
{
    f_.WahlZAch->setText(fixedText(zielChr_, 9, 5));
    f_.WahlZOff->setText(fixedText(zielOeff_, 7, 3));
    f_.WahlZKom->setText(fixedText(zielKoma_, 7, 3));
}

void FraunhWindow::FormPaint()
{
    m_.Lambda = {kRot, kBlau, kGruen};
    const int s = m_.SynthGlasNr;
    if ((s == 1 || s == 3) && !m_.SynthGlas[s].empty()) {
        // All three indices are formed before any is written.
        const GlasSlot glas = SlotAusModell(m_, s);
        const std::optional<double> n[] = {KatalogIndex(glas.name, glas.koef, kRot, 1),
                                           KatalogIndex(glas.name, glas.koef, kBlau, 2),
                                           KatalogIndex(glas.name, glas.koef, kGruen, 3)};
        for (int c = 1; c <= 3; ++c)
            if (n[c - 1]) m_.SynthBrechz[s][c] = *n[c - 1];
    }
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

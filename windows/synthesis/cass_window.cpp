#include "windows/synthesis/cass_window.h"

#include "forms/form_parts.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

CassWindow::CassWindow(Session& session, ErrorGuard& guard) : AssistantWindow(session, guard, Assistent::Cassegrain)
{
    forms::setupCassForm(*this, f_);
    for (QLineEdit* e : {f_.FocPrimEdit, f_.tubeEdit, f_.mFaktEdit, f_.ObstrEdit}) e->installEventFilter(this);
    connectGuarded(this, guard_, f_.ParaWahlRadioGroup, &RadioGroup::clicked, [this] { ParaWahlRadioGroupClick(); });
    connectGuarded(this, guard_, f_.TypGroup, &RadioGroup::clicked, [this] { TypGroupClick(); });
    connectButtons(f_.knoepfe);
    connectGuarded(this, guard_, f_.CloseButton, &QPushButton::clicked, [this] { close(); });
}

void CassWindow::FormCreate()
{
    placeAtRightEdge();
    s_.assistants().create(Assistent::Cassegrain);
    geo_.b = 0.05;
    geo_.e = 0.2;
    zielOeff_ = zielKoma_ = 0;
    forms::zeigeRahmen(f_.system, kCassegrainVorgabe);
    f_.FocPrimEdit->setText(fixedText(geo_.b, 4, 2));
    f_.tubeEdit->setText(fixedText(geo_.e, 4, 2));
    f_.WahlZOff->setText(fixedText(zielOeff_, 6, 5));
    f_.WahlZKom->setText(fixedText(zielKoma_, 6, 5));
    UpdateSystem(geo_);
}

bool CassWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        guard_.run(this, [this, watched] {
            if (watched == f_.FocPrimEdit) editExit(f_.FocPrimEdit, &CassGeometrie::b, kFeldFokusPrimaer);
            if (watched == f_.tubeEdit) editExit(f_.tubeEdit, &CassGeometrie::e, kFeldTubus);
            if (watched == f_.mFaktEdit) editExit(f_.mFaktEdit, &CassGeometrie::m, kFeldVergroesserung);
            if (watched == f_.ObstrEdit) editExit(f_.ObstrEdit, &CassGeometrie::eps, kFeldObstruktion);
        });
    }
    return AssistantWindow::eventFilter(watched, event);
}

void CassWindow::editExit(QLineEdit* edit, double CassGeometrie::*wert, const char* caption)
{
    CassGeometrie eingabe = geo_;
    eingabe.*wert = zahl(edit, caption);
    UpdateSystem(eingabe);
}

void CassWindow::UpdateSystem(const CassGeometrie& eingabe)
{
    try {
        geo_ = CassGeometrieAus(eingabe, static_cast<CassParameter>(f_.ParaWahlRadioGroup->itemIndex()));
    } catch (const EntwurfAbgelehnt&) {
        zeigeGeometrie(); // the edits show the geometry still in force
        throw;
    }
    zeigeGeometrie();
}

void CassWindow::zeigeGeometrie()
{
    f_.FocPrimEdit->setText(fixedText(geo_.b, 4, 2));
    f_.tubeEdit->setText(fixedText(geo_.e, 4, 2));
    f_.mFaktEdit->setText(fixedText(geo_.m, 4, 2));
    f_.ObstrEdit->setText(fixedText(geo_.eps, 4, 2));
}

void CassWindow::ParaWahlRadioGroupClick()
{
    const int item = f_.ParaWahlRadioGroup->itemIndex();
    f_.tubeEdit->setEnabled(item == 0);
    f_.mFaktEdit->setEnabled(item == 1);
    f_.ObstrEdit->setEnabled(item == 2);
}

void CassWindow::TypGroupClick()
{
    f_.WahlZKom->setEnabled(f_.TypGroup->itemIndex() == 2);
}

void CassWindow::okButClick()
{
    // Every field is read and the design computed before anything is written.
    CassEingabe in;
    in.rahmen = rahmenWerte(f_.system);
    in.zielOeffnung = zahl(f_.WahlZOff, "Öffnungsfehler");
    in.zielKoma = zahl(f_.WahlZKom, "Koma");
    in.geometrie = geo_;
    in.typ = static_cast<CassTyp>(f_.TypGroup->itemIndex());
    const Entwurf entwurf =
        EntwirfCassegrain(in, static_cast<CassParameter>(f_.ParaWahlRadioGroup->itemIndex()));
    if (!uebernimm(entwurf, f_.system.MassEdit, f_.DesignEdit)) return;
    zielOeff_ = in.zielOeffnung;
    zielKoma_ = in.zielKoma;
}

} // namespace kv

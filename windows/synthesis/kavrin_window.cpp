#include "windows/synthesis/kavrin_window.h"

#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <stdexcept>

namespace kv {

KavrinWindow::KavrinWindow(Session& session, ErrorGuard& guard, Assistent assistent)
    : AssistantWindow(session, guard, assistent)
{
}

void KavrinWindow::verbinde()
{
    glas1_ = {f_.GlasEdit, f_.WahlBrech, nullptr};
    connectGuarded(this, guard_, f_.GlasButton, &QPushButton::clicked, [this] { waehleGlas(1); });
    connectButtons(f_.knoepfe);
}

KavrinWindow::Gemeinsam KavrinWindow::liesGemeinsam() const
{
    Gemeinsam g;
    g.rahmen = rahmenWerte(f_.system);
    g.dicken = {zahl(f_.WahlDick1, "Frontlinse"), zahl(f_.WahlDick2, "Mangin-Spiegel"), zahl(f_.WahlDick3, "Feldlinse")};
    g.ziele.chr = zahl(f_.Wahlzach, "Farblängsfehler");
    g.ziele.cvd = zahl(f_.Wahlzcvd, "Farbquerfehler");
    g.ziele.sph = zahl(f_.Wahlzoff, kFeldOeffnung);
    g.ziele.koma = zahl(f_.Wahlzkom, kFeldKoma);
    g.ziele.ast = zahl(f_.Wahlzast, kFeldAstigmatismus);
    g.ziele.krm = zahl(f_.Wahlzkrm, "Bildfeldkrümmung");
    g.zielAequivalent = zahl(f_.EquSysSollEdit, "Sollwert");
    g.korrFl = f_.WahlKorrFl->itemIndex() == 1 ? 1 : -1;
    g.glas = glasMitName(1, f_.GlasEdit);
    return g;
}

void KavrinWindow::schliesseAb(const KavrinErgebnis& r, const KavrinZiele& ziele)
{
    const auto zahlText = [](double x) { return fixedText(x, 9, 6); };
    if (!r.ok) {
        // A refusal like any other of OK, so that a typed value to blame is named.
        throw std::runtime_error(QStringLiteral("Die Farbkorrektur ist nicht gelungen (Farblängsfehler %1, "
                                                "Farbquerfehler %2); das System wurde nicht übernommen.")
                                     .arg(zahlText(r.chr), zahlText(r.cvd))
                                     .toStdString());
    }
    if (!uebernimm(r.entwurf, f_.system.MassEdit, f_.DesignEdit)) return;
    f_.EquSysIstEdit->setText(zahlText(r.komaPass3));
    QStringList verfehlt;
    for (const std::string& ziel : VerfehlteZiele(r, ziele)) verfehlt << QString::fromStdString(ziel);
    if (!verfehlt.isEmpty()) {
        f_.MessageEdit->setText(QStringLiteral("Nicht auf Zielwert korrigiert: ") +
                                verfehlt.join(QStringLiteral(", ")));
        f_.MessageEdit->setCursorPosition(0);
    }
}

void KavrinWindow::schreibeVorgaben(const KavrinVorgabe& v)
{
    forms::zeigeVorgabe(f_.WahlDick1, v.d1);
    forms::zeigeVorgabe(f_.WahlDick2, v.d2);
    forms::zeigeVorgabe(f_.WahlDick3, v.d3);
    f_.Wahlzach->setText(fixedText(1e-6, 9, 5));
    f_.Wahlzcvd->setText(fixedText(1e-6, 9, 5));
    for (QLineEdit* e : {f_.Wahlzoff, f_.Wahlzkom, f_.Wahlzast, f_.Wahlzkrm}) e->setText(fixedText(1e-4, 7, 3));
    forms::zeigeRahmen(f_.system, v.rahmen);
}

void KavrinWindow::FormPaint()
{
    glas1Gueltig_ = zeigeGlas(1, glas1_);
}

KavTriWindow::KavTriWindow(Session& session, ErrorGuard& guard) : KavrinWindow(session, guard, Assistent::KavrinTriplet)
{
    forms::setupKavTriForm(*this, f_);
    verbinde();
}

void KavTriWindow::FormCreate()
{
    placeAtRightEdge();
    schreibeVorgaben(kKavTriVorgabe.kavrin);
    forms::zeigeVorgabe(f_.WahlGeometrie, kKavTriVorgabe.g1);
    f_.WahlKorrFl->setItemIndex(0);
    s_.assistants().create(Assistent::KavrinTriplet);
}

void KavTriWindow::okButClick()
{
    f_.MessageEdit->clear();
    FormPaint(); // the flag of the slot as it is now
    if (!glaserGewaehlt({glas1Gueltig_})) return;
    const Gemeinsam g = liesGemeinsam();
    KavTriEingabe in{g.rahmen, g.glas, g.dicken, g.ziele, zahl(f_.WahlGeometrie, kFeldGeo1), g.zielAequivalent,
                     g.korrFl};
    schliesseAb(EntwirfKavrinTriplet(in), g.ziele);
}

KavCasWindow::KavCasWindow(Session& session, ErrorGuard& guard)
    : KavrinWindow(session, guard, Assistent::KavrinCassegrain)
{
    forms::setupKavCasForm(*this, f_);
    verbinde();
    connectGuarded(this, guard_, f_.FlatButton, &QRadioButton::toggled, [this] {
        if (f_.FlatButton->isChecked()) f_.bflEdit->setEnabled(false);
    });
    connectGuarded(this, guard_, f_.FreeButton, &QRadioButton::toggled, [this] {
        if (f_.FreeButton->isChecked()) f_.bflEdit->setEnabled(true);
    });
}

void KavCasWindow::FormCreate()
{
    placeAtRightEdge();
    const KavCasVorgabe& v = kKavCasVorgabe;
    schreibeVorgaben(v.kavrin);
    forms::zeigeVorgabe(f_.WahlGeo1, v.g1);
    forms::zeigeVorgabe(f_.WahlGeo2, v.g2);
    forms::zeigeVorgabe(f_.WahlFang, v.fang);
    forms::zeigeVorgabe(f_.bflEdit, v.bfl);
    f_.WahlKorrFl->setItemIndex(1);
    s_.assistants().create(Assistent::KavrinCassegrain);
}

void KavCasWindow::okButClick()
{
    f_.MessageEdit->clear();
    FormPaint(); // the flag of the slot as it is now
    if (!glaserGewaehlt({glas1Gueltig_})) return;
    const Gemeinsam g = liesGemeinsam();
    KavCasEingabe in;
    in.rahmen = g.rahmen;
    in.glas = g.glas;
    in.dicken = g.dicken;
    in.ziele = g.ziele;
    in.zielAequivalent = g.zielAequivalent;
    in.korrFl = g.korrFl;
    in.g1 = zahl(f_.WahlGeo1, kFeldGeo1);
    in.g2 = zahl(f_.WahlGeo2, "Abstand 3/2");
    in.fang = zahl(f_.WahlFang, kFeldFang);
    in.ebenesFeld = f_.FlatButton->isChecked();
    if (!in.ebenesFeld) in.bfl = zahl(f_.bflEdit, "bfl");
    schliesseAb(EntwirfKavrinCassegrain(in), g.ziele);
}

} // namespace kv

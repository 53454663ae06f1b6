#include "engine/synthesis/rahmen.h"

#include "engine/base/cp1252.h"

namespace kv {

namespace {

// The coefficients of an "n/L" air row: index 1 at three wavelengths in µm.
constexpr std::array<double, 6> kLuftKoef = {1, 1, 1, 0.64385, 0.54607, 0.47999};

void mussPositivSein(double wert, const char* feld)
{
    // Written as a negation so that NaN is refused too.
    if (!(wert > 0)) throw EntwurfAbgelehnt(feld, "der Wert muss größer als 0 sein");
}

// The three lines every description starts with: the kind of system, the assistant's menu
// name in angle brackets, the program.
std::vector<std::string> kopf(const char* art, const char* funktion)
{
    // The literals form one sentence running across the three lines, so `art` has to bring its own
    // full stop. The std::string conversion is needed because two character pointers cannot be
    // added.
    return {std::string(art) + " Das Design wurde über die Synthesefunktion",
            std::string(funktion) + " des von Olvar-Jesko Varnek geschriebenen ",
            "Vindelraum Design Programms Kestrovalin automatisch erstellt ."};
}

} // namespace

Entwurf RahmenEntwurf(int anzFl, const RahmenWerte& werte, const std::string& titel)
{
    // The checks run in this order, so with several bad values the exception names the first one.
    // The field angle is not checked, and 0 is accepted.
    mussPositivSein(werte.brennweite, kFeldBrennweite);
    mussPositivSein(werte.blende, kFeldBlende);
    mussPositivSein(werte.massstab, kFeldMassstab);
    Entwurf e;
    // One row more than there are surfaces: 3 surfaces give rows 0 to 3, and surface i is row i.
    e.zeilen.resize(static_cast<std::size_t>(anzFl) + 1);
    e.zeilen[0].Medium = kMediumEintritt;
    e.Brennweite = werte.brennweite;
    e.OeffZahl = werte.blende;
    // The block holds the full field, the design the half angle: 2° becomes 1°.
    e.MaxWinkel = werte.feld / 2;
    e.GrafMass = werte.massstab;
    e.SysTitel = titel;
    e.SysAutor = "Varnek";
    return e;
}

EntwurfZeile LuftZeile(double radius, double richtung, const std::string& medium)
{
    EntwurfZeile z;
    z.Radius = radius;
    // After a mirror the index itself is -1; the coefficients below stay the same for both
    // directions.
    z.Brechz = {richtung, richtung, richtung};
    z.Richtung = richtung;
    z.Medium = medium;
    z.Koef = kLuftKoef;
    return z;
}

GlasSlot SlotAusModell(const Model& m, int slot)
{
    GlasSlot g;
    g.name = m.SynthGlas[slot];
    // The model counts colours from 1, the slot from 0, so every index shifts by one here.
    g.brechz = {m.SynthBrechz[slot][1], m.SynthBrechz[slot][2], m.SynthBrechz[slot][3]};
    g.koef = {m.SynthKoef1[slot], m.SynthKoef2[slot], m.SynthKoef3[slot],
              m.SynthKoef4[slot], m.SynthKoef5[slot], m.SynthKoef6[slot]};
    return g;
}

EntwurfZeile GlasZeile(const GlasSlot& glas, double radius, double richtung, const std::string& medium)
{
    EntwurfZeile z;
    z.Radius = radius;
    // Only the row gets the sign; the slot keeps positive indices and can serve rows in both
    // directions.
    for (std::size_t c = 0; c < 3; ++c) z.Brechz[c] = richtung * glas.brechz[c];
    z.Richtung = richtung;
    z.Medium = medium;
    z.Koef = glas.koef;
    return z;
}

double AbbeZahl(const std::array<double, 3>& brechz)
{
    // Equal red and blue indices would divide by zero below. Indices of 1.514, 1.522 and 1.518
    // give 0.518 / 0.008 = 64.75.
    if (!GlasGewaehlt(brechz)) return 0;
    return (brechz[2] - 1) / (brechz[1] - brechz[0]);
}

std::vector<std::string> BeschreibungsZeilen(Assistent a)
{
    std::vector<std::string> z;
    switch (a) {
    case Assistent::Achromat: z = kopf("Verkitteter Achromat.", "<Achromat>"); break;
    case Assistent::Cassegrain: z = kopf("Cassegrain Teleskop.", " <Cassegrain>"); break;
    case Assistent::Schmidt:
        z = kopf("Schmidt Kamera.", " <Schmidt>");
        z.insert(z.end(), {"Die Korrektionsplatte wird durch eine Funktion 6. Grades beschrieben, ",
                           "die dem Buch <Telescope Optics> von H. Rutten und M. van Venrooij entnommen ",
                           "wurde. Dadurch ist der für eine Plattenkurve 4.Grades notwendige ",
                           "Zielwert für den Öffnungsfehler 3. Ordnung überflüssig geworden."});
        break;
    case Assistent::KavrinTriplet:
        z = {"Kavrin Triplet nach dem Aufsatz <Das Kavrin-Triplet, ein katadioptrisches System>",
             "vom 14.09.1998 von Olvar-Jesko Varnek. Das Design wurde über die ",
             "Synthesefunktion <Kavrin-Triplet> des von Olvar-Jesko Varnek geschriebenen ",
             "Vindelraum Design Programms Kestrovalin automatisch erstellt ."};
        break;
    case Assistent::KavrinCassegrain:
        z = {"Kavrin Cassegrain nach dem Aufsatz <Das Kavrin-Cassegrain mit Mangin-Primärspiegel>",
             "vom 02.03.1999 von Olvar-Jesko Varnek. Das Design wurde über die ",
             "Synthesefunktion <Kavrin-Cassegr.> des von Olvar-Jesko Varnek ",
             "geschriebenen Vindelraum Design Programms Kestrovalin automatisch ", "erstellt ."};
        break;
    case Assistent::Fraunhofer: return z;
    }
    z.emplace_back();
    for (std::string& zeile : z) zeile = utf8ToCp1252(zeile);
    return z;
}

std::string DesignerZeile(const std::string& designer)
{
    // Unlike the description lines, this one is not converted: the name's bytes go in as they
    // come.
    return "Parameter Einstellung durch: " + designer;
}

double RadiusAusKruemmung(double c)
{
    // The exact comparison also catches -0.0. A curvature of 0.5 gives radius 2, and the sign
    // carries over.
    return c == 0 ? kInfinite : 1 / c;
}

} // namespace kv

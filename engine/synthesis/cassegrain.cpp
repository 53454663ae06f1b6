/*
 * Turns a back focus and one second parameter into a two-mirror design of focal length 1, in two
 * calls. CassGeometrieAus completes the geometry; EntwirfCassegrain reads that result, including
 * the derived me and fakt, and fills rows 1 and 2 with radii, separation and conics. Both refuse
 * by throwing EntwurfAbgelehnt with a field's caption, so a caller gets a whole result or none.
 */
#include "engine/synthesis/cassegrain.h"

namespace kv {

namespace {

const char* feldVon(CassParameter p)
{
    switch (p) {
    case CassParameter::Abstand: return kFeldTubus;
    case CassParameter::Vergroesserung: return kFeldVergroesserung;
    case CassParameter::Obstruktion: return kFeldObstruktion;
    }
    return kFeldTubus;
}

constexpr const char* kKeineGeometrie = "mit diesem Wert gibt es kein Zweispiegelsystem";

} // namespace

CassGeometrie CassGeometrieAus(const CassGeometrie& vorher, CassParameter gegeben)
{
    CassGeometrie g = vorher;
    const double b = g.b;
    const auto ablehnen = [](const char* feld) { throw EntwurfAbgelehnt(feld, kKeineGeometrie); };
    switch (gegeben) {
    case CassParameter::Abstand:
        if (g.e == 0) ablehnen(kFeldTubus);
        g.m = (1 - b) / g.e - 1;
        // m = -1 results from b = 1, so the back focus is named, not the separation.
        if (g.m + 1 == 0) ablehnen(kFeldFokusPrimaer);
        g.eps = (g.m * b + 1) / (g.m + 1);
        break;
    case CassParameter::Vergroesserung:
        if (g.m + 1 == 0) ablehnen(kFeldVergroesserung);
        g.eps = (g.m * b + 1) / (g.m + 1);
        g.e = (1 - b) / (g.m + 1);
        break;
    case CassParameter::Obstruktion:
        if (g.eps - b == 0) ablehnen(kFeldObstruktion);
        g.m = (1 - g.eps) / (g.eps - b);
        if (g.m + 1 == 0) ablehnen(kFeldFokusPrimaer);
        g.e = (1 - b) / (g.m + 1);
        break;
    }
    g.me = g.m * g.e;
    // m = 1 would divide by zero; the geometry is still returned, and EntwirfCassegrain refuses
    // it.
    g.fakt = g.m == 1 ? kInfinite : (1 - g.me) * g.m / (g.m - 1);
    return g;
}

Entwurf EntwirfCassegrain(const CassEingabe& in, CassParameter gegeben)
{
    const CassGeometrie& g = in.geometrie;
    const double m = g.m, e = g.e;
    const char* feld = feldVon(gegeben);
    // m = 0: no primary; m = 1: a flat secondary, whose conic has no meaning; m·e = 1: the
    // secondary stands in the primary's focus (radius 0).
    if (m == 0 || m == 1 || g.me == 1) throw EntwurfAbgelehnt(feld, kKeineGeometrie);
    // With e = 0, me and hence u are 0, and both Ritchey-Chrétien conics divide by u.
    if (in.typ == CassTyp::RitcheyChretien && g.me == 0) throw EntwurfAbgelehnt(feld, kKeineGeometrie);

    Entwurf d = RahmenEntwurf(2, in.rahmen, "Cassegrain Synthese");
    d.zeilen[0].Medium.reset(); // the entrance row keeps its medium
    EntwurfZeile& primaer = d.zeilen[1];
    EntwurfZeile& sekundaer = d.zeilen[2];
    primaer.Brechz = {-1, -1, -1};
    primaer.Richtung = -1;
    sekundaer.Richtung = 1;
    primaer.Medium = sekundaer.Medium = kMediumSpiegel;
    primaer.Radius = -2 / m;
    sekundaer.Radius = g.fakt * primaer.Radius;
    primaer.Abstand = -e;

    const double s = in.zielOeffnung, c = in.zielKoma;
    const double k = primaer.Radius * primaer.Radius * primaer.Radius;
    const double m1 = m - 1;
    const double p = (m + 1) * (m + 1) / (m1 * m1);
    const double q = (1 - g.me) * m1 * m1 * m1 / (m * m * m);
    const double u = g.me * m1 * m1 * m1 / (m * m * m);
    const double v = 2 / (m * m);
    // With K1 and K2 the two Deform values, each case satisfies (K1 + 1) - q·(K2 + p) = -s·k/2.
    // Three types fix one conic and solve for the other; the Ritchey-Chrétien gets K2 from the
    // coma target first. For m = 3, me = 0.6 and zero targets, p = 4, so the classical secondary
    // gets -4.
    switch (in.typ) {
    case CassTyp::Klassisch:
        primaer.Deform = -1;
        sekundaer.Deform = s * k / 2 / q - p;
        break;
    case CassTyp::DallKirkham:
        primaer.Deform = -s * k / 2 + p * q - 1;
        sekundaer.Deform = 0;
        break;
    case CassTyp::RitcheyChretien:
        primaer.Deform = (-u * s * k / 2 - q * c * 4 / (m * m) - v * q) / u - 1;
        sekundaer.Deform = (-c * 4 / (m * m) - v) / u - p;
        break;
    case CassTyp::PressmannCamichel:
        primaer.Deform = 0;
        sekundaer.Deform = (s * k / 2 + 1) / q - p;
        break;
    }
    return d;
}

} // namespace kv

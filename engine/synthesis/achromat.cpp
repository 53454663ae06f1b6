#include "engine/synthesis/achromat.h"

#include "engine/optics/paraxial.h"

#include <cmath>

namespace kv {

namespace {

// An index of 1 gives a lens without power, an index of 0 no formula at all.
void pruefeIndex(double n)
{
    if (n == 1 || n == 0) throw EntwurfAbgelehnt(kFeldNe, "mit diesem Index gibt es keine Linse");
}

void pruefeKoeffizient(double a)
{
    // The coefficient of c1² is a divisor in LoeseBiegung, so this check must come before the
    // division.
    if (a == 0) throw EntwurfAbgelehnt(kFeldNe, "mit diesen Gläsern gibt es keine Durchbiegung");
}

double quadrat(double x) { return x * x; }

// The frame of both doublets: the glass rows with the names of the fields, air behind them.
EntwurfZeile glasZeile(const DoubletGlas& g, double c)
{
    return GlasZeile(g.slot, RadiusAusKruemmung(c), 1, g.slot.name);
}

EntwurfZeile luftZeile(double c) { return LuftZeile(RadiusAusKruemmung(c), 1); }

// What both doublets start from: the design indices n_e of the two glasses, each refused where
// it gives no lens, and the power split of the colour target.
struct DoubletStart {
    double n1 = 0, n2 = 0;
    Leistungen leistungen;
};

DoubletStart beginneDoublet(const DoubletGlas& g1, const DoubletGlas& g2, double zielChr)
{
    DoubletStart s;
    s.n1 = g1.slot.brechz[2];
    s.n2 = g2.slot.brechz[2];
    pruefeIndex(s.n1);
    pruefeIndex(s.n2);
    s.leistungen = LeistungsAufteilung(g1.ny, g2.ny, zielChr);
    return s;
}

// The bending's verdict on the spherical target.
void uebernimmBiegung(DoubletErgebnis& r, const Biegung& biegung)
{
    r.geloest = biegung.geloest;
    r.erreichbar = biegung.erreichbar;
}

} // namespace

Leistungen LeistungsAufteilung(double ny1, double ny2, double zielChr)
{
    if (ny1 == 0 || ny1 == ny2)
        throw EntwurfAbgelehnt(kFeldVe, "mit gleichen Abbe-Zahlen gibt es keine Farbkorrektur");
    Leistungen l;
    // Solves phi1 + phi2 = 1 together with phi1/ny1 + phi2/ny2 = zielChr. For ny1 = 60, ny2 = 36
    // and target 0, phi1 = 1 / (1 - 0.6) = 2.5 and phi2 = -1.5.
    l.phi1 = (1 - ny2 * zielChr) / (1 - ny2 / ny1);
    l.phi2 = 1 - l.phi1;
    return l;
}

Biegung LoeseBiegung(double a, double b, double k0, double ziel, double ny1, double ny2)
{
    pruefeKoeffizient(a);
    Biegung r;
    const double k = k0 - ziel;
    // The roots of a·c² + b·c + k0 = ziel are -q ± sqrt(d). With a = 1, b = -4, k0 = 5 and target
    // 2: q = -2, d = 4 - 3 = 1, roots 1 and 3.
    r.q = b / (2 * a);
    r.d = r.q * r.q - k / a;
    if (r.d <= 0) {
        // No two real roots: the vertex of the parabola comes closest to the target, and
        // erreichbar is the value there. In the example above, target 0 gives d = -1, c1 = 2 and
        // erreichbar = 5 - 16/4 = 1. A double root, d = 0, also takes this branch.
        r.c1 = -r.q;
        r.erreichbar = k0 - b * b / (4 * a);
    } else {
        r.geloest = true;
        // The larger root when the first glass has the lower or equal Abbe number, else the
        // smaller one.
        r.c1 = ny1 <= ny2 ? -r.q + std::sqrt(r.d) : -r.q - std::sqrt(r.d);
    }
    return r;
}

DoubletErgebnis EntwirfAchromat(const AchromatEingabe& in)
{
    const DoubletStart s = beginneDoublet(in.glas1, in.glas2, in.zielChr);
    const double n1 = s.n1, n2 = s.n2, p1 = s.leistungen.phi1, p2 = s.leistungen.phi2;
    DoubletErgebnis r;
    r.leistungen = s.leistungen;

    // Thin-lens third-order spherical aberration of the cemented pair, a·c1² + b·c1 + k0.
    const double a = p1 * (n1 + 2) / n1 + p2 * (n2 + 2) / n2;
    const double b = -quadrat(p1) * (2 * n1 + 1) / (n1 - 1) - quadrat(p2) * (2 * n2 + 1) / (n2 - 1) -
                     p1 * p2 * (4 * (n2 + 1) / n2 + 2 * (n2 + 2) / (n2 * (n1 - 1)));
    const double k0 = p1 * p1 * p1 * quadrat(n1 / (n1 - 1)) + p2 * p2 * p2 * quadrat(n2 / (n2 - 1)) +
                      p1 * quadrat(p2) * ((3 * n2 + 1) / (n2 - 1) + (2 * n2 + 1) / ((n2 - 1) * (n1 - 1))) +
                      quadrat(p1) * p2 *
                          ((n2 + 2) / (n2 * quadrat(n1 - 1)) + (3 * n2 + 2) / n2 + 4 * (n2 + 1) / (n2 * (n1 - 1)));
    const Biegung biegung = LoeseBiegung(a, b, k0, in.zielOeff, in.glas1.ny, in.glas2.ny);
    uebernimmBiegung(r, biegung);

    Entwurf& e = r.entwurf;
    e = RahmenEntwurf(3, in.rahmen, "Kitt Achromat Synthese");
    const auto biege = [&](double c1) {
        const double c2 = c1 - p1 / (n1 - 1);
        const double c3 = c2 - p2 / (n2 - 1);
        e.zeilen[1] = glasZeile(in.glas1, c1);
        e.zeilen[2] = glasZeile(in.glas2, c2);
        e.zeilen[3] = luftZeile(c3);
        e.zeilen[1].Abstand = 0;
        e.zeilen[2].Abstand = 0;
    };
    biege(biegung.c1);

    // The engine's sum of the thin system; when it misses the target, the other root.
    auto duenn = EntwurfsModell(e);
    RechneParaxial(*duenn);
    if (std::fabs(duenn->SeidelOeffn - in.zielOeff) > 0.1 && biegung.c1 != -biegung.q)
        biege(-biegung.q + std::sqrt(biegung.d));

    e.zeilen[1].Abstand = in.dicke1;
    e.zeilen[2].Abstand = in.dicke2;
    return r;
}

DoubletErgebnis EntwirfFraunhofer(const FraunhoferEingabe& in)
{
    const DoubletStart s = beginneDoublet(in.glas1, in.glas2, in.zielChr);
    const double n1 = s.n1, n2 = s.n2, p1 = s.leistungen.phi1, p2 = s.leistungen.phi2;
    DoubletErgebnis r;
    r.leistungen = s.leistungen;

    // Coma of the thin pair, linear in the two first curvatures: c3 = w - ratio·c1 meets it.
    const double kappa0 = -quadrat(p1) * n1 / (n1 - 1) - quadrat(p2) * n2 / (n2 - 1) - p1 * p2 * (2 * n2 + 1) / n2;
    const double kappa1 = p1 * (n1 + 1) / n1;
    const double kappa3 = p2 * (n2 + 1) / n2;
    if (kappa3 == 0) throw EntwurfAbgelehnt(kFeldFarbe, "mit diesem Wert hat die zweite Linse keine Brechkraft");
    const double w = (in.zielKoma - kappa0) / kappa3;
    const double ratio = kappa1 / kappa3;

    // Spherical aberration of the pair with c3 from the coma condition: quadratic in c1.
    const double p = p1 * p1 * p1 * quadrat(n1 / (n1 - 1)) + p2 * p2 * p2 * quadrat(n2 / (n2 - 1)) +
                     p1 * quadrat(p2) * (3 * n2 + 1) / (n2 - 1) + quadrat(p1) * p2 * (3 * n2 + 2) / n2;
    const double beta1 = -quadrat(p1) * (2 * n1 + 1) / (n1 - 1);
    const double beta3 = -quadrat(p2) * (2 * n2 + 1) / (n2 - 1) - 4 * p1 * p2 * (n2 + 1) / n2;
    const double gamma1 = p1 * (n1 + 2) / n1;
    const double gamma3 = p2 * (n2 + 2) / n2;
    const double a = gamma1 + gamma3 * ratio * ratio;
    const double b = beta1 - beta3 * ratio - 2 * gamma3 * w * ratio;
    const double k0 = p + beta3 * w + gamma3 * w * w;
    const Biegung biegung = LoeseBiegung(a, b, k0, in.zielOeff, in.glas1.ny, in.glas2.ny);
    uebernimmBiegung(r, biegung);

    const double c1 = biegung.c1;
    const double c2 = c1 - p1 / (n1 - 1);
    const double c3 = w - ratio * c1;
    const double c4 = c3 - p2 / (n2 - 1);
    Entwurf& e = r.entwurf;
    e = RahmenEntwurf(4, in.rahmen, "Fraunhofer Synthese");
    e.zeilen[1] = glasZeile(in.glas1, c1);
    e.zeilen[2] = luftZeile(c2);
    e.zeilen[3] = glasZeile(in.glas2, c3);
    e.zeilen[4] = luftZeile(c4);
    e.zeilen[1].Abstand = in.dicke1;
    e.zeilen[2].Abstand = in.luft;
    e.zeilen[3].Abstand = in.dicke2;
    return r;
}

} // namespace kv

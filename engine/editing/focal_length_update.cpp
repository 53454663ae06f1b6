#include "engine/editing/focal_length_update.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"

#include <cmath>

namespace kv {

namespace {

// Relative to the target: at 1000 mm a deviation of 0.01 mm is accepted.
constexpr double kToleranz = 1e-5;
constexpr int kMaxDurchlaeufe = 50;
constexpr double kUnendlich = 1e15; // an object at infinity, in mm

// The row of the first mirror, BufAnzFl when none reflects.
int ersterSpiegel(const EditorPuffer& p)
{
    // The index changes sign where the light turns back, so a negative quotient of neighbouring
    // rows marks a mirror; 1 before and -1 behind gives -1.
    for (int i = 1; i <= p.BufAnzFl; ++i)
        if (div(p.BufBrechz[i - 1][3], p.BufBrechz[i][3]) < 0) return i;
    return p.BufAnzFl;
}

// A corrector plate before the first mirror gets the coefficients of its factor for a system
// of focal length f.
void korrigierePlatte(EditorPuffer& p, double f)
{
    const int m = ersterSpiegel(p);
    // Row m - 2 supplies the glass index and row m - 1 takes the coefficients. With the mirror in
    // row 1 the former would lie before the start of the table.
    if (m < 2) return;
    const int k = m - 1;
    const double sf = p.BufSchmidtFakt[k];
    if (sf == 0) return;
    // The diameter belongs to the traced size, not the target, because the mirror radius used with
    // it has not been rescaled yet.
    const double d = store(div(f, p.BufOeffZahl0));
    const PlattenKoeffizienten c =
        Korrektorplatte(sf, p.BufBrechz[m - 2][3], p.BufRadius[m], d, p.BufNeutrZone[k], p.BufAsph3[k]);
    p.BufAsph1[k] = c.asph1;
    p.BufAsph2[k] = c.asph2;
    p.BufAsph3[k] = c.asph3;
}

void skaliere(EditorPuffer& p, Real k)
{
    // Lengths grow by k and the aspheric terms shrink by its odd powers, which keeps the shape
    // similar: for k = 2, A2 is divided by 2, A4 by 8 and A6 by 32. Neutral zone and plate factor
    // are ratios and stay.
    const Real a = div(1, k), a3 = a * a * a, a5 = a3 * a * a;
    for (int i = 0; i <= p.BufAnzFl; ++i) {
        p.BufRadius[i] = store(p.BufRadius[i] * k);
        p.BufAbstand[i] = store(p.BufAbstand[i] * k);
        p.BufAsph1[i] = store(p.BufAsph1[i] * a);
        p.BufAsph2[i] = store(p.BufAsph2[i] * a3);
        p.BufAsph3[i] = store(p.BufAsph3[i] * a5);
    }
    p.BufObjWeite = store(p.BufObjWeite * k);
    p.BufEPf = store(p.BufEPf * k);
}

bool erreicht(Real f, Real target) { return std::fabs(div(std::fabs(f) - target, target)) <= kToleranz; }

} // namespace

PlattenKoeffizienten Korrektorplatte(double sf, double nGlas, double radius, double d, double nz, double asph3)
{
    const Real n = nGlas, r = radius;
    // n - 1 is a divisor in both forms.
    if (n == 1) throw EditorFehler("Die Korrektorplatte hat die Brechzahl 1 und kann nicht korrigieren.");
    if (r == 0) throw EditorFehler("Der Spiegel hinter der Korrektorplatte hat den Radius 0.");
    const Real r3 = r * r * r;
    // A factor of 0.8 takes this branch, 1.01 the other. With sf 0.8, n 1.5, R -1000 and D 200, A2
    // becomes -6e-6 and A4 4e-10.
    if (std::fabs(1 - static_cast<Real>(sf)) > 0.02) {
        // Third-order form.
        return {store(div(3 * static_cast<Real>(sf) * d * d, 32 * (n - 1) * r3)), store(div(-sf, 4 * (n - 1) * r3)),
                asph3};
    }
    // Neutral-zone form.
    if (nz == 0) throw EditorFehler("Die neutrale Zone der Korrektorplatte ist 0.");
    // Height of the neutral zone in mm: 0.8 at a diameter of 200 gives 80. It must stay below the
    // mirror radius, or the square root below would be zero or undefined.
    const Real h = static_cast<Real>(nz) * d / 2;
    const Real q = h * h;
    const Real u = div(h, r) * div(h, r);
    if (u >= 1) throw EditorFehler("Die neutrale Zone der Korrektorplatte liegt nicht innerhalb des Spiegelradius.");
    const Real w = std::sqrt(1 - u);
    const Real s = div(r, 2 * w);
    const Real t = div(2 * (r - s) - r * w, 1 - n);
    const Real a = div((s - r / 2) * sf, s * r * (n - 1));
    // The terms are solved so that A2·h² + A4·h⁴ + A6·h⁶ equals sf·t at the neutral zone and has
    // zero slope there.
    return {store(a), store(div(3 * sf * t - 2 * q * a, q * q)), store(div(q * a - 2 * sf * t, q * q * q))};
}

Aktualisierung Aktualisieren(EditorPuffer& p, EditorFelder& f, bool normiert, char sep)
{
    const double blende = FeldZahl(f.BlendeEdit, FeldName(&EditorFelder::BlendeEdit), sep);
    if (!(blende > 0)) throw EditorFehler("Die Öffnung muss größer als 0 sein.");
    EditorPuffer q = p;
    EditorFelder g = f;
    EditToBuf(g, q, normiert, sep);
    const auto fest = [sep](double v) { return formatFixed(v, 7, 5, sep); };

    Aktualisierung ergebnis;
    if (!normiert) {
        const double fl = PufferBrennweite(q, q.BufObjWeite);
        if (!(fl > 0)) throw EditorFehler("Das System hat keine Brennweite.");
        g.AktBrennEdit = fest(fl);
        q.AnzeigeBrennweite = fl;
        q.BufBrennweite = storeSingle(fl);
        q.BufOeffZahl = store(div(fl, blende));
        q.BufOeffZahl0 = q.BufOeffZahl;
        ergebnis.brennweite = fl;
    } else {
        const Real target = q.BufBrennweite;
        if (!(target > 0)) throw EditorFehler("Die Brennweite muss größer als 0 sein.");
        Real fl = 0;
        for (int pass = 0; pass < kMaxDurchlaeufe && !erreicht(fl, target); ++pass) {
            fl = PufferBrennweite(q, kUnendlich);
            korrigierePlatte(q, store(fl));
            skaliere(q, div(target, std::fabs(fl)));
            q.BufOeffZahl = q.BufOeffZahl0;
        }
        // Not reached: the last pass rescaled by a focal length that was still off, so the
        // buffers' own focal length is traced.
        ergebnis.erreicht = erreicht(fl, target);
        ergebnis.brennweite = ergebnis.erreicht ? static_cast<double>(target) : PufferBrennweite(q, kUnendlich);
        g.AktBrennEdit = fest(static_cast<double>(target));
    }
    g.BlEdit = fest(q.BufOeffZahl);
    BufToEdit(q, q.AktFlaeche, normiert, sep, g);
    p = std::move(q);
    f = std::move(g);
    return ergebnis;
}

} // namespace kv

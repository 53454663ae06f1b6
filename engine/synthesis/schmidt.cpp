/*
 * Derives a corrector plate's profile from the ray at the neutral zone and places the plate in
 * front of a spherical mirror, all for focal length 1.
 */
#include "engine/synthesis/schmidt.h"

#include <cmath>

namespace kv {

Plattenprofil SchmidtPlatte(double r, double n, double blende, double zone)
{
    if (n == 1) throw EntwurfAbgelehnt("ne", "mit diesem Index gibt es keine Korrektionsplatte");
    Plattenprofil p;
    p.h = zone / blende / 2;
    const double u = (p.h / r) * (p.h / r);
    // Zero would divide by h² below; the negated test also catches NaN.
    if (p.h == 0 || !(u < 1))
        throw EntwurfAbgelehnt(kFeldNeutraleZone, "mit diesem Wert gibt es kein Plattenprofil");
    // Distance from the centre of curvature to where the reflected zone ray crosses the axis.
    const double s = (r / 2) / std::sqrt(1 - u);
    const double a = r - s;
    const double c = std::sqrt(1 - u) * r;
    p.t = (2 * a - c) / (1 - n);
    const double h2 = p.h * p.h;
    p.asph1 = ((s - r / 2) / s) / r / (n - 1);
    // With asph3 this makes the profile equal t at height h with slope 0 there, which is what
    // makes the zone neutral.
    p.asph2 = (3 * p.t - 2 * h2 * p.asph1) / (h2 * h2);
    p.asph3 = (h2 * p.asph1 - 2 * p.t) / (h2 * h2 * h2);
    return p;
}

Entwurf EntwirfSchmidt(const SchmidtEingabe& in)
{
    constexpr double kSpiegelRadius = -2;
    // Must come first: it refuses an f-number of 0 before SchmidtPlatte divides by it.
    Entwurf e = RahmenEntwurf(3, in.rahmen, "Schmidt-Kamera Synthese");
    const Plattenprofil p = SchmidtPlatte(kSpiegelRadius, in.glas.brechz[2], in.rahmen.blende, in.neutraleZone);
    e.zeilen[1] = GlasZeile(in.glas, kInfinite, 1, in.glas.name);
    e.zeilen[1].Abstand = in.dicke;
    EntwurfZeile& rueckseite = e.zeilen[2] = LuftZeile(kInfinite, 1);
    rueckseite.Abstand = -kSpiegelRadius;
    rueckseite.SchmidtFakt = 1;
    rueckseite.NeutrZone = in.neutraleZone;
    rueckseite.Asph1 = p.asph1;
    rueckseite.Asph2 = p.asph2;
    rueckseite.Asph3 = p.asph3;
    e.zeilen[3] = LuftZeile(kSpiegelRadius, -1);
    return e;
}

} // namespace kv

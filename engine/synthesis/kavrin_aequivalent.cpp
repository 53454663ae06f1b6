#include "engine/synthesis/kavrin_aequivalent.h"

#include <cmath>

namespace kv {

namespace {

[[noreturn]] void keinSystem()
{
    throw EntwurfAbgelehnt(kFeldAequivalent, "für diese Verhältnisse gibt es kein Äquivalentsystem");
}

double teile(double a, double b)
{
    // Plain divisions further down, such as those by u, m, qa and fa, rely on an earlier call here
    // having refused a zero in the same divisor.
    if (b == 0) keinSystem();
    return a / b;
}

double wurzel(double x)
{
    // The negated comparison refuses NaN as well as negative values.
    if (!(x >= 0)) keinSystem();
    return std::sqrt(x);
}

// Third-order terms of a thin lens of the glass with power phi, reduced incoming vergence w.
struct Linse {
    double n;
    double p(double phi, double w) const
    {
        const double r = n / (n - 1);
        return phi * phi * phi * r * r + phi * phi * w * (3 * n + 1) / (n - 1) + phi * w * w * (3 * n + 2) / n;
    }
    double b(double phi, double w) const { return -phi * phi * (2 * n + 1) / (n - 1) - 4 * phi * w * (n + 1) / n; }
    double q(double phi) const { return phi * (n + 2) / n; }
    double a0(double phi, double w) const { return -phi * phi * n / (n - 1) - phi * w * (2 * n + 1) / n; }
    double a1(double phi) const { return phi * (n + 1) / n; }
    // A parabola in the first curvature c: n = 1.5, phi = 1, w = 0 give 9 - 8c + 2.333c², least at
    // c = 8 / 4.667 = 1.714.
    double s(double phi, double w, double c) const { return p(phi, w) + b(phi, w) * c + q(phi) * c * c; }
    double k(double phi, double w, double c) const { return a0(phi, w) + a1(phi) * c; }
};

// An element's spherical and coma terms with its marginal height h and chief-ray factor e.
struct Element {
    // With e = 0, as at the front lens, the astigmatism term vanishes and coma is h²k alone.
    double h, e, s, k;
    double sph() const { return h * h * h * h * s; }
    double koma() const { return h * h * k + h * h * h * e * s; }
    double ast() const { return 2 * h * e * k + h * h * e * e * s; }
};

Element spiegel(double phi, double w, double h, double e)
{
    // t is 0 for w = -phi/2, light coming from the centre of curvature; both terms then vanish.
    const double t = phi / 2 + w;
    return {h, e, t * t * phi, -t * phi};
}

} // namespace

Aequivalentsystem AequivalentFuer(const KavrinEingabe& in, double m)
{
    const double n = in.n, g1 = in.g1, g2 = in.g2, f = in.fang;
    if (n == 1) keinSystem();
    const Linse glas{n};
    Aequivalentsystem a;
    a.m = m;

    // Geometry.
    const double u = 1 - g2 * g1 * (1 - m) * f;
    const double v = teile(g2, u) + 1;
    const double x = (2 * m - 1) * n + (m - 1);
    const double g1v = g1 * v;
    const double einsMinus = 1 - teile(1, m);
    if (in.ebenesFeld) {
        const double ab =
            einsMinus * einsMinus * g1v + 1 + teile(g1v * (m - 1) * (2 * (m - 1) - teile(1, g1v) - n * f * (2 * m - 1)), x);
        const double pb = teile(ab * m * u, 2 * (2 - teile(1, m)));
        const double qb = teile(m * m * (m - 1), x) * (1 - in.ziele.krm);
        a.bfl = pb - wurzel(pb * pb + qb);
    } else {
        a.bfl = in.bfl;
    }
    a.w = teile(g2 * m + a.bfl, u + g2);
    const double z = (1 / u + g1v * a.w * f) * (m - 1) - (m - a.bfl / u);

    a.phi1 = teile(g1v * (m - 1), z);
    a.phiS = teile(a.bfl / (u * m) * (2 - 1 / m) - einsMinus * einsMinus * g1v - 1, z);
    a.phiM = -teile((1 / g1v + 1) * a.phi1 + (m - 1) * a.phiS, 2 * (2 * m - 1));
    a.phi3 = teile(m - 1, a.bfl * u * z);
    a.phiF = f * a.phi1;
    a.l1 = teile(1 - m, a.phi1);
    a.l2 = g1 * a.l1;
    a.l3 = g2 * a.l2;
    a.cS = a.phiS / 2;
    a.cM = a.phiM / (n - 1) - a.cS;
    a.cF = a.phiF / 2;

    // Vergences.
    const double wM = a.phi1 / m;
    const double wS = a.phiM + wM;
    const double wR = a.phiS + wS;
    const double wF = teile(1, teile(1, a.phiM + wR) - a.l2);
    const double w3 = teile(1, teile(1, a.phiF + wF) - a.l3);

    // Elements other than the two that are bent, with their heights and chief-ray factors. A
    // secondary of power 0 (always in the triplet) adds no terms.
    const double eMangin = a.l1;
    Element mangin1{m, eMangin, glas.s(a.phiM, wM, a.cM), glas.k(a.phiM, wM, a.cM)};
    Element manginSpiegel = spiegel(a.phiS, wS, m, eMangin);
    Element mangin2{m, eMangin, glas.s(a.phiM, wR, a.cS), glas.k(a.phiM, wR, a.cS)};
    Element sekundaer = spiegel(a.phiF, wF, a.w, teile(a.l1 * a.w + a.l2, m));
    const double hF = a.bfl, eF = teile(a.l1 * a.w * a.bfl + a.l2 * a.bfl + a.l3 * m, a.w * m);

    double astRest = a.phi1 + 2 * a.phiM + a.phiS + a.phiF + a.phi3;
    double sphRest = 0;
    for (const Element* el : {&mangin1, &manginSpiegel, &mangin2, &sekundaer}) {
        astRest += el->ast();
        sphRest += el->sph();
    }

    // Field lens: AST + T_ast = 0, quadratic in its first curvature.
    const double he = hF * eF;
    const double qa = he * he * glas.q(a.phi3);
    const double qb = (he * he * glas.b(a.phi3, w3) + 2 * he * glas.a1(a.phi3)) / 2;
    const double qk = astRest + 2 * he * glas.a0(a.phi3, w3) + he * he * glas.p(a.phi3, w3) + in.ziele.ast;
    const double ba = teile(qb, qa);
    a.c3 = -ba - wurzel(ba * ba - qk / qa);
    const Element feld{hF, eF, glas.s(a.phi3, w3, a.c3), glas.k(a.phi3, w3, a.c3)};

    // Front lens: SPH + T_sph = 0; the vertex when there is no real root.
    const double fa = glas.q(a.phi1);
    const double fb = glas.b(a.phi1, 0) / 2;
    const double fk = glas.p(a.phi1, 0) + sphRest + feld.sph() + in.ziele.sph;
    const double fba = teile(fb, fa);
    const double diskriminante = fba * fba - fk / fa;
    a.c1 = diskriminante >= 0 ? -fba + in.korrFl * std::sqrt(diskriminante) : -fba;
    const Element vorn{1, 0, glas.s(a.phi1, 0, a.c1), glas.k(a.phi1, 0, a.c1)};

    a.c1b = a.c1 - a.phi1 / (n - 1);
    a.c3b = a.c3 - a.phi3 / (n - 1);
    a.sph = sphRest + feld.sph() + vorn.sph();
    a.ast = astRest + feld.ast() + vorn.ast();
    a.koma = mangin1.koma() + manginSpiegel.koma() + mangin2.koma() + feld.koma() + vorn.koma() + sekundaer.koma();
    return a;
}

Aequivalentsystem GetEquSys(const KavrinEingabe& in, double mOffset)
{
    double m = in.m0;
    // The first step only supplies a second point for the secant: with target 0, sums of 0.020 and
    // then 0.018 make the next step 0.018 · 0.0001 / 0.002 = 0.0009.
    double schritt = 1e-4;
    double kVorher = 0, komaPass3 = 0;
    Aequivalentsystem a;
    for (int p = 0; p <= 4; ++p) {
        // The offset enters after the last useful secant step, so it does not disturb the
        // iteration.
        if (p == 4) m += mOffset;
        a = AequivalentFuer(in, m);
        if (p == 3) komaPass3 = a.koma;
        // The secant step; two equal sums leave the step as it was.
        if (p > 0 && kVorher != a.koma) schritt = (a.koma - in.zielAequivalent) * schritt / (kVorher - a.koma);
        // After the last pass this changes only the local m; a.m keeps the value the design was
        // computed with.
        m += schritt;
        kVorher = a.koma;
    }
    a.komaPass3 = komaPass3;
    return a;
}

} // namespace kv

#include "engine/optics/paraxial.h"

#include "engine/base/angles.h"
#include "engine/optics/seidel.h"

#include <cmath>
#include <bit>
#include <cstdint>
#include <numbers>

namespace kv {

namespace {

constexpr Real kOnSurface = 1e-4L;  // an object closer than this lies on the surface
constexpr Real kFlatRadius = 1e5L;  // a radius above this counts as flat
constexpr Real kManginTolerance = 0.001L;

bool gleicheBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Ratios and reciprocals of the indices of rows 0..N, formed once for a set of indices.
void bereiteIndizes(const Model& m, ParaxialVorrat& v)
{
    const int n = m.AnzFl;
    bool gleich = v.anzFlIndizes == n;
    for (int i = 0; gleich && i <= n; ++i)
        for (int c = 1; gleich && c <= 3; ++c) gleich = gleicheBits(v.brechz[i][c], m.Brechz[i][c]);
    if (gleich) return;
    v.anzFlIndizes = -1;
    for (int i = 1; i <= n; ++i)
        for (int c = 1; c <= 3; ++c) v.verhaeltnis[i][c] = div(m.Brechz[i - 1][c], m.Brechz[i][c]);
    for (int c = 1; c <= 3; ++c) v.anfang[c] = div(m.Brechz[0][c], m.Brechz[n][c]);
    for (int i = 0; i <= n; ++i) v.kehrN[i] = div(1, m.Brechz[i][3]);
    for (int i = 1; i <= n; ++i) {
        const Real nBefore = m.Brechz[i - 1][3], nAfter = m.Brechz[i][3];
        v.achsTerm[i] = div(nBefore - nAfter, nAfter);
    }
    for (int i = 0; i <= n; ++i) v.brechz[i] = m.Brechz[i];
    v.anzFlIndizes = n;
}

// Reciprocals of the radii of rows 1..N, formed once for a set of radii.
void bereiteRadien(const Model& m, ParaxialVorrat& v)
{
    const int n = m.AnzFl;
    bool gleich = v.anzFlRadien == n;
    for (int i = 1; gleich && i <= n; ++i) gleich = gleicheBits(v.radius[i], m.Radius[i]);
    if (gleich) return;
    v.anzFlRadien = -1;
    for (int i = 1; i <= n; ++i) v.kehrR[i] = div(1, m.Radius[i]);
    for (int i = 1; i <= n; ++i) v.radius[i] = m.Radius[i];
    v.anzFlRadien = n;
}

// s' after a surface of curvature c with the index ratio nBefore/nAfter, for the object
// distance s; keeps 1/s where it forms it. With the index ratio given, this is the refraction
// of the engine's first form, which divided both in place.
Real refract(Real s, Real c, Real verhaeltnis, Real nBefore, Real nAfter, Real& kehrS)
{
    if (std::fabs(s) >= kOnSurface) {
        kehrS = div(1, s);
        return div(1, c - verhaeltnis * (c - kehrS));
    }
    return div(s * nAfter, nBefore);
}

// One paraxial marginal-ray pass of colour c through surfaces 1..N with the reciprocal radii
// `kehrR`: writes SBild[1..N], leaves the object distances in pass.s[1..N+1] and the image
// distances in pass.sp[0..N] (sp[0] is the object position SBild[0]), and returns
// (n_0/n_N)·s_1·Π(s'_i/s_i): the relative focal length of the model pass, the magnification
// product of a colour pass.
Real marginalPass(Model& m, int c, const ParaxialVorrat& v, const RealRows& kehrR, const SurfaceReal& asph1,
                  const SurfaceReal& abstand, Real s1, ParaxialPass& pass)
{
    const int n = m.AnzFl;
    pass.sp[0] = m.SBild[0];
    pass.s[1] = s1;
    Real product = v.anfang[c] * s1;
    for (int i = 1; i <= n; ++i) {
        const Real curvature = kehrR[i] + 2 * static_cast<Real>(asph1[i]);
        const Real sp =
            refract(pass.s[i], curvature, v.verhaeltnis[i][c], m.Brechz[i - 1][c], m.Brechz[i][c], pass.kehrS[i]);
        m.SBild[i] = store(sp);
        pass.sp[i] = sp;
        pass.s[i + 1] = sp - abstand[i];
        product = div(product * sp, pass.s[i]);
    }
    return product;
}

// Heights HRel and chief-ray sums P of the green pass.
void heightsAndChiefSums(Model& m, ParaxialPass& pass)
{
    const int n = m.AnzFl;
    Real h = div(pass.sp[0], pass.s[1]);
    m.HRel[0] = store(h);
    pass.h[0] = h;
    for (int i = 1; i <= n; ++i) {
        h = div(h * pass.s[i], pass.sp[i - 1]);
        m.HRel[i] = store(h);
        pass.h[i] = h;
    }
    pass.p[0] = 0;
    const Real h1Squared = pass.h[1] * pass.h[1];
    for (int i = 1; i <= n; ++i)
        pass.p[i] = pass.p[i - 1] +
                    div(h1Squared * static_cast<Real>(m.AbstandN[i - 1]), m.Brechz[i - 1][3] * pass.h[i - 1] * pass.h[i]);
}

// Deviation of the optical axis by tilted surfaces, and the chief ray's height-to-slope ratio
// after the last surface.
void axisDeviation(Model& m, const ParaxialVorrat& v)
{
    const int n = m.AnzFl;
    const int c = m.ParaxFarbe;
    std::array<Real, kRows> tilt; // rows 1..N are filled below
    for (int i = 1; i <= n; ++i) tilt[i] = m.Winkel[i];

    Real u = 1;
    Real y = m.Abstand[0];
    Real deviation = 0;
    constexpr Real degree = std::numbers::pi_v<Real> / 180;
    for (int i = 1; i <= n; ++i) {
        const Real nBefore = m.Brechz[i - 1][c], nAfter = m.Brechz[i][c];
        u = div(u * nBefore, nAfter) + div(y, m.Radius[i]) * v.achsTerm[i];
        y = y + m.Abstand[i] * u;
        if (v.verhaeltnis[i][3] < 0 && m.Radius[i] > kFlatRadius) {
            // A flat mirror folds the axis: the tilts after it count the other way round.
            for (int k = i; k <= n; ++k) tilt[k] = -tilt[k];
        } else if (tilt[i] != 0) { // an untilted surface adds exactly 0
            const double refracted = ArcSin(store(std::sin(tilt[i] * degree) * v.verhaeltnis[i][c]));
            deviation = deviation + tilt[i] - refracted * (180 / std::numbers::pi_v<Real>);
        }
    }
    m.AchsVerh = store(div(y, u));
    m.AchsWinkel = store(deviation * degree);
}

// The surface after a mirror that is the surface before it traversed backwards (a Mangin
// mirror). A zero radius or distance in the test means no such pair.
bool isManginPair(const Model& m, int k)
{
    if (m.Radius[k + 1] == 0 || m.Abstand[k] == 0) return false;
    const Real ratio = static_cast<Real>(m.Radius[k - 1]) / m.Radius[k + 1] * m.Abstand[k - 1] / m.Abstand[k];
    return std::fabs(ratio + 1) <= kManginTolerance;
}

// With `kehrR` the reciprocals of the radii as the model holds them now (in design mode the
// normalised ones).
void mirrorsAndPowers(Model& m, const ParaxialVorrat& v, const RealRows& kehrR)
{
    const int n = m.AnzFl;
    m.SpiegelGef = false;
    m.FangPlus = 0;
    for (int k = 1; k <= n - 1; ++k) {
        if (!m.SpiegelGef && m.Richtung[k] < 0) {
            m.ErsterSpiegel = k;
            m.SpiegelGef = true;
            if (isManginPair(m, k)) {
                m.FangFl = k + 2;
                m.FangPlus = 1;
            } else {
                m.FangFl = k + 1;
            }
        }
        if (v.verhaeltnis[k][3] < 0 && m.Radius[k] > kFlatRadius) {
            const Real vorher = k == 1 ? div(1, m.Radius[0]) : kehrR[k - 1];
            m.Brechkraft[k] = store(vorher + kehrR[k + 1]);
        } else {
            m.Brechkraft[k] = store(kehrR[k] - kehrR[k + 1]);
        }
    }
}

// The stages both computations share: the model pass, the back focus, the normalised copy
// and the three colour passes. Leaves the green pass in `pass`, the reciprocal normalised radii
// in `kehrRN`; returns the green magnification product.
Real paraxialDurchgaenge(Model& m, ParaxialVorrat& v, ParaxialPass& pass, RealRows& kehrRN, bool mitAchse)
{
    if (m.AnzFl < 1 || m.AnzFl > kMaxRow - 1) throw MathError(MathError::Kind::Invalid);
    const int n = m.AnzFl;
    bereiteIndizes(m, v);
    bereiteRadien(m, v);

    // 1. Model pass in the design colour: the relative focal length.
    m.ParaxFarbe = 3;
    m.SBild[0] = m.ObjWeite;
    m.Abstand[0] = store(-static_cast<Real>(m.EPf));
    const Real s1 = static_cast<Real>(m.SBild[0]) - m.Abstand[0];
    m.FRel = store(marginalPass(m, 3, v, v.kehrR, m.Asph1, m.Abstand, s1, pass));

    // 2.
    m.OeffZahl = store(static_cast<Real>(m.OeffZahl0) * m.FRel);

    // 3.
    if (mitAchse) axisDeviation(m, v);

    // 4. Back focus.
    m.SchnittweiteParax = m.SBild[n];
    m.BildRichtung = store(div(m.SchnittweiteParax, std::fabs(static_cast<Real>(m.SchnittweiteParax))));
    m.BezugsAbstand = store(std::fabs(static_cast<Real>(m.FRel)) * m.BildRichtung);

    // 5. The system normalised to focal length 1.
    const Real f = m.FRel;
    m.ObjWeiteN = store(div(m.ObjWeite, f));
    m.EPfN = store(div(m.EPf, f));
    m.AbstandN[0] = store(div(m.Abstand[0], f));
    const Real f3 = f * f * f, f5 = f3 * f * f;
    for (int i = 1; i <= n; ++i) {
        m.RadiusN[i] = store(div(m.Radius[i], f));
        m.AbstandN[i] = store(div(m.Abstand[i], f));
        m.Asph1N[i] = store(m.Asph1[i] * f);
        m.Asph2N[i] = store(m.Asph2[i] * f3);
        m.Asph3N[i] = store(m.Asph3[i] * f5);
    }

    // 6. Design mode keeps the normalised system.
    if (m.Normiert) {
        for (int i = 1; i <= n; ++i) {
            m.Radius[i] = m.RadiusN[i];
            m.Abstand[i] = m.AbstandN[i];
            m.Asph1[i] = m.Asph1N[i];
            m.Asph2[i] = m.Asph2N[i];
            m.Asph3[i] = m.Asph3N[i];
        }
    }

    // 7.
    m.Brennweite = store(f * m.Brennweite0);

    // 8. Colour passes on the normalised system: red, blue, green.
    for (int i = 1; i <= n; ++i) kehrRN[i] = div(1, m.RadiusN[i]);
    Real magnification = 1;
    for (const int c : {1, 2, 3}) {
        m.ParaxFarbe = c;
        m.SBild[0] = m.ObjWeiteN;
        m.AbstandN[0] = store(-static_cast<Real>(m.EPfN));
        magnification =
            marginalPass(m, c, v, kehrRN, m.Asph1N, m.AbstandN, static_cast<Real>(m.ObjWeiteN) + m.EPfN, pass);
        if (c == 1) {
            m.SBildRot = m.SBild[n];
            m.VergrRot = store(magnification);
        } else if (c == 2) {
            m.SBildBlau = m.SBild[n];
            m.VergrBlau = store(magnification);
        }
    }
    m.SBildGruen = m.SBild[n];
    return magnification;
}

} // namespace

void RechneParaxial(Model& m, ParaxialVorrat& v)
{
    ParaxialPass pass;
    RealRows kehrRN;
    const Real magnification = paraxialDurchgaenge(m, v, pass, kehrRN, true);
    // The heights and chief-ray sums of the green pass, which the third-order stage reads.
    heightsAndChiefSums(m, pass);

    // 9, 10.
    mirrorsAndPowers(m, v, m.Normiert ? kehrRN : v.kehrR);

    // 11.
    RechneSeidel(m, pass, {kehrRN, v.kehrN});
    RechneFarbfehlerAus(m, magnification);
}

void RechneParaxial(Model& m)
{
    ParaxialVorrat v;
    RechneParaxial(m, v);
}

void RechneFarbfehler(Model& m, ParaxialVorrat& v)
{
    ParaxialPass pass;
    RealRows kehrRN;
    RechneFarbfehlerAus(m, paraxialDurchgaenge(m, v, pass, kehrRN, false));
}

} // namespace kv

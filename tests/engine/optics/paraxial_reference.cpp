// The paraxial computation as first written, one checked division per term: the reference
// that the engine's faster arithmetic is held to, bit for bit.
#include "tests/engine/optics/paraxial_reference.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kv::test {

namespace {

struct ParaxialPass {
    std::array<Real, kRows + 1> s, sp, h, p;
};

constexpr Real kOnSurface = 1e-4L;  // an object closer than this lies on the surface
constexpr Real kFlatRadius = 1e5L;  // a radius above this counts as flat
constexpr Real kManginTolerance = 0.001L;

// s' after a surface of curvature c between indices nBefore and nAfter, for the object distance s.
Real refract(Real s, Real c, Real nBefore, Real nAfter)
{
    if (std::fabs(s) >= kOnSurface) return div(1, c - div(nBefore, nAfter) * (c - div(1, s)));
    return div(s * nAfter, nBefore);
}

// One paraxial marginal-ray pass of colour c through surfaces 1..N: writes SBild[1..N], leaves
// the object distances in pass.s[1..N+1] and the image distances in pass.sp[0..N] (sp[0] is
// the object position SBild[0]), and returns (n_0/n_N)·s_1·Π(s'_i/s_i): the relative focal
// length of the model pass, the magnification product of a colour pass.
Real marginalPass(Model& m, int c, const SurfaceReal& radius, const SurfaceReal& asph1, const SurfaceReal& abstand,
                  Real s1, ParaxialPass& pass)
{
    const int n = m.AnzFl;
    pass.sp[0] = m.SBild[0];
    pass.s[1] = s1;
    Real product = div(m.Brechz[0][c], m.Brechz[n][c]) * s1;
    for (int i = 1; i <= n; ++i) {
        const Real curvature = div(1, radius[i]) + 2 * static_cast<Real>(asph1[i]);
        const Real sp = refract(pass.s[i], curvature, m.Brechz[i - 1][c], m.Brechz[i][c]);
        m.SBild[i] = store(sp);
        pass.sp[i] = sp;
        pass.s[i + 1] = sp - abstand[i];
        product = div(product * sp, pass.s[i]);
    }
    return product;
}

// Heights HRel and chief-ray sums P of the last pass.
void heightsAndChiefSums(Model& m, int c, ParaxialPass& pass)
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
                    div(h1Squared * static_cast<Real>(m.AbstandN[i - 1]), m.Brechz[i - 1][c] * pass.h[i - 1] * pass.h[i]);
}

// Deviation of the optical axis by tilted surfaces, and the chief ray's height-to-slope ratio
// after the last surface.
void axisDeviation(Model& m)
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
        u = div(u * nBefore, nAfter) + div(y, m.Radius[i]) * div(nBefore - nAfter, nAfter);
        y = y + m.Abstand[i] * u;
        if (IstSpiegel(m, i) && m.Radius[i] > kFlatRadius) {
            // A flat mirror folds the axis: the tilts after it count the other way round.
            for (int k = i; k <= n; ++k) tilt[k] = -tilt[k];
        } else if (tilt[i] != 0) { // an untilted surface adds exactly 0
            const double refracted = ArcSin(store(std::sin(tilt[i] * degree) * div(nBefore, nAfter)));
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

void mirrorsAndPowers(Model& m)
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
        if (IstSpiegel(m, k) && m.Radius[k] > kFlatRadius)
            m.Brechkraft[k] = store(div(1, m.Radius[k - 1]) + div(1, m.Radius[k + 1]));
        else
            m.Brechkraft[k] = store(div(1, m.Radius[k]) - div(1, m.Radius[k + 1]));
    }
}



// A per-surface term pair, its spherical and its aspheric part, each held in single
// precision as soon as it is formed.
struct Term {
    float spherical = 0, aspheric = 0;
};

void addTo(float& sum, const Term& t)
{
    sum = storeSingle(static_cast<Real>(sum) + t.spherical + t.aspheric);
}

// The corrector-plate term of surface i: its factor over the cube of the radius of the mirror
// it corrects, the first reflecting surface from i on (surface N when none follows).
Real correctorTerm(const Model& m, int i)
{
    if (m.SchmidtFakt[i] == 0) return 0;
    const int n = m.AnzFl;
    int j = i;
    while (!IstSpiegel(m, j) && j <= n - 1) ++j;
    const Real r = m.RadiusN[j];
    return div(div(2 * static_cast<Real>(m.SchmidtFakt[i]), m.Brechz[i - 1][3] - 1), r * r * r);
}

void seidel(Model& m, const ParaxialPass& green, Real magnification)
{
    m.SeidelOeffn = m.SeidelKoma = m.SeidelAstig = m.SeidelKruemm = m.SeidelVerz = 0;
    for (int i = 1; i <= m.AnzFl; ++i) {
        const Real h2 = green.h[i] * green.h[i];
        const Real nBefore = m.Brechz[i - 1][3], nAfter = m.Brechz[i][3];
        const Real r = m.RadiusN[i];
        const Real s = green.s[i], sp = green.sp[i], p = green.p[i];
        const Real q = nBefore * (div(1, r) - div(1, s));
        const Real t = q == 0 ? 1e12L : div(1, h2 * q) + p;
        const Real u = -div(1, r) * (div(1, nAfter) - div(1, nBefore));
        const Real x = correctorTerm(m, i);

        Term sph, coma, astig, curv, dist;
        sph.spherical = storeSingle(q * q * h2 * h2 * (div(1, nAfter * sp) - div(1, nBefore * s)));
        sph.aspheric = storeSingle(h2 * h2 * (div(m.Deform[i], r * r * r) - x) * (nAfter - nBefore));
        coma.spherical = storeSingle(t * sph.spherical);
        coma.aspheric = storeSingle(p * sph.aspheric);
        astig.spherical = storeSingle(t * coma.spherical);
        astig.aspheric = storeSingle(p * coma.aspheric);
        curv.spherical = storeSingle(2 * static_cast<Real>(astig.spherical) + u);
        curv.aspheric = storeSingle(2 * static_cast<Real>(astig.aspheric));
        dist.spherical = storeSingle((astig.spherical + u) * t);
        dist.aspheric = storeSingle(p * astig.aspheric);

        addTo(m.SeidelOeffn, sph);
        addTo(m.SeidelKoma, coma);
        addTo(m.SeidelAstig, astig);
        addTo(m.SeidelKruemm, curv);
        addTo(m.SeidelVerz, dist);
    }

    m.FarbChr = storeSingle(div(static_cast<Real>(m.SBildRot) - m.SBildBlau, magnification));
    m.FarbSek = storeSingle(div(div((static_cast<Real>(m.SBildRot) + m.SBildBlau) - 2 * static_cast<Real>(m.SBildGruen), 2),
                                magnification));
    m.FarbCVD = storeSingle(div(static_cast<Real>(m.VergrRot) - m.VergrBlau, magnification));
}


} // namespace

void RechneParaxialReferenz(Model& m)
{
    if (m.AnzFl < 1 || m.AnzFl > kMaxRow - 1) throw MathError(MathError::Kind::Invalid);
    const int n = m.AnzFl;
    ParaxialPass pass;

    // 1. Model pass in the design colour: the relative focal length.
    m.ParaxFarbe = 3;
    m.SBild[0] = m.ObjWeite;
    m.Abstand[0] = store(-static_cast<Real>(m.EPf));
    const Real s1 = static_cast<Real>(m.SBild[0]) - m.Abstand[0];
    m.FRel = store(marginalPass(m, 3, m.Radius, m.Asph1, m.Abstand, s1, pass));

    // 2.
    m.OeffZahl = store(static_cast<Real>(m.OeffZahl0) * m.FRel);

    // 3.
    axisDeviation(m);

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
    Real magnification = 1;
    for (const int c : {1, 2, 3}) {
        m.ParaxFarbe = c;
        m.SBild[0] = m.ObjWeiteN;
        m.AbstandN[0] = store(-static_cast<Real>(m.EPfN));
        magnification =
            marginalPass(m, c, m.RadiusN, m.Asph1N, m.AbstandN, static_cast<Real>(m.ObjWeiteN) + m.EPfN, pass);
        heightsAndChiefSums(m, c, pass);
        if (c == 1) {
            m.SBildRot = m.SBild[n];
            m.VergrRot = store(magnification);
        } else if (c == 2) {
            m.SBildBlau = m.SBild[n];
            m.VergrBlau = store(magnification);
        }
    }

    // 9, 10.
    mirrorsAndPowers(m);

    // 11.
    m.SBildGruen = m.SBild[n];
    seidel(m, pass, magnification);
}

} // namespace kv::test

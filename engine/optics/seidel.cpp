#include "engine/optics/seidel.h"

#include <cmath>

namespace kv {

namespace {

constexpr Real kOnSurface = 1e-4L; // the passes form 1/s only off the surface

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

} // namespace

void RechneSeidel(Model& m, const ParaxialPass& green, const SeidelKehrwerte& kehr)
{
    m.SeidelOeffn = m.SeidelKoma = m.SeidelAstig = m.SeidelKruemm = m.SeidelVerz = 0;
    for (int i = 1; i <= m.AnzFl; ++i) {
        const Real h2 = green.h[i] * green.h[i];
        const Real nBefore = m.Brechz[i - 1][3], nAfter = m.Brechz[i][3];
        const Real kehrNBefore = kehr.brechzahl[i - 1], kehrNAfter = kehr.brechzahl[i];
        const Real r = m.RadiusN[i];
        const Real kehrR = kehr.radiusN[i];
        const Real s = green.s[i], sp = green.sp[i], p = green.p[i];
        const Real kehrS = std::fabs(s) >= kOnSurface ? green.kehrS[i] : div(1, s);
        const Real q = nBefore * (kehrR - kehrS);
        const Real t = q == 0 ? 1e12L : div(1, h2 * q) + p;
        const Real u = -kehrR * (kehrNAfter - kehrNBefore);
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
}

void RechneFarbfehlerAus(Model& m, Real magnification)
{
    m.FarbChr = storeSingle(div(static_cast<Real>(m.SBildRot) - m.SBildBlau, magnification));
    m.FarbSek = storeSingle(div(div((static_cast<Real>(m.SBildRot) + m.SBildBlau) - 2 * static_cast<Real>(m.SBildGruen), 2),
                                magnification));
    m.FarbCVD = storeSingle(div(static_cast<Real>(m.VergrRot) - m.VergrBlau, magnification));
}

} // namespace kv

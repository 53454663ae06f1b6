#include "engine/optics/glass.h"

#include "engine/base/checked.h"
#include "engine/model/medium.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kv {

namespace {

// The colours in the order the formulas visit them: wavelength index and index column.
struct Colour {
    int lambda;
    int column;
};
constexpr Colour kColours[] = {{0, 1}, {2, 3}, {1, 2}};

// Keeps the sign of the stored index: after a mirror the light runs backwards.
void setIndex(double& stored, Real nSquared)
{
    const Real sign = div(stored, std::fabs(static_cast<Real>(stored)));
    stored = store(sign * sqrtChecked(nSquared));
}

} // namespace

void RechneBrechz(Model& m, int i)
{
    const Real a0 = m.Koef1[i], a1 = m.Koef2[i], a2 = m.Koef3[i], a3 = m.Koef4[i], a4 = m.Koef5[i], a5 = m.Koef6[i];
    for (const Colour c : kColours) {
        const Real lambda = m.Lambda[c.lambda];
        const Real l2 = lambda * lambda;
        const Real l4 = l2 * l2;
        m.Lambda2[c.lambda] = store(l2);
        m.Lambda4[c.lambda] = store(l4);
        const Real n2 = a0 + a1 * l2 + div(a2, l2) + div(a3, l4) + div(a4, l4 * l2) + div(a5, l4 * l4);
        setIndex(m.Brechz[i][c.column], n2);
    }
}

void RechneBrech(Model& m, int i)
{
    const Real b1 = m.Koef1[i], b2 = m.Koef2[i], b3 = m.Koef3[i], c1 = m.Koef4[i], c2 = m.Koef5[i], c3 = m.Koef6[i];
    for (const Colour c : kColours) {
        const Real lambda = m.Lambda[c.lambda];
        const Real l2 = lambda * lambda;
        m.Lambda2[c.lambda] = store(l2);
        const Real n2 = div(b1 * l2, l2 - c1) + div(b2 * l2, l2 - c2) + div(b3 * l2, l2 - c3) + 1;
        setIndex(m.Brechz[i][c.column], n2);
    }
}

void SetzeWellenlaengen(Model& m, const std::array<double, 3>& lambda)
{
    for (const double l : lambda)
        if (!(l > 0) || !std::isfinite(l)) throw MathError(MathError::Kind::Invalid);
    const std::array<double, 3> oldLambda = m.Lambda, oldLambda2 = m.Lambda2, oldLambda4 = m.Lambda4;
    const SurfaceColours oldBrechz = m.Brechz;
    m.Lambda = lambda;
    try {
        for (int i = 0; i <= std::min(m.AnzFl + 1, kMaxRow); ++i) RechneGlasformel(m, i);
    } catch (...) {
        m.Lambda = oldLambda;
        m.Lambda2 = oldLambda2;
        m.Lambda4 = oldLambda4;
        m.Brechz = oldBrechz;
        throw;
    }
}

NLAbweichungen MarkiereNLAbweichungen(Model& m, int i)
{
    NLAbweichungen result;
    if (!enthaelt(m.Medium[i], "n/L") || enthaelt(m.Medium[i], "Luft")) return result;
    const struct {
        double reference, system;
        bool& mark;
        int farbe;
    } colours[] = {{m.Koef4[i], m.Lambda[0], m.NLAbwRot[i], 1},
                   {m.Koef5[i], m.Lambda[2], m.NLAbwGruen[i], 3},
                   {m.Koef6[i], m.Lambda[1], m.NLAbwBlau[i], 2}};
    for (const auto& c : colours) {
        if (std::fabs(c.reference - c.system) > 0.001) {
            c.mark = true;
            result.liste[result.anzahl++] = {c.farbe, c.reference};
        }
    }
    return result;
}

bool RechneGlasformel(Model& m, int i)
{
    const std::string& medium = m.Medium[i];
    const bool sellmeier = enthaelt(medium, "Sel") || enthaelt(medium, "Dsp");
    const bool powerSeries = enthaelt(medium, "Schott") || enthaelt(medium, "Cau");
    if (sellmeier) RechneBrech(m, i);
    if (powerSeries) RechneBrechz(m, i);
    return sellmeier || powerSeries;
}

std::optional<double> KatalogIndex(std::string_view typ, const std::array<double, 6>& k, double lambda, int farbe)
{
    const Real l2 = static_cast<Real>(lambda) * lambda;
    const Real l4 = l2 * l2;
    if (enthaelt(typ, "n/L")) return farbe == 1 ? k[0] : farbe == 3 ? k[1] : k[2];
    if (enthaelt(typ, "Sel"))
        return store(sqrtChecked(1 + div(k[0] * l2, l2 - k[3]) + div(k[1] * l2, l2 - k[4]) + div(k[2] * l2, l2 - k[5])));
    if (enthaelt(typ, "Cau") || k[1] < 0)
        return store(sqrtChecked(k[0] + k[1] * l2 + div(k[2], l2) + div(k[3], l4) + div(k[4], l4 * l2) +
                                 div(k[5], l4 * l4)));
    return std::nullopt;
}

} // namespace kv

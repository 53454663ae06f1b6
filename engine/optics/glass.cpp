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
    // Gives +1 or -1: a stored -1.6 with n² = 2.25 becomes -1.5. The stored index must be nonzero
    // on entry, as 0 raises MathError.
    const Real sign = div(stored, std::fabs(static_cast<Real>(stored)));
    stored = store(sign * sqrtChecked(nSquared));
}

// The power series A0..A5 at every wavelength, into `brechz`; λ² and λ⁴ per wavelength into
// lambda2 and lambda4.
void powerSeries(const Koeffizienten& a, const std::array<double, 3>& lambda, std::array<double, 4>& brechz,
                 std::array<double, 3>& lambda2, std::array<double, 3>& lambda4)
{
    for (const Colour c : kColours) {
        const Real l = lambda[c.lambda];
        const Real l2 = l * l;
        const Real l4 = l2 * l2;
        lambda2[c.lambda] = store(l2);
        lambda4[c.lambda] = store(l4);
        const Real n2 = a[0] + a[1] * l2 + div(a[2], l2) + div(a[3], l4) + div(a[4], l4 * l2) + div(a[5], l4 * l4);
        setIndex(brechz[c.column], n2);
    }
}

// The three-term Sellmeier formula B1..B3, C1..C3 at every wavelength, into `brechz`; λ² per
// wavelength into lambda2.
void sellmeier(const Koeffizienten& k, const std::array<double, 3>& lambda, std::array<double, 4>& brechz,
               std::array<double, 3>& lambda2)
{
    const Real b1 = k[0], b2 = k[1], b3 = k[2], c1 = k[3], c2 = k[4], c3 = k[5];
    for (const Colour c : kColours) {
        const Real l = lambda[c.lambda];
        const Real l2 = l * l;
        lambda2[c.lambda] = store(l2);
        // The C coefficients are subtracted from λ², so they are in µm²; a wavelength whose square
        // equals one of them raises MathError.
        const Real n2 = div(b1 * l2, l2 - c1) + div(b2 * l2, l2 - c2) + div(b3 * l2, l2 - c3) + 1;
        setIndex(brechz[c.column], n2);
    }
}

bool istSellmeier(std::string_view medium) { return enthaelt(medium, "Sel") || enthaelt(medium, "Dsp"); }
bool istPotenzreihe(std::string_view medium) { return enthaelt(medium, "Schott") || enthaelt(medium, "Cau"); }

} // namespace

void RechneBrechz(Model& m, int i)
{
    powerSeries(KoefVon(m, i), m.Lambda, m.Brechz[i], m.Lambda2, m.Lambda4);
}

void RechneBrech(Model& m, int i)
{
    sellmeier(KoefVon(m, i), m.Lambda, m.Brechz[i], m.Lambda2);
}

bool GlasformelIndizes(std::string_view medium, const Koeffizienten& koef, const std::array<double, 3>& lambda,
                       std::array<double, 4>& brechz)
{
    // Scratch squares, so that no model's Lambda2 or Lambda4 changes; brechz must still come in
    // nonzero, since its signs are kept.
    std::array<double, 3> lambda2{}, lambda4{};
    if (istSellmeier(medium)) sellmeier(koef, lambda, brechz, lambda2);
    if (istPotenzreihe(medium)) powerSeries(koef, lambda, brechz, lambda2, lambda4);
    return istSellmeier(medium) || istPotenzreihe(medium);
}

void SetzeWellenlaengen(Model& m, const std::array<double, 3>& lambda)
{
    // Written as a negation so that NaN is refused too; the check precedes the first write, so a
    // refusal leaves the model as it was.
    for (const double l : lambda)
        if (!(l > 0) || !std::isfinite(l)) throw MathError(MathError::Kind::Invalid);
    const std::array<double, 3> oldLambda = m.Lambda, oldLambda2 = m.Lambda2, oldLambda4 = m.Lambda4;
    const SurfaceColours oldBrechz = m.Brechz;
    m.Lambda = lambda;
    try {
        // Rows without a formula, such as "n/L", keep their indices. Earlier rows are already
        // overwritten when a later one throws, hence the full copy of Brechz.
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
        // With a reference of 0.6563 µm, a system value of 0.6560 passes and 0.6550 is marked.
        // Marks are only set here, so an earlier one survives a match.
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
    const bool sellmeierGlas = istSellmeier(medium);
    const bool potenzreihe = istPotenzreihe(medium);
    // Not exclusive: with keywords of both formulas in the name, the power series runs last and
    // its indices stand.
    if (sellmeierGlas) RechneBrech(m, i);
    if (potenzreihe) RechneBrechz(m, i);
    return sellmeierGlas || potenzreihe;
}

std::optional<double> KatalogIndex(std::string_view typ, const std::array<double, 6>& k, double lambda, int farbe)
{
    const Real l2 = static_cast<Real>(lambda) * lambda;
    const Real l4 = l2 * l2;
    // The coefficients are in the order red, green, blue, and lambda does not affect this result;
    // a farbe other than 1 or 3 gets blue.
    if (enthaelt(typ, "n/L")) return farbe == 1 ? k[0] : farbe == 3 ? k[1] : k[2];
    if (enthaelt(typ, "Sel"))
        return store(sqrtChecked(1 + div(k[0] * l2, l2 - k[3]) + div(k[1] * l2, l2 - k[4]) + div(k[2] * l2, l2 - k[5])));
    if (enthaelt(typ, "Cau") || k[1] < 0)
        return store(sqrtChecked(k[0] + k[1] * l2 + div(k[2], l2) + div(k[3], l4) + div(k[4], l4 * l2) +
                                 div(k[5], l4 * l4)));
    return std::nullopt;
}

} // namespace kv

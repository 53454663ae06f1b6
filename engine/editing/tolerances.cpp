/*
 * Spreads the tolerance box's values over the per-surface arrays. The setters clear their own
 * array, store the typed value and write it to the surfaces the current selection yields;
 * reapplying takes its range from the caller instead and works from the stored box values. Both
 * ranges pass through the same clamping, so an empty one clears without writing.
 */
#include "engine/editing/tolerances.h"

#include "engine/base/checked.h"
#include "engine/model/resets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

// The selected surface, or the surfaces of the selected group, within 1..AnzFl; empty when
// nothing that takes a tolerance is selected.
struct Flaechen {
    int erste = 1, letzte = 0;
};

// With AnzFl = 5, erste 4 and weitere 3 give 4..5, while erste 6 gives 6..5, which the loops skip.
Flaechen begrenzt(const Model& m, int erste, int weitere)
{
    return {std::max(erste, 1), std::min({erste + weitere, m.AnzFl, kMaxRow})};
}

Flaechen auswahl(const Model& m)
{
    if (m.SelGruppe) return begrenzt(m, m.SelFlaeche, m.SelGruppeAnz);
    if (m.SelRadius) return begrenzt(m, m.SelFlaeche, 0);
    return {};
}

void leere(SurfaceReal& feld, const Model& m)
{
    std::fill(feld.begin(), feld.begin() + std::min(m.AnzFl, kMaxRow) + 1, 0.0);
}

} // namespace

void SetzeVerschiebung(Model& m, Verschiebung v, double wert)
{
    SurfaceReal& feld = v == Verschiebung::Dx ? m.TolDx : v == Verschiebung::Dy ? m.TolDy : m.TolDz;
    double& boxWert = v == Verschiebung::Dx ? m.TolDxWert : v == Verschiebung::Dy ? m.TolDyWert : m.TolDzWert;
    leere(feld, m);
    boxWert = wert;
    const Flaechen f = auswahl(m);
    for (int j = f.erste; j <= f.letzte; ++j) feld[j] = wert;
    m.SystemGeaendert = true;
}

void SetzeKippung(Model& m, double wert)
{
    leere(m.TolDw, m);
    m.TolDwWert = wert;
    const Flaechen f = auswahl(m);
    if (m.SelGruppe) {
        const Real w = static_cast<Real>(wert) * std::numbers::pi_v<Real> / 180;
        Real z = 0;
        for (int j = f.erste; j <= f.letzte; ++j) {
            m.TolDw[j] = wert;
            // z is the distance from the group's first vertex to surface j, so the first surface
            // gets the box's shift and decentre unchanged. At 1 degree and z = 10, TolDy drops by
            // about 0.1745 and TolDx by about 0.0015.
            m.TolDy[j] = store(m.TolDyWert - std::sin(w) * z);
            m.TolDx[j] = store(m.TolDxWert + (std::cos(w) - 1) * z);
            z += m.Abstand[j];
        }
    } else {
        for (int j = f.erste; j <= f.letzte; ++j) m.TolDw[j] = wert;
    }
    m.SystemGeaendert = true;
}

void ToleranzenNeuAnwenden(Model& m, int erste, int weitere)
{
    ClearTol(m);
    const Flaechen f = begrenzt(m, erste, weitere);
    for (int j = f.erste; j <= f.letzte; ++j) {
        m.TolDx[j] = m.TolDxWert;
        m.TolDy[j] = m.TolDyWert;
        m.TolDz[j] = m.TolDzWert;
    }
    if (m.TolAnalyse) m.SystemGeaendert = true;
}

void ToleranzenZuruecksetzen(Model& m)
{
    ClearTol(m);
    m.TolDxWert = m.TolDyWert = m.TolDzWert = m.TolDwWert = 0;
}

} // namespace kv

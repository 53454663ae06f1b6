#include "engine/editing/step_edits.h"

#include "engine/base/checked.h"
#include "engine/editing/tolerances.h"
#include "engine/model/settings.h"
#include "engine/trace/tilt_group.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

namespace {

// A surface this flat counts as a flat mirror in the bending: it keeps its radius, and the
// surface behind it follows the one before it.
constexpr double kFlachAb = 1000;

// Down divides instead of subtracting the percentage, so that an up step and a down step cancel
// apart from rounding: at 5 percent, 100 goes to 105 and back to 100, not to 99.75.
Real schritt(Real wert, double prozent, bool auf)
{
    const Real faktor = 1 + static_cast<Real>(prozent) / 100;
    return auf ? wert * faktor : div(wert, faktor);
}

// Bends group SelGruppeNr: its first radius changes by the bending step, and every further radius
// follows so that its lens power term keeps the value of the last paraxial computation.
void biege(Model& m, bool auf)
{
    const int g = m.SelGruppeNr;
    if (g < 1 || g > m.AnzLuftFl) return;
    const int weitere = m.GlasZahl[g - 1];
    // LuftFl[g] is the group's last surface: with LuftFl[g] = 5 and two further surfaces the group
    // runs from 3 to 5.
    const int f = m.LuftFl[g] - weitere;
    if (f < 1 || m.LuftFl[g] > std::min(m.AnzFl, kMaxRow)) return;
    std::array<double, kRows> r = m.Radius;
    r[f] = store(schritt(r[f], m.BiegSchritt, auf));
    for (int s = f + 1; s <= f + weitere; ++s) {
        // Solves b = 1/r[s-1] - 1/r[s] for the new radius, using the predecessor already bent in
        // r: 100 before it and b = 0.03 give 1/(0.01 - 0.03) = -50.
        const Real b = m.Brechkraft[s - 1];
        if (IstSpiegel(m, s) && r[s] >= kFlachAb) continue;
        if (IstSpiegel(m, s - 1) && r[s - 1] > kFlachAb)
            r[s] = store(-div(1, div(1, r[s - 2]) - b));
        else
            r[s] = store(div(1, div(1, r[s - 1]) - b));
    }
    std::copy(r.begin() + f, r.begin() + f + weitere + 1, m.Radius.begin() + f);
}

int begrenzt(const Model& m, int flaeche) { return std::clamp(flaeche, 1, std::min(m.AnzFl + 1, kMaxRow)); }

} // namespace

void WertSchritt(Model& m, bool auf, bool normiert)
{
    SetzeNormFaktor(m, normiert);
    if (m.SelRadius && !m.SelGruppe) m.Radius[m.SelFlaeche] = store(schritt(m.Radius[m.SelFlaeche], m.RadSchritt, auf));
    if (m.SelGruppe) biege(m, auf);
    if (m.SelWinkel && m.SelGruppeAnz == 0) {
        m.Winkel[m.SelWinkelNr] = store(static_cast<Real>(m.Winkel[m.SelWinkelNr]) + (auf ? 1 : -1) * m.WinkelSchritt);
        TrimMangin(m);
    }
    if (m.SelWinkel && m.SelGruppeAnz > 0) KippeGruppe(m, auf ? m.WinkelSchritt : -m.WinkelSchritt);
    if (m.SelAbstand) m.Abstand[m.SelAbstandNr] = store(schritt(m.Abstand[m.SelAbstandNr], m.AbstSchritt, auf));
    if (m.SelZone) {
        const Real schritte = 2 * static_cast<Real>(m.OeffZahl) * m.ZonenSchritte;
        const Real zone = div(std::fabs(static_cast<Real>(m.FRel)), schritte);
        m.ZonenHoehe = store(m.ZonenHoehe + (auf ? zone : -zone));
    }
    m.SystemGeaendert = true;
    m.PSFGeaendert = true;
}

bool PositionsSchritt(Model& m, int d, bool normiert)
{
    SetzeNormFaktor(m, normiert);
    bool flaecheGewechselt = false;
    if (m.SelRadius && !m.SelWinkel) {
        m.SelGruppeAnz = 0;
        m.SelGruppe = false;
        m.SelFlaeche = begrenzt(m, m.SelFlaeche + d);
        ToleranzenNeuAnwenden(m, m.SelFlaeche, 0);
        flaecheGewechselt = true;
    }
    if (m.SelWinkel) {
        m.SelGruppeAnz = 0;
        m.SelWinkelNr = begrenzt(m, m.SelWinkelNr + d);
        m.SelFlaeche = begrenzt(m, m.SelFlaeche + d);
    }
    if (m.SelAbstand) m.SelAbstandNr = begrenzt(m, m.SelAbstandNr + d);
    if (m.SelZone) m.ZonenFlaeche = begrenzt(m, m.ZonenFlaeche + d);
    return flaecheGewechselt;
}

void Normieren(Model& m, UiHooks& ui)
{
    const Real f = m.FRel;
    if (f == 0 || !std::isfinite(f)) throw MathError(MathError::Kind::DivideByZero);
    const int n = std::min(m.AnzFl, kMaxRow);
    // Everything computed first, so that a value that cannot be stored changes nothing.
    const double objWeite = store(div(m.ObjWeite, f)), ePf = store(div(m.EPf, f));
    SurfaceReal radius = m.Radius, abstand = m.Abstand, asph1 = m.Asph1, asph2 = m.Asph2, asph3 = m.Asph3;
    abstand[0] = store(div(m.Abstand[0], f));
    for (int i = 1; i <= n; ++i) {
        radius[i] = store(div(m.Radius[i], f));
        abstand[i] = store(div(m.Abstand[i], f));
        // A term c*h^4 has to shrink by f along with h, which takes c*f^3; the other two scale by
        // f and f^5, so f = 2 gives the factors 2, 8 and 32.
        asph1[i] = store(m.Asph1[i] * f);
        asph2[i] = store(m.Asph2[i] * f * f * f);
        asph3[i] = store(m.Asph3[i] * f * f * f * f * f);
    }
    m.ObjWeite = objWeite;
    m.EPf = ePf;
    m.Radius = radius;
    m.Abstand = abstand;
    m.Asph1 = asph1;
    m.Asph2 = asph2;
    m.Asph3 = asph3;
    m.SystemGeaendert = true;
    ui.reloadEditorBuffers();
    ui.invalidateMainWindow();
}

} // namespace kv

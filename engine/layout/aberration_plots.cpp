/*
 * Turns the meridional fans already stored in the model into pixel curves, without tracing a ray
 * or changing the model. Each colour takes its paraxial and axis rays as references, then walks
 * the zones outward and turns every ray into one LA point and one OSC point at the same height.
 */
#include "engine/layout/aberration_plots.h"

#include "engine/base/checked.h"
#include "engine/model/pupil_grid.h"

#include <cmath>

namespace kv {

bool FehlerPlotsSichtbar(const Model& m, bool bildschirm)
{
    if (m.Raster.AnzZonen == 0) return false;
    return !bildschirm || (std::fabs(m.AchsWinkel) < 0.0001 && m.TolDyWert == 0);
}

FehlerPlots RechneFehlerPlots(const Model& m, int y0)
{
    const MeridianDaten& f = m.Merid;
    const int zones = m.Raster.AnzZonen;
    const int p = zones + 1; // paraxial ray
    const int t = zones + 2; // axis ray
    // Axial distance from the back plane to where the ray of row j meets the axis.
    const auto schnitt = [&f](int j, int c) -> Real {
        return div(static_cast<Real>(f.MeridQuer[j][c]) * f.MeridN[j][c], f.MeridM[j][c]);
    };

    FehlerPlots plots;
    plots.fein = std::fabs(m.FarbChr) < 0.001;
    const Real X = plots.fein ? 100000 : 10000;
    const Real verh = m.AchsVerh;
    const Real sinA = std::sin(static_cast<Real>(m.AchsWinkel));
    const Real cosA = std::cos(static_cast<Real>(m.AchsWinkel));
    const Real frel = m.FRel;

    // Every curve is measured against the paraxial ray in green; the curve of a colour needs
    // its own paraxial and axis rays, and ends before the first zone whose ray failed.
    const auto reached = [&f](int j, int c) { return f.MeridStatus[j][c] != RayStatus::Failed; };
    if (!reached(p, 3)) return plots;
    const Real bezug = schnitt(p, 3);
    for (int c = 1; c <= 3; ++c) {
        if (!reached(p, c) || !reached(t, c)) continue;
        // With N as cosine and M as sine of a ray's slope, S is the sine of the angle between the
        // paraxial and the axis ray. F divides a hundredth of the pupil radius by it: FRel 1 and
        // OeffZahl 10 give 0.0005, so S = 0.0005 yields F = 1.
        const Real S =
            static_cast<Real>(f.MeridN[t][c]) * f.MeridM[p][c] - static_cast<Real>(f.MeridM[t][c]) * f.MeridN[p][c];
        const Real F = std::fabs(div(div(div(0.01L * frel, 2), m.OeffZahl), S)) * m.BildRichtung;
        const Real D = schnitt(p, c) - bezug;
        const Real pupille = div(verh, verh - D);
        const Real O0 = f.MeridQuer[p][c] >= 0 ? pupille - 1 : 1 - pupille;

        std::vector<PlotPunkt>& la = plots.LA[c];
        std::vector<PlotPunkt>& osc = plots.OSC[c];
        la.reserve(static_cast<std::size_t>(zones) + 1);
        osc.reserve(static_cast<std::size_t>(zones) + 1);
        // At D = 0.0005 and X = 10000 the curve starts 5 px right of its axis, at x = 265; green
        // has D = 0 and starts on the axis.
        la.push_back({addInt(kLAAchseX, roundToInt(D * X)), y0});
        osc.push_back({kOSCAchseX, y0});
        for (int z = 1; z <= zones && reached(z, c); ++z) {
            const Real Q = f.MeridQuer[z][c];
            const Real h = ZonenPupillenRadius(m, z);
            const int y = subInt(y0, roundToInt(kPlotHoehe * static_cast<Real>(m.Raster.ZonenRadius[z])));
            // The divisor accounts for an axis ray that misses the centre of the back plane; at
            // height 0 it is 1 and LAz is the plain difference.
            const Real LAz = div(schnitt(z, c) - bezug, 1 - div(f.MeridQuer[t][c], Q));
            const Real G = div(sinA + div(h, F), sinA * f.MeridN[z][c] - cosA * f.MeridM[z][c]);
            const Real P = div(verh, verh - LAz);
            // The sign of Q decides whether the deviation is taken from +1 or from -1, the same
            // rule as for O0, which is subtracted below.
            const Real OSCz = Q >= 0 ? G * P - 1 : G * P + 1;
            la.push_back({addInt(kLAAchseX, roundToInt(LAz * X)), y});
            osc.push_back({addInt(kOSCAchseX, roundToInt((OSCz - O0) * X)), y});
        }
    }
    return plots;
}

} // namespace kv

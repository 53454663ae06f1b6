#include "engine/trace/meridian.h"

#include "engine/base/checked.h"
#include "engine/model/pupil_grid.h"
#include "engine/trace/ray_batch.h"
#include "engine/trace/ray_tracer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr int K = kBuendelStrahlen;
constexpr int kFanBuendel = (kFanRows + K - 1) / K; // bundles of one colour's fan, at most

} // namespace

void Meridian(Model& m)
{
    const int n = m.AnzFl;
    if (m.Winkel[n + 1] != 0) m.AchsWinkel = store(m.Winkel[n + 1] / 180.0L * std::numbers::pi_v<Real>);

    const int zones = m.Raster.AnzZonen;
    const int zeilen = zones + 3;
    const Real frel = std::fabs(static_cast<Real>(m.FRel));
    const Real marginal = div(div(frel, 2), m.OeffZahl);
    const Real axisHeight = std::fabs(std::sin(static_cast<Real>(m.AchsWinkel)) * m.FRel);

    m.Abstand[0] = store(-static_cast<Real>(m.EPf));
    const TraceSetup setup(m);

    // What the colours share, bundle by bundle: the start heights of the rows (the zones, the
    // paraxial ray, the axis ray), azimuth 0 and the direction along the axis.
    const int buendel = (zeilen + K - 1) / K;
    std::array<StrahlBuendel, kFanBuendel> fan;
    for (int k = 0; k < buendel; ++k) {
        StrahlBuendel& b = fan[k];
        b.Anzahl = std::min(K, zeilen - k * K);
        b.CosAzimut.fill(1);
        b.SinAzimut.fill(0);
        b.StrahlN.fill(1);
        b.StrahlM.fill(0);
        b.StrahlL.fill(0);
        for (int i = 0; i < b.Anzahl; ++i) {
            const int j = k * K + i;
            b.PupillenRadius[i] = j <= zones       ? store(ZonenPupillenRadius(m, j))
                                  : j == zones + 1 ? store(axisHeight + 0.01L * marginal)
                                                   : store(axisHeight);
        }
    }

    const Real bezug = m.BezugsAbstand;
    MeridianDaten& f = m.Merid;
    for (int c = 1; c <= 3; ++c) {
        for (int k = 0; k < buendel; ++k) {
            StrahlBuendel b = fan[k];
            b.FarbNr = static_cast<std::uint8_t>(c);
            RechneStrahlen(m, setup, b);
            for (int i = 0; i < b.Anzahl; ++i) {
                const int j = k * K + i;
                // A failed ray has no point in the back plane: it keeps the last point it reached.
                f.MeridQuer[j][c] = b.Status[i] == RayStatus::Failed
                                        ? b.StrahlX[i]
                                        : store(b.StrahlX[i] - div(bezug, b.StrahlN[i]) * b.StrahlM[i]);
                f.MeridN[j][c] = b.StrahlN[i];
                f.MeridM[j][c] = b.StrahlM[i];
                f.MeridStatus[j][c] = b.Status[i];
            }
        }
    }
}

} // namespace kv

#include "engine/trace/meridian.h"

#include "engine/base/checked.h"
#include "engine/model/pupil_grid.h"
#include "engine/trace/ray_tracer.h"

#include <cmath>
#include <numbers>

namespace kv {

void Meridian(Model& m)
{
    const int n = m.AnzFl;
    if (m.Winkel[n + 1] != 0) m.AchsWinkel = store(m.Winkel[n + 1] / 180.0L * std::numbers::pi_v<Real>);

    const int zones = m.Raster.AnzZonen;
    const Real frel = std::fabs(static_cast<Real>(m.FRel));
    const Real marginal = div(div(frel, 2), m.OeffZahl);
    const Real axisHeight = std::fabs(std::sin(static_cast<Real>(m.AchsWinkel)) * m.FRel);

    m.Abstand[0] = store(-static_cast<Real>(m.EPf));
    const TraceSetup setup(m);
    StrahlBlock& s = m.Strahl;
    for (int c = 1; c <= 3; ++c) {
        s.FarbNr = static_cast<std::uint8_t>(c);
        for (int j = 0; j <= zones + 2; ++j) {
            s.Azimut = 0;
            s.FeldWinkel = 0;
            if (j <= zones)
                s.PupillenRadius = store(ZonenPupillenRadius(m, j));
            else if (j == zones + 1)
                s.PupillenRadius = store(axisHeight + 0.01L * marginal);
            else
                s.PupillenRadius = store(axisHeight);
            s.StrahlN = 1;
            s.StrahlM = 0;
            s.StrahlL = 0;
            RechneStrahl(m, setup, s);
            // A failed ray has no point in the back plane: it keeps the last point it reached.
            m.Merid.MeridQuer[j][c] = s.Status == RayStatus::Failed
                                          ? s.StrahlX
                                          : store(s.StrahlX - div(m.BezugsAbstand, s.StrahlN) * s.StrahlM);
            m.Merid.MeridN[j][c] = s.StrahlN;
            m.Merid.MeridM[j][c] = s.StrahlM;
            m.Merid.MeridStatus[j][c] = s.Status;
        }
    }
}

} // namespace kv

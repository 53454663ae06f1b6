#include "engine/model/pupil_grid.h"

#include <algorithm>
#include <cmath>

namespace kv {

bool SetzeRasterDichte(PupillenRaster& r, int density, int aufloesung)
{
    const int zonen = r.AnzZonen, azimute = r.AnzAzimut;
    const int shift = 5 - std::clamp(density, 1, 5);
    r.AnzZonen = ((aufloesung * 96) >> shift) + 1;
    r.AnzAzimut = (288 >> shift) - 1;
    r.AnzAzimutPSF = r.AnzAzimut;
    return r.AnzZonen != zonen || r.AnzAzimut != azimute;
}

void BaueRaster(PupillenRaster& r, float apodisation, int vanes)
{
    const int zones = r.AnzZonen;
    r.ZonenRand[0] = 0;
    r.ZonenRadius[0] = 0;
    for (int j = 1; j <= zones; ++j) {
        const Real rim = std::sqrt(static_cast<Real>(j) / zones);
        const Real step = std::sqrt(static_cast<Real>(j)) - std::sqrt(static_cast<Real>(j - 1));
        r.ZonenRand[j] = store(rim);
        // Ring 1 is sampled at two thirds of its rim; wide rings tend to their middle.
        r.ZonenRadius[j] = store(rim - (3 - step * step) * (rim - r.ZonenRand[j - 1]) / 6);
    }
    // A zone search that runs one past the rim finds the rim again, not a value of an earlier,
    // denser grid.
    r.ZonenRadius[zones + 1] = r.ZonenRadius[zones];

    for (int z = 0; z <= zones; ++z) {
        const Real ar = apodisation * static_cast<Real>(r.ZonenRadius[z]);
        const float w = storeSingle(std::exp(-(ar * ar)));
        for (int a = 0; a <= r.AnzAzimut; ++a) r.StrahlGewicht[a][z] = {w, w, w};
    }
    for (int s = 0; s < vanes; ++s) {
        const int a = ((r.AnzAzimut + 1) * s) / vanes;
        for (int z = 0; z <= zones; ++z) r.StrahlGewicht[a][z] = {0, 0, 0};
    }
    ++r.Generation;
}

Real ZonenPupillenRadius(const Model& m, int z)
{
    return div(div(std::fabs(static_cast<Real>(m.FRel)) * m.Raster.ZonenRadius[z], 2), m.OeffZahl);
}

} // namespace kv

#pragma once
// The pupil grid of equal-area zones and azimuths with its ray weights.
#include "engine/base/checked.h"
#include "engine/model/model.h"

namespace kv {

// Zone and azimuth counts of a grid density (1..5) at a zone resolution factor (1 or 2):
// 7, 13, 25, 49, 97 zone indices above the centre (twice as many rings at factor 2) and
// 18 .. 288 azimuths. Returns whether the counts changed.
bool SetzeRasterDichte(PupillenRaster& r, int density, int aufloesung);

// Zone rims and sample radii for r.AnzZonen rings, and the weights of every sample:
// exp(-(apodisation·radius)²), zero on the azimuths of `vanes` spider vanes. Counts the rebuild
// in r.Generation, so that rays traced on the earlier grid can tell they are stale.
void BaueRaster(PupillenRaster& r, float apodisation, int vanes);

// The entrance-pupil height of zone z of the model's grid: |FRel|·ZonenRadius[z]/2/OeffZahl.
Real ZonenPupillenRadius(const Model& m, int z);

} // namespace kv

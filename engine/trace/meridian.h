#pragma once
// The meridional fans of the layout's two aberration plots.
#include "engine/model/model.h"

namespace kv {

// Traces, in each colour, the zone rays 0..AnzZonen, a paraxial ray and the axis ray parallel to
// the axis in the drawing plane, and keeps each ray's height in the back plane (BezugsAbstand
// before the image surface), its final direction and how it ended in m.Merid. A tilted image
// surface first replaces AchsWinkel by its own tilt. The rays go through the tracer in bundles,
// with the results RechneStrahl gives each of them; m.Strahl is left as it is.
void Meridian(Model& m);

} // namespace kv

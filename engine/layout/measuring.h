#pragma once
// Two-point measuring in the layout: the first release sets the first point, the second sets
// the second point and shows their distance in millimetres, the third starts again.
#include "engine/layout/selection_box_texts.h"
#include "engine/model/model.h"

namespace kv {

// A measuring point at client pixel (x, y). MessX1 > 0 means the first point is set and the
// second awaited; after the second point MessX1 and MessY1 hold the negated first point, so that
// the next point starts a new measurement. Returns the selection box's texts: the first point's
// pixels in red, or the distance MessAbstand (pixels / Mass * Brennweite) in fuchsia.
AuswahlTexte SetzeMesspunkt(Model& m, int x, int y, char separator);

} // namespace kv

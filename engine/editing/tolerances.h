#pragma once
// The position tolerances of the tolerance box "Lagetoleranz": an axial shift, two decentres and
// a tilt of the selected surface or lens group, held in the per-surface arrays that the tracer
// and the layout geometry apply. Only surfaces 1..AnzFl take tolerances: the image row is no
// element of the system, and every clear reaches rows 0..AnzFl.
#include "engine/model/model.h"

namespace kv {

enum class Verschiebung { Dx, Dy, Dz };

// A typed shift (Dx, along the axis) or decentre (Dy in the drawing plane, Dz across it), in
// units of the focal length: its array is cleared, the box value stored, and the selected
// surface, or every surface of the selected group, takes the value. Marks the system changed.
void SetzeVerschiebung(Model& m, Verschiebung v, double wert);

// A typed tilt in degrees: TolDw is cleared and the box value stored. A selected surface takes
// the tilt; a selected group turns as a rigid body about the vertex of its first surface, so that
// every further surface also moves by the displacement the rotation gives its vertex (TolDx and
// TolDy from the box's shift and decentre). Marks the system changed.
void SetzeKippung(Model& m, double wert);

// A new selection takes the tolerances: every tolerance is cleared, then the box's shift and
// decentres go to surfaces erste..erste+weitere; the tilt is not applied again. While the box is
// shown the system is marked changed.
void ToleranzenNeuAnwenden(Model& m, int erste, int weitere);

// Every tolerance and every box value zero.
void ToleranzenZuruecksetzen(Model& m);

} // namespace kv

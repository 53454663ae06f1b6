#pragma once
// Step editing of the layout selection: the value step of the selection box's vertical arrows
// (radius, bending of a lens group, tilt of a surface or of a whole lens, distance, zone ray),
// the position step of its horizontal arrows, and "Normieren", which scales the system to the
// focal length 1.
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"

namespace kv {

// One value step, up (`auf`) or down; a step factor multiplies on up and divides on down, so a
// negative value keeps its sign. NormFaktor from `normiert`. Bending reads the lens power terms
// Brechkraft of the last paraxial computation and computes every new radius of the group before
// it writes one: MathError, and nothing changed, when one of them cannot be computed. A tilt of
// a single surface re-trims every Mangin mirror; the tilt of a whole lens (SelGruppeAnz > 0)
// follows the group ray. Marks the system and the PSF changed.
void WertSchritt(Model& m, bool auf, bool normiert);

// One position step, d = +1 (right) or -1 (left), within surfaces 1..AnzFl+1: a selected
// surface or group becomes the neighbouring single surface, which takes the tolerances again; a
// tilt or a distance moves to the neighbouring one; the zone ray's texts move to the
// neighbouring surface. Returns whether a surface selection moved (the tolerance box then names
// the new surface). The system itself is not changed.
bool PositionsSchritt(Model& m, int d, bool normiert);

// Scales every length by 1/FRel of the last paraxial computation, and the aspheric terms to
// match: the next paraxial computation finds FRel = 1. MathError, and nothing changed, for an
// FRel of 0. Marks the system changed, reloads the editor's buffers and invalidates the main
// window.
void Normieren(Model& m, UiHooks& ui);

} // namespace kv

#pragma once
// The tilt operations of the step editing: the group tilt along a traced ray, and the trim of
// slightly tilted Mangin mirrors after a single surface's tilt changed.
#include "engine/model/model.h"

namespace kv {

// Every Mangin mirror j+1 (a mirror with glass after it, tilted by less than 10°) gets the
// distance to its return surface j+2 and that surface's tilt recomputed so that the return
// surface is the front surface j met on the way back. A mirror whose trim reaches an arcsine
// beyond ±1 or a zero divisor is left as it is, and the trim goes on with the next.
void TrimMangin(Model& m);

// The group-tilt step: tilts the group SelFlaeche..SelFlaeche+SelGruppeAnz by `winkelSchritt`
// degrees. Sets EPfN, Azimut, FeldWinkel and PupillenRadius to 0 and the ray to the step
// direction in the design colour, runs RechneKippStrahl and takes its result over.
void KippeGruppe(Model& m, double winkelSchritt);

// Takes the group ray in m.Strahl over: every surface j of the group gets the ray's signed angle
// of incidence as its tilt, every further one the ray's path to it as Abstand[j-1]. A failed
// ray changes nothing; a surface met at a cosine of exactly 0 keeps its tilt.
void UebernimmKippStrahl(Model& m);

} // namespace kv

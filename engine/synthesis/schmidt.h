#pragma once
// The Schmidt camera for focal length 1: a plane plate of one glass two focal lengths in front
// of a spherical mirror of radius -2, at the mirror's centre of curvature; the plate's back is
// the Schmidt surface, whose r², r⁴ and r⁶ terms correct the mirror's spherical aberration with
// the given neutral zone.
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"

namespace kv {

inline constexpr const char* kFeldNeutraleZone = "Neutr.Zone";

struct SchmidtEingabe {
    RahmenWerte rahmen;
    GlasSlot glas; // its name replaced by the name field's text
    double dicke = 0;
    double neutraleZone = 0; // fraction of the aperture radius
};

// The defaults of the assistant's fields: the system block, the plate's thickness and its
// neutral zone.
struct SchmidtVorgabe {
    RahmenVorgabe rahmen;
    Vorgabe dicke, neutraleZone;
};
inline constexpr SchmidtVorgabe kSchmidtVorgabe{
    {{500, 5, 0}, {2, 3, 0}, {6.0, 3, 1}, {300, 5, 0}}, {0.01, 5, 2}, {0.707, 6, 3}};

// The r², r⁴ and r⁶ coefficients of the plate for a mirror of radius `r`, glass index `n`,
// f-number `blende` and neutral zone `zone`.
struct Plattenprofil {
    double h = 0; // height of the neutral zone
    double t = 0; // the plate's depth term at that height
    double asph1 = 0, asph2 = 0, asph3 = 0;
};
Plattenprofil SchmidtPlatte(double r, double n, double blende, double zone);

// Rows 1 (plate front), 2 (plate back with the profile, SchmidtFakt 1 and the neutral zone)
// and 3 (the mirror). Refuses an index of 1 and a neutral zone that gives no profile.
Entwurf EntwirfSchmidt(const SchmidtEingabe& in);

} // namespace kv

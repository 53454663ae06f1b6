#pragma once
// The equivalent thin system of the two Kavrin designs: a front lens of unit height, a Mangin
// mirror passed twice, in the Cassegrain a secondary mirror, and a field lens, all of one
// glass, for an object at infinity and focal length 1. Powers and distances follow from the
// ratios and the field condition; the field lens is bent for the astigmatism target, the front
// lens for the spherical target; a short secant iteration on M, the relative marginal height at
// the Mangin mirror, meets the equivalent coma target.
#include "engine/synthesis/entwurf.h"

namespace kv {

inline constexpr const char* kFeldAequivalent = "Äquivalentsystem";

struct KavrinZiele {
    double chr = 0, cvd = 0, sph = 0, koma = 0, ast = 0, krm = 0;
};

struct KavrinEingabe {
    double n = 0;               // design index of the glass
    double g1 = 0, g2 = 0;      // "Abstand 2/1", "Abstand 3/2" (0 for the triplet)
    double fang = 0;            // "Brechkraft 3/1": the secondary's power over the front lens's (0: none)
    bool ebenesFeld = true;     // the back parameter from the field-curvature target
    double bfl = 0;             // else given
    KavrinZiele ziele;
    double zielAequivalent = 0; // T_eq, the equivalent system's coma target
    int korrFl = 1;             // +1 or -1: the front lens's root, the colour-correcting distances
    double m0 = 0;              // start value of M
};

struct Aequivalentsystem {
    double m = 0, bfl = 0, w = 0;              // marginal heights at the Mangin, field lens, secondary
    double l1 = 0, l2 = 0, l3 = 0;             // front lens to Mangin, Mangin to the next, secondary to field lens
    double phi1 = 0, phiM = 0, phiS = 0, phiF = 0, phi3 = 0;
    double c1 = 0, c1b = 0;                    // front lens, first and second surface
    double cM = 0, cS = 0;                     // Mangin front surface, Mangin mirror
    double cF = 0;                             // secondary
    double c3 = 0, c3b = 0;                    // field lens, first and second surface
    double sph = 0, koma = 0, ast = 0;         // the thin system's sums with these bendings
    double komaPass3 = 0;                      // K_eq of the third pass
};

// The geometry, the bendings and the sums for one M. Refuses, naming the equivalent system,
// ratios for which the geometry divides by zero or takes the root of a negative number.
Aequivalentsystem AequivalentFuer(const KavrinEingabe& in, double m);

// The five passes: three secant steps on M from m0 towards the equivalent coma target, then the
// design at that M plus `mOffset`.
Aequivalentsystem GetEquSys(const KavrinEingabe& in, double mOffset);

} // namespace kv

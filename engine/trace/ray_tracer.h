#pragma once
// The real ray tracer: one ray in three dimensions through decentred, tilted, conic, toric and
// aspheric surfaces, with vignetting, optical path and path correction.
#include "engine/model/model.h"
#include "engine/model/ray_block.h"

#include <array>
#include <cstdint>

namespace kv {

enum class SurfaceShape : std::uint8_t { Conic, Torus, Asphere };

// What the tracer needs of one surface, fixed for every ray of a set.
struct SurfaceConstants {
    double abstandVor = 0; // axial distance from the previous vertex (the entrance row's for surface 1)
    double radius = 0, deform = 0, k = 1; // k = 1 + Deform
    double asph1 = 0, asph2 = 0, asph3 = 0, asph4 = 0;
    double torusKruemmung = 0;   // (1 - Asph4)/Radius: curvature of the torus across the drawing plane
    double cosKipp = 1, sinKipp = 0;   // tilt Winkel - TolDw
    double cosAchse = 1, sinAchse = 0; // the axis after the surface against its normal (Snell, green)
    double tolDx = 0, tolDy = 0, tolDz = 0;
    double grenzRadius = 0;
    std::array<double, 4> nVor{}; // index before the surface per colour
    std::array<double, 4> mu{};   // index before / index after per colour
    SurfaceShape shape = SurfaceShape::Conic;
    bool gruppe = false;            // tilted about the x axis
    bool testBlende = false;        // stopped outside the limit, measured from the decentred centre
    bool testObstruktion = false;   // stopped inside the limit
    bool testFreierRadius = false;  // stopped outside the limit, measured from the axis
    bool achseBricht = false;       // the axis itself cannot leave the surface: every ray fails here
    bool gekippt = false;           // turned against the axis before or after it (tilt, axis turn)
    bool kugel = true;              // Deform 0: a sphere, or a plane
};

// The per-surface constants of the system for a set of rays, built once from the model. It
// copies what it needs, so it must be built again after the surface table or the system
// parameters change; HauptX and HauptY are read from the model at every ray. MathError where the
// system cannot be traced at all: AnzFl outside 1..99, a zero radius, index, f-number or
// wavelength.
struct TraceSetup {
    // For RechneStrahl: the entrance row lies -EPf before surface 1.
    explicit TraceSetup(const Model& m);
    // With the given distance from the entrance row to surface 1.
    TraceSetup(const Model& m, double eintrittsAbstand);

    int anzFl = 0;
    std::array<SurfaceConstants, kRows> surfaces{}; // rows 1..anzFl+1
    double objWeite = 0;
    std::array<double, 4> nStart{};        // index of the entrance row per colour
    std::array<double, 4> wellenProEinheit{}; // waves per unit length per colour: Brennweite/wavelength
    double bildRichtung = 0;
    double bildKruemmung = 0; // 1/Radius of the image surface
    double cosBild = 1, sinBild = 0; // tilt of the image surface
};

// Traces m.Strahl: sets Abstand[0] := -EPf, prepares the system and traces. MathError when the
// system cannot be prepared (a zero radius, index, f-number or wavelength); a ray itself never
// raises.
void RechneStrahl(Model& m);

// Traces the ray of `strahl` through the prepared system of m. Reads only HauptX and HauptY of
// m; allocates nothing. Any number of threads may trace at once, each with its own block.
void RechneStrahl(const Model& m, const TraceSetup& setup, StrahlBlock& strahl);

// The surfaces of the group ray: SelFlaeche..SelFlaeche+SelGruppeAnz within 1..AnzFl+1; none
// when last < first.
struct SurfaceRange {
    int first, last;
};
SurfaceRange groupSurfaces(const Model& m);

// The group ray of the group-tilt step, on m.Strahl: Abstand[0] := -EPfN, then only the surfaces
// groupSurfaces(m) (their result rows alone are written), with the object-point start path and
// the side of incidence from the ray direction; OPDKorr is left as it was.
void RechneKippStrahl(Model& m);

} // namespace kv

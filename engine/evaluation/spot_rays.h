#pragma once
// The stored rays of the last spot computation: every ray of the pupil grid for the axis and the
// picked field point in the three colours, together with the grid they were traced on. The spot
// display redraws from them at any focus and the PSF sums the pupil from them, without tracing.
//
// Read only entries within the traced grid (azimuths 0..Raster.AnzAzimut, zones
// 0..Raster.AnzZonen), and only while aktuell(model) holds: once the model's grid is rebuilt the
// rays belong to a grid that no longer exists.
//
// The focus state lives in the Model: Fokus (the plane the display evaluates, as an axial
// distance from each ray's back plane), Fokus0 (the focus slider's reference), FokusSchritt and
// FokusVersatz (fitted focus minus the paraxial image plane).
#include "engine/model/model.h"
#include "engine/model/ray_block.h"

#include <cstddef>
#include <vector>

namespace kv {

inline constexpr int kSpotMaxAzimut = 288; // azimuth indices 0..288
inline constexpr int kSpotMaxZone = 194;   // zone indices 0..194

// Large (the grid snapshot alone is about 0.7 MB): keep it on the heap.
struct SpotStrahlen {
    static constexpr int kAzimute = kSpotMaxAzimut + 1;
    static constexpr int kZonen = kSpotMaxZone + 1;
    static constexpr std::size_t kEintraege = std::size_t{2} * 3 * kAzimute * kZonen;

    // Allocates every table once, zero-filled.
    SpotStrahlen();
    SpotStrahlen(const SpotStrahlen&) = delete;
    SpotStrahlen& operator=(const SpotStrahlen&) = delete;

    // The entry of azimuth a, zone z, colour c (1 red, 2 blue, 3 green) and field point f
    // (1 axis, 2 picked point) in every table below. Zones of one azimuth lie side by side.
    static constexpr std::size_t index(int a, int z, int c, int f)
    {
        return ((static_cast<std::size_t>(f - 1) * 3 + static_cast<std::size_t>(c - 1)) * kAzimute +
                static_cast<std::size_t>(a)) * kZonen + static_cast<std::size_t>(z);
    }

    // --- The rays, system units (lengths relative to Brennweite0) ----------------------------
    std::vector<double> SpotX, SpotY;           // on the image surface
    std::vector<double> SpotXRueck, SpotYRueck; // on the back plane: BezugsAbstand back along the ray, axially
    std::vector<float> SpotN, SpotM, SpotL;     // direction cosines after the last surface
    std::vector<double> SpotWeg;                // optical path
    std::vector<double> SpotOPD; // wavefront error in waves against the pupil-centre ray of the same colour and field point; 0 for a failed ray
    std::vector<RayStatus> Status; // how each ray ended; a failed ray holds its last valid point

    // --- The grid the rays were traced on ----------------------------------------------------
    // AnzZonen, AnzAzimut, AnzAzimutPSF, ZonenRand and ZonenRadius as traced. StrahlGewicht
    // [a][z][f] for f = 1, 2 is the weight of pupil position (a, z) of field point f after the
    // stops: zero on spider vanes and wherever a ray of that field point was stopped or failed in
    // any colour. Entry 0 is the weight the focus fit used. Generation is that of the model's
    // grid the rays were traced on.
    PupillenRaster Raster;

    // Set by a finished computation; cleared when one starts, and by the spot window's pick.
    bool SpotBerechnet = false;

    // The rays are complete and belong to the model's current grid.
    bool aktuell(const Model& m) const { return SpotBerechnet && Raster.Generation == m.Raster.Generation; }
};

} // namespace kv

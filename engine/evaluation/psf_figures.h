#pragma once
// What the PSF window reads off the PSF grid: the grey level of a sample, the energy sums, the
// peak and the Strehl ratio, and the encircled energy inside the first two dark rings with the
// radii of the discs that hold it, for the reference profile and for the actual PSF.
#include "engine/evaluation/psf.h"
#include "engine/model/model.h"

namespace kv {

// One second of arc in radians.
inline constexpr double kBogenSekunde = 4.84813681109536e-6;

// The palette entry 0..127 (grey 2·entry) of a sample: each decade below 1 costs `kontrast`
// entries from 127 down; a sample below 1e-6 counts as 1e-6 and levels below 0 are black.
int GrauStufe(double wert, double kontrast);

// The angular radius of the PSF grid of order D, radians: D·2·λ(green)·OeffZahl over the
// focal length.
float PSFRadius(const Model& m, int psfOrdnung);

// The energy inside the first (E0) and the second dark ring (E1) as fractions of the energy
// sum, and the radii of the discs of the same area as the summed rings, in arc seconds (R0,
// R1).
struct RingFiguren {
    double E0 = 0, E1 = 0, R0 = 0, R1 = 0;
};

// The reference profile (layer 0, column 1): the energy sum over radii 0..R-1 and the walk
// outward from radius 1 up to the second dark ring. Radii 1..erster are inside the first dark
// ring (erster included), 1..zweiter inside the second; a ring the profile does not show
// before the grid's edge counts at radius R or R + 1, where the edge sample is read again.
struct ReferenzFiguren {
    double Energie = 0;
    int ersterRing = 0, zweiterRing = 0;
    RingFiguren figuren;
};
// Leaves PSFArt at 0 and SuchRichtung at +1. Raises MathError for an energy sum of 0.
ReferenzFiguren BerechneReferenzFiguren(PSFRaster& psf, float psfRadius);

// The energy sum of the actual PSF: r times the sample over every radius 0..R and column 0..N.
double IstEnergie(const PSFRaster& psf);

// The peak of the actual PSF: the first sample, scanning radius by radius and within a radius
// the columns, that exceeds every earlier one. Below 0.1 the window takes the centre sample
// instead (`mitteBeiKleinerSpitze`); its picture keeps the true peak. The Strehl ratio is the
// peak's value, since the reference normalisation gives an unaberrated pupil 1.
struct PSFSpitze {
    double wert = 0;
    int r = 0, j = 0;
};
PSFSpitze SucheSpitze(const PSFRaster& psf, bool mitteBeiKleinerSpitze);

// The walk of the actual PSF's core from the peak over the azimuths: on each column it sums
// inward from the peak radius down to the first and the second dark ring (that ring itself
// left out), then outward from one beyond the peak radius up to both rings (included). It walks
// from the peak's column downward while the peak radius, lowered by at most one per column,
// is no dark-ring sample, then from the next column up in the same way, at most N + 1 columns
// in all. A direction ends where the radius would have to go below 0.
struct DunkelringLauf {
    RingFiguren figuren;
    double S1 = 0, S2 = 0;          // r-weighted sums up to the first and the second ring
    long long SummeR1 = 0, SummeR2 = 0; // the radii summed with them
    int spalten = 0;                // columns walked
    bool gewendet = false;          // the walk turned from the downward to the upward direction
};
// Leaves PSFArt at 1. Raises MathError for an energy sum of 0.
DunkelringLauf LaufeDunkelringe(PSFRaster& psf, PSFSpitze spitze, double energie, float psfRadius);

} // namespace kv

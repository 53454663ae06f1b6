#pragma once
// The modulation (MTF) and phase transfer (PTF) of the PSF for a sine grating across a chosen
// azimuth, measured as the contrast of the light under the grating's bright and dark halves:
// the reference MTF of the aberration-free profile, the actual MTF with the phase at which the
// contrast peaks, followed from frequency to frequency, and their ratio Ssym.
#include "engine/evaluation/psf.h"
#include "engine/model/model.h"

#include <array>

namespace kv {

inline constexpr int kKurvenPunkte = 40; // curve indices 0..40
using Kurve = std::array<float, kKurvenPunkte + 1>;

// The light the reference keeps outside its grid, 0.4 % of it, carries this modulation at
// index D·n (n the curve index, D the PSF order).
extern const Kurve kMTFTabelle;

// The frequency scale K in lines per arc second: 1.25 / 1.22 times the cut-off frequency
// f / (λc·OeffZahl) of the colour `farbNr` (1 red, 2 blue, 3 green). Curve index n stands for
// the frequency n / 40 · K.
float FrequenzSkala(const Model& m, int farbNr);

// The grating frequency of curve index n in the grid's terms: the grating
// 0.5 ± 0.5·sin(π·ν·x / R) has the period 2R / ν grid steps.
float GitterFrequenz(int n, float psfRadius, float frequenzSkala);

// The reference MTF from the profile of layer 0 with its energy sum; entry 0 is 1.
Kurve ReferenzMTF(const PSFRaster& psf, double energie, float psfRadius, float frequenzSkala);

// The actual MTF and PTF (pixels of the curve panel, one for 5° of phase) of layer 1 with its
// energy sum, for a grating whose bars stand at `gitterWinkel` degrees counter-clockwise from
// the vertical. Nine phases 2.5° apart about the tracked phase are tried at each frequency;
// the tracked phase moves to the best of them, by at most 10° per frequency.
struct IstKurven {
    Kurve MTF{}, PTF{};
};
IstKurven IstMTF(const PSFRaster& psf, double energie, float psfRadius, float frequenzSkala, int gitterWinkel);

// Σ n·MTFIst[n] over Σ n·MTFSoll[n], n = 1..35. Raises MathError when the reference sum is 0.
double Ssym(const Kurve& ist, const Kurve& soll);

} // namespace kv
